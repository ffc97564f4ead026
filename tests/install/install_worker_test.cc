#include "install/install_worker.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/messages.h"
#include "base/text.h"
#include "fs/file_ops.h"
#include "fs/shell.h"
#include "install/journal.h"
#include "install/progress_channel.h"
#include "install/recovery.h"
#include "kit/distribution_kit.h"
#include "tests/install/test_support.h"
#include "tests/support/env_scope.h"
#include "tests/support/files.h"
#include "tests/support/long_paths.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmpfs_mount.h"

namespace {

constexpr int64_t kT0 = 1500000000;  // a kit entry's time

struct Status {
  uint32_t code = 0;
  std::u16string text;
  int32_t percentage = 0;
  RunPhase phase = RunPhase::kRunning;
};

// The channel's latest status.
Status StatusOf(ProgressChannel& channel) {
  Status s;
  channel.ReadStatus(&s.code, &s.text, &s.percentage, &s.phase);
  return s;
}

std::string Pseudorandom(size_t size, uint32_t seed) {
  std::mt19937 rng(seed);
  std::string data(size, '\0');
  for (char& c : data) c = static_cast<char>(rng());
  return data;
}

int64_t MtimeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mtim.tv_sec : -1;
}

// Identity of a file's last change: a skipped target keeps it.
std::pair<ino_t, int64_t> ChangeOf(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return {0, -1};
  return {st.st_ino, st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
}

// What a run left of its own: journals and areas of earlier versions in the
// temporary directory, state folders in the template directory.
std::vector<std::string> RunState(const std::string& tmp, const std::string& tmpl) {
  std::vector<std::string> left = ListDirectory(tmp, "v8stp");
  for (const std::string& name : ListDirectory(tmpl, ".v8stp")) left.push_back("tmpl/" + name);
  return left;
}

class WorkerTest : public testing::Test {
 protected:
  void SetUp() override {
    tmp_ = dir_ / "tmp";
    tmpl_ = dir_ / "tmpl";
    ASSERT_EQ(mkdir(tmp_.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(tmpl_.c_str(), 0755), 0);
    tmpdir_.emplace("TMPDIR", tmp_);
    state_.emplace("XDG_STATE_HOME", stateHome_.path());
  }
  void TearDown() override { kit_.reset(); }

  void LoadKit(const std::vector<TestEntry>& entries) {
    kit_ = std::make_unique<DistributionKit>();
    std::string path = dir_ / "tavikv8.efd";
    WriteKit(path, entries);
    ASSERT_EQ(kit_->Load(FromMultibyte(path)), 0u);
  }

  // One run on the worker's own functions, as the thread runs it.
  uint32_t RunWorker(const std::string& target) {
    ProgressChannel channel;
    channel.SubmitJob(kit_.get(), FromMultibyte(target));
    InstallWorker worker;
    worker.beforeEntryForTests = beforeEntry_;
    uint32_t r = RunInstall(&worker, &channel, 0);
    status_ = StatusOf(channel);
    return r;
  }

  void ExpectSuccessStatus() {
    EXPECT_EQ(status_.code, 0u);
    EXPECT_EQ(status_.text, GetMessage("IDS_INSTALL_FINISH"));
    EXPECT_EQ(status_.percentage, 100);
  }

  TempDir dir_;
  std::string tmp_;
  std::string tmpl_;
  TempDir stateHome_;
  std::optional<EnvScope> tmpdir_, state_;
  // Called before each entry of RunWorker's run is judged.
  std::function<void(const std::u16string&)> beforeEntry_;
  std::unique_ptr<DistributionKit> kit_;
  Status status_;
};

TEST_F(WorkerTest, FreshInstallThenUpToDateReinstallChangesNothing) {
  std::vector<TestEntry> entries = {
      {u"top.txt", "top", kT0},
      {u"sub\\inner.txt", "inner", kT0 + 1},
      // Longer than the 1 MiB copy buffer, with zero bytes in it.
      {u"sub\\deeper\\leaf.bin", Pseudorandom(2500000, 1) + std::string(100, '\0'), kT0 + 2},
      {u"other dir\\it's.txt", "quoted", kT0 + 3},
      {u"empty", "", kT0 + 4},
  };
  LoadKit(entries);

  uint64_t shells = ShellCommandCount();
  ASSERT_EQ(RunWorker(tmpl_), 0u);
  ExpectSuccessStatus();
  // The new directories (sub, sub/deeper, other dir), the state folder and
  // its area are made and removed without a shell.
  EXPECT_EQ(ShellCommandCount() - shells, 0u);
  for (const TestEntry& e : entries) {
    std::string path = tmpl_ + "/" + ToMultibyte(e.name);
    std::replace(path.begin(), path.end(), '\\', '/');
    SCOPED_TRACE(path);
    EXPECT_EQ(ReadBytes(path), e.data);
    EXPECT_EQ(MtimeOf(path), e.mtime);
  }
  EXPECT_EQ(RunState(tmp_, tmpl_), std::vector<std::string>{});

  Snapshot installed = TakeSnapshot(tmpl_);
  auto leafChange = ChangeOf(tmpl_ + "/sub/deeper/leaf.bin");
  shells = ShellCommandCount();
  ASSERT_EQ(RunWorker(tmpl_), 0u);
  ExpectSuccessStatus();
  EXPECT_EQ(ShellCommandCount() - shells, 0u);
  EXPECT_EQ(DescribeDifferences(installed, TakeSnapshot(tmpl_)), "");
  EXPECT_EQ(ChangeOf(tmpl_ + "/sub/deeper/leaf.bin"), leafChange) << "rewritten";
}

TEST_F(WorkerTest, SkipsEqualOrNewerTargetsAndReplacesOlderOnes) {
  std::string outside = dir_ / "outside";
  ASSERT_EQ(mkdir(outside.c_str(), 0755), 0);
  WriteBytes(outside + "/target.txt", "outside file");
  SetMtime(outside + "/target.txt", kT0 - 50);
  ASSERT_EQ(mkdir((outside + "/dir").c_str(), 0755), 0);
  WriteBytes(outside + "/dir/inside.txt", "inside");
  SetMtime(outside + "/dir", kT0 - 50);
  Snapshot outsideBefore = TakeSnapshot(outside);

  WriteBytes(tmpl_ + "/older.txt", "old", 0604);
  SetMtime(tmpl_ + "/older.txt", kT0 - 100);
  WriteBytes(tmpl_ + "/equal.txt", "equal but different");
  SetMtime(tmpl_ + "/equal.txt", kT0);
  WriteBytes(tmpl_ + "/newer.txt", "user's newer edit");
  SetMtime(tmpl_ + "/newer.txt", kT0 + 100);
  ASSERT_EQ(symlink((outside + "/target.txt").c_str(), (tmpl_ + "/filelink").c_str()), 0);
  ASSERT_EQ(symlink((outside + "/dir").c_str(), (tmpl_ + "/dirlink").c_str()), 0);
  auto equalChange = ChangeOf(tmpl_ + "/equal.txt");
  auto newerChange = ChangeOf(tmpl_ + "/newer.txt");

  LoadKit({{u"older.txt", "from kit", kT0},
           {u"equal.txt", "from kit", kT0},
           {u"newer.txt", "from kit", kT0},
           {u"filelink", "replaces a link to a file", kT0},
           {u"dirlink", "replaces a link to a directory", kT0}});
  ASSERT_EQ(RunWorker(tmpl_), 0u);
  ExpectSuccessStatus();

  EXPECT_EQ(ReadBytes(tmpl_ + "/older.txt"), "from kit");
  EXPECT_EQ(MtimeOf(tmpl_ + "/older.txt"), kT0);
  EXPECT_EQ(ReadBytes(tmpl_ + "/equal.txt"), "equal but different");
  EXPECT_EQ(ChangeOf(tmpl_ + "/equal.txt"), equalChange);
  EXPECT_EQ(ReadBytes(tmpl_ + "/newer.txt"), "user's newer edit");
  EXPECT_EQ(ChangeOf(tmpl_ + "/newer.txt"), newerChange);
  EXPECT_FALSE(IsLink(tmpl_ + "/filelink"));
  EXPECT_EQ(ReadBytes(tmpl_ + "/filelink"), "replaces a link to a file");
  EXPECT_EQ(ReadBytes(tmpl_ + "/dirlink"), "replaces a link to a directory");
  // The links went into the backup area and were removed from it as links.
  EXPECT_EQ(DescribeDifferences(outsideBefore, TakeSnapshot(outside)), "");
  EXPECT_EQ(RunState(tmp_, tmpl_), std::vector<std::string>{});
}

// Older files go to the backup area beside them by rename, without a shell,
// however many there are. A folder on another file system (a mount inside
// the template directory) gets an area of its own at its top, so that no
// backup is ever a copy; a failure puts everything back from both.
TEST_F(WorkerTest, OlderFilesGoToAnAreaOnTheirOwnFileSystemByRename) {
  std::vector<TestEntry> entries;
  for (const char* folder : {"", "a\\", "b\\c\\"}) {
    for (int i = 0; i < 4; ++i) {
      std::string name = std::string(folder) + "f" + std::to_string(i) + ".txt";
      entries.push_back({U16(name), "kit " + name, kT0});
      std::replace(name.begin(), name.end(), '\\', '/');
      WriteBytes(tmpl_ + "/" + name, "user's " + name);
      SetMtime(tmpl_ + "/" + name, kT0 - 100);
    }
  }
  entries.push_back({u"a\\new.txt", "new", kT0});
  LoadKit(entries);
  uint64_t shells = ShellCommandCount();
  ASSERT_EQ(RunWorker(tmpl_), 0u);
  ExpectSuccessStatus();
  EXPECT_EQ(ShellCommandCount() - shells, 0u);
  for (const TestEntry& e : entries) {
    std::string path = tmpl_ + "/" + ToMultibyte(e.name);
    std::replace(path.begin(), path.end(), '\\', '/');
    EXPECT_EQ(ReadBytes(path), e.data) << path;
  }
  EXPECT_EQ(RunState(tmp_, tmpl_), std::vector<std::string>{});

  std::string mounted = tmpl_ + "/m";
  TmpfsMount other(mounted, "size=4m");
  if (!other.mounted()) GTEST_SKIP() << other.error();
  std::string users = Pseudorandom(1500 << 10, 8);
  WriteBytes(mounted + "/deep/big.bin", users);
  SetMtime(mounted + "/deep/big.bin", kT0 - 100);
  for (int i = 0; i < 4; ++i) SetMtime(tmpl_ + "/a/f" + std::to_string(i) + ".txt", kT0 - 100);
  WriteBytes(tmpl_ + "/blocker", "a file where a folder must go");
  Snapshot before = TakeSnapshot(tmpl_);
  LoadKit({{u"a\\f0.txt", "kit again", kT0},
           {u"m\\deep\\big.bin", "kit's big", kT0},
           {u"a\\f1.txt", "kit again", kT0},
           {u"blocker\\x", "fails", kT0}});
  std::vector<std::string> areas, mountAreas;
  beforeEntry_ = [&](const std::u16string& target) {
    if (target != U16(tmpl_ + "/blocker/x")) return;
    areas = ListDirectory(tmpl_, ".v8stp");
    mountAreas = ListDirectory(mounted, ".v8stp");
  };
  EXPECT_EQ(RunWorker(tmpl_), ERROR_INVALID_PARAMETER);  // blocker/x cannot be opened
  EXPECT_EQ(status_.percentage, 75);
  EXPECT_EQ(areas, std::vector<std::string>{".v8stp0"});
  EXPECT_EQ(mountAreas, std::vector<std::string>{".v8stp0"}) << "the mount's own area";
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(tmpl_)), "");
  EXPECT_TRUE(ReadBytes(mounted + "/deep/big.bin") == users);
  EXPECT_EQ(RunState(tmp_, tmpl_), std::vector<std::string>{});
  EXPECT_EQ(ListDirectory(mounted, ".v8stp"), std::vector<std::string>{});
}

