// The undo as another user sharing the template directory, a second run and
// a hand-written journal would test it: it follows no link, removes only
// what the run made and still finds as it left it, and a repair that cannot
// finish says so and keeps its journal.
#include "install/undo.h"

#include <gtest/gtest.h>
#include <langinfo.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/text.h"
#include "install/install_worker.h"
#include "install/journal.h"
#include "install/progress_channel.h"
#include "install/recovery.h"
#include "kit/distribution_kit.h"
#include "tests/install/test_support.h"
#include "tests/support/env_scope.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int64_t kT0 = 1500000000;

struct Status {
  uint32_t code = 0;
  std::u16string text;
  int32_t percentage = 0;
};

class UndoTest : public testing::Test {
 protected:
  void SetUp() override {
    tmp_ = dir_ / "tmp";
    tmpl_ = dir_ / "tmpl";
    ASSERT_EQ(mkdir(tmp_.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(tmpl_.c_str(), 0775), 0);
    tmpdir_.emplace("TMPDIR", tmp_);
    stateHome_.emplace("XDG_STATE_HOME", state_.path());
  }

  // What a killed run leaves: its journal, its record, and no lock.
  static void Abandon(InstallWorker* worker) {
    worker->journal.Keep();
    worker->record.Keep();
    worker->templateLock.Release();
  }

  // What the runs left of their own, here and in the temporary directory.
  std::vector<std::string> RunState(const std::string& tmpl) const {
    std::vector<std::string> left = ListDirectory(tmp_, "v8stp");
    for (const std::string& name : ListDirectory(tmpl, ".v8stp")) left.push_back(name);
    return left;
  }

  // A run of the worker's own steps into `target` that writes `files` (made
  // with their directories) and stops there, as if killed: the journal
  // stays, unless the caller rolls back.
  void BeginRun(InstallWorker* worker, const std::string& target,
                const std::vector<std::string>& files) {
    ASSERT_EQ(BeginTransaction(worker, FromMultibyte(target + "/")), 0u);
    for (const std::string& relative : files) {
      std::u16string file = FromMultibyte(target + "/" + relative);
      ASSERT_EQ(MakeRunDirectory(worker, file.substr(0, file.rfind(u'/'))), 0u);
      ASSERT_TRUE(worker->journal.Append(JournalRecord::kWrite, file));
      worker->transactions.back().createdFiles.push_back(file);
      WriteBytes(ToMultibyte(file), "run's " + relative);
      FileIdentity identity;
      ASSERT_TRUE(IdentityOf(ToMultibyte(file), &identity));
      ASSERT_TRUE(worker->journal.AppendWritten(file, identity));
      worker->transactions.back().identities[file] = identity;
    }
  }

  uint32_t RunKit(const std::string& target, const std::vector<TestEntry>& entries) {
    DistributionKit kit;
    std::string path = dir_ / "tavikv8.efd";
    WriteKit(path, entries);
    if (kit.Load(FromMultibyte(path)) != 0) return 1;
    ProgressChannel channel;
    channel.SubmitJob(&kit, FromMultibyte(target));
    InstallWorker worker;
    return RunInstall(&worker, &channel, 0);
  }

  TempDir dir_, state_;
  std::string tmp_, tmpl_;
  std::optional<EnvScope> tmpdir_, stateHome_;
};

// A snapshot without the runs' state folders.
Snapshot Templates(const std::string& root) {
  Snapshot snapshot = TakeSnapshot(root);
  std::erase_if(snapshot, [](const auto& node) {
    return node.first.rfind(".v8stp", 0) == 0 || node.first.find("/.v8stp") != std::string::npos;
  });
  return snapshot;
}

// Another member of a group-shared template directory swaps a directory the
// run made for a link into the victim's home, and replaces a file the run
// wrote with one of their own. Neither the run's rollback nor the repair at
// the next start touches the home or the replaced file; both name them.
TEST_F(UndoTest, UndoNeverFollowsASwappedInLinkNorRemovesAFileThatIsNoLongerTheRuns) {
  for (bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "repair at the next start" : "rollback of the run");
    std::string home = dir_ / (killed ? "home2" : "home1");
    WriteBytes(home + "/a.txt", "victim's a");
    WriteBytes(home + "/notes/b.txt", "victim's b");
    Snapshot homeBefore = TakeSnapshot(home);

    InstallWorker worker;
    ProgressChannel channel;
    worker.channel = &channel;
    BeginRun(&worker, tmpl_, {"newsub/a.txt", "top.txt"});
    ASSERT_EQ(rename((tmpl_ + "/newsub").c_str(), (dir_ / "moved-away").c_str()), 0);
    ASSERT_EQ(symlink(home.c_str(), (tmpl_ + "/newsub").c_str()), 0);
    ASSERT_EQ(unlink((tmpl_ + "/top.txt").c_str()), 0);
    WriteBytes(tmpl_ + "/top.txt", "the other's top");

    std::vector<std::u16string> left = {FromMultibyte(tmpl_ + "/newsub/a.txt"),
                                        FromMultibyte(tmpl_ + "/top.txt"),
                                        FromMultibyte(tmpl_ + "/newsub")};
    if (killed) {
      Abandon(&worker);
      RecoveryReport report = RecoverKilledRuns();
      EXPECT_EQ(report.leftPaths, left);
      EXPECT_EQ(report.repairedDirectories,
                std::vector<std::u16string>{FromMultibyte(tmpl_ + "/")});
      std::u16string text = DescribeRecovery(report);
      EXPECT_NE(text.find(GetMessage("IDS_UNDO_LEFT") + u"\n" + left[0]), std::u16string::npos);
    } else {
      ReportError(&worker, ERROR_ALREADY_EXISTS, 50);
      EXPECT_EQ(worker.leftPaths, left);
      Status status;
      channel.ReadStatus(&status.code, &status.text, &status.percentage);
      EXPECT_EQ(status.text, GetMessage("IDS_INSTALL_ERROR") + u"\n\n" +
                                 GetMessage("IDS_UNDO_LEFT") + u"\n" + left[0] + u"\n" +
                                 left[1] + u"\n" + left[2]);
    }
    EXPECT_EQ(DescribeDifferences(homeBefore, TakeSnapshot(home)), "");
    EXPECT_TRUE(IsLink(tmpl_ + "/newsub"));
    EXPECT_EQ(ReadBytes(tmpl_ + "/top.txt"), "the other's top");
    EXPECT_EQ(RunState(tmpl_), std::vector<std::string>{});
    unlink((tmpl_ + "/newsub").c_str());
    unlink((tmpl_ + "/top.txt").c_str());
    ASSERT_EQ(system(("rm -rf '" + (dir_ / "moved-away") + "'").c_str()), 0);
  }
}

