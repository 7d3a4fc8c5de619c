// Status line, log lines and the log file, memory figures, the alarm and waits.
#include "common/support/console.h"

#include <gtest/gtest.h>

#include "common/support/abort_check.h"
#include "common/support/run_end.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "platform/abort_request.h"
#include "support/common_test.h"

namespace vorkel::support {
namespace {

using platform::MakeAttr;

// Checks console output against the fixture's simulated screen, display, speaker, clock and
// memory, so that colours, pauses and tones can be compared exactly. Status messages, log lines
// and memory figures are drawn on fixed rows of an 80-column screen, and the tests read those rows
// back together with the cursor and the announced text. LogLine also writes to a file and resets
// the shared Status, while WaitSeconds passes time on the simulated clock and can end the run
// through the abort check.
class ConsoleTest : public test::CommonTest {
 protected:
  std::string Row(int row) { return screen().RowText(row); }
};

TEST_F(ConsoleTest, ShowStatusCentresWithHalvesToEvenAndCutsToTheWidth) {
  const std::string longMessage(100, 'm');
  const struct {
    std::string message;
    int column;  // where the leading blank goes
  } kCases[] = {
      {"HELLO", 38},                 // (80 - 5) / 2 = 37.5 -> 38
      {"1234567", 36},               // 36.5 -> 36
      {"< Drive not ready! >", 30},  // 30 exactly
      {longMessage, 1},              // cut to 78: blank, 78 characters, blank in column 80
  };
  // The messages grow longer, so each one covers the one before and the whole row can be compared.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    screen().Locate(5, 7);
    ShowStatus(true, c.message, 21, 0.0, 5);
    std::string shown = c.message.substr(0, 78);
    std::string expected(80, ' ');
    // The index counts from 0 and the screen from 1, so this puts the text one column after the
    // leading blank: HELLO has its blank in column 38 and starts in column 39.
    expected.replace(static_cast<std::size_t>(c.column), shown.size(), shown);
    EXPECT_EQ(Row(21), expected);
    EXPECT_EQ(screen().At(21, c.column + 1).attr, MakeAttr(14, 4));
    EXPECT_EQ(screen().At(21, c.column).attr, MakeAttr(14, 4));  // the framing blank too
    // The cursor returns to where the caller left it, so a status message does not disturb other
    // output.
    EXPECT_EQ(screen().CursorRow(), 5);
    EXPECT_EQ(screen().CursorCol(), 7);
  }
  // The announced text is cut like the shown one but has no framing blanks.
  EXPECT_EQ(display().Announced().back(), longMessage.substr(0, 78));
}

TEST_F(ConsoleTest, ShowStatusFlashesOnlyForSomeoneWatching) {
  const struct {
    bool terminal;
    bool flashOff;
    double slept;
  } kCases[] = {
      {true, false, 3 * (0.75 + 0.1)},  // shown four times, blanked three times
      {true, true, 0.0},
      {false, false, 0.0},  // without a terminal the pauses take no time
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "terminal " << c.terminal << " flashOff " << c.flashOff);
    display().SetTerminal(c.terminal);
    double before = clock().Slept();
    std::size_t announced = display().Announced().size();
    ShowStatus(c.flashOff, "< Flash >", 21, 0.0, 5);
    EXPECT_NEAR(clock().Slept() - before, c.slept, 1e-9);
    // The message is announced once, although a flashing one is drawn four times: 3 * 0.85 = 2.55
    // seconds of pauses.
    EXPECT_EQ(display().Announced().size(), announced + 1);
    EXPECT_NE(Row(21).find(" < Flash > "), std::string::npos);  // stays on the screen
  }
}

TEST_F(ConsoleTest, TheAlarmPlaysTheTuneOnceAndNeverAtSoundLevelZero) {
  ShowStatus(true, "quiet", 21, 0.0, 5);
  // Level 0 is silent both through ShowStatus and when the alarm is called directly.
  SoundAlarm(0.0);
  EXPECT_TRUE(speaker().Tunes().empty());

  ShowStatus(true, "loud", 21, 2.0, 5);
  ASSERT_EQ(speaker().Tunes().size(), 1u);
  // After two opening tones, 2000 and 2500 take turns twice, each followed by 32000 for 0.7. The
  // comparison covers order, pitch and length.
  const std::vector<platform::Tone> kTune{{2700, 0.1}, {32000, 0.3}, {2000, 1.2}, {32000, 0.7},
                                          {2500, 1.2}, {32000, 0.7}, {2000, 1.2}, {32000, 0.7},
                                          {2500, 1.2}, {32000, 0.7}};
  EXPECT_EQ(speaker().Tunes()[0], kTune);
}

