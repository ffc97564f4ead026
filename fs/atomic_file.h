// Replacing a file's contents so that no failure leaves a half-written file:
// the one place where the tree writes a file beside its target and renames
// it over it, and where a file that must keep its identity is rewritten in
// place. Paths are bytes as the system takes them.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Writes a new file beside the target and puts it in the target's place on
// Commit: temporary file in the target's directory, write, fsync, rename,
// fsync of the directory. The temporary file is removed on every failure and
// when the writer goes without Commit, so the target is either as it was or
// wholly new. A symbolic link at the target is replaced, not followed.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();  // aborts unless committed
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Creates the temporary file "<target name>.<8 letters>" beside `path`. The
  // new file gets the permission bits and, where allowed, the owner of the
  // file now at `path`, or `mode` less the umask when there is none (the
  // umask is never changed). 0 or the code of the failure.
  uint32_t Open(const std::string& path, mode_t mode = 0666);
  // Appends bytes. 0 or the code; a failure stays, and Commit then fails.
  uint32_t Write(const void* data, size_t size);
  uint32_t Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
  // The open temporary file, for a writer that streams through its own
  // writes (-1 when none). Report its failures with Fail.
  int fd() const { return fd_; }
  // Marks the file as failed with `error` (an errno value), so Commit fails.
  void Fail(int error);
  // Syncs the file, renames it over the target and syncs the directory.
  // 0 or the code; after a failure the target is as it was.
  uint32_t Commit();
  // Closes and removes the temporary file; nothing when none is open.
  void Abort();
  // The errno of the first failure, for a message; 0 when none.
  int error() const { return error_; }
  // The temporary file's path while one is open, else empty: what a signal
  // handler must remove when the program is ended before Commit.
  const std::string& temporaryPath() const { return temporary_; }

 private:
  uint32_t Failed(int error);

  std::string path_;
  std::string temporary_;
  int fd_ = -1;
  int error_ = 0;
};

// The whole of `bytes` through an AtomicFileWriter. 0 or the code; errno
// holds the reason of a failure.
uint32_t WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode = 0666);

// Overwrites the regular file at `path` with `bytes` where it stands, so that
// its hard links and its place in a directory that takes no new file stay:
// the space is reserved first (a full disk fails before a byte is changed),
// then the bytes are written and synced; a write that fails midway puts the
// old bytes back. Refuses anything but a regular file without blocking.
// 0 or the code; errno holds the reason.
uint32_t RewriteFileInPlace(const std::string& path, std::string_view bytes);

// Replaces the contents of `path`: in place when it is a regular file with
// more than one hard link or its directory does not take new files,
// otherwise atomically (a symbolic link at `path` is then replaced like any
// file; resolve it first to write through it). 0 or the code; errno holds
// the reason.
uint32_t ReplaceFileContents(const std::string& path, std::string_view bytes, mode_t mode = 0666);