// Run A into new/a makes new/; run B into new/b succeeds; the user adds a
// file to new/; A is killed. The repair removes A's file and new/a, and
// nothing else. Hand-written journals that name an ancestor of the target
// as made by the run, or a path ending in "/..", widen nothing.
TEST_F(UndoTest, SiblingRunsAndHandWrittenJournalsNeverWidenWhatIsRemoved) {
  std::string parent = dir_ / "new";
  {
    InstallWorker a;
    BeginRun(&a, parent + "/a", {"x.txt"});
    Abandon(&a);
  }
  ASSERT_EQ(RunKit(parent + "/b", {{u"y.txt", "b's y", kT0}}), 0u);
  WriteBytes(parent + "/user.txt", "user's");
  // Made the way a run makes its journal, holding what no run writes.
  auto handWritten = [&](int number, const std::vector<std::u16string>& directories) {
    std::string state = tmpl_ + "/.v8stp" + std::to_string(number);
    ASSERT_EQ(mkdir(state.c_str(), 0700), 0);
    RunJournal journal;
    ASSERT_EQ(journal.Create(FromMultibyte(state + "/journal"), FromMultibyte(tmpl_ + "/")),
              JournalCreation::kCreated);
    for (const std::u16string& directory : directories) {
      ASSERT_TRUE(journal.Append(JournalRecord::kDirectory, directory));
    }
    journal.Keep();
  };
  handWritten(5, {FromMultibyte(dir_.path()), FromMultibyte(tmpl_)});
  handWritten(6, {FromMultibyte(tmpl_ + "/sub/..")});
  WriteBytes(tmpl_ + "/mine.txt", "user's template");
  Snapshot before = TakeSnapshot(dir_.path());

  RecoveryReport report = RecoverKilledRuns({FromMultibyte(tmpl_)});
  EXPECT_EQ(report.repairedDirectories,
            (std::vector<std::u16string>{FromMultibyte(parent + "/a/"),
                                         FromMultibyte(tmpl_ + "/")}));
  EXPECT_EQ(report.unreadableJournals,
            std::vector<std::u16string>{FromMultibyte(tmpl_ + "/.v8stp6/journal")});
  // Only A's file, its directory and state, and the acted-on journal went.
  Snapshot expected = before;
  std::erase_if(expected, [](const auto& node) {
    return node.first.rfind("new/a", 0) == 0 || node.first.rfind("tmpl/.v8stp5", 0) == 0;
  });
  EXPECT_EQ(before.size() - expected.size(), 7u);
  EXPECT_EQ(DescribeDifferences(expected, TakeSnapshot(dir_.path())), "");
}

