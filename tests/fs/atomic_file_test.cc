/*
 * Replaces files whole, through a streaming writer that commits or a single call, and rewrites
 * files in place, then checks bytes, permission bits, inode and directory listing. Each test gets
 * a fresh temporary directory, so a temporary file left behind shows up as an extra name. The
 * full-disk cases mount a small tmpfs, fill it with a filler file and are skipped where the mount
 * fails. A return of 0 means success; the reason for a failure is read from errno or from the
 * writer's error().
 */
#include "fs/atomic_file.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmpfs_mount.h"

namespace {

using Names = std::vector<std::string>;

// Uses lstat, so a link would be described itself and not its target. A failed call is reported
// and gives back a zeroed struct.
struct stat Status(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st;
}

// Fills the file system holding `directory` until a write fails.
void FillFileSystem(const std::string& directory) {
  std::ofstream filler(directory + "/filler", std::ios::binary);
  std::string block(4096, 'f');
  // The flush hands each block to the kernel, so the full disk shows here and not later, when the
  // stream's buffer is emptied.
  while (filler.write(block.data(), block.size()) && filler.flush()) {
  }
}

class AtomicFileTest : public ::testing::Test {
 protected:
  TempDir dir_;
  // Initialised from dir_, which therefore has to stay declared above it.
  std::string path_ = dir_ / "target";
};

TEST_F(AtomicFileTest, StreamedWritesReplaceTheFileKeepingItsBits) {
  WriteBytes(path_, "old", 0640);
  AtomicFileWriter writer;
  ASSERT_EQ(writer.Open(path_), 0u);
  // Neighbouring pieces differ (piece 0 is all 'a', piece 27 all 'b'), so a lost or swapped piece
  // changes the result.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(writer.Write(std::string(1000, 'a' + i % 26)), 0u);
  // Nothing shows at the target before the commit.
  EXPECT_EQ(ReadBytes(path_), "old");
  ASSERT_EQ(writer.Commit(), 0u);
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += std::string(1000, 'a' + i % 26);
  EXPECT_EQ(ReadBytes(path_), expected);
  EXPECT_EQ(Status(path_).st_mode & 07777, 0640u);
  EXPECT_EQ(ListDirectory(dir_.path()), Names{"target"});
}

TEST_F(AtomicFileTest, NewFileTakesTheUmaskWhichStaysAsItWas) {
  mode_t saved = umask(027);
  EXPECT_EQ(WriteFileAtomically(path_, "new"), 0u);
  EXPECT_EQ(WriteFileAtomically(dir_ / "script", "#!/bin/sh\n", 0777), 0u);
  // The mask can be read only by setting it, so one call both restores the old mask and returns
  // the one left in force.
  mode_t during = umask(saved);
  EXPECT_EQ(during, 027u);
  EXPECT_EQ(Status(path_).st_mode & 07777, 0640u);
  EXPECT_EQ(Status(dir_ / "script").st_mode & 07777, 0750u);
  EXPECT_EQ(ReadBytes(path_), "new");
}

TEST_F(AtomicFileTest, FailuresLeaveTheTargetAndNoTemporaryFile) {
  std::string small = dir_ / "small";
  TmpfsMount mount(small, "size=128k");
  if (!mount.mounted()) GTEST_SKIP() << mount.error();
  std::string target = small + "/target";
  WriteBytes(target, "old");
  // A writer that goes without a commit.
  {
    AtomicFileWriter writer;
    ASSERT_EQ(writer.Open(target), 0u);
    ASSERT_EQ(writer.Write("x"), 0u);
  }
  FillFileSystem(small);
  // The disk fills while the file streams.
  {
    AtomicFileWriter writer;
    ASSERT_EQ(writer.Open(target), 0u);
    uint32_t r = 0;
    // 64 blocks of 4096 bytes make 256 KiB, twice the size of the mount, so a write has to fail
    // before the loop ends.
    for (int i = 0; i < 64 && r == 0; ++i) r = writer.Write(std::string(4096, 'x'));
    EXPECT_NE(r, 0u);
    // A commit after a failed write must fail too, or a cut-off file would replace the target.
    EXPECT_NE(writer.Commit(), 0u);
    EXPECT_EQ(writer.error(), ENOSPC);
  }
  // The rename meets a directory in the target's place.
  std::filesystem::create_directories(dir_ / "dir");
  EXPECT_NE(WriteFileAtomically(dir_ / "dir", "x"), 0u);
  EXPECT_EQ(errno, EISDIR);
  // No directory to put the temporary file in.
  EXPECT_EQ(WriteFileAtomically(dir_ / "missing/target", "x"), 2u);

  EXPECT_EQ(ReadBytes(target), "old");
  EXPECT_EQ(ListDirectory(small), (Names{"filler", "target"}));
  EXPECT_EQ(ListDirectory(dir_.path()), (Names{"dir", "small"}));
  EXPECT_EQ(ListDirectory(dir_ / "dir"), Names{});
}

TEST_F(AtomicFileTest, InPlaceRewriteKeepsHardLinksAndTheInode) {
  WriteBytes(path_, "a long old content\n", 0600);
  std::string link = dir_ / "link";
  ASSERT_EQ(::link(path_.c_str(), link.c_str()), 0);
  ino_t inode = Status(path_).st_ino;
  // The short text is smaller than the 19 old bytes, so a missing truncation would leave an old
  // tail; the long one makes the file grow.
  for (const std::string& bytes : {std::string("short\n"), std::string(100000, 'L')}) {
    ASSERT_EQ(ReplaceFileContents(path_, bytes), 0u);
    EXPECT_EQ(ReadBytes(link), bytes);
    EXPECT_EQ(Status(path_).st_ino, inode);
    EXPECT_EQ(Status(path_).st_nlink, 2u);
  }
  EXPECT_EQ(ListDirectory(dir_.path()), (Names{"link", "target"}));
}

TEST_F(AtomicFileTest, InPlaceRewriteOnAFullDiskChangesNothing) {
  std::string small = dir_ / "small";
  TmpfsMount mount(small, "size=128k");
  if (!mount.mounted()) GTEST_SKIP() << mount.error();
  std::string target = small + "/target";
  WriteBytes(target, "old\n");
  FillFileSystem(small);
  EXPECT_NE(RewriteFileInPlace(target, std::string(64 * 1024, 'n')), 0u);
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_EQ(ReadBytes(target), "old\n");
  // Shrinking needs no space.
  EXPECT_EQ(RewriteFileInPlace(target, "o"), 0u);
  EXPECT_EQ(ReadBytes(target), "o");
}

TEST_F(AtomicFileTest, InPlaceRewriteRefusesAFifoWithoutWaiting) {
  std::string fifo = dir_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for writing alone blocks until a reader comes, so a blocking open would hang
  // here instead of failing.
  EXPECT_NE(RewriteFileInPlace(fifo, "x"), 0u);
  EXPECT_NE(RewriteFileInPlace(dir_.path(), "x"), 0u);
  EXPECT_TRUE(S_ISFIFO(Status(fifo).st_mode));
}

}  // namespace
