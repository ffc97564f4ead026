/*
 * Exercises a Win32-style file layer on top of POSIX: opening, seeking, reading, writing, times,
 * kernel copies, temporary files and free space. Handles and file descriptors are interchangeable
 * here: a pipe end goes straight into ReadFile, and a handle serves as the target of CopyFileData.
 * Most calls return an error code, and several tests check that the same code is kept as the
 * calling thread's last error. Where a code is too coarse, errno tells the cause. Process-wide
 * state such as the umask, the signal handler and TMPDIR is changed only around the calls that
 * need it.
 */
#include "fs/file_layer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <set>
#include <thread>

#include "base/text.h"
#include "tests/support/env_scope.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmpfs_mount.h"

namespace {

std::u16string U16(const std::string& path) { return FromMultibyte(path); }

class FileLayerTest : public ::testing::Test {
 protected:
  // A failed open is only recorded, and the test goes on with whatever the handle then holds,
  // INVALID_HANDLE_VALUE if the call left it alone.
  HANDLE Open(const std::string& path, uint32_t access, uint32_t disposition) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    EXPECT_EQ(CreateFile(U16(path), access, disposition, &handle), ERROR_SUCCESS) << path;
    return handle;
  }

  TempDir dir_;
};

TEST(FileTimeTest, ConvertsWholeSecondsBothWays) {
  struct Row {
    int64_t unix;
    uint64_t filetime;
  } rows[] = {
      {0, 116444736000000000ull},
      {-11644473600, 0},  // 1601-01-01
      {1000000000, 126444736000000000ull},
  };
  // File times count 100 ns ticks from 1601. Unix time 0 lies 11644473600 seconds later, and times
  // 10000000 ticks that is 116444736000000000.
  for (const Row& row : rows) {
    EXPECT_EQ(FileTimeFromUnix(row.unix), row.filetime) << row.unix;
    EXPECT_EQ(UnixFromFileTime(row.filetime), row.unix) << row.unix;
    // Fractions of a second are dropped.
    EXPECT_EQ(UnixFromFileTime(row.filetime + 9999999), row.unix) << row.unix;
  }
}

