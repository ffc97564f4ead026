// A kit's integrity: the SHA-256 of the kit file, kept beside it in
// "KIT.sha256" in the form sha256sum writes and checks.
#pragma once

#include <gcrypt.h>
#include <openssl/evp.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// SHA-256 of a byte stream fed piece by piece (libgcrypt, which uses the
// processor's SHA instructions where it has them, and vector code as fast as
// OpenSSL's where it has not).
class Sha256 {
 public:
  // Without `sha256`, only what AlsoBlake2b512 adds is hashed. Throws
  // std::bad_alloc when libgcrypt cannot open a hash.
  explicit Sha256(bool sha256 = true);
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  // The BLAKE2b-512 of the same bytes too, for the kit's signature: one
  // pass over the kit feeds both. Before the first Update.
  void AlsoBlake2b512();

  void Update(const void* data, size_t size);
  // 64 lowercase hex digits (empty without SHA-256). Ends the hash: later
  // calls give the same text and Update has no effect.
  std::string HexDigest();
  // Ends the hash too; zeros without AlsoBlake2b512.
  std::array<unsigned char, 64> Blake2b512();

 private:
  gcry_md_hd_t handle_ = nullptr;
  EVP_MD_CTX* blake2b_ = nullptr;  // with AlsoBlake2b512
  std::array<unsigned char, 64> blake2bDigest_{};
  std::string digest_;
  bool ended_ = false;
  bool sha256_;
};

// Sets libgcrypt up, once; every user of it calls this first.
void InitializeGcrypt();

// Feeds a Sha256 on a thread of its own from buffers it lends to the caller,
// so that the kit is hashed while it is inflated without being copied: the
// caller reads a window into the buffer it acquires, submits it and inflates
// it while the thread hashes it. Without a thread (its creation failed) the
// caller hashes each buffer as it submits it.
//
// A kit alternates stretches that inflate faster than they hash (stored,
// incompressible files) with stretches that hash faster, each many
// megabytes long: more than the lent buffers can hold. When they are all
// still waiting to be hashed, the caller does not wait: it gets a window of
// its own, and Submit writes it to a spill file, an unnamed file in the
// temporary directory, from which the thread reads it back when its turn
// comes. So the hash catches up in the next stretch instead of holding the
// inflation back, the process stays small, and the bytes hashed are still
// exactly the bytes inflated. A spill that cannot be made, is full or fails
// to take a window makes the caller wait as before; it is made only where
// its file system has room beyond what the caller says must stay free.
class BackgroundSha256 {
 public:
  // `digest` must outlive this object; buffers of `bufferSize` bytes; the
  // spill in `spillDirectory` (none when empty), using only the space its
  // file system has beyond `keepFree` bytes, which are left to others (the
  // unpacked container). While `*hold` is true the thread hashes nothing: a
  // test's way to have the buffers fill.
  BackgroundSha256(Sha256* digest, size_t bufferSize, const std::u16string& spillDirectory = {},
                   uint64_t keepFree = 0, const std::atomic<bool>* hold = nullptr);
  ~BackgroundSha256();  // Finish
  BackgroundSha256(const BackgroundSha256&) = delete;
  BackgroundSha256& operator=(const BackgroundSha256&) = delete;

  // The next buffer to fill, untouched by the thread until submitted and
  // valid for reading until the next Acquire. Waits only while the thread
  // still hashes every lent buffer and the spill cannot take the window.
  unsigned char* Acquire();
  // Hands the first `size` bytes of the buffer last acquired to the thread.
  void Submit(size_t size);
  // Returns once everything submitted has reached `digest`; false when a
  // spilled window could not be read back, and `digest` is then not the
  // hash of what was submitted.
  bool Finish();

  // Windows the thread read back from the spill so far.
  uint64_t spilled() const { return hashing_.spillHashed.load(); }

  static constexpr size_t kBuffers = 8;
  // At most 16 MiB of spill with the loader's 32 KiB windows: more than the hash
  // falls behind in a stretch of incompressible files on a processor with
  // SHA instructions, and its pages are reused instead of made anew.
  static constexpr size_t kSpillSlots = 512;

 private:
  void Run();
  // Opens the spill on first need; false when there is none.
  bool SpillReady();
  // Waits until the lent buffer for the next window is free.
  void WaitForBuffer();

  static constexpr size_t kWindows = kBuffers + kSpillSlots;
  static constexpr uint32_t kSpilled = 0x80000000u;

  Sha256* digest_;
  const size_t bufferSize_;
  const std::atomic<bool>* hold_;
  std::unique_ptr<unsigned char[]> buffers_[kBuffers];
  bool threaded_ = false;
  std::string spillDirectory_;
  int spillFd_ = -1;
  bool spillTried_ = false;
  uint64_t keepFree_;
  size_t spillSlots_ = 0;  // fixed when the spill is made
  bool spillWritable_ = true;
  std::unique_ptr<unsigned char[]> ownWindow_;  // the caller's, for the spill
  std::unique_ptr<unsigned char[]> readBack_;   // the thread's, from the spill
  bool acquiredOwn_ = false;
  // What each side writes has a cache line of its own, and each side keeps
  // what it last read of the other's counts: reading a line the other
  // processor writes costs a transfer between them.
  struct alignas(64) {
    std::atomic<uint64_t> given{0};  // windows submitted
    uint64_t lentGiven = 0;          // of which in lent buffers
    uint64_t spillGiven = 0;         // of which in the spill
    uint64_t lentHashedSeen = 0;
    uint64_t spillHashedSeen = 0;
    // Each window's size, kSpilled when it went to the spill.
    uint32_t windows[kWindows] = {};
  } caller_;
  struct alignas(64) {
    std::atomic<uint64_t> lentHashed{0};
    std::atomic<uint64_t> spillHashed{0};
    std::atomic<bool> readBackFailed{false};
  } hashing_;
  std::atomic<bool> finishing_{false};
  std::atomic<bool> callerWaiting_{false};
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

// Reads a small file kept beside a kit (its checksum or signature file),
// following a link, into `text`: kNone with `*present` false when nothing is
// at `path`; kNotChecksumLine when it holds more than `maxBytes`; otherwise
// as ReadChecksumFile says of the file itself.
ChecksumFileProblem ReadBesideFile(const std::u16string& path, uint32_t maxBytes, bool* present,
                                   std::string* text);
