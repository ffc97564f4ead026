// A kit's integrity: the SHA-256 of the kit file, kept beside it in
// "KIT.sha256" in the form sha256sum writes and checks.
#pragma once

#include <nettle/sha2.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// SHA-256 of a byte stream fed piece by piece (nettle, which uses the
// processor's SHA instructions where it has them). A small library: the
// installer stays light in memory whether or not a kit has a checksum file.
class Sha256 {
 public:
  Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void Update(const void* data, size_t size);
  // 64 lowercase hex digits. Ends the hash: later calls give the same text
  // and Update has no effect.
  std::string HexDigest();

 private:
  sha256_ctx context_;
  std::string digest_;
};

// Feeds a Sha256 on a thread of its own from buffers it lends to the caller,
// so that the kit is hashed while it is inflated without being copied: the
// caller reads a window into the buffer it acquires, submits it and inflates
// it while the thread hashes it. Without a thread (its creation failed) the
// caller hashes each buffer as it submits it.
class BackgroundSha256 {
 public:
  // `digest` must outlive this object; buffers of `bufferSize` bytes.
  BackgroundSha256(Sha256* digest, size_t bufferSize);
  ~BackgroundSha256();  // Finish
  BackgroundSha256(const BackgroundSha256&) = delete;
  BackgroundSha256& operator=(const BackgroundSha256&) = delete;

  // The next buffer to fill; waits only while the thread still hashes every
  // buffer. It stays untouched by the thread until submitted, and valid for
  // reading until kBuffers - 1 further buffers have been acquired.
  unsigned char* Acquire();
  // Hands the first `size` bytes of the buffer last acquired to the thread.
  void Submit(size_t size);
  // Returns once everything submitted has reached `digest`.
  void Finish();

  static constexpr size_t kBuffers = 8;

 private:
  void Run();

  Sha256* digest_;
  std::unique_ptr<unsigned char[]> buffers_[kBuffers];
  size_t sizes_[kBuffers] = {};
  std::atomic<uint64_t> given_{0};   // buffers submitted; written by the caller
  std::atomic<uint64_t> hashed_{0};  // buffers hashed; written by the thread
  std::atomic<bool> finishing_{false};
  std::atomic<bool> callerWaiting_{false};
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
