/*
 * Forwards each disk-changing call to the matching system call, with result and errno untouched,
 * so callers handle errors as if they had called the system directly. Callers reach these methods
 * through Disk(), which reads one process-wide pointer. That pointer names the real table until
 * SetDiskForTests swaps in another.
 */
#include "fs/disk.h"

#include <stdio.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

int DiskInterface::Open(int directory, const char* path, int flags, mode_t mode) {
  return openat(directory, path, flags, mode);
}
ssize_t DiskInterface::Write(int fd, const void* data, size_t size) {
  return write(fd, data, size);
}
ssize_t DiskInterface::WriteAt(int fd, const void* data, size_t size, off_t offset) {
  return pwrite(fd, data, size, offset);
}
ssize_t DiskInterface::SendFile(int target, int source, off_t* offset, size_t count) {
  return sendfile(target, source, offset, count);
}
int DiskInterface::Rename(int fromDirectory, const char* from, int toDirectory, const char* to,
                          unsigned flags) {
  return renameat2(fromDirectory, from, toDirectory, to, flags);
}
int DiskInterface::Link(int fromDirectory, const char* from, int toDirectory, const char* to) {
  // With flags 0, linkat links a symbolic link itself rather than the file it points to.
  return linkat(fromDirectory, from, toDirectory, to, 0);
}
int DiskInterface::Unlink(int directory, const char* path, int flags) {
  return unlinkat(directory, path, flags);
}
int DiskInterface::MakeDirectory(int directory, const char* path, mode_t mode) {
  return mkdirat(directory, path, mode);
}
int DiskInterface::Truncate(int fd, off_t size) { return ftruncate(fd, size); }
int DiskInterface::SetTimes(int fd, const struct timespec times[2]) {
  return futimens(fd, times);
}
int DiskInterface::Sync(int fd) { return fsync(fd); }
int DiskInterface::SyncFileSystem(int fd) { return syncfs(fd); }

namespace {
DiskInterface realDisk;
std::atomic<DiskInterface*> current{&realDisk};
}  // namespace

// The acquire load pairs with the release store below, so a thread that sees a new table also sees
// it fully built.
DiskInterface& Disk() { return *current.load(std::memory_order_acquire); }

void SetDiskForTests(DiskInterface* disk) {
  // Only the pointer is kept, so the table must outlive its use here.
  current.store(disk != nullptr ? disk : &realDisk, std::memory_order_release);
}
