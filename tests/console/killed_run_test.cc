// The built installer killed with SIGKILL at each step of a run and of its
// repair, then started again without a kit: the template directory always
// ends as it was before the run or, once the run has committed, as the
// complete new state, whether the next start has the same temporary
// directory, another one, or none of what the first left there (a reboot
// with the temporary directory on a tmpfs). A step is one side of a journal
// record or one removal of the clean-up; V8STP_TEST_KILL_AT names the step to
// die at.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/text.h"
#include "tests/flow/app_test_util.h"
#include "tests/support/tmpfs_mount.h"

namespace {

// Paths, types, modes, and for files sizes, times and contents; a
// directory's own time is left out (a name added and removed changes it).
std::string State(const std::string& directory) {
  return Capture("cd '" + directory +
                 "' && { find . -type d -printf '%p %y %m\\n'; "
                 "find . ! -type d -printf '%p %y %m %s %T@ %l\\n'; "
                 "find . -type f -exec md5sum {} +; } | sort");
}

// Runs the installer in `directory` with `tmp` as its temporary directory,
// dying at step `killAt` (0: never). True when it was killed there.
bool RunSetup(const std::string& directory, const std::vector<std::string>& arguments,
              long killAt, const std::string& tmp) {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(directory.c_str()) != 0) _exit(126);
    setenv("TMPDIR", tmp.c_str(), 1);
    if (killAt > 0) {
      setenv("V8STP_TEST_KILL_AT", std::to_string(killAt).c_str(), 1);
    } else {
      unsetenv("V8STP_TEST_KILL_AT");
    }
    int null = open("/dev/null", O_RDWR);
    for (int fd : {0, 1, 2}) dup2(null, fd);
    std::vector<char*> argv = {const_cast<char*>(SETUP_PATH)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(SETUP_PATH, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Where the run's temporary directory lies, and what the next start finds of
// it.
enum class Setting {
  kSameDisk,  // beside the template directory; the next start has the same
  kTmpfsThenReboot,  // on a tmpfs, unmounted before the next start, which
                     // has another temporary directory
  kTemplatesOnTmpfs,  // the template directory on a tmpfs, the temporary
                      // directory on disk
};

class KilledRunTest : public testing::TestWithParam<Setting> {
 protected:
  void SetUp() override {
    stateHome_.emplace("XDG_STATE_HOME", box.root.path() + "/state");
    tpl = box.root.path() + "/tpl";
    empty = box.root.path() + "/empty";
    okKitDir = box.root.path() + "/ok";
    mkdir(empty.c_str(), 0755);
    mkdir(okKitDir.c_str(), 0755);
    runTmp = box.tmp;
    nextTmp = box.tmp;
    if (GetParam() == Setting::kTmpfsThenReboot) {
      runTmp = box.root.path() + "/tmpfs";
      nextTmp = box.root.path() + "/other-tmp";
      mkdir(nextTmp.c_str(), 0755);
      runMount_.emplace(runTmp, "size=64m");
      if (!runMount_->mounted()) GTEST_SKIP() << runMount_->error();
    }
    if (GetParam() == Setting::kTemplatesOnTmpfs) {
      mount_.emplace(tpl, "size=64m");
      if (!mount_->mounted()) GTEST_SKIP() << mount_->error();
    }
    // New directories and files, older files to back up (one of them large,
    // so that the undo moves a large backup back), a newer one to keep; the
    // failing kit adds "zzz", where the template directory holds a folder,
    // as its last entry.
    box.AddSourceFile("newdir/deeper/n1.txt", "n1", 1600000000);
    box.AddSourceFile("newdir/n2.txt", "n2", 1600000000);
    box.AddSourceFile("old2.txt", "new old2", 1600000000);
    box.AddSourceFile("sub/old1.txt", "new old1", 1600000000);
    box.AddSourceFile("sub/big.bin", std::string(3 << 20, 'k'), 1600000000);
    box.AddSourceFile("sub/new3.txt", "n3", 1600000000);
    box.AddSourceFile("keep.txt", "kit keep", 1600000000);
    ASSERT_TRUE(box.Pack(okKitDir + "/tavikv8.efd"));
    box.AddSourceFile("zzz", "blocked", 1600000000);
    ASSERT_TRUE(box.Pack(box.kitPath));
    arguments = {"usecwd", "--console", "-S", "--target", tpl};
    // After a reboot nothing names the directory but what the run left
    // outside the temporary directory.
    nextArguments = arguments;
    if (GetParam() == Setting::kTmpfsThenReboot) nextArguments.resize(3);
  }

  // The template directory before every run, and the run's temporary
  // directory: on a fresh tmpfs for a run that a reboot will follow.
  void MakeTemplates(bool obstacle) {
    ASSERT_EQ(system(("rm -rf '" + tpl + "'/* '" + tpl + "'/.v8stp*").c_str()), 0);
    mkdir(tpl.c_str(), 0755);
    mkdir((tpl + "/sub").c_str(), 0750);
    auto file = [&](const std::string& name, const std::string& data, long mtime) {
      WriteBytes(tpl + "/" + name, data, 0640);
      struct timeval times[2] = {{mtime, 0}, {mtime, 0}};
      utimes((tpl + "/" + name).c_str(), times);
    };
    file("sub/old1.txt", "user old1", 1500000000);
    file("sub/big.bin", std::string(3 << 20, 'u'), 1500000000);
    file("old2.txt", "user old2", 1500000000);
    file("keep.txt", "user keep", 1700000000);
    if (obstacle) {
      mkdir((tpl + "/zzz").c_str(), 0755);
      file("zzz/inside.txt", "user inside", 1500000000);
    }
    if (GetParam() == Setting::kTmpfsThenReboot) {
      runMount_.reset();
      runMount_.emplace(runTmp, "size=64m");
      ASSERT_TRUE(runMount_->mounted()) << runMount_->error();
    }
  }

  // Between a killed run and the next start: a reboot takes the tmpfs.
  void Reboot() { runMount_.reset(); }

  // Runs the installer for the first run, then for every start after it.
  bool Run(const std::string& directory, long killAt) {
    return RunSetup(directory, arguments, killAt, runTmp);
  }
  bool Next(const std::string& directory, long killAt) {
    return RunSetup(directory, directory == empty ? nextArguments : arguments, killAt, nextTmp);
  }

  // What the runs left of their own, in the template directory and in the
  // temporary directories (unpacked kits aside).
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> left = ListDirectory(tpl, ".v8stp");
    for (const std::string& tmp : {runTmp, nextTmp}) {
      for (const std::string& name : ListDirectory(tmp, "v8stp")) left.push_back(name);
    }
    return left;
  }

  bool JournalCommitted() const {
    for (const std::string& name : ListDirectory(tpl, ".v8stp")) {
      if (ReadBytes(tpl + "/" + name + "/journal").find("\nC 0 \n") != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  Sandbox box;
  std::optional<EnvScope> stateHome_;
  std::optional<TmpfsMount> mount_, runMount_;
  std::string tpl, empty, okKitDir, runTmp, nextTmp;
  std::vector<std::string> arguments, nextArguments;
};

TEST_P(KilledRunTest, AFailingRunKilledAtEveryStepAndEachRepairKilledInTurnLeavesTheOldState) {
  MakeTemplates(true);
  const std::string before = State(tpl);
  ASSERT_FALSE(Run(box.kitDir, 0));
  ASSERT_EQ(State(tpl), before) << "the kit's last entry must fail the run";
  long k = 1;
  for (;; ++k) {
    ASSERT_LT(k, 400);
    MakeTemplates(true);
    if (!Run(box.kitDir, k)) break;  // past its last step
    Reboot();
    // Repairs killed at their first, second, ... step, each on what the one
    // before left, until one gets to its end.
    long j = 1;
    while (Next(empty, j)) ASSERT_LT(++j, 400) << "run killed at " << k;
    ASSERT_EQ(State(tpl), before) << "run killed at step " << k << ", " << j << " repairs";
    ASSERT_EQ(Leftovers(), std::vector<std::string>{}) << "run killed at step " << k;
  }
  EXPECT_EQ(State(tpl), before);
  // The run's records and its undo's: many more steps than a trivial run.
  EXPECT_GT(k, 30);
}

// Killed at every step, then started again: without a kit the next start
// ends the run's way (old before the commit, new after), and the run
// repeated under that start's temporary directory, after that start or
// straight after the kill, installs the complete new state.
TEST_P(KilledRunTest, ASucceedingRunKilledAtEveryStepEndsOldBeforeItsCommitAndNewAfter) {
  MakeTemplates(false);
  const std::string before = State(tpl);
  ASSERT_FALSE(Run(okKitDir, 0));
  const std::string after = State(tpl);
  ASSERT_NE(after, before);
  int committed = 0, uncommitted = 0;
  // The steps come in one order: once a kill found the commit record, every
  // later one is past it (even where the journal is gone already).
  bool commit = false;
  for (long k = 1;; ++k) {
    ASSERT_LT(k, 400);
    MakeTemplates(false);
    if (!Run(okKitDir, k)) {
      EXPECT_EQ(State(tpl), after);
      break;
    }
    commit = commit || JournalCommitted();
    ++(commit ? committed : uncommitted);
    Reboot();
    // Every other time the next start is the run again, which repairs the
    // directory before it judges a file there (a half-written one is never
    // "as new").
    if (k % 2 == 1) {
      EXPECT_FALSE(Next(empty, 0));
      ASSERT_EQ(State(tpl), commit ? after : before) << "killed at step " << k;
      ASSERT_EQ(Leftovers(), std::vector<std::string>{}) << "killed at step " << k;
    }
    EXPECT_FALSE(Next(okKitDir, 0));
    ASSERT_EQ(State(tpl), after) << "killed at step " << k << ", then run again";
    ASSERT_EQ(Leftovers(), std::vector<std::string>{}) << "killed at step " << k;
  }
  // The clean-up after the commit point has steps of its own: one per file
  // and folder of the backup area.
  EXPECT_GE(committed, 4);
  EXPECT_GT(uncommitted, 20);
}

// A run killed half-way through a large file, whose half-written file the
// user replaces with their own before the next start: the repair leaves the
// user's file and undoes the rest, since the run journalled its file before
// the first byte.
TEST_P(KilledRunTest, AFileTheUserPutAtAHalfWrittenTargetIsLeft) {
  long k = 1;
  for (;; ++k) {
    ASSERT_LT(k, 400) << "no step left big.bin half-written";
    MakeTemplates(false);
    ASSERT_TRUE(Run(okKitDir, k)) << "the run ended before big.bin was written";
    // Past the record of its file (the kill points are at records): before
    // that, what stands there can only be judged as the run's.
    struct stat st;
    std::vector<std::string> state = ListDirectory(tpl, ".v8stp");
    std::string journal = state.empty() ? "" : ReadBytes(tpl + "/" + state[0] + "/journal");
    size_t opened = journal.rfind("\nN ");
    if (stat((tpl + "/sub/big.bin").c_str(), &st) == 0 && st.st_size < (3 << 20) &&
        opened != std::string::npos && journal.size() > 13 &&
        journal.compare(journal.size() - 13, 13, "/sub/big.bin\n") == 0 &&
        journal.find('\n', opened + 1) == journal.size() - 1) {
      break;
    }
    Reboot();
    ASSERT_FALSE(Next(empty, 0));
  }
  const std::string replacement = tpl + "/sub/users.bin";
  WriteBytes(replacement, "the user's own, put here after the kill");
  ASSERT_EQ(rename(replacement.c_str(), (tpl + "/sub/big.bin").c_str()), 0);
  Reboot();
  ASSERT_FALSE(Next(empty, 0));
  EXPECT_TRUE(ReadBytes(tpl + "/sub/big.bin") == "the user's own, put here after the kill");
  EXPECT_EQ(ReadBytes(tpl + "/sub/old1.txt"), "user old1");
  EXPECT_EQ(ReadBytes(tpl + "/old2.txt"), "user old2");
  EXPECT_FALSE(Exists(tpl + "/newdir"));
  // The user's older big.bin could not go back where their new file stands:
  // it stays, named, in the kept area.
  std::vector<std::string> left = ListDirectory(tpl, ".v8stp");
  ASSERT_EQ(left.size(), 1u) << State(tpl) << "killed at " << k;
  EXPECT_TRUE(ReadBytes(tpl + "/" + left[0] + "/backup/sub/big.bin") ==
              std::string(3 << 20, 'u'));
}

// The next start says which directory it repairs, on a line of its own
// before the repair, and then what the repair did.
TEST_P(KilledRunTest, TheNextStartSaysWhichDirectoryItRepairsBeforeItBegins) {
  MakeTemplates(false);
  ASSERT_TRUE(Run(okKitDir, 20));
  Reboot();
  std::string quoted;
  for (const std::string& a : nextArguments) quoted += " '" + a + "'";
  std::string output = Capture("cd '" + empty + "' && TMPDIR='" + nextTmp + "' '" SETUP_PATH "'" +
                               quoted + " 2>&1");
  const std::string running = Utf16ToUtf8(GetMessage("IDS_RECOVERY_RUNNING")) + "\n" + tpl + "/\n";
  const std::string done = Utf16ToUtf8(GetMessage("IDS_RECOVERY_DONE")) + "\n" + tpl + "/\n";
  size_t said = output.find(running);
  ASSERT_NE(said, std::string::npos) << output;
  EXPECT_NE(output.find(done, said + running.size()), std::string::npos) << output;
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

std::string SettingName(const testing::TestParamInfo<Setting>& info) {
  static const char* const kNames[] = {"SameDisk", "TmpfsThenReboot", "TemplatesOnTmpfs"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Settings, KilledRunTest,
                         testing::Values(Setting::kSameDisk, Setting::kTmpfsThenReboot,
                                         Setting::kTemplatesOnTmpfs),
                         SettingName);

}  // namespace
