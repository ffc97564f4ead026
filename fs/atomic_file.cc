#include "fs/atomic_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <new>

#include "fs/file_layer.h"

namespace {

// The directory that holds `path`: what a new entry beside it needs.
std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return path.substr(0, slash == 0 ? 1 : slash);
}

// Sets errno for the caller's message and gives the code.
uint32_t FailWith(int error) {
  errno = error;
  return CodeFromErrno(error);
}

// Whether `extra` more bytes fit on the file system of `fd`, for file
// systems that cannot reserve space.
bool SpaceFor(int fd, uint64_t extra) {
  struct statvfs status;
  if (fstatvfs(fd, &status) != 0) return false;
  uint64_t available = static_cast<uint64_t>(status.f_bavail) * status.f_frsize;
  // Whole blocks, and one more for the file system's own records.
  uint64_t block = status.f_frsize ? status.f_frsize : 4096;
  return available >= (extra / block + 2) * block;
}

bool ReadWhole(int fd, std::string* bytes) {
  char buffer[65536];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    try {
      bytes->append(buffer, static_cast<size_t>(got));
    } catch (const std::bad_alloc&) {
      errno = ENOMEM;
      return false;
    }
  }
}

// Writes `bytes` from the start of `fd` and cuts the file after them.
bool OverwriteFromStart(int fd, std::string_view bytes) {
  return lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, bytes.data(), bytes.size()) &&
         ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { Abort(); }

uint32_t AtomicFileWriter::Open(const std::string& path, mode_t mode) {
  Abort();
  error_ = 0;
  path_ = path;
  struct stat old;
  bool replacesFile = lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // Private until it has the old file's bits, so that no one else can open
  // it meanwhile; a new file's bits come from the creation itself, which
  // applies the umask without the umask being read or changed.
  fd_ = CreateUniqueFile(path + ".", replacesFile ? 0600 : mode, &temporary_);
  if (fd_ < 0) return Failed(errno);
  if (replacesFile) {
    if (old.st_uid != geteuid() || old.st_gid != getegid()) {
      // Keeps the owner when a privileged run rewrites another user's file;
      // best effort, as the contents matter more than who owns them.
      [[maybe_unused]] int ignored = fchown(fd_, old.st_uid, old.st_gid);
    }
    if (fchmod(fd_, old.st_mode & 07777) != 0) return Failed(errno);
  }
  return ERROR_SUCCESS;
}

uint32_t AtomicFileWriter::Write(const void* data, size_t size) {
  if (fd_ < 0) return Failed(EBADF);
  if (error_ != 0) return FailWith(error_);
  if (!WriteAll(fd_, data, size)) return Failed(errno);
  return ERROR_SUCCESS;
}

void AtomicFileWriter::Fail(int error) { Failed(error); }

uint32_t AtomicFileWriter::Failed(int error) {
  if (error_ == 0) error_ = error;
  return FailWith(error_);
}

uint32_t AtomicFileWriter::Commit() {
  if (fd_ < 0) return Failed(EBADF);
  if (error_ == 0 && fsync(fd_) != 0) Failed(errno);
  if (close(fd_) != 0 && error_ == 0) Failed(errno);
  fd_ = -1;
  if (error_ == 0 && rename(temporary_.c_str(), path_.c_str()) != 0) Failed(errno);
  if (error_ != 0) {
    unlink(temporary_.c_str());
    temporary_.clear();
    return FailWith(error_);
  }
  temporary_.clear();
  // Makes the rename itself durable; the new file is in place either way.
  int directory = open(DirectoryOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    fsync(directory);
    close(directory);
  }
  return ERROR_SUCCESS;
}

void AtomicFileWriter::Abort() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

uint32_t WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode) {
  AtomicFileWriter writer;
  uint32_t r = writer.Open(path, mode);
  if (r == ERROR_SUCCESS) r = writer.Write(bytes);
  if (r == ERROR_SUCCESS) r = writer.Commit();
  return r;
}

uint32_t RewriteFileInPlace(const std::string& path, std::string_view bytes) {
  // Non-blocking, so that a FIFO put in the file's place between the caller's
  // test and this open cannot hold the program.
  int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FailWith(errno);
  struct stat status;
  std::string old;
  int error = 0;
  if (fstat(fd, &status) != 0) {
    error = errno;
  } else if (!S_ISREG(status.st_mode)) {
    error = EINVAL;
  } else if (!ReadWhole(fd, &old)) {
    error = errno;
  } else if (bytes.size() > old.size()) {
    // Reserve the blocks first, so that a full disk fails here with the file
    // unchanged; without reservation, count the free space instead.
    if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0) {
      if (errno != EOPNOTSUPP && errno != ENOSYS) {
        error = errno;
      } else if (!SpaceFor(fd, bytes.size() - old.size())) {
        error = ENOSPC;
      }
    }
  }
  if (error == 0 && (!OverwriteFromStart(fd, bytes) || fsync(fd) != 0)) {
    error = errno;
    // Whatever stopped the write midway, the old bytes go back.
    if (OverwriteFromStart(fd, old)) fsync(fd);
  }
  if (close(fd) != 0 && error == 0) error = errno;
  return error == 0 ? ERROR_SUCCESS : FailWith(error);
}

uint32_t ReplaceFileContents(const std::string& path, std::string_view bytes, mode_t mode) {
  struct stat status;
  if (lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
      (status.st_nlink > 1 || access(DirectoryOf(path).c_str(), W_OK) != 0)) {
    return RewriteFileInPlace(path, bytes);
  }
  return WriteFileAtomically(path, bytes, mode);
}
