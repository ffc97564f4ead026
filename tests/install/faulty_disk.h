// A disk table whose k-th call fails: every call counts, in the order the
// run makes them, and the failing one is told with the path it was on.
#pragma once

#include <string>
#include <vector>

#include "fs/disk.h"

class FaultyDisk : public DiskInterface {
 public:
  // Put in place for the object's life.
  FaultyDisk();
  ~FaultyDisk() override;
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  // Call number `call` (from 1) fails with `error`, and when `persistent`
  // every later one that writes too (a disk that has gone bad or full);
  // 0 fails none. Resets the count.
  void FailAt(long call, int error, bool persistent = false);
  // No call fails from here on; what failed stays told.
  void Disarm() { failAt_ = 0; }
  long calls() const { return calls_; }
  // What the first failed call was ("rename", "write", ...), and the path
  // it was on (for a descriptor, where it leads); empty when none failed.
  const std::string& failedCall() const { return failedCall_; }
  const std::string& failedPath() const { return failedPath_; }
  // The paths of every failed call, the first first.
  const std::vector<std::string>& failedPaths() const { return failedPaths_; }
  // Every call made so far, as "name path", for a failing test's account.
  const std::vector<std::string>& log() const { return log_; }

  int Open(int directory, const char* path, int flags, mode_t mode) override;
  ssize_t Write(int fd, const void* data, size_t size) override;
  ssize_t WriteAt(int fd, const void* data, size_t size, off_t offset) override;
  ssize_t SendFile(int target, int source, off_t* offset, size_t count) override;
  int Rename(int fromDirectory, const char* from, int toDirectory, const char* to,
             unsigned flags) override;
  int Link(int fromDirectory, const char* from, int toDirectory, const char* to) override;
  int Unlink(int directory, const char* path, int flags) override;
  int MakeDirectory(int directory, const char* path, mode_t mode) override;
  int Truncate(int fd, off_t size) override;
  int SetTimes(int fd, const struct timespec times[2]) override;
  int Sync(int fd) override;
  int SyncFileSystem(int fd) override;

 private:
  // Counts the call; true (with errno set) when it is to fail. `changes`:
  // it writes, so a persistent fault hits it too.
  bool Fails(const char* name, const std::string& path, bool changes);

  long calls_ = 0;
  long failAt_ = 0;
  int error_ = 0;
  bool persistent_ = false;
  std::string failedCall_, failedPath_;
  std::vector<std::string> failedPaths_;
  std::vector<std::string> log_;
};

// Where `path` from `directory` leads, as the kernel names the descriptor.
std::string PathAt(int directory, const char* path);
