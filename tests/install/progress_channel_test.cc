/*
 * Drives a ProgressChannel from both ends without an install: jobs go in through SubmitJob and out
 * through TakeJob, and statuses posted by the writing side are read back with ReadStatus. The
 * first three tests do this on one thread, where each read shows what the last call left behind.
 * The last one puts the writer on its own thread, so that code, text and percentage must arrive as
 * one set.
 */
#include "install/progress_channel.h"

#include <gtest/gtest.h>

#include <functional>

#include <thread>

#include "base/text.h"

namespace {

TEST(ProgressChannelTest, SubmitJobEndsTheDirectoryWithOneSeparator) {
  struct Case {
    std::u16string given;
    std::u16string stored;
  } cases[] = {
      {u"/home/u/tmplts", u"/home/u/tmplts/"},
      {u"/home/u/tmplts/", u"/home/u/tmplts/"},
      {u"C:\\tmplts\\", u"C:\\tmplts\\"},
      {u"", u""},
  };
  ProgressChannel channel;
  for (const Case& c : cases) {
    // Only the pointer's value is compared, so any distinct non-null address will do; it must not
    // be dereferenced as a kit.
    DistributionKit* kit = reinterpret_cast<DistributionKit*>(&channel);
    channel.SubmitJob(kit, c.given);
    DistributionKit* takenKit = nullptr;
    std::u16string taken;
    channel.TakeJob(&takenKit, &taken);
    EXPECT_EQ(takenKit, kit);
    EXPECT_EQ(taken, c.stored);
  }
}

TEST(ProgressChannelTest, SubmitJobResetsCodeAndPercentageButKeepsTheText) {
  ProgressChannel channel;
  channel.PostStatus(87, u"failed", 50);
  channel.SubmitJob(nullptr, u"/t");
  // Starts at 1, like the percentage below, so a ReadStatus that wrote nothing could not pass for
  // a reset to 0.
  uint32_t code = 1;
  std::u16string text;
  int32_t percentage = 1;
  channel.ReadStatus(&code, &text, &percentage);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(text, u"failed");
  EXPECT_EQ(percentage, 0);
}

// Each status carries its phase; only the installed and failed ones are
// final, whatever the percentage: a rollback may begin at 100 %.
TEST(ProgressChannelTest, OnlyTheInstalledAndFailedPhasesAreFinal) {
  ProgressChannel channel;
  uint32_t code = 1;
  std::u16string text;
  int32_t percentage = 0;
  RunPhase phase = RunPhase::kInstalled;
  struct Step {
    std::function<void()> post;
    uint32_t code;
    int32_t percentage;
    // The steps share one channel and run in order: the SubmitJob step must bring the phase back
    // from kFailed to kRunning.
    RunPhase phase;
  } steps[] = {
      {[&] { channel.PostStatus(0, u"copying", 99); }, 0, 99, RunPhase::kRunning},
      {[&] { channel.PostRollbackStatus(u"undoing", 100); }, 0, 100, RunPhase::kRollingBack},
      {[&] { channel.PostRollbackStatus(u"undoing", 30); }, 0, 30, RunPhase::kRollingBack},
      {[&] { channel.PostStatus(87, u"failed", 100); }, 87, 100, RunPhase::kFailed},
      {[&] { channel.SubmitJob(nullptr, u"/t"); }, 0, 0, RunPhase::kRunning},
      {[&] { channel.PostInstalled(u"done"); }, 0, 100, RunPhase::kInstalled},
  };
  for (const Step& step : steps) {
    step.post();
    channel.ReadStatus(&code, &text, &percentage, &phase);
    SCOPED_TRACE(Utf16ToUtf8(text));
    EXPECT_EQ(code, step.code);
    EXPECT_EQ(percentage, step.percentage);
    EXPECT_EQ(phase, step.phase);
    EXPECT_EQ(IsFinal(phase), step.phase == RunPhase::kInstalled || step.phase == RunPhase::kFailed);
  }
}

// The reader of a fast writer sees only whole statuses and always the final one.
TEST(ProgressChannelTest, ReaderSeesWholeStatusesAndTheFinalOne) {
  ProgressChannel channel;
  channel.SubmitJob(nullptr, u"/t");
  std::thread worker([&channel] {
    for (int round = 0; round < 20; ++round) {
      // Stops at 99, so 100 is posted just once, after all 2000 running statuses, and can end the
      // reader's loop.
      for (int32_t p = 0; p < 100; ++p) {
        // A long text makes a torn copy likely if the lock failed.
        channel.PostStatus(0, std::u16string(200, u'x') + IntegerToText(p), p);
      }
    }
    channel.PostStatus(0, u"done", 100);
  });
  uint32_t code = 0;
  std::u16string text;
  int32_t percentage = 0;
  do {
    channel.ReadStatus(&code, &text, &percentage);
    // The text ends in its own percentage, so 42 must come with 200 x's and "42". Zero is left out
    // because SubmitJob also leaves 0, before the worker has posted a text.
    if (percentage < 100 && percentage > 0) {
      ASSERT_EQ(text, std::u16string(200, u'x') + IntegerToText(percentage));
    }
  } while (code == 0 && percentage < 100);
  worker.join();
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(text, u"done");
  EXPECT_EQ(percentage, 100);
}

}  // namespace
