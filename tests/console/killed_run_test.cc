// The built installer killed with SIGKILL at each step of a run and of its
// repair, then started again without a kit: the template directory always
// ends as it was before the run or, once the run has committed, as the
// complete new state. A step is one side of a journal record or one removal
// of the clean-up; V8STP_TEST_KILL_AT names the step to die at.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/flow/app_test_util.h"

namespace {

// Paths, types, modes, and for files sizes, times and contents; a
// directory's own time is left out (a name added and removed changes it).
std::string State(const std::string& directory) {
  return Capture("cd '" + directory +
                 "' && { find . -type d -printf '%p %y %m\\n'; "
                 "find . ! -type d -printf '%p %y %m %s %T@ %l\\n'; "
                 "find . -type f -exec md5sum {} +; } | sort");
}

// Runs the installer in `directory`, dying at step `killAt` (0: never).
// True when it was killed there.
bool RunSetup(const std::string& directory, const std::vector<std::string>& arguments,
              long killAt) {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(directory.c_str()) != 0) _exit(126);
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

class KilledRunTest : public testing::Test {
 protected:
  void SetUp() override {
    tpl = box.root.path() + "/tpl";
    empty = box.root.path() + "/empty";
    okKitDir = box.root.path() + "/ok";
    mkdir(empty.c_str(), 0755);
    mkdir(okKitDir.c_str(), 0755);
    // New directories and files, older files to back up, a newer one to
    // keep; the failing kit adds "zzz", where the template directory holds
    // a folder, as its last entry.
    box.AddSourceFile("newdir/deeper/n1.txt", "n1", 1600000000);
    box.AddSourceFile("newdir/n2.txt", "n2", 1600000000);
    box.AddSourceFile("old2.txt", "new old2", 1600000000);
    box.AddSourceFile("sub/old1.txt", "new old1", 1600000000);
    box.AddSourceFile("sub/new3.txt", "n3", 1600000000);
    box.AddSourceFile("keep.txt", "kit keep", 1600000000);
    ASSERT_TRUE(box.Pack(okKitDir + "/tavikv8.efd"));
    box.AddSourceFile("zzz", "blocked", 1600000000);
    ASSERT_TRUE(box.Pack(box.kitPath));
    arguments = {"usecwd", "--console", "-S", "--target", tpl};
  }

  // The template directory before every run.
  void MakeTemplates(bool obstacle) {
    ASSERT_EQ(system(("rm -rf '" + tpl + "'").c_str()), 0);
    mkdir(tpl.c_str(), 0755);
    mkdir((tpl + "/sub").c_str(), 0750);
    auto file = [&](const std::string& name, const std::string& data, long mtime) {
      WriteBytes(tpl + "/" + name, data, 0640);
      struct timeval times[2] = {{mtime, 0}, {mtime, 0}};
      utimes((tpl + "/" + name).c_str(), times);
    };
    file("sub/old1.txt", "user old1", 1500000000);
    file("old2.txt", "user old2", 1500000000);
    file("keep.txt", "user keep", 1700000000);
    if (obstacle) {
      mkdir((tpl + "/zzz").c_str(), 0755);
      file("zzz/inside.txt", "user inside", 1500000000);
    }
  }

  // What the runs left in the temporary directory besides unpacked kits.
  std::vector<std::string> Leftovers() const { return ListDirectory(box.tmp, "v8stp"); }

  bool JournalCommitted() const {
    for (const std::string& name : ListDirectory(box.tmp, "v8stp")) {
      if (name.size() > 8 && name.compare(name.size() - 8, 8, ".journal") == 0 &&
          ReadBytes(box.tmp + "/" + name).find("\nC 0 \n") != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  Sandbox box;
  std::string tpl, empty, okKitDir;
  std::vector<std::string> arguments;
};

TEST_F(KilledRunTest, AFailingRunKilledAtEveryStepAndEachRepairKilledInTurnLeavesTheOldState) {
  MakeTemplates(true);
  const std::string before = State(tpl);
  ASSERT_FALSE(RunSetup(box.kitDir, arguments, 0));
  ASSERT_EQ(State(tpl), before) << "the kit's last entry must fail the run";
  long k = 1;
  for (;; ++k) {
    ASSERT_LT(k, 400);
    MakeTemplates(true);
    if (!RunSetup(box.kitDir, arguments, k)) break;  // past its last step
    // Repairs killed at their first, second, ... step, each on what the one
    // before left, until one gets to its end.
    long j = 1;
    while (RunSetup(empty, arguments, j)) ASSERT_LT(++j, 400) << "run killed at " << k;
    ASSERT_EQ(State(tpl), before) << "run killed at step " << k << ", " << j << " repairs";
    ASSERT_EQ(Leftovers(), std::vector<std::string>{}) << "run killed at step " << k;
  }
  EXPECT_EQ(State(tpl), before);
  // The run's records and its undo's: many more steps than a trivial run.
  EXPECT_GT(k, 30);
}

TEST_F(KilledRunTest, ASucceedingRunKilledAtEveryStepEndsOldBeforeItsCommitAndNewAfter) {
  MakeTemplates(false);
  const std::string before = State(tpl);
  ASSERT_FALSE(RunSetup(okKitDir, arguments, 0));
  const std::string after = State(tpl);
  ASSERT_NE(after, before);
  int committed = 0, uncommitted = 0;
  for (long k = 1;; ++k) {
    ASSERT_LT(k, 400);
    MakeTemplates(false);
    if (!RunSetup(okKitDir, arguments, k)) {
      EXPECT_EQ(State(tpl), after);
      break;
    }
    bool commit = JournalCommitted();
    ++(commit ? committed : uncommitted);
    EXPECT_FALSE(RunSetup(empty, arguments, 0));
    ASSERT_EQ(State(tpl), commit ? after : before) << "killed at step " << k;
    ASSERT_EQ(Leftovers(), std::vector<std::string>{}) << "killed at step " << k;
  }
  // The clean-up after the commit point has steps of its own: one per file
  // and folder of the backup area.
  EXPECT_GE(committed, 4);
  EXPECT_GT(uncommitted, 20);
}

}  // namespace
