/*
 * Stands in for the disk from construction to destruction and makes chosen calls fail. Each
 * override works out the path it concerns and hands it to Fails, which numbers and logs the call
 * and decides its fate. A failing call returns -1 with errno set and never reaches the base class;
 * the others are forwarded unchanged. FailAt starts a new count, so it belongs just before the run
 * under test.
 */
#include "tests/install/faulty_disk.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

std::string PathAt(int directory, const char* path) {
  std::string name = path != nullptr ? path : "";
  if (!name.empty() && name[0] == '/') return name;
  std::string base;
  if (directory == AT_FDCWD) {
    char cwd[PATH_MAX];
    // If the lookup fails, here or for a descriptor below, the base stays empty and a relative
    // name comes out as "/name".
    if (getcwd(cwd, sizeof cwd) != nullptr) base = cwd;
  } else {
    char link[64], target[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", directory);
    // readlink adds no terminating zero, so the string is built from the returned size.
    ssize_t size = readlink(link, target, sizeof target - 1);
    if (size > 0) base.assign(target, static_cast<size_t>(size));
  }
  return name.empty() ? base : base + "/" + name;
}

FaultyDisk::FaultyDisk() { SetDiskForTests(this); }
FaultyDisk::~FaultyDisk() { SetDiskForTests(nullptr); }

void FaultyDisk::FailAt(long call, int error, bool persistent) {
  calls_ = 0;
  failAt_ = call;
  error_ = error;
  persistent_ = persistent;
  failedCall_.clear();
  failedPath_.clear();
  failedPaths_.clear();
  log_.clear();
}

bool FaultyDisk::Fails(const char* name, const std::string& path, bool changes) {
  ++calls_;
  log_.push_back(std::string(name) + " " + path);
  // With failAt_ 3 and a persistent fault, call 3 fails even if it only reads, a reading open as
  // call 4 passes, and a write as call 5 fails.
  bool fails = failAt_ > 0 && (calls_ == failAt_ || (persistent_ && changes && calls_ > failAt_));
  if (!fails) return false;
  if (failedCall_.empty()) {
    failedCall_ = name;
    failedPath_ = path;
  }
  failedPaths_.push_back(path);
  // Set last, so that nothing done here or in PathAt, which ran before this call, can overwrite
  // the error the caller sees.
  errno = error_;
  return true;
}

int FaultyDisk::Open(int directory, const char* path, int flags, mode_t mode) {
  // O_RDONLY has no bit of its own, so a plain reading open gives false and survives a persistent
  // fault.
  bool changes = (flags & (O_CREAT | O_WRONLY | O_RDWR | O_TRUNC)) != 0;
  if (Fails("open", PathAt(directory, path), changes)) return -1;
  return DiskInterface::Open(directory, path, flags, mode);
}

ssize_t FaultyDisk::Write(int fd, const void* data, size_t size) {
  if (Fails("write", PathAt(fd, nullptr), true)) return -1;
  return DiskInterface::Write(fd, data, size);
}

ssize_t FaultyDisk::WriteAt(int fd, const void* data, size_t size, off_t offset) {
  if (Fails("pwrite", PathAt(fd, nullptr), true)) return -1;
  return DiskInterface::WriteAt(fd, data, size, offset);
}

ssize_t FaultyDisk::SendFile(int target, int source, off_t* offset, size_t count) {
  if (Fails("sendfile", PathAt(target, nullptr), true)) return -1;
  return DiskInterface::SendFile(target, source, offset, count);
}

int FaultyDisk::Rename(int fromDirectory, const char* from, int toDirectory, const char* to,
                       unsigned flags) {
  // A rename is recorded under its old name, while a link is recorded under the new one.
  if (Fails("rename", PathAt(fromDirectory, from), true)) return -1;
  return DiskInterface::Rename(fromDirectory, from, toDirectory, to, flags);
}

int FaultyDisk::Link(int fromDirectory, const char* from, int toDirectory, const char* to) {
  if (Fails("link", PathAt(toDirectory, to), true)) return -1;
  return DiskInterface::Link(fromDirectory, from, toDirectory, to);
}

int FaultyDisk::Unlink(int directory, const char* path, int flags) {
  if (Fails("unlink", PathAt(directory, path), true)) return -1;
  return DiskInterface::Unlink(directory, path, flags);
}

int FaultyDisk::MakeDirectory(int directory, const char* path, mode_t mode) {
  if (Fails("mkdir", PathAt(directory, path), true)) return -1;
  return DiskInterface::MakeDirectory(directory, path, mode);
}

int FaultyDisk::Truncate(int fd, off_t size) {
  if (Fails("ftruncate", PathAt(fd, nullptr), true)) return -1;
  return DiskInterface::Truncate(fd, size);
}

int FaultyDisk::SetTimes(int fd, const struct timespec times[2]) {
  if (Fails("futimens", PathAt(fd, nullptr), true)) return -1;
  return DiskInterface::SetTimes(fd, times);
}

int FaultyDisk::Sync(int fd) {
  if (Fails("fsync", PathAt(fd, nullptr), true)) return -1;
  return DiskInterface::Sync(fd);
}

int FaultyDisk::SyncFileSystem(int fd) {
  if (Fails("syncfs", PathAt(fd, nullptr), true)) return -1;
  return DiskInterface::SyncFileSystem(fd);
}