// The text decides the level a line needs: "Article tossed" is logged from level 1, "Already in
// history" from level 2, and "Route changed" at 3 but not at 1. Empty text is not logged.
TEST_F(ConsoleTest, LogLineLevelsDecideWhatIsShownAndWritten) {
  Cfg.LogDir = Root();
  const struct {
    const char* text;
    int level;
    bool logged;
  } kCases[] = {
      {"Article tossed", 0, false},     {"Article tossed", 1, true},
      {"Already in history", 1, false}, {"Already in history", 2, true},
      {"Route changed", 0, false},      {"Route changed", 1, false},
      {"Route changed", 3, true},       {"", 2, false},
  };
  std::string expectedLog;
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + " at level " + std::to_string(c.level));
    // Leftovers are planted before each call because LogLine must clear the text, the error and
    // the message even when the level suppresses the line.
    support::Status.ErrorStatus = 53;
    support::Status.StatusMessage = "left over";
    std::size_t announced = display().Announced().size();
    std::string text = c.text;
    LogLine(text, c.level);
    EXPECT_EQ(text, "");
    EXPECT_EQ(support::Status.ErrorStatus, 0);
    EXPECT_EQ(support::Status.StatusMessage, "");
    if (c.logged) expectedLog += "23DEC26 10:00:00  " + std::string(c.text) + "\r\n";
    EXPECT_EQ(ReadFile("ERROR.LOG"), expectedLog);
    EXPECT_EQ(display().Announced().size(), announced + (c.logged ? 1 : 0));
  }
  // The test sets only LogDir, yet LogFile holds this name afterwards.
  EXPECT_EQ(Cfg.LogFile, "ERROR.LOG");
}

// A file name holding an escape sequence reached the log and the terminal as it was.
TEST_F(ConsoleTest, LogLineEscapesControlBytes) {
  Cfg.LogDir = Root();
  std::string text = "E-Mail A\x1b[2J\x07.MAI Renamed to VRK001.D";
  LogLine(text, 1);
  // Each control byte becomes four visible characters with capital hex digits, so 0x1B turns into
  // \x1B. File and display get the same escaped text.
  const std::string shown = "23DEC26 10:00:00  E-Mail A\\x1B[2J\\x07.MAI Renamed to VRK001.D";
  EXPECT_EQ(ReadFile("ERROR.LOG"), shown + "\r\n");
  ASSERT_FALSE(display().Announced().empty());
  EXPECT_EQ(display().Announced().back(), shown);
}

TEST_F(ConsoleTest, LogLinesFillRows3To20ThenWrapTo4) {
  Cfg.LogDir = Root();
  Cfg.LogFile = "GATE.LOG";
  for (int line = 1; line <= 19; ++line) {
    std::string text = "line " + std::to_string(line);
    LogLine(text, 1);
  }
  EXPECT_EQ(Row(3).substr(0, 25), "23DEC26 10:00:00  line 1 ");
  EXPECT_EQ(Row(20).substr(18, 8), "line 18 ");
  EXPECT_EQ(Row(4).substr(18, 8), "line 19 ");
  EXPECT_EQ(Row(5), std::string(80, ' '));  // the row after the newest line is blank
  EXPECT_EQ(screen().At(4, 1).attr, MakeAttr(7, 0));
  EXPECT_EQ(screen().CursorRow(), 4);  // left after the logged text
  EXPECT_EQ(screen().CursorCol(), 26);
  EXPECT_EQ(display().Announced().back(), "23DEC26 10:00:00  line 19");
}

