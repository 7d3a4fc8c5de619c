// The end-of-run step: the pending log line, the final message or the cleared screen, aborts.
#include "gateway/run/end_of_run.h"

#include <cstdio>
#include <string>

#include "common/support/abort_check.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "common/support/version.h"
#include "gateway/run/run_fixture.h"
#include "gateway/run/screen_layout.h"
#include "gateway/run/start_up.h"
#include "gateway/shared/duplicate_history.h"
#include "platform/abort_request.h"
#include "platform/dos_status.h"

namespace vorkel::run {
namespace {

using platform::MakeAttr;

class EndOfRunTest : public RunTest {
 protected:
  void ExpectCursorParked() {
    EXPECT_EQ(screen().CursorRow(), 21);
    EXPECT_EQ(screen().CursorCol(), 1);
    EXPECT_TRUE(screen().CursorVisible());
  }
  bool ScreenBlank() {
    for (int row = 1; row <= platform::TextScreen::kRows; ++row)
      if (screen().RowText(row) != std::string(80, ' ')) return false;
    return true;
  }
};

TEST_F(EndOfRunTest, FinalMessageStaysOnRow21WithTheBanner) {
  display().SetTerminal(true);
  WriteConfig({"LogDrive: C:\\GATE\\NOLOG\\"});
  RunWith("FIDO QUIET");
  const std::string message = "< " + Root() + "GATE/NOLOG/ not found! >";
  const std::string row21 = screen().RowText(21);
  const std::size_t at = row21.find(" " + message + " ");
  ASSERT_NE(at, std::string::npos) << row21;
  EXPECT_EQ(screen().At(21, static_cast<int>(at) + 2).attr, MakeAttr(14, 4));

  const std::string banner = std::string(" VORKEL  ") + support::kVersionText + kBannerNotice;
  EXPECT_EQ(screen().RowText(23).substr(kBannerColumn - 1, banner.size()), banner);
  EXPECT_EQ(screen().At(23, kBannerColumn).attr, MakeAttr(0, 3));
  EXPECT_EQ(screen().RowText(24), std::string(80, ' '));
  EXPECT_EQ(screen().RowText(25), std::string(80, ' '));
  ExpectCursorParked();
  // Shown once: no flashing and no pause before the end, even on a terminal.
  EXPECT_LT(clock().Slept(), 0.75);
}

TEST_F(EndOfRunTest, RunWithoutMessageClearsTheScreenAfterThreeSeconds) {
  const struct {
    bool terminal;
    double minSlept;
  } kCases[] = {{true, 3.0}, {false, 0.0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.terminal ? "terminal" : "no terminal");
    run::ResetProgramState();
    display().SetTerminal(c.terminal);
    const double sleptBefore = clock().Slept();
    RunWith("FIDO QUIET");
    EXPECT_EQ(support::Status.StatusMessage, "");
    EXPECT_GE(clock().Slept() - sleptBefore, c.minSlept);
    EXPECT_TRUE(ScreenBlank());
    EXPECT_EQ(screen().At(12, 40).attr, MakeAttr(7, 0));
    ExpectCursorParked();
  }
}

TEST_F(EndOfRunTest, HistoriesNeverLoadedLeaveTheDuplicateFileAlone) {
  const std::string history(20000, 'x');
  WriteFile("GATE/VORKEL.DUP", history);
  RunWith("FIDO");
  EXPECT_EQ(ReadFile("GATE/VORKEL.DUP"), history);
}

TEST_F(EndOfRunTest, AbortEndsTheRunWithItsMessageLogged) {
  const std::string aborted = support::kAbortMessage;
  const struct {
    const char* name;
    bool signal;
    bool flagKept;
  } kCases[] = {
      // A signal is acted on at the first safe point, before the flag is deleted.
      {"signal", true, true},
      // Escape is read every 5 seconds: here while the blocking list is held.
      {"Escape key", false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    run::ResetProgramState();
    std::remove(Path("GATE/LOG/ERROR.LOG").c_str());
    WriteFile("GATE/RUNAGAIN.FLG", "");
    WriteFile("GATE/BLOCKED.LST", "NAMES AND/OR ADDRESSES\r\n");
    files().FailOpens("BLOCKED.LST", platform::status::kAlreadyOpen, 16);
    if (c.signal) {
      platform::RequestAbort();
    } else {
      keyboard().Push(platform::key::kEscape);
    }
    RunWith("FIDO");
    platform::ClearAbortRequest();
    files().FailOpens("BLOCKED.LST", 0, 0);
    EXPECT_EQ(support::Status.StatusMessage, aborted);
    EXPECT_NE(screen().RowText(21).find(aborted), std::string::npos);
    const std::string log = Log();
    ASSERT_GE(log.size(), aborted.size() + 2);
    EXPECT_EQ(log.substr(log.size() - aborted.size() - 2), aborted + "\r\n") << log;
    EXPECT_EQ(Exists("GATE/RUNAGAIN.FLG"), c.flagKept);
    ExpectCursorParked();
  }
}

TEST_F(EndOfRunTest, EscapeWhileTheEndWaitsForAHeldFileDoesNotEndTheRunAgain) {
  // Saving the histories waits for a held duplicate file; an Escape read during that wait
  // used to end the run from inside its own end.
  WriteFile("GATE/VORKEL.DUP", std::string(20000, ' '));
  shared::Histories.Loaded = true;  // as a direction leaves them
  files().FailOpens("VORKEL.DUP", platform::status::kAlreadyOpen, 16);
  keyboard().Push(platform::key::kEscape);
  RunWith("FIDO");
  EXPECT_EQ(support::Status.StatusMessage, "");
  EXPECT_EQ(keyboard().Pending(), 1u);
  ExpectCursorParked();
}

}  // namespace
}  // namespace vorkel::run
