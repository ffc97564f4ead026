#include "kit/kit_checksum.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <string_view>
#include <system_error>

#include "base/text.h"
#include "fs/file_layer.h"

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
  // The buffer after the last submitted one is free once the thread has
  // hashed what was submitted kBuffers buffers ago.
  const uint64_t given = given_.load();
  auto free = [&] { return given - hashed_.load() < kBuffers; };
  if (!free()) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Set before the last look, and read by the thread after each buffer it
    // hashed (both sequentially consistent): either this look sees the
    // buffer freed, or the thread sees the flag and wakes the caller.
    callerWaiting_.store(true);
    changed_.wait(lock, free);
    callerWaiting_.store(false);
  }
  return buffers_[given % kBuffers].get();
}

void BackgroundSha256::Submit(size_t size) {
  const uint64_t given = given_.load();
  const size_t slot = given % kBuffers;
  if (!threaded_) {
    digest_->Update(buffers_[slot].get(), size);
    given_.store(given + 1);
    hashed_.store(given + 1);
    return;
  }
  sizes_[slot] = size;
  // No wake: the thread looks for work on its own clock.
  given_.store(given + 1);
}

void BackgroundSha256::Finish() {
  if (!threaded_) return;
  finishing_.store(true);
  thread_.join();
  threaded_ = false;
}

void BackgroundSha256::Run() {
  // Waking a sleeping thread costs the waker a system call and an
  // interrupt to another processor, as long as inflating a few kilobytes
  // (far longer on a virtual machine), once per buffer. So the inflating
  // thread never wakes this one: it naps instead, shortly enough that the
  // buffers rarely all fill meanwhile, and precisely (no timer slack).
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  for (uint64_t hashed = 0;;) {
    if (hashed == given_.load()) {
      if (finishing_.load() && hashed == given_.load()) return;
      std::this_thread::sleep_for(std::chrono::microseconds(50));
      continue;
    }
    const size_t slot = hashed % kBuffers;
    digest_->Update(buffers_[slot].get(), sizes_[slot]);
    hashed_.store(++hashed);
    if (callerWaiting_.load()) {
      std::lock_guard<std::mutex> lock(mutex_);
      changed_.notify_all();
    }
  }
}

std::u16string ChecksumPathOf(const std::u16string& kitPath) { return kitPath + u".sha256"; }

std::string ChecksumLine(const std::string& hexDigest, const std::string& fileName) {
  return hexDigest + "  " + fileName + "\n";
}

namespace {

bool IsHexDigest(std::string_view text) {
  return text.size() == kHexDigits && std::all_of(text.begin(), text.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c)) != 0;
         });
}

// The digest of a checksum line, or empty when the line is in neither form.
std::string_view DigestOfLine(std::string_view line) {
  // sha256sum: the digest, then two spaces (text mode) or a space and an
  // asterisk (binary mode), and a name.
  if (line.size() > kHexDigits + 2 && IsHexDigest(line.substr(0, kHexDigits)) &&
      line[kHexDigits] == ' ' && (line[kHexDigits + 1] == ' ' || line[kHexDigits + 1] == '*')) {
    return line.substr(0, kHexDigits);
  }
  // sha256sum --tag: "SHA256 (NAME) = " and the digest at the end.
  constexpr std::string_view kTag = "SHA256 (";
  constexpr std::string_view kSeparator = ") = ";
  if (line.size() > kTag.size() + kSeparator.size() + kHexDigits &&
      line.substr(0, kTag.size()) == kTag &&
      line.substr(line.size() - kHexDigits - kSeparator.size(), kSeparator.size()) == kSeparator &&
      IsHexDigest(line.substr(line.size() - kHexDigits))) {
    return line.substr(line.size() - kHexDigits);
  }
  return {};
}

}  // namespace

ChecksumFileProblem ReadChecksumFile(const std::u16string& path, bool* present,
                                     std::string* hexDigest) {
  *present = false;
  hexDigest->clear();
  const std::string name = ToMultibyte(path);
  struct stat status;
  if (stat(name.c_str(), &status) != 0) {
    const int error = errno;
    struct stat link;
    // Nothing at that name: the kit comes without a checksum file (and a kit
    // path that cannot name a file fails on its own).
    if ((error == ENOENT || error == ENOTDIR) && lstat(name.c_str(), &link) != 0) {
      return ChecksumFileProblem::kNone;
    }
    *present = true;
    // A link that leads nowhere must not pass for a kit shipped without a
    // checksum file.
    if (error == ENOENT || error == ELOOP) return ChecksumFileProblem::kBrokenLink;
    return ChecksumFileProblem::kUnreadable;
  }
  *present = true;
  if (S_ISDIR(status.st_mode)) return ChecksumFileProblem::kDirectory;
  if (!S_ISREG(status.st_mode)) return ChecksumFileProblem::kSpecialFile;
  // Without waiting, in case a pipe took the file's place since.
  int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return ChecksumFileProblem::kUnreadable;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return ChecksumFileProblem::kSpecialFile;
  }
  std::string text(kMaxChecksumFile + 1, '\0');
  uint32_t got = 0;
  const uint32_t code = ReadFile(fd, text.data(), static_cast<uint32_t>(text.size()), &got);
  close(fd);
  if (code != ERROR_SUCCESS) return ChecksumFileProblem::kUnreadable;
  if (got == 0) return ChecksumFileProblem::kEmpty;
  if (got > kMaxChecksumFile) return ChecksumFileProblem::kNotChecksumLine;
  text.resize(got);
  std::string_view line(text);
  line = line.substr(0, line.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::string_view digest = DigestOfLine(line);
  if (digest.empty()) return ChecksumFileProblem::kNotChecksumLine;
  for (char c : digest) {
    hexDigest->push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return ChecksumFileProblem::kNone;
}
