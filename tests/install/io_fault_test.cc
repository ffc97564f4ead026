// An I/O error at every call a run, its rollback or a repair makes: the
// template directory always ends as it was or as the complete new state,
// the outcome told matches the disk, and the message names the path and the
// reason of the call that failed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/text.h"
#include "install/failure_reason.h"
#include "install/install_worker.h"
#include "install/progress_channel.h"
#include "install/recovery.h"
#include "kit/distribution_kit.h"
#include "tests/install/faulty_disk.h"
#include "tests/install/test_support.h"
#include "tests/support/env_scope.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {


struct Fault {
  int error;
  bool persistent;  // every later write fails too: a disk gone bad or full
};

std::string Name(const Fault& fault) {
  return std::string(strerrorname_np(fault.error)) + (fault.persistent ? "_on" : "_once");
}
void PrintTo(const Fault& fault, std::ostream* out) { *out << Name(fault); }

// The catalogue key the failure must give for the call's errno.
const char* ReasonKey(int error) {
  switch (error) {
    case ENOSPC:
      return "IDS_FAILURE_NOSPACE";
    case EACCES:
    case EROFS:
      return "IDS_FAILURE_NOPERMISSION";
    case EIO:
      return "IDS_FAILURE_DISKERROR";
    default:
      return "IDS_FAILURE_CANNOTCREATE";
  }
}

class IoFaultTest : public testing::TestWithParam<Fault> {
 protected:
  void SetUp() override {
    tmpl_ = dir_ / "tmpl";
    tmpdir_.emplace("TMPDIR", dir_.path());
    state_.emplace("XDG_STATE_HOME", (dir_ / "state"));
  }

  // The upgrade of test_support.h, with no run record left.
  void MakeBefore() {
    ASSERT_EQ(system(("rm -rf '" + tmpl_ + "' '" + dir_ / "state" + "'").c_str()), 0);
    MakeUpgradeTarget(tmpl_);
  }
  void LoadKit(bool failing) { kit_ = LoadUpgradeKit(dir_.path(), failing); }

  struct Told {
    uint32_t code = 0;
    std::u16string text;
    RunPhase phase = RunPhase::kRunning;
    RunFailure failure;
  };
  Told Run() {
    ProgressChannel channel;
    channel.SubmitJob(kit_.get(), FromMultibyte(tmpl_));
    InstallWorker worker;
    Told told;
    int32_t percentage = 0;
    uint32_t r = RunInstall(&worker, &channel, 0);
    channel.ReadStatus(&told.code, &told.text, &percentage, &told.phase);
    told.failure = channel.TakeFailure();
    EXPECT_EQ(r, told.code);
    return told;
  }
  RecoveryReport Repair() { return RecoverKilledRuns({FromMultibyte(tmpl_)}); }

  // Calls a run (or repair) makes without a fault.
  template <typename F>
  long CountCalls(F&& f) {
    disk_.FailAt(0, 0);
    f();
    return disk_.calls();
  }

  std::string Account() const {
    std::string text = "fault " + Name(GetParam()) + " at " + disk_.failedCall() + " " +
                       disk_.failedPath() + "\ncalls:";
    for (const std::string& call : disk_.log()) text += "\n  " + call;
    return text;
  }

  // The failure names the reason of the errno and a path, as data, and its
  // text tells the same.
  void ExpectNamesTheFault(const Told& told) {
    const std::string key = ReasonKey(GetParam().error);
    EXPECT_EQ(told.failure.reason, key) << Account();
    const std::u16string reason = GetMessage(key.c_str()) + u"\n" + told.failure.path;
    EXPECT_NE(told.text.find(reason), std::u16string::npos) << ToMultibyte(told.text);
    std::string named = ToMultibyte(told.failure.path);
    while (named.size() > 1 && named.back() == '/') named.pop_back();
    // The path of a failed call, a file being written into it, or the
    // folder that refused it: a failure in the run's own files is never
    // blamed on a file of the kit.
    bool right = false;
    for (std::string failed : disk_.failedPaths()) {
      // A file the kernel no longer names, and the journal's draft, which
      // is told as the journal it was to become.
      if (failed.ends_with(" (deleted)")) failed.resize(failed.size() - 10);
      if (size_t draft = failed.rfind("/v8stp-j"); draft != std::string::npos) {
        failed = failed.substr(0, draft) + "/journal";
      }
      const std::string parent = failed.substr(0, failed.rfind('/'));
      right = right || named == failed || named.starts_with(failed + "/") || named == parent;
    }
    EXPECT_TRUE(right) << "names " << named << "\n" << Account();
  }

  TempDir dir_;
  std::string tmpl_;
  std::optional<EnvScope> tmpdir_, state_;
  std::unique_ptr<DistributionKit> kit_;
  FaultyDisk disk_;
};