TEST_F(WorkerTest, EmptyKitMakesAndRemovesTheBackupAreaAndFinishes) {
  LoadKit({});
  uint64_t shells = ShellCommandCount();
  ASSERT_EQ(RunWorker(tmpl_), 0u);
  ExpectSuccessStatus();
  EXPECT_EQ(ShellCommandCount() - shells, 0u);
  EXPECT_EQ(RunState(tmp_, tmpl_), std::vector<std::string>{});
  EXPECT_TRUE(ListDirectory(tmpl_).empty());
}

// The state folder takes the first free ".v8stp" number in the template
// directory: whatever stands there (another user's, a planted link, a kept
// area) is left as it is.
TEST_F(WorkerTest, StateFolderTakesTheFirstFreeNumberAndIsPrivate) {
  struct Case {
    const char* what;
    std::vector<std::string> files, directories, danglingLinks;
    std::string expected;
  } cases[] = {
      {"nothing there", {}, {}, {}, ".v8stp0"},
      {"a file", {".v8stp0"}, {}, {}, ".v8stp1"},
      {"a directory", {}, {".v8stp0"}, {}, ".v8stp1"},
      {"a directory and a file", {".v8stp1"}, {".v8stp0"}, {}, ".v8stp2"},
      {"a planted dangling link", {}, {}, {".v8stp0"}, ".v8stp1"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string tmpl = dir_ / ("case" + std::to_string(n++));
    ASSERT_EQ(mkdir(tmpl.c_str(), 0755), 0);
    for (const std::string& f : c.files) WriteBytes(tmpl + "/" + f, "someone else's");
    for (const std::string& d : c.directories) {
      ASSERT_EQ(mkdir((tmpl + "/" + d).c_str(), 0777), 0);
      WriteBytes(tmpl + "/" + d + "/inside", "someone else's");
    }
    for (const std::string& l : c.danglingLinks) {
      ASSERT_EQ(symlink((tmpl + "/planted-target").c_str(), (tmpl + "/" + l).c_str()), 0);
    }
    Snapshot before = TakeSnapshot(tmpl);

    InstallWorker worker;
    ASSERT_EQ(BeginTransaction(&worker, FromMultibyte(tmpl + "/")), 0u);
    const InstallTransaction& t = worker.transactions.back();
    ASSERT_EQ(t.areas.size(), 1u);
    EXPECT_EQ(ToMultibyte(t.areas[0]), tmpl + "/" + c.expected + "/backup/");
    for (const std::string& made : {c.expected, c.expected + "/backup"}) {
      struct stat st;
      ASSERT_EQ(lstat((tmpl + "/" + made).c_str(), &st), 0);
      EXPECT_TRUE(S_ISDIR(st.st_mode));
      EXPECT_EQ(st.st_mode & 07777, 0700u);
    }
    EXPECT_TRUE(Exists(tmpl + "/" + c.expected + "/journal"));
    EXPECT_TRUE(t.createdDirectories.empty());

    Rollback(&worker, 0);
    EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(tmpl)), "");
  }
}

