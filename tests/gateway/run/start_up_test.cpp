// Start-up of a gateway run: the command words, the configuration, the log, the lists, the flag.
#include "gateway/run/start_up.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "common/lists/list_state.h"
#include "common/support/console.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/run/run_fixture.h"
#include "gateway/shared/run_lock.h"
#include "platform/abort_request.h"

namespace vorkel::run {
namespace {

using support::Cfg;

// Runs whole gateway runs in-process and reads the order of the start-up steps from what each one
// leaves behind. The command words are checked first, then come the configuration, the log, the
// run-again flag and the lists, and a step that fails keeps the later ones from happening. Program
// state is global and outlives a run, so a test that runs the gateway more than once calls
// ResetProgramState() in between. Results are read from the status message, the log and the files
// in the tree.
class StartUpTest : public RunTest {};

TEST_F(StartUpTest, LineWithoutDirectionWordEndsBeforeAnythingIsRead) {
  const struct {
    const char* line;
    bool quiet;
  } kCases[] = {{"", false}, {"QUIET", true}, {"C:\\GATE\\ quiet", true}, {"C:\\GATE\\", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    run::ResetProgramState();
    // Forgets the tunes of the case before, so the check at the end hears this run alone.
    speaker() = {};
    RunGateway(c.line);
    EXPECT_EQ(support::Status.StatusMessage, kNoCommandWords);
    EXPECT_NE(screen().RowText(21).find(kNoCommandWords), std::string::npos);
    // HomeDir is filled from VORKEL.CFG, so an empty one shows that the file was not read.
    EXPECT_TRUE(Cfg.HomeDir.empty()) << "the configuration was read";
    EXPECT_FALSE(Exists("GATE/LOG/ERROR.LOG"));
    // QUIET silences the final alarm as well.
    EXPECT_EQ(speaker().Tunes().empty(), c.quiet);
  }
}

TEST_F(StartUpTest, ConfigurationIsLookedForInTheNamedDirectoryThenAlongPath) {
  MakeDir("ELSEWHERE");
  ASSERT_EQ(::chdir(Root().c_str()), 0);  // the current directory holds no VORKEL.CFG
  const struct {
    const char* line;
    // The directories are separated by colons, and the last slash is optional: both Root() +
    // "GATE" and Root() + "GATE/" lead to the file.
    std::string path;
    bool found;
  } kCases[] = {
      {"C:\\GATE\\ FIDO", "", true},
      {"C:\\GATE FIDO", "", true},
      {"C:\\ELSEWHERE\\ FIDO", "", false},
      {"C:\\ELSEWHERE\\ FIDO", Root() + "ELSEWHERE:" + Root() + "GATE", true},
      // A directory after the words is not the configuration directory.
      {"FIDO C:\\GATE\\", "", false},
      {"FIDO C:\\GATE\\", Root() + "GATE/", true},
      {"FIDO", "", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.line) + " PATH=" + c.path);
    run::ResetProgramState();
    env().Set("PATH", c.path);
    RunGateway(c.line);
    if (c.found) {
      // HomeDir comes from the file's own VORKEL directory line, so it names GATE even when the
      // command line named ELSEWHERE and PATH led to the file.
      EXPECT_EQ(Cfg.HomeDir, Root() + "GATE/");
      EXPECT_EQ(support::Status.StatusMessage, "");
    } else {
      EXPECT_EQ(support::Status.StatusMessage, kConfigNotFound);
    }
  }
}

TEST_F(StartUpTest, StartUpLineIsAlwaysLoggedAfterAnEmptyLine) {
  // A fixed amount, so that the expected log line can name it.
  memory().SetFreeBytes(412560);
  // The start-up line, then what the run itself logged.
  const std::string line =
      R"(23DEC26 10:00:\d\d  Configuration Loaded\.  412560 of Memory available\.\r\n)"
      R"((23DEC26 [^\r]*\r\n)*)";
  // Level 0 must not suppress the start-up line. The empty line separates it from an older log, so
  // a new log begins without one.
  const struct {
    const char* logLevel;
    const char* oldLog;
    std::string expected;
  } kCases[] = {
      {"0", nullptr, line},
      {"1", nullptr, line},
      {"0", "old line\r\n", "old line\r\n\r\n" + line},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string("level ") + c.logLevel + (c.oldLog ? " with a log" : ""));
    run::ResetProgramState();
    // The log of the case before would otherwise count as an old one and bring in the empty line.
    std::remove(Path("GATE/LOG/ERROR.LOG").c_str());
    if (c.oldLog) WriteFile("GATE/LOG/ERROR.LOG", c.oldLog);
    WriteConfig({std::string("Logging level: ") + c.logLevel});
    RunWith("FIDO");
    EXPECT_TRUE(std::regex_match(Log(), std::regex(c.expected))) << Log();
    // The line must have been written, not left waiting for the end of the run.
    EXPECT_EQ(support::Status.PendingLogLine, "");
  }
}

// In the second case LogDrive has no closing backslash, yet the message shows the directory with
// its slash.
TEST_F(StartUpTest, UnwritableLogEndsTheRunNamingTheLogDirectory) {
  const struct {
    const char* name;
    std::vector<std::string> config;
    std::string logDir;
  } kCases[] = {
      {"missing directory", {"LogDrive: C:\\GATE\\NOLOG\\"}, Root() + "GATE/NOLOG/"},
      {"no log file named", {"LogDrive: C:\\NOLOG", "LogFile:"}, Root() + "NOLOG/"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    run::ResetProgramState();
    WriteConfig(c.config);
    // The table holds one real row, so a count of 0 below proves that the lists were not loaded,
    // not that there was nothing to load.
    WriteFile("GATE/NEWSGRP.TBL", "TAG, GROUP, OUT\r\nLINUX, comp.os.linux, YES\r\n");
    RunWith("FIDO");
    EXPECT_EQ(support::Status.StatusMessage, "< " + c.logDir + " not found! >");
    EXPECT_EQ(lists::Lists.NewsgroupCount, 0) << "lists loaded after the log failed";
  }
}

// The flag goes only after the log could be opened and no abort was pending, so a run that ends
// earlier leaves it for the next one.
TEST_F(StartUpTest, RunAgainFlagIsDeletedOnlyByARunThatGetsThatFar) {
  const struct {
    const char* name;
    std::vector<std::string> config;
    bool abortFirst;
    bool kept;
  } kCases[] = {
      {"whole start-up", {}, false, false},
      {"log directory missing", {"LogDrive: C:\\GATE\\NOLOG\\"}, false, true},
      {"aborted at once", {}, true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    run::ResetProgramState();
    // Written again for each case, so the missing log directory does not carry over into the abort
    // case.
    WriteConfig(c.config);
    WriteFile("GATE/RUNAGAIN.FLG", "");
    if (c.abortFirst) platform::RequestAbort();
    RunWith("FIDO");
    // The request is not tied to one run; left standing, it would abort whatever runs next in this
    // process.
    platform::ClearAbortRequest();
    EXPECT_EQ(Exists("GATE/RUNAGAIN.FLG"), c.kept);
  }
}

// Two runs at once once broke a 5,000-article batch in 4 of 5 trials.
TEST_F(StartUpTest, RunThatFindsTheLockHeldEndsTouchingNothing) {
  WriteFile("GATE/RUNAGAIN.FLG", "");
  const int fd = ::open(Path("GATE/VORKEL.LCK").c_str(), O_RDWR | O_CREAT, 0644);
  // A flock lock belongs to the open file, not to the process, so the run's own opening of
  // VORKEL.LCK meets it as a stranger's lock although both are in this process. Closing fd
  // releases it.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // the run that is going on
  RunWith("UUCP");
  ::close(fd);
  EXPECT_EQ(support::Status.StatusMessage, shared::kRunLockHeld);
  EXPECT_TRUE(Exists("GATE/RUNAGAIN.FLG"));
  // The message holds characters that mean something in a pattern, so each of . ! < > gets a
  // backslash in front: a dot becomes \. and matches only a dot. The whole log must match, so this
  // one line is all that was logged.
  const std::string logged = std::string("  ") + shared::kRunLockHeld + "\r\n";
  EXPECT_TRUE(std::regex_match(
      Log(), std::regex(R"(23DEC26 10:00:\d\d)" +
                        std::regex_replace(logged, std::regex(R"([.!<>])"), R"(\$&)"))))
      << Log();

  run::ResetProgramState();
  // The same tree without the lock: the run now goes through and deletes the flag, so it was the
  // lock that kept the flag before.
  RunWith("FIDO");
  EXPECT_EQ(support::Status.StatusMessage, "") << "the lock went with the run that held it";
  EXPECT_FALSE(Exists("GATE/RUNAGAIN.FLG"));
}

// VORKEL.CFG is searched for along PATH, but the flag is not: one that lies in another directory
// may belong to something else and must survive.
TEST_F(StartUpTest, RunAgainFlagFoundOnlyAlongPathIsLeftAlone) {
  WriteFile("OTHER/RUNAGAIN.FLG", "");
  env().Set("PATH", Root() + "OTHER");
  RunWith("FIDO");
  EXPECT_TRUE(Exists("OTHER/RUNAGAIN.FLG"));
  EXPECT_EQ(support::Status.StatusMessage, "");
}

TEST_F(StartUpTest, ListsComeFromTheConfiguredFiles) {
  // The table's first line is its header even when it holds a real row: that row is lost.
  WriteFile("GATE/NEWSGRP.TBL", "FIDO.TEST, comp.test, YES\r\nLINUX, comp.os.linux, YES\r\n");
  WriteFile("GATE/BLOCKED.LST", "NAMES AND/OR ADDRESSES\r\nSpammer@Example.COM\r\n");
  RunWith("FIDO");
  // Stops the test unless there is exactly one row, since the next line reads row 0.
  ASSERT_EQ(lists::Lists.NewsgroupCount, 1);
  EXPECT_EQ(lists::Lists.NewsgroupTable[0].tag, "LINUX");
  const auto& blocked = lists::Lists.BlockingList;
  ASSERT_FALSE(blocked.empty());
  // TWITS heads the list in place of the file's own first line, and it is there even without a
  // file, as the next test shows.
  EXPECT_EQ(blocked[0], "TWITS");
  EXPECT_NE(std::find(blocked.begin(), blocked.end(), "spammer@example.com"), blocked.end());
}

// A list file that does not exist is no error: the run ends without a message and with ErrorStatus
// 0.
TEST_F(StartUpTest, MissingListsLeaveThemEmpty) {
  RunWith("FIDO");
  EXPECT_EQ(lists::Lists.NewsgroupCount, 0);
  EXPECT_EQ(lists::Lists.BlockingList, std::vector<std::string>{"TWITS"});
  EXPECT_EQ(support::Status.StatusMessage, "");
  EXPECT_EQ(support::Status.ErrorStatus, 0);
}

TEST_F(StartUpTest, PaletteIsProgrammedUnlessTheDisplayRefusesIt) {
  const struct {
    bool accepted;
    const char* kind;
  } kCases[] = {{true, "EGA"}, {false, "CGA"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    run::ResetProgramState();
    display().SetPaletteResult(c.accepted);
    RunWith("FIDO");
    EXPECT_EQ(support::Console.DisplayKind, c.kind);
    // The palette is asked for in both cases, and the refusal itself is what makes the display
    // count as CGA. The check stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(display().PaletteAsked().has_value());
    for (std::size_t i = 0; i < 16; ++i) {
      EXPECT_EQ((*display().PaletteAsked())[i], support::kStandardPalette[i]) << "entry " << i;
    }
  }
}

// JUNK.BAD serves as the trace of an import. FIDO wins over UUCP in either order and either case,
// so the junk file is left alone as soon as both words are given.
TEST_F(StartUpTest, FidoRunsTheExportDirectionOnly) {
  // An import sets an inbound news file that is not a compressed batch aside.
  WriteConfig({"InterNet directory: C:\\SPOOL\\", "GateIn pattern: *.NWS",
               "InterBatch directory: C:\\SPOOL\\BATCH\\"});
  MakeDir("SPOOL/BATCH");
  const struct {
    const char* words;
    bool imported;
  } kCases[] = {{"UUCP", true}, {"FIDO EMAIL UUCP", false}, {"uucp fido", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.words);
    run::ResetProgramState();
    // Clears the trace of the case before; removing a file that is not there is no error. The junk
    // file is written anew because an import takes it away.
    std::filesystem::remove(Path("SPOOL/JUNK.BAD"));
    WriteFile("SPOOL/JUNK.NWS", "not news\n");
    RunWith(c.words);
    EXPECT_EQ(Exists("SPOOL/JUNK.BAD"), c.imported);
  }
}

}  // namespace
}  // namespace vorkel::run
