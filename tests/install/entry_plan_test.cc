// The plan of a dry run against what a real run of the worker then does on a
// copy of the same directory: both must decide every entry alike.
#include "install/entry_plan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "install/install_worker.h"
#include "install/progress_channel.h"
#include "kit/distribution_kit.h"
#include "tests/install/test_support.h"
#include "tests/support/env_scope.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int64_t kT0 = 1500000000;  // a kit entry's time

// "name action" per planned target, relative to `target`.
std::map<std::string, std::string> Decisions(const InstallPlan& plan, const std::string& target) {
  std::map<std::string, std::string> decisions;
  for (const PlannedEntry& entry : plan.entries) {
    // Cutting the target and one slash makes names from different directories comparable: under
    // planned0, planned0/d/b.txt becomes d/b.txt. `target` must come without a trailing slash, or
    // the name loses its first letter.
    decisions[ToMultibyte(entry.target).substr(target.size() + 1)] = ActionName(entry.action);
  }
  return decisions;
}

TEST(EntryPlanTest, PlanMatchesWhatTheWorkerThenDoes) {
  TempDir dir;
  std::string tmp = dir / "tmp";
  ASSERT_EQ(mkdir(tmp.c_str(), 0755), 0);
  EnvScope tmpdir("TMPDIR", tmp);
  const std::vector<TestEntry> standard = {{u"a.txt", "a", kT0}, {u"d\\b.txt", "b", kT0}};
  struct Case {
    const char* name;
    std::vector<TestEntry> kit;
    std::function<void(const std::string&)> make;  // the target's state before
    std::map<std::string, std::string> plan;
    std::vector<std::string> folders = {};  // the folders the run makes, parents first
  } cases[] = {
      {"a link to a newer file is kept; a dangling one is replaced",
       standard,
       [](const std::string& t) {
         WriteBytes(t + "/newer", "mine");
         SetMtime(t + "/newer", kT0 + 10);
         ASSERT_EQ(symlink("newer", (t + "/a.txt").c_str()), 0);
         ASSERT_EQ(mkdir((t + "/d").c_str(), 0755), 0);
         // Both links are made now, so their own times are later than kT0: only by following them
         // can a newer file be told from nothing at all.
         ASSERT_EQ(symlink("nowhere", (t + "/d/b.txt").c_str()), 0);
       },
       {{"a.txt", "keep"}, {"d/b.txt", "replace"}}},
      {"a FIFO in the way",
       standard,
       [](const std::string& t) {
         ASSERT_EQ(mkdir((t + "/d").c_str(), 0755), 0);
         // This one entry fails the whole run, yet the plan is still expected to give a.txt its
         // own action.
         ASSERT_EQ(mkfifo((t + "/d/b.txt").c_str(), 0644), 0);
       },
       {{"a.txt", "new"}, {"d/b.txt", "not-a-file"}}},
      {"a name twice: decided once, the last entry wins",
       {{u"x.txt", "first", kT0}, {u"x.txt", "second", kT0}},
       [](const std::string&) {},
       {{"x.txt", "new"}}},
      // A kit whose own file stands where its other entry needs a folder
      // never loads (distribution_kit_test.cc).
      {"missing folders, made on the way",
       {{u"n\\m\\deep.txt", "deep", kT0}, {u"n\\top.txt", "top", kT0}},
       [](const std::string&) {},
       {{"n/m/deep.txt", "new"}, {"n/top.txt", "new"}},
       {"n", "n/m"}},
      {"a link to a folder serves as the folder",
       standard,
       [&](const std::string& t) {
         // The folder lies beside the target, not in it, and each target gets its own:
         // planned4-elsewhere and actual4-elsewhere.
         ASSERT_EQ(mkdir((t + "-elsewhere").c_str(), 0755), 0);
         ASSERT_EQ(symlink((t + "-elsewhere").c_str(), (t + "/d").c_str()), 0);
       },
       {{"a.txt", "new"}, {"d/b.txt", "new"}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string kitPath = dir / ("kit" + std::to_string(n));
    WriteKit(kitPath, c.kit);
    DistributionKit kit;
    ASSERT_EQ(kit.Load(FromMultibyte(kitPath)), 0u);
    std::string planned = dir / ("planned" + std::to_string(n));
    // The increment comes with the last use of the number, so the kit and both directories of a
    // case share it.
    std::string actual = dir / ("actual" + std::to_string(n++));
    for (const std::string& t : {planned, actual}) {
      ASSERT_EQ(mkdir(t.c_str(), 0755), 0);
      // An ASSERT that fails in here ends only the case's function; the test is marked failed but
      // goes on with a half-made target.
      c.make(t);
    }
    Snapshot before = TakeSnapshot(planned);
    InstallPlan plan = PlanInstall(kit, FromMultibyte(planned + "/"));
    EXPECT_EQ(Decisions(plan, planned), c.plan);
    std::vector<std::string> folders;
    for (const std::u16string& folder : plan.foldersToMake) {
      folders.push_back(ToMultibyte(folder).substr(planned.size() + 1));
    }
    EXPECT_EQ(folders, c.folders);
    // Planning must leave the disk alone even where folders are missing: n and n/m are named in
    // the plan but not made.
    EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(planned)), "");

    // Any action but these three means a failed run: in the FIFO case not-a-file sets this, so the
    // plan must name a failing entry and the worker must return a nonzero code.
    bool fails = false;
    for (const auto& [name, action] : c.plan)
      fails |= action != "new" && action != "replace" && action != "keep";
    EXPECT_EQ(plan.firstFailure >= 0, fails);
    ProgressChannel channel;
    channel.SubmitJob(&kit, FromMultibyte(actual));
    InstallWorker worker;
    uint32_t code = RunInstall(&worker, &channel, 0);
    EXPECT_EQ(code != 0, fails);
    // A failed run is held to its code alone; its lists are not compared with the plan.
    if (fails) continue;
    RunOutcome outcome = channel.TakeOutcome();
    std::map<std::string, std::string> done;
    for (const auto& [files, action] :
         {std::pair{&outcome.created, "new"}, std::pair{&outcome.replaced, "replace"},
          std::pair{&outcome.kept, "keep"}}) {
      for (const std::u16string& file : *files) {
        done[ToMultibyte(file).substr(actual.size() + 1)] = action;
      }
    }
    EXPECT_EQ(done, c.plan);
    for (const std::string& folder : folders) EXPECT_TRUE(IsDir(actual + "/" + folder)) << folder;
    // The maps hold a name once even if it was listed twice, so only the counts show whether plan
    // and run list x.txt equally often.
    EXPECT_EQ(plan.newFiles, outcome.created.size());
    EXPECT_EQ(plan.replacedFiles, outcome.replaced.size());
    EXPECT_EQ(plan.keptFiles, outcome.kept.size());
  }
}

}  // namespace
