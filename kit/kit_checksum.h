// A kit's integrity: the SHA-256 of the kit file, kept beside it in
// "KIT.sha256" in the form sha256sum writes and checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

typedef struct evp_md_ctx_st EVP_MD_CTX;

// SHA-256 of a byte stream fed piece by piece (OpenSSL's libcrypto, which
// uses the processor's SHA instructions where it has them).
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void Update(const void* data, size_t size);
  // 64 lowercase hex digits; empty when libcrypto failed. Ends the hash:
  // later calls give the same text and Update has no effect.
  std::string HexDigest();

 private:
  EVP_MD_CTX* context_;
  bool failed_ = false;
  std::string digest_;
};

// The checksum file of a kit: its path plus ".sha256".
std::u16string ChecksumPathOf(const std::u16string& kitPath);
// The line sha256sum writes for a file: digest, two spaces, name, newline.
std::string ChecksumLine(const std::string& hexDigest, const std::string& fileName);
// Reads the digest from the first line of a checksum file ("HEX  NAME" or
// "HEX *NAME"; the name is not compared, the installer's kit has one fixed
// name). 0 with `*present` false when there is no such file; 0 with the
// digest in lowercase; ERROR_CRC when the file is not in that form; 2 or 87
// when it cannot be read.
uint32_t ReadChecksumFile(const std::u16string& path, bool* present, std::string* hexDigest);
