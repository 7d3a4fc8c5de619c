// The operator's abort: signals at once, Escape every 5 seconds, never inside a hold.
#include "common/support/abort_check.h"

#include <gtest/gtest.h>

#include "common/support/outside_programs.h"
#include "common/support/run_end.h"
#include "common/support/status.h"
#include "platform/abort_request.h"
#include "support/common_test.h"

namespace vorkel::support {
namespace {

using AbortCheckTest = test::CommonTest;

TEST_F(AbortCheckTest, ASignalRequestEndsTheRunWithTheAbortMessage) {
  platform::RequestAbort();
  AbortCheckpoint();  // not enabled before start-up step 15
  EnableAbortCheck();
  EXPECT_THROW(AbortCheckpoint(), RunEnded);
  EXPECT_EQ(support::Status.PendingLogLine, "< Aborted!  Outbound packet may be incomplete! >");
  EXPECT_EQ(support::Status.StatusMessage, "< Aborted!  Outbound packet may be incomplete! >");
  EXPECT_NE(screen().RowText(21).find(" < Aborted!  Outbound packet may be incomplete! > "),
            std::string::npos);
  EXPECT_EQ(speaker().Tunes().size(), 1u);
  // The end-of-run step that follows must not be cut by the same request again.
  EXPECT_FALSE(platform::AbortRequested());
  platform::RequestAbort();
  EXPECT_NO_THROW(AbortCheckpoint());
}

TEST_F(AbortCheckTest, AHeldCheckDefersTheAbortUntilTheLastResume) {
  EnableAbortCheck();
  HoldAbortCheck();
  HoldAbortCheck();
  platform::RequestAbort();
  EXPECT_NO_THROW(AbortCheckpoint());
  EXPECT_NO_THROW(ResumeAbortCheck());
  EXPECT_TRUE(AbortCheckHeld());
  EXPECT_THROW(ResumeAbortCheck(), RunEnded);  // the event that fell into the hold
  EXPECT_FALSE(AbortCheckHeld());
}

// A hold left without Release must not stay held (no later checkpoint would act), and must
// not run the checkpoint on the way out: thrown while the run already ends, it would end the
// program.  The abort that fell into the hold waits for the next checkpoint.
TEST_F(AbortCheckTest, AHoldLeftByAnEarlyReturnOrTheRunEndingDefersTheAbortToTheNextCheckpoint) {
  const struct {
    const char* what;
    bool endsRun;
  } kTestCase[] = {{"an early return", false}, {"the run ending inside the hold", true}};
  for (const auto& c : kTestCase) {
    SCOPED_TRACE(c.what);
    common::ResetCommonState();
    EnableAbortCheck();
    auto stepFailingHalfWay = [&] {
      AbortHold hold;
      platform::RequestAbort();
      if (c.endsRun) EndRun();
      // gives up here, before the Release of a completed step
    };
    if (c.endsRun) {
      EXPECT_THROW(stepFailingHalfWay(), RunEnded);
    } else {
      EXPECT_NO_THROW(stepFailingHalfWay());
    }
    EXPECT_FALSE(AbortCheckHeld());
    EXPECT_EQ(support::Status.StatusMessage, "") << "the checkpoint ran on leaving";
    EXPECT_THROW(AbortCheckpoint(), RunEnded);
    EXPECT_EQ(support::Status.StatusMessage, kAbortMessage);
  }
}

TEST_F(AbortCheckTest, AnAbortDuringHoldsActsAtTheReleaseOfTheLastOne) {
  EnableAbortCheck();
  {
    AbortHold outer;
    {
      AbortHold inner;
      platform::RequestAbort();
      EXPECT_NO_THROW(AbortCheckpoint());
      EXPECT_NO_THROW(inner.Release());  // the outer hold still stands
    }
    EXPECT_TRUE(AbortCheckHeld());
    EXPECT_THROW(outer.Release(), RunEnded);
    EXPECT_EQ(support::Status.StatusMessage, kAbortMessage);
    EXPECT_FALSE(AbortCheckHeld());
    // Released once: neither a second Release nor the destructor ends another step's hold.
    HoldAbortCheck();
    outer.Release();
  }
  EXPECT_TRUE(AbortCheckHeld());
}

TEST_F(AbortCheckTest, TheKeyboardIsReadOnlyEveryFiveSecondsAndOnlyEscapeAborts) {
  EnableAbortCheck();
  keyboard().Type("a");
  keyboard().Push(platform::key::kEscape);
  AbortCheckpoint();
  EXPECT_EQ(keyboard().Pending(), 2u);  // too early: nothing read
  clock().Sleep(5.0);
  EXPECT_NO_THROW(AbortCheckpoint());  // reads "a" and discards it
  EXPECT_EQ(keyboard().Pending(), 1u);
  AbortCheckpoint();
  EXPECT_EQ(keyboard().Pending(), 1u);
  clock().Sleep(5.0);
  EXPECT_THROW(AbortCheckpoint(), RunEnded);
  EXPECT_EQ(support::Status.StatusMessage, kAbortMessage);
}

TEST_F(AbortCheckTest, AnOutsideProgramRunsWithTheCheckHeld) {
  EnableAbortCheck();
  bool heldWhileRunning = false;
  shell().On("ZCAT", [&](const platform::CommandLine&) {
    heldWhileRunning = AbortCheckHeld();
    platform::RequestAbort();  // SIGTERM while the program runs
    return 0;
  });
  EXPECT_THROW(RunOutsideProgram("ZCAT.EXE in out"), RunEnded);
  EXPECT_TRUE(heldWhileRunning);
  EXPECT_EQ(shell().Commands(), std::vector<std::string>{"ZCAT.EXE in out"});
}

}  // namespace
}  // namespace vorkel::support