// The lock is the template directory itself: a bind mount of it is the same
// directory; names planted in the temporary directory decide nothing.
TEST_F(UndoTest, TheLockIsTheDirectoryItselfAndNothingPlantedDecides) {
  WriteBytes(tmp_ + "/v8stp0/planted", "x");
  ASSERT_EQ(mkfifo((tmp_ + "/v8stp1.journal").c_str(), 0666), 0);
  ASSERT_EQ(mkfifo((tmp_ + "/v8stp-0123456789abcdef.lock").c_str(), 0666), 0);
  if (geteuid() == 0) {
    for (const char* name : {"v8stp0", "v8stp0/planted", "v8stp1.journal",
                             "v8stp-0123456789abcdef.lock"}) {
      ASSERT_EQ(lchown((tmp_ + "/" + name).c_str(), 65534, 65534), 0);
    }
  }
  ASSERT_EQ(RunKit(tmpl_, {{u"a.txt", "a", kT0}}), 0u);
  EXPECT_EQ(ReadBytes(tmpl_ + "/a.txt"), "a");
  EXPECT_EQ(ListDirectory(tmp_).size(), 3u) << "the planted names are left alone";

  std::string bound = dir_ / "bound";
  ASSERT_EQ(mkdir(bound.c_str(), 0755), 0);
  if (mount(tmpl_.c_str(), bound.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "bind mount: " << strerror(errno);
  }
  {
    DirectoryLock other;
    ASSERT_EQ(other.TryAcquire(FromMultibyte(bound)), DirectoryLock::kHeld);
    EXPECT_EQ(RunKit(tmpl_, {{u"b.txt", "b", kT0}}), ERROR_SHARING_VIOLATION);
    EXPECT_FALSE(Exists(tmpl_ + "/b.txt"));
  }
  EXPECT_EQ(RunKit(bound + "/", {{u"b.txt", "b", kT0}}), 0u);
  EXPECT_EQ(ReadBytes(tmpl_ + "/b.txt"), "b");
  umount2(bound.c_str(), MNT_DETACH);
}

// A backed-up file whose target is taken again before the run rewrote it.
// What the area holds is either what mv across file systems leaves when it
// stops between its copy and its removal (a copy of the target's first
// bytes, or a link with the same text), which goes, or the user's own file,
// moved there before something else took its place, which stays with the
// area, the target named as left.
TEST_F(UndoTest, ABackupIsDroppedOnlyWhenItIsAnUnfinishedCopyOfWhatStandsAtTheTarget) {
  const std::string users = "the user's own older template";
  struct Case {
    const char* name;
    std::string inArea;  // file contents, or "->" and a link's text
    std::string atTarget;
    bool dropped;
  } cases[] = {
      {"first bytes copied", users.substr(0, 10), users, true},
      {"copied whole", users, users, true},
      {"nothing copied yet", "", users, true},
      {"same link text", "->/elsewhere/a", "->/elsewhere/a", true},
      {"a newcomer in its place", users, "a newcomer's file", false},
      {"a longer newcomer", users, users.substr(0, 10), false},
      {"a link in its place", users, "->/elsewhere/a", false},
      {"another link text", "->/elsewhere/a", "->/elsewhere/b", false},
  };
  auto place = [](const std::string& path, const std::string& what) {
    if (what.rfind("->", 0) == 0) {
      ASSERT_EQ(symlink(what.c_str() + 2, path.c_str()), 0);
    } else {
      WriteBytes(path, what);
    }
  };
  auto holds = [](const std::string& path, const std::string& what) {
    if (what.rfind("->", 0) != 0) return !IsLink(path) && ReadBytes(path) == what;
    char text[256];
    ssize_t size = readlink(path.c_str(), text, sizeof text);
    return size >= 0 && std::string(text, static_cast<size_t>(size)) == what.substr(2);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string target = tmpl_ + "/sub/old.txt";
    place(target, c.atTarget);
    InstallWorker worker;
    ProgressChannel channel;
    worker.channel = &channel;
    BeginRun(&worker, tmpl_, {});
    std::u16string target16 = FromMultibyte(target);
    ASSERT_TRUE(worker.journal.AppendBackup(target16, 0));
    worker.transactions.back().backedUpFiles.push_back(target16);
    std::string area = ToMultibyte(worker.transactions.back().areas[0]);
    ASSERT_EQ(mkdir((area + "sub").c_str(), 0700), 0);
    place(area + "sub/old.txt", c.inArea);
    Snapshot before = Templates(tmpl_);

    ReportError(&worker, ERROR_FILE_NOT_FOUND, 50);
    EXPECT_EQ(DescribeDifferences(before, Templates(tmpl_)), "");
    EXPECT_TRUE(holds(target, c.atTarget));
    if (c.dropped) {
      EXPECT_TRUE(worker.leftPaths.empty());
      EXPECT_EQ(RunState(tmpl_), std::vector<std::string>{});
    } else {
      EXPECT_EQ(worker.leftPaths, std::vector<std::u16string>{target16});
      EXPECT_EQ(worker.keptBackupDirectory, FromMultibyte(area));
      EXPECT_TRUE(holds(area + "sub/old.txt", c.inArea));
      ASSERT_EQ(system(("rm -rf '" + area + "'").c_str()), 0);
    }
    ASSERT_EQ(unlink(target.c_str()), 0);
  }
}

// The journal moves with its template directory: one renamed away at the
// next start is repaired once it is back. A folder renamed away keeps the
// user's file from going back: the repair says so and keeps its journal
// and the area; the next start after the name is back finishes, and
// repeats change nothing.
TEST_F(UndoTest, ARepairThatCannotFinishSaysSoAndKeepsItsJournal) {
  WriteBytes(tmpl_ + "/sub/old.txt", "user's old");
  SetMtime(tmpl_ + "/sub/old.txt", kT0 - 100);
  Snapshot before = TakeSnapshot(tmpl_);
  {
    InstallWorker worker;
    BeginRun(&worker, tmpl_, {"new.txt"});
    ASSERT_EQ(BackupFile(&worker, FromMultibyte(tmpl_ + "/sub/old.txt")), 0u);
    Abandon(&worker);
  }
  std::string renamed = dir_ / "renamed";
  ASSERT_EQ(rename(tmpl_.c_str(), renamed.c_str()), 0);
  EXPECT_TRUE(RecoverKilledRuns().empty());
  ASSERT_EQ(rename(renamed.c_str(), tmpl_.c_str()), 0);

  ASSERT_EQ(rename((tmpl_ + "/sub").c_str(), renamed.c_str()), 0);
  RecoveryReport report = RecoverKilledRuns();
  EXPECT_TRUE(report.repairedDirectories.empty());
  EXPECT_EQ(report.incompleteDirectories,
            std::vector<std::u16string>{FromMultibyte(tmpl_ + "/")});
  EXPECT_EQ(DescribeRecovery(report).find(GetMessage("IDS_UNDO_INCOMPLETE") + u"\n" +
                                          FromMultibyte(tmpl_ + "/")),
            0u);
  EXPECT_EQ(ListDirectory(tmpl_ + "/.v8stp0"), (std::vector<std::string>{"backup", "journal"}));

  ASSERT_EQ(rename(renamed.c_str(), (tmpl_ + "/sub").c_str()), 0);
  for (int repeat = 0; repeat < 3; ++repeat) RecoverKilledRuns();
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(tmpl_)), "");
  EXPECT_EQ(RunState(tmpl_), std::vector<std::string>{});
  EXPECT_EQ(ListDirectory(state_.path() + "/tavik-setup/runs"), std::vector<std::string>{});
}

