// The built vorkel from start-up to its end: command words, configuration, log, flag, abort,
// screen.
#include <regex>
#include <string>
#include <vector>

#include "e2e/gateway_tree.h"

namespace vorkel::e2e {
namespace {

constexpr const char* kAborted = "< Aborted!  Outbound packet may be incomplete! >";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(FoundationRun, StartUpFailuresEndWithTheirMessageAndStatusZero) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string pathTail;  // appended to PATH, below drive C
    std::vector<std::string> config;
    std::string expected;  // "" for a run that starts up completely; %C% is drive C
  } kCases[] = {
      {"no command words",
       {"C:\\VORKEL\\"},
       "",
       {},
       "The command line must have FIDO, EMAIL, and/or UUCP!"},
      {"configuration nowhere", {"FIDO"}, "", {}, "< VORKEL.CFG not found in directory or path >"},
      {"configuration through PATH", {"FIDO"}, "VORKEL", {}, ""},
      // A directory after the words is not taken: the search goes on along PATH.
      {"directory after the words", {"FIDO", "C:\\VORKEL\\"}, "VORKEL", {}, ""},
      {"missing log directory",
       {"C:\\VORKEL\\", "FIDO"},
       "",
       {"LogDrive: C:\\NOLOG\\"},
       "< %C%NOLOG/ not found! >"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    GatewayTree tree;
    tree.WriteConfig(c.config);
    RunOptions options;
    if (!c.pathTail.empty()) options.path.append(":").append(tree.Path(c.pathTail));
    std::string expected = c.expected;
    if (std::size_t at = expected.find("%C%"); at != std::string::npos)
      expected.replace(at, 3, tree.DriveC());
    RunResult result = tree.Run(c.args, options);
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
    if (expected.empty()) {
      EXPECT_TRUE(Contains(log, "Configuration Loaded.")) << result.output;
      EXPECT_TRUE(Contains(result.output, "Configuration Loaded.")) << result.output;
    } else {
      EXPECT_TRUE(Contains(result.output, expected)) << result.output;
      EXPECT_EQ(log, "");
    }
  }
}

TEST(FoundationRun, StartUpLineCarriesTheDateOfTheClock) {
  GatewayTree tree;
  tree.WriteConfig();
  RunOptions options;
  options.prefix = {"faketime", "2026-12-23 10:00:00"};
  RunResult result = tree.Run({"C:\\VORKEL\\", "FIDO"}, options);
  EXPECT_EQ(result.exitStatus, 0) << result.output;
  const std::regex line(
      R"((^|\n)23DEC26 10:00:\d\d  Configuration Loaded\.  \d+ of Memory available\.\r\n)");
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_TRUE(std::regex_search(log, line)) << log;
}

TEST(FoundationRun, OldRunAgainFlagIsDeleted) {
  GatewayTree tree;
  tree.WriteConfig();
  tree.WriteFile("VORKEL/RUNAGAIN.FLG", "");
  RunResult result = tree.Run({"C:\\VORKEL\\", "FIDO"});
  EXPECT_EQ(result.exitStatus, 0) << result.output;
  EXPECT_FALSE(tree.Exists("VORKEL/RUNAGAIN.FLG"));
}

TEST(FoundationRun, SigtermWhileWaitingForAHeldFileEndsWithTheAbortMessage) {
  GatewayTree tree;
  tree.WriteConfig();
  tree.WriteFile("VORKEL/BLOCKING.LST", "NAMES AND/OR ADDRESSES\r\n");
  HeldFile held(tree.Path("VORKEL/BLOCKING.LST"));
  ASSERT_TRUE(held.Held());
  RunningGateway running = tree.Start({"C:\\VORKEL\\", "FIDO"});
  ASSERT_TRUE(running.Started());
  // Past the start-up line the run loads its lists and waits for the held blocking list.
  for (int i = 0; i < 200 && !Contains(tree.ReadFile("VORKEL/ERROR.LOG"), "Configuration"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // The output is block-buffered without a terminal, but what came before the wait is out.
  EXPECT_TRUE(Contains(running.OutputSoFar(), "Configuration Loaded.")) << running.OutputSoFar();
  running.Signal(SIGTERM);
  RunResult result = running.Wait();
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_TRUE(Contains(result.output, kAborted)) << result.output;
  EXPECT_TRUE(Contains(tree.ReadFile("VORKEL/ERROR.LOG"), std::string(kAborted) + "\r\n"));
}

TEST(FoundationRun, TerminalKeepsTheBannerAndTheFinalMessage) {
  GatewayTree tree;
  tree.WriteConfig();
  const std::vector<std::string> screen = tree.RunInTerminal({"FIDO", "QUIET"});
  ASSERT_EQ(screen.size(), 25u) << "tmux gave no screen";
  std::string all;
  for (const std::string& line : screen) all += line + "\n";
  // tmux drops the blank that ends the message.
  EXPECT_TRUE(Contains(screen[20], " < VORKEL.CFG not found in directory or path >")) << all;
  EXPECT_EQ(screen[22].find(" VORKEL  Version 2.6"), 10u) << all;
}

}  // namespace
}  // namespace vorkel::e2e