// The run and, past its commit point, its clean-up.
TEST_P(IoFaultTest, EveryCallOfAnUpgrade) {
  MakeBefore();
  const Snapshot before = TakeSnapshot(tmpl_);
  LoadKit(false);
  const long calls = CountCalls([&] { ASSERT_EQ(Run().code, 0u); });
  const Snapshot complete = TakeSnapshot(tmpl_);
  ASSERT_GT(calls, 20);
  int failed = 0;
  for (long k = 1; k <= calls; ++k) {
    MakeBefore();
    disk_.FailAt(k, GetParam().error, GetParam().persistent);
    Told told = Run();
    disk_.Disarm();
    const std::string account = Account();
    SCOPED_TRACE("call " + std::to_string(k) + ": " + account);
    if (told.code == 0) {
      // Told installed: the new state is in place at once.
      ASSERT_EQ(told.phase, RunPhase::kInstalled);
      Repair();  // a clean-up the fault stopped
      ASSERT_EQ(DescribeDifferences(complete, TakeSnapshot(tmpl_)), "");
    } else {
      ++failed;
      ASSERT_EQ(told.phase, RunPhase::kFailed);
      ExpectNamesTheFault(told);
      if (!told.failure.undoIncomplete) {
        ASSERT_EQ(DescribeDifferences(before, TakeSnapshot(tmpl_)), "");
      }
      Repair();
      ASSERT_EQ(DescribeDifferences(before, TakeSnapshot(tmpl_)), "");
    }
    ASSERT_TRUE(Repair().empty()) << "a second repair found more to do";
  }
  EXPECT_GT(failed, 0) << "no fault made the run fail";
}

// A run that fails at its last entry: a fault anywhere in it or in its
// rollback leaves the directory as it was, at once or after a repair.
TEST_P(IoFaultTest, EveryCallOfARollback) {
  MakeBefore();
  const Snapshot before = TakeSnapshot(tmpl_);
  LoadKit(true);
  const long calls = CountCalls([&] { ASSERT_NE(Run().code, 0u); });
  ASSERT_EQ(DescribeDifferences(before, TakeSnapshot(tmpl_)), "");
  for (long k = 1; k <= calls; ++k) {
    MakeBefore();
    disk_.FailAt(k, GetParam().error, GetParam().persistent);
    Told told = Run();
    disk_.Disarm();
    const std::string account = Account();
    SCOPED_TRACE("call " + std::to_string(k) + ": " + account);
    ASSERT_NE(told.code, 0u);
    ASSERT_EQ(told.phase, RunPhase::kFailed);
    const bool incomplete = told.failure.undoIncomplete;
    EXPECT_EQ(incomplete,
              told.text.find(GetMessage("IDS_UNDO_INCOMPLETE")) != std::u16string::npos);
    if (!incomplete) {
      ASSERT_EQ(DescribeDifferences(before, TakeSnapshot(tmpl_)), "");
    }
    RecoveryReport report = Repair();
    if (!incomplete) {
      EXPECT_TRUE(report.empty()) << ToMultibyte(DescribeRecovery(report));
    }
    ASSERT_EQ(DescribeDifferences(before, TakeSnapshot(tmpl_)), "");
    ASSERT_TRUE(Repair().empty()) << "a second repair found more to do";
  }
}

// A run killed in the middle, then a start whose repair meets the fault:
// what that repair says it finished is finished, and a later start
// finishes the rest.
TEST_P(IoFaultTest, EveryCallOfARepair) {
  LoadKit(false);
  auto killRun = [&] {
    MakeBefore();
    ASSERT_TRUE(RunKilledAtCreate(kit_.get(), tmpl_, u"/m.txt"));
  };
  MakeBefore();
  const Snapshot before = TakeSnapshot(tmpl_);
  killRun();
  const long calls = CountCalls([&] { EXPECT_FALSE(Repair().repairedDirectories.empty()); });
  ASSERT_EQ(DescribeDifferences(before, TakeSnapshot(tmpl_)), "");
  for (long k = 1; k <= calls; ++k) {
    killRun();
    disk_.FailAt(k, GetParam().error, GetParam().persistent);
    RecoveryReport report = Repair();
    disk_.Disarm();
    const std::string account = Account();
    SCOPED_TRACE("call " + std::to_string(k) + ": " + account);
    if (!report.repairedDirectories.empty()) {
      ASSERT_EQ(DescribeDifferences(before, TakeSnapshot(tmpl_)), "");
    }
    Repair();
    ASSERT_EQ(DescribeDifferences(before, TakeSnapshot(tmpl_)), "");
    ASSERT_TRUE(Repair().empty()) << "a second repair found more to do";
  }
}

// A kernel's file system has no blocks at all: a folder that cannot be made
// there is not told as a full disk, whether the call's errno is known or not.
TEST(FailureReasonTest, AFileSystemWithoutBlocksIsNeverFull) {
  for (int error : {ENOENT, 0}) {
    FailureReason reason = DiagnoseWriteFailure(u"/proc/sys/x", error);
    EXPECT_STRNE(reason.key, "IDS_FAILURE_NOSPACE") << error;
  }
  EXPECT_STREQ(DiagnoseWriteFailure(u"/proc/sys/x", ENOSPC).key, "IDS_FAILURE_NOSPACE");
  EXPECT_STREQ(DiagnoseWriteFailure(u"/proc/sys/x", EIO).key, "IDS_FAILURE_DISKERROR");
}

INSTANTIATE_TEST_SUITE_P(Errors, IoFaultTest,
                         testing::Values(Fault{EIO, false}, Fault{ENOSPC, false},
                                         Fault{EACCES, false}, Fault{EROFS, false},
                                         Fault{EXDEV, false}, Fault{EIO, true},
                                         Fault{ENOSPC, true}),
                         [](const testing::TestParamInfo<Fault>& info) { return Name(info.param); });

}  // namespace