// A kit whose template directory does not exist yet: the rollback removes it
// with everything the run made, and nothing above it.
TEST_F(WorkerTest, RollbackRemovesATemplateDirectoryTheRunCreated) {
  std::string target = DeepDirectory(dir_ / "new parent") + "/tmpl";
  LoadKit({{u"a.txt", "a", kT0},
           {u"sub\\b.txt", "b", kT0},
           {U16(NameBeyondPathMax()), "too long", kT0}});
  Snapshot before = TakeSnapshot(dir_.path());
  EXPECT_EQ(RunWorker(target), 1013u);
  EXPECT_EQ(status_.code, 1013u);
  EXPECT_EQ(status_.percentage, 66);
  EXPECT_FALSE(Exists(dir_ / "new parent"));
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(dir_.path())), "");
}

// The run keeps nothing in the temporary directory: one that is full, or
// read-only, once the kit is unpacked changes nothing. A template directory
// where nothing can be made fails the run before its first entry, naming the
// template directory's state folder, not a kit file.
TEST_F(WorkerTest, OnlyTheTemplateDirectoryMustTakeTheRunsState) {
  std::string readOnly = dir_ / "read-only";
  TmpfsMount readOnlyMount(readOnly, "size=64k", /*readOnly=*/true);
  if (!readOnlyMount.mounted()) GTEST_SKIP() << readOnlyMount.error();
  WriteBytes(tmpl_ + "/a.txt", "user's older a");
  SetMtime(tmpl_ + "/a.txt", kT0 - 100);
  LoadKit({{u"a.txt", "a", kT0}, {u"b.txt", "b", kT0}});
  {
    EnvScope tmpdir("TMPDIR", readOnly);
    ASSERT_EQ(RunWorker(tmpl_), 0u);
    ExpectSuccessStatus();
  }
  EXPECT_EQ(ReadBytes(tmpl_ + "/a.txt"), "a");
  EXPECT_EQ(RunState(tmp_, tmpl_), std::vector<std::string>{});

  EXPECT_EQ(RunWorker(readOnly), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(status_.code, ERROR_INVALID_PARAMETER);
  EXPECT_EQ(status_.text, GetMessage("IDS_INSTALL_ERROR") + u"\n\n" +
                              GetMessage("IDS_FAILURE_NOPERMISSION") + u"\n" +
                              FromMultibyte(readOnly));
  EXPECT_EQ(status_.percentage, 0);
  EXPECT_TRUE(ListDirectory(readOnly).empty());
}

// When a backed-up file cannot go back, the backup area is kept and named in
// the failure text, rather than deleted with the only copy. A rename back
// needs no room, so here its folder is moved away after the backup was made.
TEST_F(WorkerTest, RollbackKeepsTheBackupAreaWhenAFileCannotBeRestored) {
  std::string mine = Pseudorandom(300 << 10, 7);
  WriteBytes(tmpl_ + "/sub/mine.txt", mine);
  SetMtime(tmpl_ + "/sub/mine.txt", kT0 - 100);

  ProgressChannel channel;
  InstallWorker worker;
  worker.channel = &channel;
  ASSERT_EQ(BeginTransaction(&worker, FromMultibyte(tmpl_ + "/")), 0u);
  ASSERT_EQ(BackupFile(&worker, FromMultibyte(tmpl_ + "/sub/mine.txt")), 0u);
  std::string away = dir_ / "away";
  ASSERT_EQ(rename((tmpl_ + "/sub").c_str(), away.c_str()), 0);

  testing::internal::CaptureStderr();
  EXPECT_EQ(ReportError(&worker, ERROR_FILE_NOT_FOUND, 50), ERROR_FILE_NOT_FOUND);
  std::string error = testing::internal::GetCapturedStderr();
  const Status status = StatusOf(channel);

  // The area stays with the file, and so does the journal beside it: the
  // undo is not complete, and a later start tries again.
  std::string area = tmpl_ + "/.v8stp0/backup/";
  EXPECT_EQ(ListDirectory(tmpl_ + "/.v8stp0"), (std::vector<std::string>{"backup", "journal"}));
  EXPECT_TRUE(ReadBytes(area + "sub/mine.txt") == mine);
  EXPECT_EQ(MtimeOf(area + "sub/mine.txt"), kT0 - 100);
  // Told only in the final status, in the interface language.
  EXPECT_EQ(error, "");
  // The window shows the final text: the error, the kept folder, and that
  // the repair waits for a later start.
  EXPECT_EQ(status.code, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(status.text, GetMessage("IDS_INSTALL_ERROR") + u"\n\n" +
                             GetMessage("IDS_INSTALL_KEPTBACKUP") + u"\n" + FromMultibyte(area) +
                             u"\n\n" + GetMessage("IDS_UNDO_INCOMPLETE") + u"\n" +
                             FromMultibyte(tmpl_ + "/"));

  // With the folder back, the next start finishes the undo: the per-user
  // record leads it there.
  ASSERT_EQ(rename(away.c_str(), (tmpl_ + "/sub").c_str()), 0);
  RecoveryReport report = RecoverKilledRuns();
  EXPECT_EQ(report.repairedDirectories, std::vector<std::u16string>{FromMultibyte(tmpl_ + "/")});
  EXPECT_TRUE(ReadBytes(tmpl_ + "/sub/mine.txt") == mine);
  EXPECT_EQ(MtimeOf(tmpl_ + "/sub/mine.txt"), kT0 - 100);
  EXPECT_EQ(RunState(tmp_, tmpl_), std::vector<std::string>{});
  EXPECT_EQ(ListDirectory(stateHome_.path() + "/tavik-setup/runs"), std::vector<std::string>{});
}

// Someone who shares the template directory swaps a folder of the kit for a
// link into the installing user's files once the run has begun. The run
// writes nothing through it: it fails at the first entry there, and the
// user's files stay as they were. Nor is an entry written through a link or
// into a FIFO put at its target after it was judged.
TEST_F(WorkerTest, NothingIsWrittenThroughWhatTookAFoldersOrATargetsPlaceDuringTheRun) {
  std::string victim = dir_ / "victim";
  WriteBytes(victim + "/mine.txt", "the user's own");
  Snapshot victimBefore = TakeSnapshot(victim);
  ASSERT_EQ(mkdir((tmpl_ + "/sub").c_str(), 0755), 0);
  WriteBytes(tmpl_ + "/other/old.txt", "user's old");
  SetMtime(tmpl_ + "/other/old.txt", kT0 - 100);
  beforeEntry_ = [&](const std::u16string& target) {
    if (target != U16(tmpl_ + "/other/old.txt")) return;
    ASSERT_EQ(rename((tmpl_ + "/sub").c_str(), (tmpl_ + "/sub.away").c_str()), 0);
    ASSERT_EQ(symlink(victim.c_str(), (tmpl_ + "/sub").c_str()), 0);
  };
  LoadKit({{u"other\\old.txt", "kit's old", kT0},
           {u"sub\\a.txt", "kit's a", kT0},
           {u"sub\\b.txt", "kit's b", kT0}});
  EXPECT_EQ(RunWorker(tmpl_), ERROR_ALREADY_EXISTS);
  beforeEntry_ = nullptr;
  EXPECT_EQ(status_.percentage, 33);
  EXPECT_EQ(DescribeDifferences(victimBefore, TakeSnapshot(victim)), "");
  EXPECT_EQ(ReadBytes(tmpl_ + "/other/old.txt"), "user's old");
  EXPECT_TRUE(ListDirectory(tmpl_ + "/sub.away").empty());
  EXPECT_EQ(RunState(tmp_, tmpl_), std::vector<std::string>{});

  // Straight at the copy: a link or a FIFO at the target, or a folder that
  // is no longer the one the run found, is refused at once.
  ASSERT_EQ(unlink((tmpl_ + "/sub").c_str()), 0);
  ASSERT_EQ(rename((tmpl_ + "/sub.away").c_str(), (tmpl_ + "/sub").c_str()), 0);
  ASSERT_EQ(symlink((victim + "/mine.txt").c_str(), (tmpl_ + "/sub/a.txt").c_str()), 0);
  ASSERT_EQ(mkfifo((tmpl_ + "/sub/b.txt").c_str(), 0600), 0);
  EXPECT_EQ(CopyEntry(kit_.get(), 1, U16(tmpl_ + "/sub/a.txt")), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(CopyEntry(kit_.get(), 2, U16(tmpl_ + "/sub/b.txt")), ERROR_ALREADY_EXISTS);
  struct stat other;
  ASSERT_EQ(stat(victim.c_str(), &other), 0);
  DirectoryIdentity elsewhere{other.st_dev, other.st_ino};
  EXPECT_EQ(CopyEntry(kit_.get(), 0, U16(tmpl_ + "/sub/c.txt"), &elsewhere),
            ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(Exists(tmpl_ + "/sub/c.txt"));
  EXPECT_EQ(DescribeDifferences(victimBefore, TakeSnapshot(victim)), "");
}

// What stands at an entry's path decides the run: a regular file or a link
// by its time, anything else fails the run untouched. Afterwards every
// user file inside and outside the template directory has its bytes and time.
TEST_F(WorkerTest, WhatStandsAtAnEntrysPath) {
  std::string outside = dir_ / "outside";
  ASSERT_EQ(mkdir(outside.c_str(), 0755), 0);
  WriteBytes(outside + "/file.txt", "outside file");
  SetMtime(outside + "/file.txt", kT0 - 50);
  ASSERT_EQ(mkdir((outside + "/dir").c_str(), 0755), 0);
  WriteBytes(outside + "/dir/inside.txt", "inside");
  SetMtime(outside + "/dir", kT0 - 50);

  struct Case {
    const char* what;
    std::function<bool(const std::string&)> make;  // false: cannot be made here
    uint32_t code;
    bool replaced;  // on success: the kit's file is at the path
  } cases[] = {
      {"older directory with files",
       [&](const std::string& p) {
         WriteBytes(p + "/a.txt", "user a");
         WriteBytes(p + "/sub/b.txt", "user b");
         SetMtime(p, kT0 - 100);
         return true;
       },
       ERROR_ALREADY_EXISTS, false},
      {"newer directory",
       [&](const std::string& p) {
         WriteBytes(p + "/a.txt", "user a");
         SetMtime(p, kT0 + 100);
         return true;
       },
       ERROR_ALREADY_EXISTS, false},
      {"FIFO", [&](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; },
       ERROR_ALREADY_EXISTS, false},
      {"socket",
       [&](const std::string& p) {
         int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         if (p.size() >= sizeof address.sun_path) return false;
         strcpy(address.sun_path, p.c_str());
         bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
         close(fd);
         return bound;
       },
       ERROR_ALREADY_EXISTS, false},
      {"symlink to an older file outside",
       [&](const std::string& p) {
         return symlink((outside + "/file.txt").c_str(), p.c_str()) == 0;
       },
       0, true},
      {"symlink to an older directory outside",
       [&](const std::string& p) { return symlink((outside + "/dir").c_str(), p.c_str()) == 0; }, 0,
       true},
      {"unreadable newer file",
       [&](const std::string& p) {
         WriteBytes(p, "user's newer, unreadable", 0);
         SetMtime(p, kT0 + 100);
         return true;
       },
       0, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string tmpl = dir_ / ("case " + std::to_string(n++));
    ASSERT_EQ(mkdir(tmpl.c_str(), 0755), 0);
    WriteBytes(tmpl + "/older.txt", "old");
    SetMtime(tmpl + "/older.txt", kT0 - 100);
    if (!c.make(tmpl + "/x")) {
      std::cout << "[  SKIPPED ] " << c.what << ": cannot be made here\n";
      continue;
    }
    Snapshot before = TakeSnapshot(tmpl);
    Snapshot outsideBefore = TakeSnapshot(outside);
    LoadKit({{u"older.txt", "kit older", kT0}, {u"x", "kit x", kT0}, {u"new.txt", "new", kT0}});
    EXPECT_EQ(RunWorker(tmpl), c.code);
    EXPECT_EQ(DescribeDifferences(outsideBefore, TakeSnapshot(outside)), "");
    if (c.code != 0) {
      EXPECT_EQ(status_.code, c.code);
      EXPECT_EQ(status_.percentage, 33);
      EXPECT_EQ(status_.text, GetMessage("IDS_INSTALL_ERROR") + u"\n\n" +
                                  GetMessage("IDS_INSTALL_NOTAFILE") + u"\n" +
                                  FromMultibyte(tmpl + "/x"));
      EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(tmpl)), "");
    } else {
      ExpectSuccessStatus();
      EXPECT_EQ(ReadBytes(tmpl + "/older.txt"), "kit older");
      EXPECT_EQ(IsLink(tmpl + "/x"), false);
      if (c.replaced) {
        EXPECT_EQ(ReadBytes(tmpl + "/x"), "kit x");
      } else {
        EXPECT_EQ(TakeSnapshot(tmpl)["x"], before["x"]);
      }
    }
    EXPECT_EQ(RunState(tmp_, tmpl), std::vector<std::string>{});
  }
}

// The template directory on a full file system and the backup area on
// another: the rollback removes what the run wrote before it moves the
// user's file back, so the file comes back whole, not as a fragment.
TEST_F(WorkerTest, FullTemplateFileSystemGetsTheUsersFileBackWhole) {
  std::string mountPoint = dir_ / "small";
  ASSERT_EQ(mkdir(mountPoint.c_str(), 0755), 0);
  TmpfsMount small(mountPoint, "size=2m");
  if (!small.mounted()) GTEST_SKIP() << small.error();
  std::string tmpl = mountPoint + "/tmpl";
  ASSERT_EQ(mkdir(tmpl.c_str(), 0755), 0);
  std::string users = Pseudorandom(1500 << 10, 4);
  WriteBytes(tmpl + "/big.bin", users, 0640);
  SetMtime(tmpl + "/big.bin", kT0 - 100);
  Snapshot before = TakeSnapshot(tmpl);
  LoadKit({{u"big.bin", Pseudorandom(3 << 20, 5), kT0}});
  EXPECT_EQ(RunWorker(tmpl), ERROR_INVALID_PARAMETER);  // a write fails
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(tmpl)), "");
  EXPECT_TRUE(ReadBytes(tmpl + "/big.bin") == users);
  EXPECT_EQ(RunState(tmp_, tmpl), std::vector<std::string>{}) << "backup area or journal left";
}

// A kit naming one file twice, the second copy newer: the user's original
// is backed up once, and a later failure puts it back, not the first copy.
TEST_F(WorkerTest, DuplicateNamesNeverBackUpTheRunsOwnFile) {
  WriteBytes(tmpl_ + "/dup.txt", "the user's original");
  SetMtime(tmpl_ + "/dup.txt", kT0 - 100);
  WriteBytes(tmpl_ + "/blocker", "a file where a directory must go");
  Snapshot before = TakeSnapshot(tmpl_);
  LoadKit({{u"dup.txt", "kit first", kT0}, {u"dup.txt", "kit second", kT0 + 10}});
  ASSERT_EQ(RunWorker(tmpl_), 0u);
  EXPECT_EQ(ReadBytes(tmpl_ + "/dup.txt"), "kit second");
  EXPECT_EQ(MtimeOf(tmpl_ + "/dup.txt"), kT0 + 10);

  // The same with an older second copy: the last entry wins here too.
  WriteBytes(tmpl_ + "/dup.txt", "the user's original");
  SetMtime(tmpl_ + "/dup.txt", kT0 - 100);
  LoadKit({{u"dup.txt", "kit first", kT0 + 10}, {u"dup.txt", "kit second", kT0}});
  ASSERT_EQ(RunWorker(tmpl_), 0u);
  EXPECT_EQ(ReadBytes(tmpl_ + "/dup.txt"), "kit second");

  WriteBytes(tmpl_ + "/dup.txt", "the user's original");
  SetMtime(tmpl_ + "/dup.txt", kT0 - 100);
  LoadKit({{u"dup.txt", "kit first", kT0},
           {u"dup.txt", "kit second", kT0 + 10},
           {u"blocker\\x", "fails", kT0}});
  EXPECT_EQ(RunWorker(tmpl_), ERROR_INVALID_PARAMETER);  // blocker/x cannot be opened
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(tmpl_)), "");
  EXPECT_EQ(RunState(tmp_, tmpl_), std::vector<std::string>{});
}

