#include "kit/kit_checksum.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <new>
#include <string_view>
#include <system_error>

#include "base/text.h"
#include "fs/file_layer.h"

namespace {

constexpr size_t kHexDigits = 64;
// A checksum line is short; a larger file is not one.
constexpr uint32_t kMaxChecksumFile = 4096;

}  // namespace

void InitializeGcrypt() {
  // Once, unless the program did so first (to keep it off some processor
  // features, for one).
  static const bool ready = [] {
    if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
      gcry_check_version(nullptr);
      gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    }
    return true;
  }();
  (void)ready;
}

Sha256::Sha256(bool sha256) : sha256_(sha256) {
  InitializeGcrypt();
  if (gcry_md_open(&handle_, sha256 ? GCRY_MD_SHA256 : 0, 0) != 0) throw std::bad_alloc();
}

void Sha256::AlsoBlake2b512() {
  // OpenSSL's BLAKE2b is twice as fast as libgcrypt's here, which would
  // otherwise be the longer thread of a signed kit's Load.
  blake2b_ = EVP_MD_CTX_new();
  if (blake2b_ == nullptr || EVP_DigestInit_ex(blake2b_, EVP_blake2b512(), nullptr) != 1) {
    throw std::bad_alloc();
  }
}

std::array<unsigned char, 64> Sha256::Blake2b512() {
  HexDigest();  // ends the hash
  return blake2bDigest_;
}

Sha256::~Sha256() {
  gcry_md_close(handle_);
  EVP_MD_CTX_free(blake2b_);
}

void Sha256::Update(const void* data, size_t size) {
  if (ended_ || size == 0) return;
  if (sha256_) gcry_md_write(handle_, data, size);
  if (blake2b_ != nullptr) EVP_DigestUpdate(blake2b_, data, size);
}

std::string Sha256::HexDigest() {
  if (ended_) return digest_;
  ended_ = true;
  unsigned int length = 0;
  if (blake2b_ != nullptr) EVP_DigestFinal_ex(blake2b_, blake2bDigest_.data(), &length);
  if (!sha256_) return digest_;
  gcry_md_final(handle_);
  const unsigned char* bytes = gcry_md_read(handle_, GCRY_MD_SHA256);
  static const char kHex[] = "0123456789abcdef";
  for (size_t i = 0; i < kHexDigits / 2; ++i) {
    digest_.push_back(kHex[bytes[i] >> 4]);
    digest_.push_back(kHex[bytes[i] & 0xF]);
  }
  return digest_;
}

BackgroundSha256::BackgroundSha256(Sha256* digest, size_t bufferSize,
                                   const std::u16string& spillDirectory, uint64_t keepFree,
                                   const std::atomic<bool>* hold)
    : digest_(digest),
      bufferSize_(bufferSize),
      hold_(hold),
      spillDirectory_(ToMultibyte(spillDirectory)),
      keepFree_(keepFree) {
  for (auto& buffer : buffers_)
    buffer = std::make_unique_for_overwrite<unsigned char[]>(bufferSize);
  try {
    thread_ = std::thread(&BackgroundSha256::Run, this);
    threaded_ = true;
  } catch (const std::system_error&) {
    // No thread: Submit hashes in the caller.
  }
}

BackgroundSha256::~BackgroundSha256() { Finish(); }