// A run of an earlier version, killed with its journal and backup area in
// the temporary directory, is still repaired by the next start: its backup
// goes back over the file it was writing.
TEST_F(UndoTest, AnEarlierVersionsJournalInTheTemporaryDirectoryIsStillRepaired) {
  WriteBytes(tmpl_ + "/sub/old.txt", "the run's half-written copy");
  WriteBytes(tmp_ + "/v8stp0/sub/old.txt", "the user's old");
  SetMtime(tmp_ + "/v8stp0/sub/old.txt", kT0 - 100);
  WriteBytes(tmpl_ + "/sub/new.txt", "the run's new file");
  auto record = [](char tag, const std::string& path) {
    return std::string(1, tag) + " " + std::to_string(path.size()) + " " + path + "\n";
  };
  WriteBytes(tmp_ + "/v8stp0.journal",
             "v8stp journal 1 " + std::string(nl_langinfo(CODESET)) + "\n" +
                 record('T', tmpl_ + "/") +
                 record('A', tmp_ + "/v8stp0/") + record('B', tmpl_ + "/sub/old.txt") +
                 record('F', tmpl_ + "/sub/old.txt") + record('F', tmpl_ + "/sub/new.txt"),
             0600);
  RecoveryReport report = RecoverKilledRuns();
  EXPECT_EQ(report.repairedDirectories, std::vector<std::u16string>{FromMultibyte(tmpl_ + "/")})
      << Utf16ToUtf8(DescribeRecovery(report));
  EXPECT_EQ(ReadBytes(tmpl_ + "/sub/old.txt"), "the user's old");
  EXPECT_FALSE(Exists(tmpl_ + "/sub/new.txt"));
  EXPECT_EQ(RunState(tmpl_), std::vector<std::string>{});
}

// The template directory the user named may itself be a link: a failed run
// into it is undone through it, whereas links below it are never followed.
TEST_F(UndoTest, ATemplateDirectoryThatIsItselfALinkIsUndoneThroughIt) {
  std::string real = dir_ / "real";
  WriteBytes(real + "/old.txt", "user's old");
  SetMtime(real + "/old.txt", kT0 - 100);
  ASSERT_EQ(mkdir((real + "/zzz").c_str(), 0755), 0);
  std::string link = dir_ / "link";
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
  Snapshot before = TakeSnapshot(real);
  EXPECT_EQ(RunKit(link + "/", {{u"new\\a.txt", "a", kT0},
                                {u"old.txt", "kit's", kT0},
                                {u"zzz", "blocked", kT0}}),
            ERROR_ALREADY_EXISTS);
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(real)), "");
  EXPECT_EQ(RunState(real), std::vector<std::string>{});
}

}  // namespace