// A second run into a directory whose lock another holds is refused before
// it changes anything, and says why.
TEST_F(WorkerTest, ASecondRunIntoTheSameDirectoryIsRefused) {
  WriteBytes(tmpl_ + "/a.txt", "old");
  SetMtime(tmpl_ + "/a.txt", kT0 - 100);
  Snapshot before = TakeSnapshot(tmpl_);
  LoadKit({{u"a.txt", "new", kT0}});
  {
    DirectoryLock other;
    // Another spelling of the same directory shares the lock.
    ASSERT_EQ(other.TryAcquire(FromMultibyte(tmpl_ + "/./")), DirectoryLock::kHeld);
    EXPECT_EQ(RunWorker(tmpl_), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(status_.text, GetMessage("IDS_INSTALL_BUSY"));
    EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(tmpl_)), "");
    EXPECT_EQ(RunState(tmp_, tmpl_), std::vector<std::string>{}) << "the refused run's journal or area left";
  }
  EXPECT_EQ(RunState(tmp_, tmpl_), std::vector<std::string>{});
  ASSERT_EQ(RunWorker(tmpl_), 0u);
  EXPECT_EQ(ReadBytes(tmpl_ + "/a.txt"), "new");
  EXPECT_EQ(RunState(tmp_, tmpl_), std::vector<std::string>{}) << "lock, journal or area left";
}

