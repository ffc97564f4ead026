/*
 * Covers file operations that run shell utilities (mv, mkdir, rm), the tree walks that move or
 * delete directories through them, and the wildcard search. Work happens in a "work" subdirectory,
 * so anything a misread name creates beside it is noticed. How many shells an operation starts is
 * measured as the difference between two readings of a running count. The operations return 0 for
 * success and mostly 2 for failure. The last tests put failing utilities first in PATH and check
 * the process group, standard input and lifetime of the shells.
 */
#include "fs/file_ops.h"
#include "fs/shell.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "tests/support/cwd_scope.h"
#include "tests/support/env_scope.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

// Names that a shell would split, expand, run or read as an option unless
// each reaches it as one literal word. The payloads touch "canary" in the
// working directory, which the tests make the test's own directory.
const std::vector<std::string> kHostileNames = {
    "with blank",
    "it's",
    "say \"hi\"",
    "$(touch canary)",
    "`touch canary`",
    "back\\slash",
    "line\nfeed",
    "-rf",
    "--help",
    "-",
    "'; touch canary; '",
    "\"; touch canary; \"",
    "$HOME ${PATH} ~ !1 *",
    "a'b\"c$(touch canary)`touch canary`\\d\ne; touch canary",
    "\xC3\xBC"
    "ber",  // U+00FC in UTF-8
};

class FileOpsTest : public testing::Test {
 protected:
  void SetUp() override {
    // One of the hostile names is UTF-8 beyond ASCII, so the test runs in a UTF-8 locale. The
    // locale belongs to the whole process, which is why TearDown puts "C" back.
    ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
    base_ = dir_ / "work";
    ASSERT_EQ(mkdir(base_.c_str(), 0755), 0);
  }
  void TearDown() override { setlocale(LC_ALL, "C"); }

  std::u16string P(const std::string& path) { return FromMultibyte(path); }

  TempDir dir_;
  std::string base_;
};

TEST_F(FileOpsTest, ShellOperationsTakeEveryPathLiterally) {
  // A payload that ran would create "canary" here, next to "work", where the listing at the end
  // finds it.
  CwdScope cwd(dir_.path());
  for (const std::string& name : kHostileNames) {
    SCOPED_TRACE(name);
    std::string made = base_ + "/" + name;
    std::string moved = base_ + "/" + name + "~moved";

    // The name appears both as a parent and as the last component, and the missing parents have to
    // be created too.
    ASSERT_EQ(MakeDirectory(P(made + "/sub/" + name)), 0u);
    EXPECT_TRUE(IsDir(made + "/sub/" + name));
    // Exactly one entry: a name split at a blank or line feed would have left several.
    EXPECT_EQ(ListDirectory(base_), std::vector<std::string>{name});

    ASSERT_EQ(MovePath(P(made), P(moved)), 0u);
    EXPECT_FALSE(Exists(made));
    EXPECT_TRUE(IsDir(moved + "/sub/" + name));

    RemoveTree(P(moved));
    EXPECT_FALSE(Exists(moved));

    WriteBytes(made, "x");
    RemoveFile(P(made));
    EXPECT_FALSE(Exists(made));

    EXPECT_TRUE(ListDirectory(base_).empty());
  }
  // Checked once after all the names, so a failure here does not tell which payload ran.
  EXPECT_EQ(ListDirectory(dir_.path()), std::vector<std::string>{"work"}) << "a payload ran";
}

TEST_F(FileOpsTest, TreeWalksTakeEveryNameLiterally) {
  CwdScope cwd(dir_.path());
  std::string source = base_ + "/source/";
  std::string destination = base_ + "/destination/";
  ASSERT_EQ(mkdir(source.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(destination.c_str(), 0755), 0);
  for (const std::string& name : kHostileNames) {
    ASSERT_EQ(mkdir((source + name).c_str(), 0755), 0);
    // The destination needs the same directories beforehand, because MoveTreeContents does not
    // create missing ones.
    ASSERT_EQ(mkdir((destination + name).c_str(), 0755), 0);
    WriteBytes(source + name + "/" + name, name);
  }

  MoveTreeContents(P(destination), P(source));
  for (const std::string& name : kHostileNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadBytes(destination + name + "/" + name), name);
    // Only the contents move; the emptied source directories stay and are removed by DeleteTree
    // below.
    EXPECT_TRUE(ListDirectory(source + name).empty());
  }

  DeleteTree(P(destination));
  DeleteTree(P(source));
  EXPECT_TRUE(ListDirectory(base_).empty());
  EXPECT_EQ(ListDirectory(dir_.path()), std::vector<std::string>{"work"}) << "a payload ran";
}

