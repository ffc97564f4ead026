/*
 * Carries out Windows-style file calls on POSIX descriptors. The descriptor helpers, such as
 * WriteAll and CreateUniqueFile, report through errno and leave the last error alone, while the
 * handle functions return a result or code and keep the last error in a per-thread variable.
 * Writes, kernel copies, truncation and time changes go through Disk(), so a test can make them
 * fail; opens and reads call the system directly. A handle from CreateFile belongs to the caller
 * until CloseHandle.
 */
#include "fs/file_layer.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "base/text.h"
#include "fs/disk.h"

// Offsets are cast from 64-bit values to off_t below; a 32-bit off_t would cut positions from 2
// GiB on.
static_assert(sizeof(off_t) == 8, "file positions must be 64-bit (_FILE_OFFSET_BITS=64)");

namespace {

// The 11644473600 seconds from 1601 to 1970, times 10000000 units of 100 ns.
constexpr uint64_t kFileTimeOf1970 = 116444736000000000ull;
constexpr uint64_t kFileTimeUnitsPerSecond = 10000000ull;

thread_local uint32_t t_lastError = ERROR_SUCCESS;

// Records the code and hands it back, so that a failing path can record and return in one
// statement.
uint32_t Fail(uint32_t code) {
  t_lastError = code;
  return code;
}

bool IsDirectory(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

// Everything but ENOENT folds into one code, so a caller that needs the exact reason must read
// errno before another call changes it.
uint32_t CodeFromErrno(int error) {
  return error == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_PARAMETER;
}

// Each pass moves the pointer on by what was accepted: of 10 bytes with 4 written, the next call
// offers the last 6. On failure the bytes already written stay in the file, and their count is not
// reported. A size of 0 succeeds without a call.
bool WriteAll(int fd, const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t written = Disk().Write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;  // no progress and no reason: treat as full
      return false;
    }
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool WriteAllAt(int fd, const void* data, size_t size, off_t offset) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t written = Disk().WriteAt(fd, bytes, size, offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;  // no progress and no reason: treat as full
      return false;
    }
    bytes += written;
    // Pointer and offset move together, since a positioned write does not advance the descriptor's
    // own position.
    offset += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

ssize_t ReadAllAt(int fd, void* data, size_t size, off_t offset) {
  auto* bytes = static_cast<char*>(data);
  size_t got = 0;
  while (got < size) {
    ssize_t piece = pread(fd, bytes + got, size - got, offset + static_cast<off_t>(got));
    if (piece < 0 && errno == EINTR) continue;
    // A failure midway gives -1 even when earlier pieces already lie in the buffer; their count is
    // lost.
    if (piece < 0) return -1;
    if (piece == 0) break;  // the end of the file
    got += static_cast<size_t>(piece);
  }
  return static_cast<ssize_t>(got);
}

int CreateUniqueFile(const std::string& prefix, mode_t mode, std::string* path) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // Seeded once per thread, so threads share no generator state and need no lock.
  thread_local std::mt19937_64 generator{std::random_device{}()};
  // Both bounds are inclusive. The array has 63 bytes, 62 characters and the closing zero, so the
  // last valid index is 61.
  std::uniform_int_distribution<size_t> pick(0, sizeof(kLetters) - 2);
  // A taken name is the only failure worth another try; give up eventually
  // in case something keeps creating our names.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string candidate = prefix;
    for (int i = 0; i < 8; ++i) candidate += kLetters[pick(generator)];
    int fd = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      *path = candidate;
      return fd;
    }
    // Any other error, such as a missing directory, would come back for every name.
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

uint64_t FileTimeFromUnix(int64_t seconds) {
  // Unsigned wraparound keeps times before 1970 right: -1 gives 116444735990000000, one second
  // below the 1970 value.
  return static_cast<uint64_t>(seconds) * kFileTimeUnitsPerSecond + kFileTimeOf1970;
}

int64_t UnixFromFileTime(uint64_t filetime) {
  // Dividing before subtracting keeps both terms small enough for signed arithmetic, so times
  // before 1970 come out negative. The fraction is dropped: 116444736019999999 gives 1.
  return static_cast<int64_t>(filetime / kFileTimeUnitsPerSecond) -
         static_cast<int64_t>(kFileTimeOf1970 / kFileTimeUnitsPerSecond);
}

uint32_t CreateFile(const std::u16string& path, uint32_t access, uint32_t disposition,
                    HANDLE* handle) {
  t_lastError = ERROR_SUCCESS;
  if (handle == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  int flags;
  // The two access flags are the top two bits, so a value is at least their sum, 0xC0000000,
  // exactly when both are set.
  if (access >= (GENERIC_READ | GENERIC_WRITE)) {
    flags = O_RDWR;
  } else if (access & GENERIC_WRITE) {
    flags = O_WRONLY;
  } else {
    flags = O_RDONLY;
  }
  // Without O_TRUNC an existing file keeps its bytes; a shorter rewrite must end with SetEndOfFile
  // or the old tail remains.
  if (disposition == CREATE_ALWAYS) flags |= O_CREAT;
  if (disposition == TRUNCATE_EXISTING) flags |= O_TRUNC;
  // Close-on-exec, so that no shell or opener keeps a file (or the deleted
  // unpacked container's space) alive. A file opened only to be read is
  // opened without waiting and must be a regular file: a FIFO in its place
  // would otherwise wait for a writer for ever.
  const bool readOnly = flags == O_RDONLY;
  // O_CREAT and O_TRUNC are part of the flags, so an open that carries either does not count as
  // read-only. The mode matters only when a file is created, and the umask still applies.
  int fd = open(ToMultibyte(path).c_str(), flags | O_CLOEXEC | (readOnly ? O_NONBLOCK : 0), 0660);
  if (fd < 0) return Fail(CodeFromErrno(errno));
  struct stat status;
  // Testing the open descriptor rather than the path judges the very file that was opened, even if
  // the name has since changed hands.
  if (readOnly && (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
    close(fd);
    return Fail(ERROR_INVALID_PARAMETER);
  }
  *handle = fd;
  return ERROR_SUCCESS;
}

int64_t SetFilePointer(HANDLE handle, uint32_t distanceLow, uint32_t distanceHigh,
                       uint32_t origin) {
  t_lastError = ERROR_SUCCESS;
  if (handle == INVALID_HANDLE_VALUE) {
    t_lastError = ERROR_INVALID_HANDLE;
    return -1;
  }
  // An origin that is neither FILE_CURRENT nor FILE_END counts from the start.
  int whence = SEEK_SET;
  if (origin == FILE_CURRENT) whence = SEEK_CUR;
  if (origin == FILE_END) whence = SEEK_END;
  // The halves form one signed distance: high 0xFFFFFFFF with low 0xFFFFFFF0 is -16, which with
  // FILE_END means 16 bytes before the end.
  auto distance = static_cast<int64_t>((static_cast<uint64_t>(distanceHigh) << 32) | distanceLow);
  off_t position = lseek(handle, distance, whence);
  return position < 0 ? -1 : static_cast<int64_t>(position);
}

uint32_t ReadFile(HANDLE handle, void* buffer, uint32_t count, uint32_t* bytesRead) {
  t_lastError = ERROR_SUCCESS;
  if (bytesRead == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  *bytesRead = 0;
  auto* bytes = static_cast<unsigned char*>(buffer);
  while (*bytesRead < count) {
    ssize_t piece = read(handle, bytes + *bytesRead, count - *bytesRead);
    if (piece < 0) {
      if (errno == EINTR) continue;
      // The count still tells how many bytes arrived before the failure.
      return Fail(CodeFromErrno(errno));
    }
    if (piece == 0) break;
    *bytesRead += static_cast<uint32_t>(piece);
  }
  return ERROR_SUCCESS;
}

// Makes a single write call, unlike WriteAll, and reports a short write as a failure with the
// count that was accepted.
uint32_t WriteFile(HANDLE handle, const void* buffer, uint32_t count, uint32_t* bytesWritten) {
  t_lastError = ERROR_SUCCESS;
  if (handle == INVALID_HANDLE_VALUE) return Fail(ERROR_INVALID_HANDLE);
  if (bytesWritten == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  *bytesWritten = 0;
  ssize_t written = Disk().Write(handle, buffer, count);
  if (written < 0) return Fail(CodeFromErrno(errno));
  *bytesWritten = static_cast<uint32_t>(written);
  // A short write carries no errno; on a regular file it means the disk is full.
  if (*bytesWritten != count) return Fail(ERROR_INVALID_PARAMETER);
  return ERROR_SUCCESS;
}

// Starts with kernel copies and falls back to the buffer for the whole range if the first one is
// refused as unsupported. The source is read at explicit offsets, so its own position does not
// move, while the target's advances with each piece.
uint32_t CopyFileData(HANDLE source, uint64_t offset, HANDLE target, uint32_t count,
                      unsigned char* buffer, uint32_t bufferSize, uint32_t* copied) {
  t_lastError = ERROR_SUCCESS;
  if (copied == nullptr || buffer == nullptr || bufferSize == 0) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  *copied = 0;
  bool inKernel = true;
  while (*copied < count) {
    const uint32_t want = count - *copied;
    ssize_t piece;
    if (inKernel) {
      // Worked out afresh on each pass, because the kernel call updates the variable it is given.
      off_t from = static_cast<off_t>(offset + *copied);
      piece = Disk().SendFile(target, source, &from, want);
      // Files the system cannot copy between, such as a target opened for
      // appending: said before anything is written.
      if (piece < 0 && (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) &&
          *copied == 0) {
        // Decided once: later passes go straight to the buffer.
        inKernel = false;
        continue;
      }
    } else {
      // The buffer size caps each piece: 100000 bytes through a buffer of 65536 go as 65536 and
      // then 34464.
      piece =
          pread(source, buffer, std::min(want, bufferSize), static_cast<off_t>(offset + *copied));
      if (piece > 0) {
        uint32_t written = 0;
        uint32_t r = WriteFile(target, buffer, static_cast<uint32_t>(piece), &written);
        // The count covers only pieces written whole, so bytes from a short write here are not in
        // it.
        if (r != ERROR_SUCCESS) return r;
      }
    }
    if (piece < 0) {
      // Nothing was added to the count, so the same range is tried again.
      if (errno == EINTR) continue;
      return Fail(CodeFromErrno(errno));
    }
    if (piece == 0) break;
    *copied += static_cast<uint32_t>(piece);
  }
  return ERROR_SUCCESS;
}

// A successful close leaves the last error alone, so cleanup after a failure does not hide its
// code.
void CloseHandle(HANDLE handle) {
  if (close(handle) != 0) t_lastError = CodeFromErrno(errno);
}

uint32_t GetFileTime(HANDLE handle, uint64_t* creation, uint64_t* access, uint64_t* write) {
  t_lastError = ERROR_SUCCESS;
  struct stat status;
  if (handle == INVALID_HANDLE_VALUE || fstat(handle, &status) != 0) {
    return Fail(ERROR_INVALID_HANDLE);
  }
  if (creation != nullptr) *creation = FileTimeFromUnix(status.st_ctime);
  if (access != nullptr) *access = FileTimeFromUnix(status.st_atime);
  if (write != nullptr) *write = FileTimeFromUnix(status.st_mtime);
  return ERROR_SUCCESS;
}

uint32_t SetFileTime(HANDLE handle, const uint64_t* /*creation*/, const uint64_t* /*access*/,
                     const uint64_t* write) {
  t_lastError = ERROR_SUCCESS;
  if (handle == INVALID_HANDLE_VALUE) return Fail(ERROR_INVALID_HANDLE);
  // With no write time there is nothing to set, and that counts as success.
  if (write == nullptr) return ERROR_SUCCESS;
  struct timespec times[2];
  times[0].tv_sec = static_cast<time_t>(UnixFromFileTime(*write));
  times[0].tv_nsec = 0;
  // The first element is the access time and the second the modification time; both get the same
  // value.
  times[1] = times[0];
  // A file without its entry's time would be judged newer than the kit
  // by every later run: a failure like any other write's.
  if (Disk().SetTimes(handle, times) != 0) return Fail(CodeFromErrno(errno));
  return ERROR_SUCCESS;
}

uint32_t SetEndOfFile(HANDLE handle) {
  t_lastError = ERROR_SUCCESS;
  if (handle == INVALID_HANDLE_VALUE) return Fail(ERROR_INVALID_HANDLE);
  // The current position becomes the file's size, so callers seek first: at position 100 a longer
  // file is cut to 100 bytes and a shorter one is extended with zeros.
  off_t position = lseek(handle, 0, SEEK_CUR);
  if (position < 0 || Disk().Truncate(handle, position) != 0) return Fail(CodeFromErrno(errno));
  return ERROR_SUCCESS;
}

uint32_t GetLastError() { return t_lastError; }

std::u16string GetTempDirectory() {
  t_lastError = ERROR_SUCCESS;
  const char* variable = getenv("TMPDIR");
  // An empty variable fails the directory test too, so the string is never empty when its last
  // character is read below.
  std::string directory = variable != nullptr && IsDirectory(variable) ? variable : "/tmp";
  if (directory.back() != '/') directory += '/';
  return FromMultibyte(directory);
}

uint32_t CreateTempFile(const std::u16string& directory, const std::u16string& prefix,
                        std::u16string* path) {
  t_lastError = ERROR_SUCCESS;
  if (path == nullptr) return Fail(ERROR_CANTWRITE);
  path->clear();
  std::string base = ToMultibyte(directory);
  if (!base.empty() && base.back() != '/') base += '/';
  base += ToMultibyte(prefix);

  std::string created;
  int fd = CreateUniqueFile(base, 0600, &created);
  if (fd >= 0) {
    // Only the name is handed on. The empty file stays to hold it, and the caller opens it by path
    // and removes it when done.
    close(fd);
    *path = FromMultibyte(created);
    return ERROR_SUCCESS;
  }
  return Fail(ERROR_CANTWRITE);
}

bool GetFileSize(const std::u16string& path, uint64_t* size) {
  t_lastError = ERROR_SUCCESS;
  struct stat status;
  // Follows a symbolic link, so the size is that of the file it leads to.
  if (size == nullptr || stat(ToMultibyte(path).c_str(), &status) != 0) return false;
  *size = static_cast<uint64_t>(status.st_size);
  return true;
}

bool GetTempFreeSpace(uint64_t* bytes) {
  t_lastError = ERROR_SUCCESS;
  // A null pointer is accepted and nothing is queried.
  if (bytes == nullptr) return true;
  struct statvfs status;
  if (statvfs(ToMultibyte(GetTempDirectory()).c_str(), &status) != 0) {
    *bytes = 0;
  } else {
    *bytes = static_cast<uint64_t>(status.f_bavail) * status.f_frsize;
  }
  return true;
}