TEST_F(FileLayerTest, CreateFileFailuresGiveTheirCodesAndKeepTheHandle) {
  WriteBytes(dir_ / "file", "x");
  struct Row {
    const char* what;
    std::string path;
    uint32_t access;
    uint32_t disposition;
    // Only a missing path component gives ERROR_FILE_NOT_FOUND. A file in a directory's place, a
    // name over the usual 255 bytes and a directory opened for writing all come back as
    // ERROR_INVALID_PARAMETER.
    uint32_t code;
  } rows[] = {
      {"missing file", dir_ / "missing", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {"missing file to truncate", dir_ / "missing", GENERIC_WRITE, TRUNCATE_EXISTING,
       ERROR_FILE_NOT_FOUND},
      {"create in a missing directory", dir_ / "no/new", GENERIC_WRITE, CREATE_ALWAYS,
       ERROR_FILE_NOT_FOUND},
      {"a regular file used as a directory", dir_ / "file/x", GENERIC_READ, OPEN_EXISTING,
       ERROR_INVALID_PARAMETER},
      {"a name of 256 bytes", dir_ / std::string(256, 'n'), GENERIC_WRITE, CREATE_ALWAYS,
       ERROR_INVALID_PARAMETER},
      {"writing a directory", dir_.path(), GENERIC_WRITE, OPEN_EXISTING, ERROR_INVALID_PARAMETER},
  };
  for (const Row& row : rows) {
    // An arbitrary marker: a failed open must not overwrite the caller's handle.
    HANDLE handle = 12345;
    EXPECT_EQ(CreateFile(U16(row.path), row.access, row.disposition, &handle), row.code)
        << row.what;
    EXPECT_EQ(GetLastError(), row.code) << row.what;
    EXPECT_EQ(handle, 12345) << row.what;
  }
  // The file exists and is readable, so the null handle pointer alone causes the refusal.
  EXPECT_EQ(CreateFile(U16(dir_ / "file"), GENERIC_READ, OPEN_EXISTING, nullptr),
            ERROR_INVALID_PARAMETER);
}

TEST_F(FileLayerTest, CreateAlwaysKeepsExistingBytesUntilSetEndOfFile) {
  const std::string path = dir_ / "ten";
  WriteBytes(path, "0123456789");
  // Unlike in Win32, this disposition does not empty an existing file; a caller who wants the old
  // tail gone has to call SetEndOfFile after writing.
  HANDLE handle = Open(path, GENERIC_WRITE, CREATE_ALWAYS);
  uint32_t written = 0;
  ASSERT_EQ(WriteFile(handle, "abcd", 4, &written), ERROR_SUCCESS);
  EXPECT_EQ(written, 4u);
  EXPECT_EQ(ReadBytes(path), "abcd456789");
  // Cuts at the current position, which is 4 after the write, so "456789" goes.
  ASSERT_EQ(SetEndOfFile(handle), ERROR_SUCCESS);
  CloseHandle(handle);
  EXPECT_EQ(ReadBytes(path), "abcd");

  // This disposition does empty the file, already at the open and without a write.
  CloseHandle(Open(path, GENERIC_WRITE, TRUNCATE_EXISTING));
  EXPECT_EQ(ReadBytes(path), "");
}

TEST_F(FileLayerTest, CreateAlwaysMakesMissingFilesWithMode0660LessUmask) {
  // 0660 less 022 gives 0640. The umask belongs to the whole process, so it is put back before the
  // first assertion that could leave the test.
  const mode_t old = umask(022);
  CloseHandle(Open(dir_ / "new", GENERIC_WRITE, CREATE_ALWAYS));
  umask(old);
  struct stat status;
  ASSERT_EQ(stat((dir_ / "new").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(FileLayerTest, AccessFlagsChooseTheOpenMode) {
  const std::string path = dir_ / "f";
  WriteBytes(path, "data");
  char buffer[4];
  uint32_t count = 0;

  HANDLE reader = Open(path, GENERIC_READ, OPEN_EXISTING);
  EXPECT_EQ(WriteFile(reader, "x", 1, &count), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  CloseHandle(reader);

  HANDLE writer = Open(path, GENERIC_WRITE, OPEN_EXISTING);
  // GENERIC_WRITE alone gives no read access; it has to be asked for along with GENERIC_READ, as
  // below.
  EXPECT_EQ(ReadFile(writer, buffer, 4, &count), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(WriteFile(writer, "D", 1, &count), ERROR_SUCCESS);
  CloseHandle(writer);

  HANDLE both = Open(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  EXPECT_EQ(ReadFile(both, buffer, 4, &count), ERROR_SUCCESS);
  EXPECT_EQ(std::string(buffer, count), "Data");
  // Reads and writes share one position: the read of 4 bytes left it at the end, so the "!" is
  // appended.
  EXPECT_EQ(WriteFile(both, "!", 1, &count), ERROR_SUCCESS);
  CloseHandle(both);
  EXPECT_EQ(ReadBytes(path), "Data!");
}

TEST_F(FileLayerTest, SetFilePointerOrigins) {
  const std::string path = dir_ / "hundred";
  WriteBytes(path, std::string(100, 'x'));
  HANDLE handle = Open(path, GENERIC_READ, OPEN_EXISTING);
  struct Row {
    const char* what;
    // The low and high halves join into one signed 64-bit distance: 0xFFFFFFFF and 0xFFFFFFF6 make
    // -10, which from the end of 100 bytes gives 90.
    uint32_t low;
    uint32_t high;
    uint32_t origin;
    int64_t position;
  } rows[] = {
      {"from the beginning", 5, 0, FILE_BEGIN, 5},
      {"from the current position 10", 5, 0, FILE_CURRENT, 15},
      {"back from the end", 0xFFFFFFF6u, 0xFFFFFFFFu, FILE_END, 90},
      {"an unknown origin counts as the beginning", 5, 0, 7, 5},
      {"a 64-bit distance", 0, 1, FILE_BEGIN, int64_t{1} << 32},
  };
  for (const Row& row : rows) {
    // Puts the position back to 10 so that no row depends on the one before; FILE_CURRENT with 5
    // then gives 15. The 64-bit row leaves it far past the end, which a seek allows.
    ASSERT_EQ(SetFilePointer(handle, 10, 0, FILE_BEGIN), 10);
    EXPECT_EQ(SetFilePointer(handle, row.low, row.high, row.origin), row.position) << row.what;
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << row.what;
  }
  // A seek before the start fails without a last error.
  EXPECT_EQ(SetFilePointer(handle, 0xFFFFFFFFu, 0xFFFFFFFFu, FILE_BEGIN), -1);
  // The return value of -1 is therefore the only sign of this failure; a caller who looks at the
  // last error alone would miss it.
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  CloseHandle(handle);

  // An invalid handle returns the same -1 but does set the last error.
  EXPECT_EQ(SetFilePointer(INVALID_HANDLE_VALUE, 0, 0, FILE_BEGIN), -1);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FileLayerTest, ReadFileStopsAtTheEndWithSuccess) {
  const std::string path = dir_ / "hundred";
  WriteBytes(path, std::string(90, 'a') + std::string(10, 'b'));
  HANDLE handle = Open(path, GENERIC_READ, OPEN_EXISTING);
  char buffer[100];
  uint32_t count = 12345;
  ASSERT_EQ(SetFilePointer(handle, 90, 0, FILE_BEGIN), 90);
  // 100 bytes are asked for at position 90 of 100, so the count is 10 and the short read is no
  // error.
  EXPECT_EQ(ReadFile(handle, buffer, 100, &count), ERROR_SUCCESS);
  EXPECT_EQ(std::string(buffer, count), std::string(10, 'b'));
  // At the end of the file the call still succeeds. Callers have to recognise the end by the count
  // of 0, not by the code.
  EXPECT_EQ(ReadFile(handle, buffer, 100, &count), ERROR_SUCCESS);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(ReadFile(handle, buffer, 100, nullptr), ERROR_INVALID_PARAMETER);
  CloseHandle(handle);
}

// In the kernel, and through the buffer where the system cannot copy so (a
// target opened for appending): the same bytes from the same offset, a
// shorter count at the source's end, and a full disk as the write's failure.
TEST_F(FileLayerTest, CopyFileDataCopiesTheRangeInTheKernelOrThroughTheBuffer) {
  std::string source(300000, '\0');
  // i * 7 alone would repeat every 256 bytes. The i / 251 term shifts the pattern as it goes, so a
  // block copied from 256 bytes too far off would not match.
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>(i * 7 + i / 251);
  WriteBytes(dir_ / "source", source);
  HANDLE in = Open(dir_ / "source", GENERIC_READ, OPEN_EXISTING);
  unsigned char buffer[4096];
  for (bool appending : {false, true}) {
    SCOPED_TRACE(appending ? "through the buffer" : "in the kernel");
    const std::string out = dir_ / (appending ? "appended" : "copied");
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (appending ? O_APPEND : 0), 0600);
    ASSERT_GE(fd, 0);
    uint32_t copied = 0;
    // A range in the middle, then one that runs past the end.
    EXPECT_EQ(CopyFileData(in, 1000, fd, 150000, buffer, sizeof buffer, &copied), ERROR_SUCCESS);
    // 150000 is no multiple of the 4096-byte buffer: 36 full buffers make 147456, and a last piece
    // of 2544 must not be rounded up or dropped.
    EXPECT_EQ(copied, 150000u);
    EXPECT_EQ(CopyFileData(in, 290000, fd, 50000, buffer, sizeof buffer, &copied), ERROR_SUCCESS);
    // Only 10000 bytes lie between offset 290000 and the end at 300000, so the count is short
    // while the code stays ERROR_SUCCESS.
    EXPECT_EQ(copied, 10000u);
    close(fd);
    // The second range has to follow the first directly in the target. Comparing inside
    // EXPECT_TRUE keeps a mismatch from printing 160000 bytes.
    EXPECT_TRUE(ReadBytes(out) == source.substr(1000, 150000) + source.substr(290000));
  }

  ASSERT_EQ(mkdir((dir_ / "full").c_str(), 0755), 0);
  TmpfsMount full(dir_ / "full", "size=64k");
  if (!full.mounted()) {
    // GTEST_SKIP returns from the test, so the source handle is closed first.
    CloseHandle(in);
    GTEST_SKIP() << full.error();
  }
  HANDLE out = Open(dir_ / "full/f", GENERIC_WRITE, CREATE_ALWAYS);
  uint32_t copied = 0;
  EXPECT_EQ(CopyFileData(in, 0, out, 300000, buffer, sizeof buffer, &copied),
            ERROR_INVALID_PARAMETER);
  // The returned code is the general ERROR_INVALID_PARAMETER, so the full disk can be told only
  // from errno, which has to be read before another call changes it.
  EXPECT_EQ(errno, ENOSPC);
  // Closed before `full` goes out of scope, as an open file keeps a mount busy.
  CloseHandle(out);
  CloseHandle(in);
}

// Positional reads and writes leave the file position alone, stop short
// only at the end of the file, and fail with errno on a full disk or a
// descriptor not open that way.
TEST_F(FileLayerTest, ReadAndWriteAllAtAnOffset) {
  const std::string path = dir_ / "f";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  // Writes the tail first, leaving a hole of 6 bytes that the next call fills, so the result
  // depends on the offsets and not on the order of the calls.
  ASSERT_TRUE(WriteAllAt(fd, "world", 5, 6));
  ASSERT_TRUE(WriteAllAt(fd, "hello ", 6, 0));
  // Still 0 after 11 bytes written; a plain write would have moved the position.
  EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 0);
  char buffer[16] = {};
  EXPECT_EQ(ReadAllAt(fd, buffer, 5, 6), 5);
  EXPECT_EQ(std::string(buffer, 5), "world");
  EXPECT_EQ(ReadAllAt(fd, buffer, sizeof buffer, 6), 5);  // the end of the file
  EXPECT_EQ(ReadAllAt(fd, buffer, sizeof buffer, 100), 0);
  close(fd);
  EXPECT_EQ(ReadBytes(path), "hello world");

  int writeOnly = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writeOnly, 0);
  // -1 marks a failure, while 0 above meant only that nothing lies at that offset.
  EXPECT_EQ(ReadAllAt(writeOnly, buffer, 4, 0), -1);
  EXPECT_EQ(errno, EBADF);
  close(writeOnly);

  ASSERT_EQ(mkdir((dir_ / "full").c_str(), 0755), 0);
  TmpfsMount full(dir_ / "full", "size=64k");
  if (!full.mounted()) GTEST_SKIP() << full.error();
  fd = open((dir_ / "full/f").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  const std::string big(128 * 1024, 'x');
  // 128 KiB is twice what the mount holds, so the write cannot complete even if its first part
  // fits.
  EXPECT_FALSE(WriteAllAt(fd, big.data(), big.size(), 0));
  EXPECT_EQ(errno, ENOSPC);
  close(fd);
}

// An empty handler is needed: an ignored signal would not interrupt a blocked read, and the
// default action of SIGUSR1 would end the process.
void IgnoreSignal(int) {}

// A pipe delivers its bytes in pieces while signals keep interrupting the
// blocked read: ReadFile must collect all of it and report success.
TEST(ReadFileTest, CollectsPiecesAndRetriesInterruptedReads) {
  struct sigaction action {};
  struct sigaction old {};
  action.sa_handler = IgnoreSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the read really is interrupted
  ASSERT_EQ(sigaction(SIGUSR1, &action, &old), 0);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);

  // The signals must hit the thread that blocks in the read; one sent to the process could be
  // taken by the writer thread instead.
  const pthread_t reader = pthread_self();
  std::thread writer([&] {
    for (int piece = 0; piece < 3; ++piece) {
      // Five signals 10 ms apart come before each piece, so the read is interrupted while the pipe
      // is empty as well as between pieces.
      for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        pthread_kill(reader, SIGUSR1);
      }
      ASSERT_EQ(write(fds[1], "abc", 3), 3);
    }
    // Closing the write end makes the end of the data visible. Only 9 bytes come for a buffer of
    // 16, so without it ReadFile would go on waiting.
    close(fds[1]);
  });
  char buffer[16];
  uint32_t count = 0;
  const uint32_t code = ReadFile(fds[0], buffer, sizeof buffer, &count);
  // The writer has to be finished before the old signal action returns, or a late SIGUSR1 could
  // meet the default action and end the process.
  writer.join();
  close(fds[0]);
  sigaction(SIGUSR1, &old, nullptr);
  EXPECT_EQ(code, ERROR_SUCCESS);
  EXPECT_EQ(std::string(buffer, count), "abcabcabc");
}

TEST_F(FileLayerTest, InvalidHandlesGiveCode6) {
  uint32_t count = 0;
  uint64_t time = 0;
  EXPECT_EQ(WriteFile(INVALID_HANDLE_VALUE, "x", 1, &count), ERROR_INVALID_HANDLE);
  EXPECT_EQ(GetFileTime(INVALID_HANDLE_VALUE, nullptr, nullptr, &time), ERROR_INVALID_HANDLE);
  EXPECT_EQ(SetFileTime(INVALID_HANDLE_VALUE, nullptr, nullptr, &time), ERROR_INVALID_HANDLE);
  EXPECT_EQ(SetEndOfFile(INVALID_HANDLE_VALUE), ERROR_INVALID_HANDLE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  HANDLE handle = Open(dir_ / "f", GENERIC_WRITE, CREATE_ALWAYS);
  // The handle is valid here, so this code comes from the missing count pointer and not from the
  // handle.
  EXPECT_EQ(WriteFile(handle, "x", 1, nullptr), ERROR_INVALID_PARAMETER);
  CloseHandle(handle);
}

TEST_F(FileLayerTest, WriteTimeCopiesToAnotherFileToTheSecond) {
  const std::string first = dir_ / "first";
  const std::string second = dir_ / "second";
  WriteBytes(first, "1");
  WriteBytes(second, "2");
  const time_t modified = 1234567890;
  // The first entry is the access time, the second the modification time. Its 700000000 ns must
  // not survive the trip through the file time.
  struct timespec times[2] = {{1000000000, 0}, {modified, 700000000}};
  ASSERT_EQ(utimensat(AT_FDCWD, first.c_str(), times, 0), 0);

  HANDLE source = Open(first, GENERIC_READ, OPEN_EXISTING);
  uint64_t creation = 0, access = 0, write = 0;
  ASSERT_EQ(GetFileTime(source, &creation, &access, &write), ERROR_SUCCESS);
  // Equal to the whole second, so the fraction of 0.7 s is dropped on reading.
  EXPECT_EQ(write, FileTimeFromUnix(modified));
  EXPECT_EQ(access, FileTimeFromUnix(1000000000));
  // utimensat cannot set a creation time, so no exact value is expected, only that the field was
  // filled.
  EXPECT_NE(creation, 0u);
  CloseHandle(source);

  HANDLE target = Open(second, GENERIC_WRITE, OPEN_EXISTING);
  ASSERT_EQ(SetFileTime(target, nullptr, nullptr, &write), ERROR_SUCCESS);
  CloseHandle(target);
  struct stat status;
  ASSERT_EQ(stat(second.c_str(), &status), 0);
  EXPECT_EQ(status.st_mtim.tv_sec, modified);
  EXPECT_EQ(status.st_mtim.tv_nsec, 0);
  // No access time was passed, yet it does not keep its old value: it takes the write time as
  // well.
  EXPECT_EQ(status.st_atim.tv_sec, modified);
}

TEST(LastErrorTest, IsKeptPerThread) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  ASSERT_EQ(CreateFile(u"/nonexistent-kit-test/x", GENERIC_READ, OPEN_EXISTING, &handle),
            ERROR_FILE_NOT_FOUND);
  uint32_t seenByOther = 12345;
  // The new thread must start with ERROR_SUCCESS, and its own failure on the invalid handle must
  // not replace the code kept for the main thread.
  std::thread other([&] {
    seenByOther = GetLastError();
    SetEndOfFile(INVALID_HANDLE_VALUE);
  });
  // The join orders the other thread's write to seenByOther before the read below.
  other.join();
  EXPECT_EQ(seenByOther, ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(TempDirectoryTest, HonoursTmpdirOnlyWhenItIsADirectory) {
  TempDir dir;
  WriteBytes(dir / "file", "x");
  struct Row {
    const char* what;
    // std::nullopt stands for an unset variable, which differs from one set to an empty string.
    std::optional<std::string> tmpdir;
    std::string expected;
  } rows[] = {
      {"unset", std::nullopt, "/tmp/"},
      {"empty", "", "/tmp/"},
      {"missing", dir / "missing", "/tmp/"},
      {"a regular file", dir / "file", "/tmp/"},
      {"a directory", dir.path(), dir.path() + "/"},
      {"a directory ending with a slash", dir.path() + "/", dir.path() + "/"},
  };
  for (const Row& row : rows) {
    EnvScope tmpdir("TMPDIR", row.tmpdir);
    // In each row the result ends with exactly one slash, whether or not TMPDIR had one.
    EXPECT_EQ(ToMultibyte(GetTempDirectory()), row.expected) << row.what;
  }
}

TEST(TempFileTest, CreatesNewPrivateFilesInTheGivenDirectory) {
  TempDir dir;
  TempDir elsewhere;
  // Points at a second directory, so a file created in the wrong place is found there at the end
  // of the test.
  EnvScope tmpdir("TMPDIR", elsewhere.path());
  // With no bits masked, the 0600 checked below has to come from the creation itself.
  const mode_t old = umask(0);
  std::set<std::string> paths;
  for (int i = 0; i < 20; ++i) {
    std::u16string path;
    // Once with, once without the trailing slash.
    const std::string directory = i % 2 ? dir.path() + "/" : dir.path();
    ASSERT_EQ(CreateTempFile(U16(directory), u"edf", &path), ERROR_SUCCESS);
    const std::string name = ToMultibyte(path);
    // rfind with position 0 is a prefix test. It also catches a doubled slash when the directory
    // was given with one at its end.
    EXPECT_EQ(name.rfind(dir.path() + "/edf", 0), 0u) << name;
    EXPECT_EQ(name.find('/', dir.path().size() + 1), std::string::npos) << name;
    struct stat status;
    ASSERT_EQ(stat(name.c_str(), &status), 0) << name;
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_size, 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    paths.insert(name);
  }
  umask(old);
  // A set drops duplicates, so 20 entries mean 20 different names.
  EXPECT_EQ(paths.size(), 20u);
  EXPECT_EQ(ListDirectory(dir.path(), "edf").size(), 20u);
  EXPECT_TRUE(ListDirectory(elsewhere.path(), "edf").empty());
}

TEST(TempFileTest, AnUnusableDirectoryGivesCantWriteAndNoPath) {
  TempDir dir;
  WriteBytes(dir / "file", "x");
  for (const std::string& directory : {dir / "missing", dir / "file"}) {
    // Starts non-empty to show that a failure clears the path, so a caller cannot go on with an
    // older name.
    std::u16string path = u"stale";
    EXPECT_EQ(CreateTempFile(U16(directory), u"edf", &path), ERROR_CANTWRITE) << directory;
    EXPECT_EQ(GetLastError(), ERROR_CANTWRITE);
    EXPECT_TRUE(path.empty()) << directory;
  }
}

TEST(FileSizeTest, SizesBeyond4GiBAreExact) {
  TempDir dir;
  const std::string path = dir / "sparse";
  // 5368709123 does not fit in 32 bits; a size cut to 32 bits would come out as 1073741827.
  const uint64_t size = (uint64_t{5} << 30) + 3;
  WriteBytes(path, "");
  // Extending by truncate leaves a hole, so the file needs next to no disk space.
  ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(size)), 0);
  uint64_t got = 0;
  EXPECT_TRUE(GetFileSize(U16(path), &got));
  EXPECT_EQ(got, size);
  EXPECT_FALSE(GetFileSize(U16(dir / "missing"), &got));
}

TEST(FreeSpaceTest, MeasuresTheTemporaryDirectorysFileSystem) {
  TempDir dir;
  TmpfsMount tmpfs(dir / "small", "size=1m");
  if (!tmpfs.mounted()) GTEST_SKIP() << tmpfs.error();
  EnvScope tmpdir("TMPDIR", dir / "small");
  uint64_t bytes = 0;
  EXPECT_TRUE(GetTempFreeSpace(&bytes));
  // Exact because the mount is new and empty: 1 MiB is 1048576 bytes.
  EXPECT_EQ(bytes, 1048576u);
  WriteBytes(dir / "small/used", std::string(4096 * 16, 'x'));
  EXPECT_TRUE(GetTempFreeSpace(&bytes));
  // 16 blocks of 4096 bytes take 65536, which leaves 983040.
  EXPECT_EQ(bytes, 1048576u - 4096 * 16);
}

}  // namespace
