#include "kit/kit_checksum.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <system_error>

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

BackgroundSha256::BackgroundSha256(Sha256* digest) : digest_(digest) {
  for (auto& slot : slots_) slot = std::make_unique<unsigned char[]>(kSlotSize);
  try {
    thread_ = std::thread(&BackgroundSha256::Run, this);
    threaded_ = true;
  } catch (const std::system_error&) {
    // No thread: Update hashes in the caller.
  }
}

BackgroundSha256::~BackgroundSha256() { Finish(); }

void BackgroundSha256::Update(const void* data, size_t size) {
  if (!threaded_) {
    digest_->Update(data, size);
    return;
  }
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The slot being filled is free: the thread counts a slot as hashed only
    // once it is done with it.
    changed_.wait(lock, [this] { return given_ - hashed_ < kSlots; });
    const size_t slot = given_ % kSlots;
    lock.unlock();
    const size_t piece = std::min(size, kSlotSize - filling_);
    std::memcpy(slots_[slot].get() + filling_, bytes, piece);
    filling_ += piece;
    bytes += piece;
    size -= piece;
    if (filling_ == kSlotSize) {
      lock.lock();
      HandOver(lock);
    }
  }
}

void BackgroundSha256::HandOver(std::unique_lock<std::mutex>&) {
  sizes_[given_ % kSlots] = filling_;
  filling_ = 0;
  ++given_;
  changed_.notify_all();
}

void BackgroundSha256::Finish() {
  if (!threaded_) return;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (filling_ > 0) {
      changed_.wait(lock, [this] { return given_ - hashed_ < kSlots; });
      HandOver(lock);
    }
    finishing_ = true;
  }
  changed_.notify_all();
  thread_.join();
  threaded_ = false;
}

void BackgroundSha256::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return hashed_ < given_ || finishing_; });
    if (hashed_ == given_) return;  // finishing, and nothing left
    const size_t slot = hashed_ % kSlots;
    lock.unlock();
    digest_->Update(slots_[slot].get(), sizes_[slot]);
    lock.lock();
    ++hashed_;
    changed_.notify_all();
  }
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
