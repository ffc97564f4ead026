#include "kit/kit_checksum.h"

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

Sha256::Sha256() { sha256_init(&context_); }

void Sha256::Update(const void* data, size_t size) {
  if (!digest_.empty() || size == 0) return;
  sha256_update(&context_, size, static_cast<const uint8_t*>(data));
}

std::string Sha256::HexDigest() {
  if (!digest_.empty()) return digest_;
  uint8_t bytes[SHA256_DIGEST_SIZE];
  sha256_digest(&context_, sizeof bytes, bytes);
  static const char kHex[] = "0123456789abcdef";
  for (uint8_t byte : bytes) {
    digest_.push_back(kHex[byte >> 4]);
    digest_.push_back(kHex[byte & 0xF]);
  }
  return digest_;
}

BackgroundSha256::BackgroundSha256(Sha256* digest, size_t bufferSize) : digest_(digest) {
  for (auto& buffer : buffers_) buffer = std::make_unique<unsigned char[]>(bufferSize);
  try {
    thread_ = std::thread(&BackgroundSha256::Run, this);
    threaded_ = true;
  } catch (const std::system_error&) {
    // No thread: Submit hashes in the caller.
  }
}

BackgroundSha256::~BackgroundSha256() { Finish(); }

unsigned char* BackgroundSha256::Acquire() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The buffer after the last submitted one is free once the thread has
  // hashed what was submitted kBuffers buffers ago.
  changed_.wait(lock, [this] { return given_ - hashed_ < kBuffers; });
  return buffers_[given_ % kBuffers].get();
}

void BackgroundSha256::Submit(size_t size) {
  std::unique_lock<std::mutex> lock(mutex_);
  const size_t slot = given_ % kBuffers;
  if (!threaded_) {
    digest_->Update(buffers_[slot].get(), size);
    ++given_;
    ++hashed_;
    return;
  }
  sizes_[slot] = size;
  ++given_;
  lock.unlock();
  changed_.notify_all();
}

void BackgroundSha256::Finish() {
  if (!threaded_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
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
    const size_t slot = hashed_ % kBuffers;
    lock.unlock();
    digest_->Update(buffers_[slot].get(), sizes_[slot]);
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