TEST_F(FileOpsTest, WildcardSearchYieldsEveryEntryWithItsOwnType) {
  std::string outside = dir_ / "outside";
  ASSERT_EQ(mkdir(outside.c_str(), 0755), 0);
  WriteBytes(base_ + "/file.txt", "f");
  ASSERT_EQ(mkdir((base_ + "/sub").c_str(), 0755), 0);
  ASSERT_EQ(symlink(outside.c_str(), (base_ + "/dirlink").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", (base_ + "/dangling").c_str()), 0);

  std::set<std::string> directories, others;
  FileFinder finder;
  // FindFirst already delivers an entry, so the loop handles it before it calls FindNext.
  for (bool found = finder.FindFirst(P(base_ + "/*")); found; found = finder.FindNext()) {
    (finder.IsDirectory() ? directories : others).insert(ToMultibyte(finder.GetFileName()));
  }
  // "." and ".." are returned as well, so a caller that descends into directories has to leave
  // them out itself.
  EXPECT_EQ(directories, (std::set<std::string>{".", "..", "sub"}));
  // A link to a directory does not count as a directory in this search, which keeps a recursive
  // walk from following it out of the tree.
  EXPECT_EQ(others, (std::set<std::string>{"file.txt", "dirlink", "dangling"}));
  EXPECT_FALSE(finder.FindNext());

  std::vector<std::string> texts;
  // The same finder starts a second search, and nothing of the first may show up in it.
  for (bool found = finder.FindFirst(P(base_ + "/*.txt")); found; found = finder.FindNext()) {
    texts.push_back(ToMultibyte(finder.GetFileName()));
  }
  EXPECT_EQ(texts, std::vector<std::string>{"file.txt"});

  EXPECT_FALSE(finder.FindFirst(P(base_ + "/missing/*")));
  // A failed FindFirst leaves nothing to continue, not even the results of the search before it.
  EXPECT_FALSE(finder.FindNext());
}

TEST_F(FileOpsTest, FindFirstWithoutWildcardTestsExistenceFollowingLinks) {
  WriteBytes(base_ + "/file", "f");
  ASSERT_EQ(symlink((base_ + "/file").c_str(), (base_ + "/link").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", (base_ + "/dangling").c_str()), 0);
  struct Case {
    std::string name;
    bool exists;
    bool directory;
  } cases[] = {
      {"file", true, false},      {"link", true, false},     {"", true, true},
      {"dangling", false, false}, {"missing", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileFinder finder;
    // For the empty name the path is base_ with a slash at its end, which is an existing
    // directory. The dangling link counts as missing because its target is looked up.
    EXPECT_EQ(finder.FindFirst(P(base_ + "/" + c.name)), c.exists);
    if (c.exists) {
      EXPECT_EQ(finder.IsDirectory(), c.directory);
    }
    // Without a wildcard there is at most one result, so the second step ends the search.
    EXPECT_FALSE(finder.FindNext());
  }
}

TEST_F(FileOpsTest, MakeDirectoryCreatesParentsAndStartsNoShellForAnExistingOne) {
  uint64_t shells = ShellCommandCount();
  EXPECT_EQ(MakeDirectory(P(base_)), 0u);
  EXPECT_EQ(ShellCommandCount(), shells);

  EXPECT_EQ(MakeDirectory(P(base_ + "/a/b/c")), 0u);
  EXPECT_TRUE(IsDir(base_ + "/a/b/c"));

  WriteBytes(base_ + "/file", "f");
  // A file as parent, a file in the directory's own place and a name of 300 bytes, over the usual
  // limit of 255, all give the same code 2.
  EXPECT_EQ(MakeDirectory(P(base_ + "/file/x")), 2u);
  EXPECT_EQ(MakeDirectory(P(base_ + "/file")), 2u);
  EXPECT_EQ(MakeDirectory(P(base_ + "/" + std::string(300, 'n'))), 2u);
}

TEST_F(FileOpsTest, MakeDirectoryPath) {
  // The root has no parent to create and counts as done.
  EXPECT_EQ(MakeDirectoryPath(u"/"), 0u);
  EXPECT_EQ(MakeDirectoryPath(P(base_ + "/one/two/")), 0u);
  EXPECT_TRUE(IsDir(base_ + "/one/two"));

  WriteBytes(base_ + "/file", "f");
  EXPECT_EQ(MakeDirectoryPath(P(base_ + "/file/a/b")), 2u);
  // The file that blocks the path must not be replaced by a directory.
  EXPECT_FALSE(IsDir(base_ + "/file"));

  // No "/" left to climb to: a relative name that cannot be made.
  CwdScope cwd(base_);
  // Gives 3, unlike the 2 above where the path still had a "/" in it.
  EXPECT_EQ(MakeDirectoryPath(P(std::string(300, 'n'))), 3u);
}

TEST_F(FileOpsTest, MovePath) {
  WriteBytes(base_ + "/from", "content");
  EXPECT_EQ(MovePath(P(base_ + "/from"), P(base_ + "/to")), 0u);
  EXPECT_EQ(ReadBytes(base_ + "/to"), "content");
  EXPECT_FALSE(Exists(base_ + "/from"));

  EXPECT_EQ(MovePath(P(base_ + "/to"), P(base_ + "/missing/to")), 2u);
  // A move that fails must leave the source where it was.
  EXPECT_TRUE(Exists(base_ + "/to"));

  uint64_t shells = ShellCommandCount();
  // "from" was moved away above, so it no longer exists.
  EXPECT_EQ(MovePath(P(base_ + "/from"), P(base_ + "/elsewhere")), 2u);
  EXPECT_EQ(ShellCommandCount(), shells) << "a missing source needs no mv";

  // A link moves as a link.
  ASSERT_EQ(symlink("to", (base_ + "/link").c_str()), 0);
  EXPECT_EQ(MovePath(P(base_ + "/link"), P(base_ + "/link2")), 0u);
  EXPECT_TRUE(IsLink(base_ + "/link2"));
  // The link names "to" in the same directory. Had the move followed the link, this file would be
  // gone.
  EXPECT_EQ(ReadBytes(base_ + "/to"), "content");
}

TEST_F(FileOpsTest, DeleteTreeRemovesOneFileAtATimeAndLeavesLinkTargetsAlone) {
  std::string outside = dir_ / "outside";
  ASSERT_EQ(mkdir(outside.c_str(), 0755), 0);
  WriteBytes(outside + "/kept", "kept");
  // The same tree is built twice because the root may be given with or without a slash at its end.
  for (const char* root : {"/with-slash", "/without-slash"}) {
    std::string tree = base_ + root;
    ASSERT_EQ(mkdir(tree.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((tree + "/sub").c_str(), 0755), 0);
    WriteBytes(tree + "/a", "a");
    WriteBytes(tree + "/sub/b", "b");
    ASSERT_EQ(symlink(outside.c_str(), (tree + "/sub/dirlink").c_str()), 0);
    ASSERT_EQ(symlink((outside + "/kept").c_str(), (tree + "/filelink").c_str()), 0);
  }

  uint64_t shells = ShellCommandCount();
  EXPECT_EQ(DeleteTree(P(base_ + "/with-slash/")), 0u);
  // One rm per file or link (4) and one per directory (2).
  EXPECT_EQ(ShellCommandCount() - shells, 6u);
  EXPECT_EQ(DeleteTree(P(base_ + "/without-slash")), 0u);
  EXPECT_TRUE(ListDirectory(base_).empty());
  EXPECT_EQ(ListDirectory(outside), std::vector<std::string>{"kept"});
  EXPECT_EQ(ReadBytes(outside + "/kept"), "kept");

  shells = ShellCommandCount();
  // An empty path must do nothing; read as the root or the working directory it would delete far
  // too much.
  EXPECT_EQ(DeleteTree(u""), 0u);
  EXPECT_EQ(ShellCommandCount(), shells);
}

TEST_F(FileOpsTest, MoveTreeContentsMovesOnlyIntoExistingDirectories) {
  std::string source = base_ + "/source/";
  std::string destination = base_ + "/destination/";
  std::string outside = dir_ / "outside";
  for (const std::string& d :
       {source, source + "sub", source + "gone", destination, destination + "sub", outside}) {
    ASSERT_EQ(mkdir(d.c_str(), 0755), 0);
  }
  WriteBytes(source + "top", "top");
  WriteBytes(source + "sub/inner", "inner");
  WriteBytes(source + "gone/stays", "stays");
  WriteBytes(outside + "/file", "outside");
  ASSERT_EQ(symlink(outside.c_str(), (source + "sub/link").c_str()), 0);

  MoveTreeContents(P(destination), P(source));
  EXPECT_EQ(ReadBytes(destination + "top"), "top");
  EXPECT_EQ(ReadBytes(destination + "sub/inner"), "inner");
  // The link moves as a link and is not entered, so the file behind it stays in `outside`, as the
  // last check shows.
  EXPECT_TRUE(IsLink(destination + "sub/link"));
  // "gone" has no counterpart in the destination, so it is neither created there nor emptied in
  // the source.
  EXPECT_FALSE(Exists(destination + "gone"));
  EXPECT_EQ(ReadBytes(source + "gone/stays"), "stays");
  EXPECT_TRUE(ListDirectory(source + "sub").empty());
  EXPECT_EQ(ListDirectory(outside), std::vector<std::string>{"file"});
}

TEST_F(FileOpsTest, RunShellCommandReturnsTheWaitStatusAndCountsShells) {
  uint64_t shells = ShellCommandCount();
  int status = RunShellCommand("exit 3");
  // The exit code sits in the second byte of the wait status: exit 3 gives 0x0300, and shifting by
  // 8 leaves 3.
  EXPECT_EQ((status >> 8) & 0xFF, 3);
  EXPECT_EQ(RunShellCommand("true"), 0);
  EXPECT_EQ(ShellCommandCount() - shells, 2u);
}

// A utility killed by a signal has failed, whatever its wait status's second
// byte says: a killed mv may have left half a copy behind.
TEST_F(FileOpsTest, AUtilityKilledByASignalHasFailed) {
  std::string bin = dir_ / "bin";
  ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
  for (const char* tool : {"mv", "mkdir", "rm"}) {
    WriteBytes(bin + "/" + tool, "#!/bin/sh\nkill -KILL $$\n", 0755);
  }
  const char* path = getenv("PATH");
  // The directory comes first in PATH so that the shells find these scripts before the real
  // utilities. An unset PATH is treated as empty, as a null pointer must not reach the string.
  EnvScope searchPath("PATH", bin + ":" + (path ? path : ""));
  // The file has to exist: MovePath gives the same code 2 for a missing source without starting
  // mv, and the test would then prove nothing.
  WriteBytes(base_ + "/file", "x");
  EXPECT_EQ(MovePath(P(base_ + "/file"), P(base_ + "/moved")), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(MakeDirectory(P(base_ + "/new")), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RemoveFile(P(base_ + "/file")), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RemoveTree(P(base_ + "/file")), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(ShellSucceeded(RunShellCommand("kill -TERM $$")));
  EXPECT_FALSE(ShellSucceeded(RunShellCommand("exit 2")));
  EXPECT_TRUE(ShellSucceeded(RunShellCommand("true")));
}

// The shells run in a process group of their own (the terminal's Ctrl-C
// reaches only the installer), read nothing from the terminal, and die with
// the process that started them.
TEST_F(FileOpsTest, ShellsLiveInTheirOwnGroupAndDieWithTheirStarter) {
  std::string out = base_ + "/out";
  // ps writes the shell's process group as the first line. Then cat copies standard input, so any
  // input would stand between that line and "end".
  ASSERT_TRUE(ShellSucceeded(RunShellCommand(
      "exec >'" + out + "'; ps -o pgid= -p $$ | tr -d ' '; cat; echo end")));
  std::string text = ReadBytes(out);
  ASSERT_NE(text.find('\n'), std::string::npos) << text;
  EXPECT_NE(std::stol(text.substr(0, text.find('\n'))), static_cast<long>(getpgrp())) << text;
  EXPECT_EQ(text.substr(text.find('\n') + 1), "end\n") << "stdin is not /dev/null";

  std::string pidFile = base_ + "/sleeper";
  // A child process starts the shell so that it can be killed without ending the test itself.
  pid_t starter = fork();
  ASSERT_GE(starter, 0);
  if (starter == 0) {
    // The process id is written to a temporary name and then renamed, so the file never appears
    // half written. exec keeps the id, which makes it the id of sleep.
    RunShellCommand("echo $$ >'" + pidFile + ".tmp'; mv '" + pidFile + ".tmp' '" + pidFile +
                    "'; exec sleep 60");
    // _exit skips the exit handlers and stream flushing that the child inherited from the test
    // process.
    _exit(0);
  }
  // Waits up to 10 seconds, in steps of 10 ms, for the shell to report itself.
  for (int i = 0; i < 1000 && !Exists(pidFile); ++i) usleep(10000);
  ASSERT_TRUE(Exists(pidFile));
  pid_t sleeper = std::stoi(ReadBytes(pidFile));
  // SIGKILL cannot be caught, so the starter gets no chance to stop its shell itself.
  kill(starter, SIGKILL);
  waitpid(starter, nullptr, 0);
  bool gone = false;
  // At most about 5 seconds, well below the 60 seconds of sleep, so its normal end is not mistaken
  // for having been killed.
  for (int i = 0; i < 500 && !gone; ++i) {
    // Reaped by init once killed; a zombie counts as gone.
    std::string stat = ReadBytes("/proc/" + std::to_string(sleeper) + "/stat");
    // A process that is gone has no stat file and reads as empty. The state letter follows the
    // name in parentheses, and Z marks a zombie.
    gone = stat.empty() || stat.find(") Z ") != std::string::npos;
    if (!gone) usleep(10000);
  }
  EXPECT_TRUE(gone) << "the shell's utility outlived the process that started it";
}

}  // namespace