// A failed run shows its undo: rollback statuses whose bar goes back towards
// 0, and the failure code only once the rollback has ended.
TEST_F(WorkerTest, FailureIsPostedAfterTheRollbackWithTheBarGoingBack) {
  std::vector<TestEntry> entries;
  // Enough files that the undo outlasts a time slice of a busy machine, in
  // which the reader might not run at all.
  for (int i = 0; i < 600; ++i) entries.push_back({U16("f" + std::to_string(i)), "x", kT0});
  entries.push_back({u"blocker\\x", "x", kT0});
  WriteBytes(tmpl_ + "/blocker", "a file where a directory must go");
  LoadKit(entries);

  ProgressChannel channel;
  channel.SubmitJob(kit_.get(), FromMultibyte(tmpl_));
  std::atomic<bool> done{false};
  std::vector<std::pair<bool, int32_t>> rollbackSeen;  // (failure seen before, percentage)
  bool failureSeen = false;
  std::thread reader([&] {
    for (bool last = false; !last;) {
      last = done;
      const Status s = StatusOf(channel);
      if (s.phase == RunPhase::kRollingBack) {
        EXPECT_EQ(s.text, GetMessage("IDS_INSTALL_ROLLBACK"));
        if (rollbackSeen.empty() || rollbackSeen.back().second != s.percentage) {
          rollbackSeen.push_back({failureSeen, s.percentage});
        }
      }
      if (s.code != 0) failureSeen = true;
    }
  });
  InstallWorker worker;
  uint32_t r = RunInstall(&worker, &channel, 0);
  done = true;
  reader.join();

  EXPECT_NE(r, 0u);
  EXPECT_TRUE(failureSeen);
  ASSERT_FALSE(rollbackSeen.empty());
  int32_t failedAt = 600 * 100 / 601;
  for (size_t i = 0; i < rollbackSeen.size(); ++i) {
    EXPECT_FALSE(rollbackSeen[i].first) << "a rollback status after the failure code";
    EXPECT_LE(rollbackSeen[i].second, failedAt);
    if (i > 0) {
      EXPECT_LT(rollbackSeen[i].second, rollbackSeen[i - 1].second);
    }
  }
  const Status told = StatusOf(channel);
  EXPECT_EQ(told.code, r);
  EXPECT_EQ(told.phase, RunPhase::kFailed);
  EXPECT_EQ(told.percentage, failedAt);
  EXPECT_EQ(ListDirectory(tmpl_), std::vector<std::string>{"blocker"});
}

