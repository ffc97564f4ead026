// A kit's integrity: the SHA-256 of the kit file, kept beside it in
// "KIT.sha256" in the form sha256sum writes and checks.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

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

// Feeds a Sha256 on a thread of its own, so that hashing a kit while it is
// inflated costs the inflater little more than a copy where a second core is
// free. Without a thread (its creation failed) it hashes in the caller.
class BackgroundSha256 {
 public:
  // `digest` must outlive this object.
  explicit BackgroundSha256(Sha256* digest);
  ~BackgroundSha256();  // Finish
  BackgroundSha256(const BackgroundSha256&) = delete;
  BackgroundSha256& operator=(const BackgroundSha256&) = delete;

  // Copies the bytes for the thread; waits only while all its buffers are
  // still being hashed.
  void Update(const void* data, size_t size);
  // Returns once everything given has reached `digest`.
  void Finish();

 private:
  // Few, large buffers: the thread is woken once per buffer, not per window.
  static constexpr size_t kSlots = 4;
  static constexpr size_t kSlotSize = 256 * 1024;
  void Run();
  // Hands the slot being filled to the thread.
  void HandOver(std::unique_lock<std::mutex>& lock);

  Sha256* digest_;
  std::unique_ptr<unsigned char[]> slots_[kSlots];
  size_t sizes_[kSlots] = {};
  size_t filling_ = 0;   // bytes in the slot being filled (number given_)
  uint64_t given_ = 0;   // slots handed over, guarded by mutex_
  uint64_t hashed_ = 0;  // slots hashed, guarded by mutex_
  bool finishing_ = false;
  bool threaded_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
};

// The checksum file of a kit: its path plus ".sha256".
std::u16string ChecksumPathOf(const std::u16string& kitPath);
// The line sha256sum writes for a file: digest, two spaces, name, newline.
std::string ChecksumLine(const std::string& hexDigest, const std::string& fileName);

// Why the checksum file beside a kit cannot be used. Each is told as what it
// is, naming that file: the kit itself may be sound, so "download it again"
// would send the user after the wrong file.
enum class ChecksumFileProblem {
  kNone,
  kDirectory,
  kSpecialFile,  // a named pipe, a device or a socket
  kUnreadable,   // no permission, or a read error
  kBrokenLink,   // a symbolic link that leads to no file, or round in a loop
  kEmpty,
  kNotChecksumLine,  // neither the line sha256sum writes nor its --tag form
};
// The code Load returns for a checksum file it cannot use.
constexpr uint32_t ERROR_CHECKSUM_FILE = 1392;

// Reads the digest from the first line of a checksum file: "HEX  NAME",
// "HEX *NAME" or "SHA256 (NAME) = HEX", as sha256sum writes them (the name
// is not compared, the installer's kit has one fixed name). kNone with
// `*present` false when nothing is at `path`, or with `*present` true and
// the digest in lowercase; otherwise what is wrong, with `*present` true.
// A special file is never opened for reading.
ChecksumFileProblem ReadChecksumFile(const std::u16string& path, bool* present,
                                     std::string* hexDigest);
