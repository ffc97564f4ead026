#include "kit/kit_checksum.h"

#include <openssl/evp.h>

#include <cctype>

#include "kit/file_layer.h"

namespace {

constexpr size_t kHexDigits = 64;
// A checksum line is short; a larger file is not one.
constexpr uint32_t kMaxChecksumFile = 4096;

}  // namespace

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
  failed_ = context_ == nullptr || EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1;
}

Sha256::~Sha256() { EVP_MD_CTX_free(context_); }

void Sha256::Update(const void* data, size_t size) {
  if (failed_ || !digest_.empty() || size == 0) return;
  failed_ = EVP_DigestUpdate(context_, data, size) != 1;
}

std::string Sha256::HexDigest() {
  if (failed_ || !digest_.empty()) return digest_;
  unsigned char bytes[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context_, bytes, &length) != 1) {
    failed_ = true;
    return digest_;
  }
  static const char kHex[] = "0123456789abcdef";
  for (unsigned int i = 0; i < length; ++i) {
    digest_.push_back(kHex[bytes[i] >> 4]);
    digest_.push_back(kHex[bytes[i] & 0xF]);
  }
  return digest_;
}

std::u16string ChecksumPathOf(const std::u16string& kitPath) { return kitPath + u".sha256"; }

std::string ChecksumLine(const std::string& hexDigest, const std::string& fileName) {
  return hexDigest + "  " + fileName + "\n";
}

uint32_t ReadChecksumFile(const std::u16string& path, bool* present, std::string* hexDigest) {
  *present = false;
  hexDigest->clear();
  HANDLE handle = INVALID_HANDLE_VALUE;
  uint32_t code = CreateFile(path, GENERIC_READ, OPEN_EXISTING, &handle);
  if (code == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
  if (code != ERROR_SUCCESS) return code;
  *present = true;
  std::string text(kMaxChecksumFile + 1, '\0');
  uint32_t got = 0;
  code = ReadFile(handle, text.data(), static_cast<uint32_t>(text.size()), &got);
  CloseHandle(handle);
  if (code != ERROR_SUCCESS) return code;
  text.resize(got);
  if (got > kMaxChecksumFile || text.size() < kHexDigits + 3) return ERROR_CRC;
  for (size_t i = 0; i < kHexDigits; ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return ERROR_CRC;
  }
  // Then two spaces (text mode) or a space and an asterisk (binary mode),
  // and a name on the same line.
  if (text[kHexDigits] != ' ' || (text[kHexDigits + 1] != ' ' && text[kHexDigits + 1] != '*') ||
      text[kHexDigits + 2] == '\n') {
    return ERROR_CRC;
  }
  for (size_t i = 0; i < kHexDigits; ++i) {
    hexDigest->push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))));
  }
  return ERROR_SUCCESS;
}