// A stop taken before an entry, or after the last one before the commit,
// undoes the run and ends it as cancelled.
TEST_F(WorkerTest, AStopBeforeTheCommitUndoesTheRun) {
  const std::vector<TestEntry> entries = UpgradeKit(false);
  LoadKit(entries);
  for (size_t stopAt : {size_t{0}, size_t{2}, entries.size() - 1}) {
    SCOPED_TRACE("stop asked at entry " + std::to_string(stopAt));
    std::string target = dir_ / ("stop" + std::to_string(stopAt));
    MakeUpgradeTarget(target);
    const Snapshot before = TakeSnapshot(target);
    std::atomic<bool> stop{false};
    size_t seen = 0;
    ProgressChannel channel;
    channel.SubmitJob(kit_.get(), FromMultibyte(target));
    InstallWorker worker;
    worker.stopRequest = &stop;
    worker.beforeEntryForTests = [&](const std::u16string&) {
      if (seen++ == stopAt) stop = true;
    };
    EXPECT_EQ(RunInstall(&worker, &channel, 0), ERROR_CANCELLED);
    EXPECT_EQ(seen, stopAt + 1) << "entries begun";
    const Status told = StatusOf(channel);
    EXPECT_EQ(told.code, ERROR_CANCELLED);
    EXPECT_EQ(told.phase, RunPhase::kCancelled);
    EXPECT_EQ(told.text, GetMessage("IDS_CANCEL_FINISH"));
    // Where it stopped: before the next entry, or at 100 before the commit.
    EXPECT_EQ(told.percentage, static_cast<int32_t>((stopAt + 1) * 100 / entries.size()));
    EXPECT_TRUE(channel.TakeFailure().reason.empty());
    EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(target)), "");
    EXPECT_EQ(RunState(tmp_, target), std::vector<std::string>{});
  }
}

// Whenever the stop reaches the thread, the phase told is what the disk holds.
TEST_F(WorkerTest, AThreadStoppedAtOnceEndsAsTheDiskSays) {
  std::vector<TestEntry> entries;
  for (int i = 0; i < 200; ++i) entries.push_back({U16("f" + std::to_string(i)), "x", kT0});
  LoadKit(entries);
  ProgressChannel channel;
  channel.SubmitJob(kit_.get(), FromMultibyte(tmpl_));
  InstallThread thread;
  ASSERT_EQ(thread.Start(&channel, 0), 0);
  thread.RequestStop();
  thread.Join();
  const Status told = StatusOf(channel);
  ASSERT_TRUE(IsFinal(told.phase));
  if (told.phase == RunPhase::kInstalled) {
    EXPECT_EQ(ListDirectory(tmpl_).size(), entries.size());
  } else {
    EXPECT_EQ(told.phase, RunPhase::kCancelled);
    EXPECT_EQ(told.code, ERROR_CANCELLED);
    EXPECT_EQ(ListDirectory(tmpl_), std::vector<std::string>{});
  }
}

TEST_F(WorkerTest, JoinAndDestructorWaitForTheWholeRun) {
  std::vector<TestEntry> entries;
  for (int i = 0; i < 40; ++i) {
    entries.push_back({U16("d" + std::to_string(i) + "\\f"), "data", kT0});
  }
  LoadKit(entries);
  for (bool byDestructor : {false, true}) {
    SCOPED_TRACE(byDestructor ? "destructor" : "Join");
    std::string target = dir_ / (byDestructor ? "by destructor" : "by join");
    ProgressChannel channel;
    channel.SubmitJob(kit_.get(), FromMultibyte(target));
    {
      InstallThread thread;
      ASSERT_EQ(thread.Start(&channel, 0), 0);
      EXPECT_TRUE(thread.Started());
      if (!byDestructor) thread.Join();
    }
    const Status s = StatusOf(channel);
    EXPECT_EQ(s.code, 0u);
    EXPECT_EQ(s.percentage, 100);
    EXPECT_EQ(ListDirectory(target).size(), entries.size());
  }
}

// A fault at the first, a middle or the last entry, for each real fault.
enum class Fault { kFileInTheWay, kNameTooLong, kFullFileSystem, kTruncatedContainer };
enum class Position { kFirst, kMiddle, kLast };

class FaultMatrixTest : public WorkerTest,
                        public testing::WithParamInterface<std::tuple<Fault, Position>> {};

