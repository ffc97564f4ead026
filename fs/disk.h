// The system calls with which a run changes the disk, behind one table, as a
// virtual file system puts them: the real calls in production, and in a
// test a table of its own that can make any one of them fail.
#pragma once

#include <fcntl.h>
#include <sys/types.h>
#include <time.h>

#include <cstddef>

class DiskInterface {
 public:
  virtual ~DiskInterface() = default;
  // openat(2), with `mode` for a file it creates.
  virtual int Open(int directory, const char* path, int flags, mode_t mode);
  virtual ssize_t Write(int fd, const void* data, size_t size);
  virtual ssize_t WriteAt(int fd, const void* data, size_t size, off_t offset);
  // sendfile(2): a copy inside the kernel.
  virtual ssize_t SendFile(int target, int source, off_t* offset, size_t count);
  // renameat2(2).
  virtual int Rename(int fromDirectory, const char* from, int toDirectory, const char* to,
                     unsigned flags);
  virtual int Link(int fromDirectory, const char* from, int toDirectory, const char* to);
  // unlinkat(2): AT_REMOVEDIR for a directory.
  virtual int Unlink(int directory, const char* path, int flags);
  virtual int MakeDirectory(int directory, const char* path, mode_t mode);
  virtual int Truncate(int fd, off_t size);
  virtual int SetTimes(int fd, const struct timespec times[2]);
  // fsync(2) of a file or a directory.
  virtual int Sync(int fd);
  // syncfs(2): everything of the file system `fd` lies on.
  virtual int SyncFileSystem(int fd);
};

// The table in use.
DiskInterface& Disk();
// Puts `disk` in place of the real calls; nullptr puts them back. Only for
// tests, before and after a run, never during one.
void SetDiskForTests(DiskInterface* disk);

inline int DiskOpenAt(int directory, const char* path, int flags, mode_t mode = 0) {
  return Disk().Open(directory, path, flags, mode);
}
// Shorthands for paths from the working directory.
inline int DiskOpen(const char* path, int flags, mode_t mode = 0) {
  return Disk().Open(AT_FDCWD, path, flags, mode);
}
inline int DiskUnlink(const char* path) { return Disk().Unlink(AT_FDCWD, path, 0); }
inline int DiskRemoveDirectory(const char* path) {
  return Disk().Unlink(AT_FDCWD, path, AT_REMOVEDIR);
}
inline int DiskMakeDirectory(const char* path, mode_t mode) {
  return Disk().MakeDirectory(AT_FDCWD, path, mode);
}
