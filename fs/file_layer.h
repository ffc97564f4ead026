// A small file layer in the manner of the Windows file interface, on POSIX
// descriptors: numeric handles, result codes, a last error kept per thread,
// and FILETIME time stamps (100 ns units since 1601-01-01 UTC).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

typedef int HANDLE;  // a POSIX file descriptor
constexpr HANDLE INVALID_HANDLE_VALUE = -1;

constexpr uint32_t GENERIC_READ = 0x80000000u;
constexpr uint32_t GENERIC_WRITE = 0x40000000u;

constexpr uint32_t CREATE_ALWAYS = 2;  // create when missing; never truncates
constexpr uint32_t OPEN_EXISTING = 3;
constexpr uint32_t TRUNCATE_EXISTING = 5;

constexpr uint32_t FILE_BEGIN = 0;
constexpr uint32_t FILE_CURRENT = 1;
constexpr uint32_t FILE_END = 2;

constexpr uint32_t ERROR_SUCCESS = 0;
constexpr uint32_t ERROR_FILE_NOT_FOUND = 2;
constexpr uint32_t ERROR_PATH_NOT_FOUND = 3;
constexpr uint32_t ERROR_INVALID_HANDLE = 6;
constexpr uint32_t ERROR_INVALID_DATA = 13;
constexpr uint32_t ERROR_CRC = 23;  // a kit that does not match its checksum file
constexpr uint32_t ERROR_INVALID_PARAMETER = 87;
constexpr uint32_t ERROR_CANTWRITE = 1013;
// A text has no exact form in the multibyte encoding.
constexpr uint32_t ERROR_NO_UNICODE_TRANSLATION = 1113;
constexpr uint32_t ERROR_CANCELLED = 1223;  // the user stopped the run

// The result code of an errno value: ERROR_FILE_NOT_FOUND for ENOENT, else
// ERROR_INVALID_PARAMETER.
uint32_t CodeFromErrno(int error);

// Writes all `size` bytes to `fd`, going on after interrupted and short
// writes. False, with errno set, when a write fails (ENOSPC for a full disk).
bool WriteAll(int fd, const void* data, size_t size);
// The same at `offset`, leaving the file position as it was.
bool WriteAllAt(int fd, const void* data, size_t size, off_t offset);
// Reads `size` bytes at `offset`, going on after interrupted and short reads.
// The count read, smaller at the end of the file, or -1 with errno set when
// a read fails.
ssize_t ReadAllAt(int fd, void* data, size_t size, off_t offset);

// Creates a new file `prefix` + 8 random letters (exclusive create, so never
// an existing file or link; `mode` less the umask), open for reading and
// writing, close-on-exec. Returns the descriptor and stores the name, or -1
// with errno set.
int CreateUniqueFile(const std::string& prefix, mode_t mode, std::string* path);

// Seconds since 1970 <-> FILETIME; whole seconds only.
uint64_t FileTimeFromUnix(int64_t seconds);
int64_t UnixFromFileTime(uint64_t filetime);

// Opens `path` close-on-exec. A read-only open never waits and takes only a
// regular file. Returns 0 and stores the descriptor, 2 for ENOENT, else 87;
// `handle` is left unchanged on failure.
uint32_t CreateFile(const std::u16string& path, uint32_t access, uint32_t disposition,
                    HANDLE* handle);
// Returns the new 64-bit position, or -1 (last error 6 for an invalid handle).
int64_t SetFilePointer(HANDLE handle, uint32_t distanceLow, uint32_t distanceHigh, uint32_t origin);
// Reads until `count` bytes arrived or the end of the file; the end of the
// file is success with a smaller count. Interrupted reads are retried.
uint32_t ReadFile(HANDLE handle, void* buffer, uint32_t count, uint32_t* bytesRead);
uint32_t WriteFile(HANDLE handle, const void* buffer, uint32_t count, uint32_t* bytesWritten);
// Copies up to `count` bytes of `source` from `offset` to `target` at its
// position: inside the kernel where the system can (no byte then passes
// through `buffer`, whose pages never become resident), else through
// `buffer`. The end of `source` is success with a smaller count; else the
// code of the failed read or write, as ReadFile and WriteFile give it.
uint32_t CopyFileData(HANDLE source, uint64_t offset, HANDLE target, uint32_t count,
                      unsigned char* buffer, uint32_t bufferSize, uint32_t* copied);
void CloseHandle(HANDLE handle);
uint32_t GetFileTime(HANDLE handle, uint64_t* creation, uint64_t* access, uint64_t* write);
// Sets access and modification time to `*write` (whole seconds).
uint32_t SetFileTime(HANDLE handle, const uint64_t* creation, const uint64_t* access,
                     const uint64_t* write);
uint32_t SetEndOfFile(HANDLE handle);
uint32_t GetLastError();

// "TMPDIR" when it names an existing directory, else "/tmp"; ends with "/".
std::u16string GetTempDirectory();
// Creates a new empty file (mode 0600, exclusive create) in `directory` whose
// name starts with `prefix`; stores its full path. 0 or ERROR_CANTWRITE.
uint32_t CreateTempFile(const std::u16string& directory, const std::u16string& prefix,
                        std::u16string* path);
// The file's size; false when its status cannot be read.
bool GetFileSize(const std::u16string& path, uint64_t* size);
// Space available to the user on the file system of GetTempDirectory(),
// 0 when it cannot be queried. Always true.
bool GetTempFreeSpace(uint64_t* bytes);