TEST_P(FaultMatrixTest, LeavesTheTemplateDirectoryAsItWas) {
  auto [fault, position] = GetParam();
  std::string tmpl = tmpl_;
  std::string runTmp = tmp_;
  std::optional<TmpfsMount> small;
  if (fault == Fault::kFullFileSystem) {
    std::string mountPoint = dir_ / "mnt";
    ASSERT_EQ(mkdir(mountPoint.c_str(), 0755), 0);
    small.emplace(mountPoint, "size=2m");
    if (!small->mounted()) GTEST_SKIP() << small->error();
    // The backup area on the same file system, as when /tmp and home share one.
    tmpl = mountPoint + "/tmpl";
    runTmp = mountPoint + "/tmp";
    ASSERT_EQ(mkdir(tmpl.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(runTmp.c_str(), 0755), 0);
  }
  if (fault == Fault::kNameTooLong) {
    // Deep enough that a name the kit may hold passes PATH_MAX below it.
    tmpl = DeepDirectory(tmpl_);
    std::filesystem::create_directories(tmpl);
  }

  std::string outside = dir_ / "outside.txt";
  WriteBytes(outside, "outside");
  SetMtime(outside, kT0 - 1000);
  WriteBytes(tmpl + "/older.txt", "old contents", 0640);
  SetMtime(tmpl + "/older.txt", kT0 - 1000);
  ASSERT_EQ(mkdir((tmpl + "/keep").c_str(), 0750), 0);
  WriteBytes(tmpl + "/keep/newer.txt", "user edit");
  SetMtime(tmpl + "/keep/newer.txt", kT0 + 1000);
  WriteBytes(tmpl + "/keep/equal.txt", "same age");
  SetMtime(tmpl + "/keep/equal.txt", kT0);
  ASSERT_EQ(symlink(outside.c_str(), (tmpl + "/link.txt").c_str()), 0);
  WriteBytes(tmpl + "/blocker", "a file where a directory must go");
  WriteBytes(tmpl + "/big.bin", "small old version", 0600);
  SetMtime(tmpl + "/big.bin", kT0 - 1000);

  std::vector<TestEntry> entries = {
      {u"older.txt", "new contents", kT0},     {u"keep\\newer.txt", "kit", kT0},
      {u"fresh\\deep\\new.txt", "new", kT0},   {u"keep\\added.txt", "added", kT0},
      {u"link.txt", "replaces the link", kT0}, {u"keep\\equal.txt", "kit", kT0},
  };
  TestEntry faulty;
  uint32_t expectedCode = 0;
  // The reason the failure text gives, in the interface language, and the
  // path it names; none for a damaged container.
  std::u16string reason;
  switch (fault) {
    case Fault::kFileInTheWay:
      faulty = {u"blocker\\inner\\f.txt", "f", kT0};
      expectedCode = 2;  // mkdir fails
      reason = GetMessage("IDS_FAILURE_FILEFORFOLDER") + u"\n" + U16(tmpl + "/blocker");
      break;
    case Fault::kNameTooLong: {
      faulty = {U16(NameBeyondPathMax()), "n", kT0};
      expectedCode = 1013;  // the target's folder cannot be reached by its name
      std::string path = tmpl + "/" + NameBeyondPathMax();
      std::replace(path.begin(), path.end(), '\\', '/');
      reason = GetMessage("IDS_FAILURE_CANNOTCREATE") + u"\n" + U16(path);
      break;
    }
    case Fault::kFullFileSystem:
      faulty = {u"big.bin", Pseudorandom(3 << 20, 2), kT0};
      expectedCode = 87;  // a write fails
      reason = GetMessage("IDS_FAILURE_NOSPACE") + u"\n" + U16(tmpl + "/big.bin");
      break;
    case Fault::kTruncatedContainer:
      faulty = {u"big.bin", Pseudorandom(3 << 20, 3), kT0};
      expectedCode = 13;
      break;
  }
  size_t index = position == Position::kFirst ? 0 : position == Position::kMiddle ? 3 : 6;
  entries.insert(entries.begin() + index, faulty);
  LoadKit(entries);
  if (fault == Fault::kTruncatedContainer) {
    uint64_t cut = DataOffsetInContainer(entries, index) + faulty.data.size() / 2;
    ASSERT_EQ(truncate(ToMultibyte(kit_->unpackedPath).c_str(), cut), 0);
  }

  Snapshot before = TakeSnapshot(tmpl);
  Snapshot tmpBefore = TakeSnapshot(runTmp);
  EnvScope tmpdir("TMPDIR", runTmp);
  EXPECT_EQ(RunWorker(tmpl), expectedCode);

  EXPECT_EQ(status_.code, expectedCode);
  EXPECT_EQ(status_.text,
            GetMessage("IDS_INSTALL_ERROR") + (reason.empty() ? u"" : u"\n\n" + reason));
  EXPECT_EQ(status_.percentage, static_cast<int32_t>(index * 100 / entries.size()));
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(tmpl)), "");
  EXPECT_EQ(DescribeDifferences(tmpBefore, TakeSnapshot(runTmp)), "") << "backup area left";
  EXPECT_EQ(ReadBytes(outside), "outside");
  EXPECT_EQ(MtimeOf(outside), kT0 - 1000);
}

const char* const kFaultNames[] = {"FileInTheWay", "NameTooLong", "FullFileSystem",
                                   "TruncatedContainer"};
const char* const kPositionNames[] = {"First", "Middle", "Last"};
void PrintTo(Fault fault, std::ostream* out) { *out << kFaultNames[static_cast<int>(fault)]; }
void PrintTo(Position position, std::ostream* out) {
  *out << kPositionNames[static_cast<int>(position)];
}

std::string FaultCaseName(const testing::TestParamInfo<FaultMatrixTest::ParamType>& info) {
  return std::string(kFaultNames[static_cast<int>(std::get<0>(info.param))]) + "At" +
         kPositionNames[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    AllFaults, FaultMatrixTest,
    testing::Combine(testing::Values(Fault::kFileInTheWay, Fault::kNameTooLong,
                                     Fault::kFullFileSystem, Fault::kTruncatedContainer),
                     testing::Values(Position::kFirst, Position::kMiddle, Position::kLast)),
    FaultCaseName);

// A kit of some thousands of files in some hundreds of directories, over a
// template directory that already holds older and newer copies of some of
// them: a run that fails at its last entry rolls everything back, and the
// same kit without that entry installs completely.
TEST_F(WorkerTest, GeneratedKitOfThousandsOfFilesInstallsAndRollsBack) {
  constexpr int kTop = 30, kSub = 9, kFilesPerDirectory = 10;
  std::mt19937 rng(20240501);
  std::vector<TestEntry> entries;
  std::vector<std::string> paths;
  std::vector<int> topOf;
  for (int t = 0; t < kTop; ++t) {
    for (int s = 0; s <= kSub; ++s) {
      // kSub subdirectories under each top directory, plus the top itself.
      std::string directory = "top " + std::to_string(t);
      if (s > 0) directory += "\\sub'" + std::to_string(s);
      for (int f = 0; f < kFilesPerDirectory; ++f) {
        std::string name = directory + "\\file " + std::to_string(f) + ".cfg";
        size_t size = rng() % 6000;
        uint32_t seed = rng();
        int64_t mtime = kT0 + static_cast<int64_t>(rng() % 1000);
        entries.push_back({U16(name), Pseudorandom(size, seed), mtime});
        std::replace(name.begin(), name.end(), '\\', '/');
        paths.push_back(name);
        topOf.push_back(t);
      }
    }
  }
  // Older and newer copies of every seventh and every eleventh file in the
  // first half of the top directories; the other half is new.
  int older = 0, newer = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (topOf[i] >= kTop / 2 || (i % 7 != 0 && i % 11 != 0)) continue;
    std::string path = tmpl_ + "/" + paths[i];
    ASSERT_EQ(MakeDirectory(FromMultibyte(path.substr(0, path.rfind('/')))), 0u);
    WriteBytes(path, "existing " + paths[i]);
    bool isOlder = i % 7 == 0;
    SetMtime(path, entries[i].mtime + (isOlder ? -1 : 1));
    ++(isOlder ? older : newer);
  }
  ASSERT_GT(older, 50);
  ASSERT_GT(newer, 50);
  WriteBytes(tmpl_ + "/blocker", "a file where a directory must go");
  Snapshot before = TakeSnapshot(tmpl_);
  std::vector<TestEntry> failing = entries;
  failing.push_back({u"blocker\\inner\\last.cfg", "x", kT0});
  LoadKit(failing);
  EXPECT_EQ(RunWorker(tmpl_), 2u);
  EXPECT_EQ(status_.code, 2u);
  EXPECT_EQ(status_.percentage, static_cast<int32_t>(entries.size() * 100 / failing.size()));
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(tmpl_)), "");
  EXPECT_EQ(RunState(tmp_, tmpl_), std::vector<std::string>{});

  LoadKit(entries);
  ASSERT_EQ(RunWorker(tmpl_), 0u);
  ExpectSuccessStatus();
  for (size_t i = 0; i < entries.size(); ++i) {
    std::string path = tmpl_ + "/" + paths[i];
    auto kept = before.find(paths[i]);
    if (kept != before.end() && kept->second.mtimeSeconds > entries[i].mtime) {
      ASSERT_EQ(ReadBytes(path), kept->second.content) << path;
    } else {
      ASSERT_EQ(ReadBytes(path), entries[i].data) << path;
      ASSERT_EQ(MtimeOf(path), entries[i].mtime) << path;
    }
  }
  EXPECT_EQ(TakeSnapshot(tmpl_).size(), entries.size() + kTop * (kSub + 1) + 1);
  EXPECT_EQ(RunState(tmp_, tmpl_), std::vector<std::string>{});
}