bool BackgroundSha256::SpillReady() {
  if (!spillTried_) {
    spillTried_ = true;
    if (!spillDirectory_.empty()) {
      // Unnamed: nobody else can open it, and a killed run leaves nothing.
      spillFd_ = open(spillDirectory_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    }
    // Only room nobody else counts on: a spill must not be what makes the
    // unpacked container run out of space.
    struct statvfs room;
    if (spillFd_ >= 0 && fstatvfs(spillFd_, &room) == 0) {
      const uint64_t free = static_cast<uint64_t>(room.f_bavail) * room.f_frsize;
      if (free > keepFree_) {
        const uint64_t slots = (free - keepFree_) / bufferSize_;
        spillSlots_ = static_cast<size_t>(std::min<uint64_t>(kSpillSlots, slots));
      }
    }
    if (spillFd_ >= 0 && spillSlots_ == 0) {
      close(spillFd_);
      spillFd_ = -1;
    }
    if (spillFd_ >= 0) {
      ownWindow_ = std::make_unique_for_overwrite<unsigned char[]>(bufferSize_);
      readBack_ = std::make_unique_for_overwrite<unsigned char[]>(bufferSize_);
    }
  }
  return spillFd_ >= 0 && spillWritable_;
}

void BackgroundSha256::WaitForBuffer() {
  auto free = [&] {
    caller_.lentHashedSeen = hashing_.lentHashed.load();
    return caller_.lentGiven - caller_.lentHashedSeen < kBuffers;
  };
  std::unique_lock<std::mutex> lock(mutex_);
  // Set before the last look, and read by the thread after each buffer it
  // hashed (both sequentially consistent): either this look sees the
  // buffer freed, or the thread sees the flag and wakes the caller.
  callerWaiting_.store(true);
  changed_.wait(lock, free);
  callerWaiting_.store(false);
}

unsigned char* BackgroundSha256::Acquire() {
  acquiredOwn_ = false;
  if (!threaded_) return buffers_[0].get();
  // The lent buffer after the last one submitted is free once the thread
  // has hashed what was submitted kBuffers lent buffers ago.
  auto lentFull = [&] { return caller_.lentGiven - caller_.lentHashedSeen >= kBuffers; };
  if (lentFull()) {
    caller_.lentHashedSeen = hashing_.lentHashed.load(std::memory_order_acquire);
  }
  if (lentFull() && SpillReady()) {
    if (caller_.spillGiven - caller_.spillHashedSeen >= spillSlots_) {
      caller_.spillHashedSeen = hashing_.spillHashed.load(std::memory_order_acquire);
    }
    if (caller_.spillGiven - caller_.spillHashedSeen < spillSlots_) {
      acquiredOwn_ = true;
      return ownWindow_.get();
    }
  }
  if (lentFull()) WaitForBuffer();
  return buffers_[caller_.lentGiven % kBuffers].get();
}

void BackgroundSha256::Submit(size_t size) {
  if (!threaded_) {
    digest_->Update(buffers_[0].get(), size);
    return;
  }
  const uint64_t given = caller_.given.load(std::memory_order_relaxed);
  uint32_t window = static_cast<uint32_t>(size);
  if (acquiredOwn_) {
    const off_t at = static_cast<off_t>((caller_.spillGiven % spillSlots_) * bufferSize_);
    if (WriteAllAt(spillFd_, ownWindow_.get(), size, at)) {
      window |= kSpilled;
      ++caller_.spillGiven;
    } else {
      // Full or failing: no more spilling; this window waits for a lent
      // buffer like any other (what the spill already holds is read back).
      spillWritable_ = false;
      WaitForBuffer();
      std::memcpy(buffers_[caller_.lentGiven % kBuffers].get(), ownWindow_.get(), size);
      acquiredOwn_ = false;
    }
  }
  if (!acquiredOwn_) ++caller_.lentGiven;
  caller_.windows[given % kWindows] = window;
  // No wake: the thread looks for work on its own clock. Released, not
  // fenced: the caller goes on inflating while the store reaches the other
  // processor.
  caller_.given.store(given + 1, std::memory_order_release);
}

bool BackgroundSha256::Finish() {
  if (threaded_) {
    finishing_.store(true);
    thread_.join();
    threaded_ = false;
  }
  if (spillFd_ >= 0) {
    close(spillFd_);
    spillFd_ = -1;
  }
  return !hashing_.readBackFailed.load();
}

void BackgroundSha256::Run() {
  // Waking a sleeping thread costs the waker a system call and an
  // interrupt to another processor, as long as inflating a few kilobytes
  // (far longer on a virtual machine), once per buffer. So the inflating
  // thread never wakes this one: it naps instead, shortly enough that the
  // buffers rarely all fill meanwhile, and precisely (no timer slack).
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  prctl(PR_SET_NAME, "kit-sha256", 0UL, 0UL, 0UL);
  uint64_t given = 0, lentHashed = 0, spillHashed = 0;
  for (uint64_t hashed = 0;;) {
    if (hold_ != nullptr && hold_->load()) {
      std::this_thread::sleep_for(std::chrono::microseconds(50));
      continue;
    }
    if (hashed == given) {
      given = caller_.given.load(std::memory_order_acquire);
      if (hashed != given) continue;
      if (finishing_.load()) {
        // The last Submit came before finishing was set: a second look
        // sees it.
        given = caller_.given.load(std::memory_order_acquire);
        if (hashed == given) return;
        continue;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(50));
      continue;
    }
    const uint32_t window = caller_.windows[hashed % kWindows];
    const size_t size = window & ~kSpilled;
    if (window & kSpilled) {
      const off_t at = static_cast<off_t>((spillHashed % spillSlots_) * bufferSize_);
      if (ReadAllAt(spillFd_, readBack_.get(), size, at) == static_cast<ssize_t>(size)) {
        digest_->Update(readBack_.get(), size);
      } else {
        hashing_.readBackFailed.store(true);
      }
      hashing_.spillHashed.store(++spillHashed, std::memory_order_release);
    } else {
      digest_->Update(buffers_[lentHashed % kBuffers].get(), size);
      hashing_.lentHashed.store(++lentHashed);
      if (callerWaiting_.load()) {
        std::lock_guard<std::mutex> lock(mutex_);
        changed_.notify_all();
      }
    }
    ++hashed;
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

ChecksumFileProblem ReadBesideFile(const std::u16string& path, uint32_t maxBytes, bool* present,
                                   std::string* text) {
  *present = false;
  text->clear();
  const std::string name = ToMultibyte(path);
  struct stat status;
  if (stat(name.c_str(), &status) != 0) {
    const int error = errno;
    struct stat link;
    // Nothing at that name: the kit comes without the file (and a kit path
    // that cannot name a file fails on its own).
    if ((error == ENOENT || error == ENOTDIR) && lstat(name.c_str(), &link) != 0) {
      return ChecksumFileProblem::kNone;
    }
    *present = true;
    // A link that leads nowhere must not pass for a kit shipped without the
    // file.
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
  text->assign(maxBytes + 1, '\0');
  uint32_t got = 0;
  const uint32_t code = ReadFile(fd, text->data(), static_cast<uint32_t>(text->size()), &got);
  close(fd);
  if (code != ERROR_SUCCESS) return ChecksumFileProblem::kUnreadable;
  if (got == 0) return ChecksumFileProblem::kEmpty;
  if (got > maxBytes) return ChecksumFileProblem::kNotChecksumLine;
  text->resize(got);
  return ChecksumFileProblem::kNone;
}

ChecksumFileProblem ReadChecksumFile(const std::u16string& path, bool* present,
                                     std::string* hexDigest) {
  hexDigest->clear();
  std::string text;
  const ChecksumFileProblem problem = ReadBesideFile(path, kMaxChecksumFile, present, &text);
  if (problem != ChecksumFileProblem::kNone || !*present) return problem;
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