TEST_F(ConsoleTest, LogLineIntoAMissingDirectoryShowsTheLineAndSetsTheMessage) {
  Cfg.LogDir = Path("nolog/");
  std::string text = "Configuration Loaded.";
  LogLine(text, 2);
  // A failed write is reported through Status, which a successful LogLine leaves cleared. The line
  // still reaches the screen, and the directory is not created.
  EXPECT_EQ(support::Status.StatusMessage, "< " + Path("nolog/") + " not found! >");
  EXPECT_NE(support::Status.ErrorStatus, 0);
  EXPECT_EQ(Row(3).substr(18, 21), "Configuration Loaded.");
  EXPECT_FALSE(Exists("nolog"));
}

TEST_F(ConsoleTest, ShowMemoryKeepsItsPictureForLargeFigures) {
  const struct {
    std::int64_t free;
    std::int64_t text;
    const char* picture;
  } kCases[] = {
      {900'000, 500'000, " Memory: 900,000 500,000  "},
      {0, 999'999, " Memory:       0 999,999  "},
      {1'000'000, 2'000'000, " Memory:    976K  1,953K  "},
      {8LL << 30, 102'399'000, " Memory:  8,192M 99,999K  "},
      {1LL << 50, 102'400'000, " Memory:  1,024T     97M  "},
      {-5, 12'345, " Memory:       0  12,345  "},
  };
  // Each figure has seven places. One that does not fit is divided by 1024, dropping the fraction,
  // until it does: 102,399,000 gives 99,999K, but 102,400,000 would be 100,000K, one place too
  // many, and becomes 97M. A negative figure is shown as 0.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.picture);
    memory().SetFreeBytes(c.free);
    memory().SetFreeStringSpace(c.text);
    int reads = memory().Reads();
    screen().Locate(2, 3);
    ShowMemory();
    // One call takes a single reading.
    EXPECT_EQ(memory().Reads(), reads + 1);
    EXPECT_EQ(Row(25).substr(49, 26), c.picture);
    EXPECT_EQ(screen().At(25, 50).attr, MakeAttr(7, 1));
    EXPECT_EQ(screen().At(25, 75).attr, MakeAttr(7, 1));
    EXPECT_EQ(screen().CursorRow(), 2);
    EXPECT_EQ(screen().CursorCol(), 3);
  }
}

TEST_F(ConsoleTest, ClearRowsAndClearToEolBlankInTheEntrysColours) {
  screen().Locate(1, 1);
  // 160 characters fill rows 1 and 2, so anything left unblanked shows as an x.
  screen().Print(std::string(160, 'x'));
  screen().Locate(1, 71);
  // Blanking starts at the cursor, in column 71, and leaves the cursor there.
  ClearToEol(80, 6);
  EXPECT_EQ(Row(1), std::string(70, 'x') + std::string(10, ' '));
  EXPECT_EQ(screen().At(1, 80).attr, MakeAttr(0, 6));
  EXPECT_EQ(screen().CursorCol(), 71);
  ClearRows(80, 1, 2, 10);
  EXPECT_EQ(Row(1) + Row(2), std::string(160, ' '));
  EXPECT_EQ(screen().CursorRow(), 1);
}

TEST_F(ConsoleTest, WaitSecondsSleepsOnTheClockAndLetsAnAbortThrough) {
  WaitSeconds(1.0);
  EXPECT_GE(clock().Slept(), 0.9);
  EXPECT_LE(clock().Slept(), 1.0);

  EnableAbortCheck();
  // The request is made before the wait starts, so WaitSeconds itself has to reach a checkpoint
  // for the run to end.
  platform::RequestAbort();  // SIGTERM while waiting for a held file
  EXPECT_THROW(WaitSeconds(1.0), RunEnded);
  EXPECT_EQ(support::Status.StatusMessage, kAbortMessage);
}

TEST_F(ConsoleTest, WaitSecondsAcrossMidnightEndsEarly) {
  clock().Set("12-23-2026", 86399.95);
  // The wait would end at 86399.95 + 3 = 86402.95, past the 86400 seconds of a day. A time of day
  // that starts again at 0 never gets there, so the wait must stop at midnight instead of running
  // on.
  WaitSeconds(3.0);
  EXPECT_LT(clock().Slept(), 1.0);
}

}  // namespace
}  // namespace vorkel::support