// A run killed in the middle of an upgrade (after a backup, as a large
// entry's copy begins) is undone by the next start, which finds it through
// the per-user record alone: the template directory is as it was before the
// run, and nothing of the run is left.
TEST_F(WorkerTest, AKilledRunIsUndoneAtTheNextStart) {
  WriteBytes(tmpl_ + "/a.txt", "user a", 0640);
  SetMtime(tmpl_ + "/a.txt", kT0 - 100);
  WriteBytes(tmpl_ + "/keep/newer.txt", "user's newer");
  SetMtime(tmpl_ + "/keep/newer.txt", kT0 + 100);
  WriteBytes(tmpl_ + "/keep/big.bin", "user's old big file", 0600);
  SetMtime(tmpl_ + "/keep/big.bin", kT0 - 100);
  Snapshot before = TakeSnapshot(tmpl_);
  LoadKit({{u"a.txt", "kit a", kT0},
           {u"keep\\newer.txt", "kit", kT0},
           {u"new dir\\deeper\\n.txt", "new", kT0},
           {u"keep\\big.bin", std::string(32 << 20, 'z'), kT0},
           {u"z.txt", "never reached", kT0}});

  ASSERT_TRUE(RunKilledAtCreate(kit_.get(), tmpl_, u"/big.bin"))
      << "the run ended before it could be killed";
  ASSERT_LT(ReadBytes(tmpl_ + "/keep/big.bin").size(), size_t{32} << 20);
  EXPECT_EQ(ReadBytes(tmpl_ + "/a.txt"), "kit a");
  EXPECT_NE(RunState(tmp_, tmpl_), std::vector<std::string>{}) << "the killed run left no journal";

  RecoveryReport report = RecoverKilledRuns();
  EXPECT_EQ(report.repairedDirectories, std::vector<std::u16string>{FromMultibyte(tmpl_ + "/")});
  EXPECT_TRUE(report.keptAreas.empty());
  EXPECT_TRUE(report.unreadableJournals.empty());
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(tmpl_)), "");
  EXPECT_EQ(RunState(tmp_, tmpl_), std::vector<std::string>{}) << "journal, lock or area left";
  EXPECT_EQ(DescribeRecovery(report),
            GetMessage("IDS_RECOVERY_DONE") + u"\n" + FromMultibyte(tmpl_ + "/"));
  // Nothing left to repair the next time.
  EXPECT_TRUE(RecoverKilledRuns().empty());
}

// The journal of a run that is alive (its lock held) is not touched; one that
// cannot be read is left in place and named, never acted on, in the
// temporary directory (an earlier version's) as in a template directory.
TEST_F(WorkerTest, RecoveryLeavesLiveAndUnreadableJournalsAlone) {
  WriteBytes(tmpl_ + "/a.txt", "user a");
  InstallWorker live;
  ASSERT_EQ(BeginTransaction(&live, FromMultibyte(tmpl_ + "/")), 0u);
  std::string garbage = tmp_ + "/v8stp7.journal";
  WriteBytes(garbage, "v8stp journal 1 UTF-8\nT 5 /etc/\nD 4 /etc\n", 0600);
  std::string foreign = tmp_ + "/v8stp8.journal";  // not this program's
  WriteBytes(foreign, "something else entirely", 0600);
  // A journal in another template directory that names more than its own.
  std::string other = dir_ / "other";
  ASSERT_EQ(mkdir(other.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((other + "/.v8stp0").c_str(), 0700), 0);
  std::string wider = other + "/.v8stp0/journal";
  WriteBytes(wider, "v8stp journal 2 UTF-8\nT 5 /etc/\nD 8 /etc/new\n", 0600);
  Snapshot tmpBefore = TakeSnapshot(tmp_);
  Snapshot tmplBefore = TakeSnapshot(tmpl_);
  Snapshot otherBefore = TakeSnapshot(other);

  RecoveryReport report = RecoverKilledRuns({FromMultibyte(tmpl_), FromMultibyte(other)});
  EXPECT_TRUE(report.repairedDirectories.empty());
  EXPECT_EQ(report.unreadableJournals,
            (std::vector<std::u16string>{FromMultibyte(garbage), FromMultibyte(foreign),
                                         FromMultibyte(wider)}));
  EXPECT_EQ(DescribeDifferences(tmpBefore, TakeSnapshot(tmp_)), "");
  EXPECT_EQ(DescribeDifferences(tmplBefore, TakeSnapshot(tmpl_)), "");
  EXPECT_EQ(DescribeDifferences(otherBefore, TakeSnapshot(other)), "");
  EXPECT_EQ(DescribeRecovery(report),
            GetMessage("IDS_RECOVERY_UNREADABLE") + u"\n" + FromMultibyte(garbage) + u"\n" +
                FromMultibyte(foreign) + u"\n" + FromMultibyte(wider));
  Rollback(&live, 0);
  EXPECT_EQ(RunState(tmp_, tmpl_),
            (std::vector<std::string>{"v8stp7.journal", "v8stp8.journal"}));
}

}  // namespace
