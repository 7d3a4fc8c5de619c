// The built vorkutil in a real terminal (tmux): main screen, help, Esc, the screen it leaves.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/gateway_tree.h"
#include "e2e/import_road.h"
#include "e2e/terminal_session.h"

namespace vorkel::e2e {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string Repeated(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

std::string SampleHelpFile() {
  std::ifstream in(std::string(VORKEL_SOURCE_DIR) + "/samples/VORKUTIL.HLP", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class VorkutilSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.WriteConfig();
    tree_.WriteFile("VORKEL/VORKUTIL.HLP", SampleHelpFile());
  }
  // vorkutil on drive C's configuration, the clock starting at a fixed date.
  std::string Command(const std::vector<std::string>& words) {
    std::vector<std::string> line{"env",
                                  "VORKEL_DRIVES=C=" + tree_.DriveC(),
                                  "PATH=/usr/bin:/bin",
                                  "faketime",
                                  "2026-12-23 10:00:00",
                                  VorkutilBinary()};
    line.insert(line.end(), words.begin(), words.end());
    return "cd " + ShellQuoted({tree_.DriveC()}) + " && " + ShellQuoted(line);
  }
  std::string SessionDir() { return tree_.Path(""); }

  GatewayTree tree_;
};

constexpr const char* kMenuPrompt = "Press <KEY> below for selection:";

TEST_F(VorkutilSessionTest, MainScreenHelpAndEsc) {
  TerminalSession session(SessionDir(), Command({"C:\\VORKEL\\", "QUIET"}));
  ASSERT_TRUE(session.Started()) << "tmux did not start";
  ASSERT_TRUE(session.WaitFor(kMenuPrompt)) << session.ScreenText();

  const std::vector<std::string> menu = session.Screen();
  ASSERT_GE(menu.size(), 23u);
  EXPECT_EQ(menu[0], "╔" + Repeated("═", 78) + "╗");
  EXPECT_EQ(menu[1].find("║    23DEC26"), 0u) << menu[1];
  EXPECT_TRUE(Contains(menu[1], "Vorkel Utility and Maintenance"));
  EXPECT_TRUE(Contains(menu[17], " Use <Shift-Tab> for color configuration"));
  EXPECT_TRUE(Contains(menu[20], "═══<F1>═════<F2>══════<F3>"));
  EXPECT_TRUE(Contains(menu[21], "Help   InterNet   NetWork   Newsgroups"));
  EXPECT_EQ(menu[22].find("╚"), 0u);

  session.Keys({"F1"});
  ASSERT_TRUE(session.WaitFor("[ VORKUTIL HELP WINDOW ]")) << session.ScreenText();
  const std::string help = session.ScreenText();
  EXPECT_TRUE(Contains(help, "Ctrl-V and 3 digits types a character by its code")) << help;
  EXPECT_TRUE(Contains(help, "< Press any <KEY> to continue >")) << help;

  session.Keys({"x"});
  ASSERT_TRUE(session.WaitWithout("HELP WINDOW")) << session.ScreenText();
  ASSERT_TRUE(session.WaitFor(kMenuPrompt));

  session.Keys({"Escape"});
  ASSERT_TRUE(session.WaitForEnd()) << session.ScreenText();
  // The terminal as it was before: nothing left of the program, the shell's line at the top.
  const std::vector<std::string> after = session.Screen();
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after[0], TerminalSession::kEnded);
  for (std::size_t row = 1; row < after.size(); ++row) EXPECT_EQ(after[row], "") << row;
}

TEST_F(VorkutilSessionTest, AMissingConfigurationIsReportedBelowTheRestoredScreen) {
  tree_.MakeDir("EMPTY");
  TerminalSession session(SessionDir(), Command({"C:\\EMPTY\\", "QUIET"}));
  ASSERT_TRUE(session.Started());
  ASSERT_TRUE(session.WaitForEnd()) << session.ScreenText();
  const std::vector<std::string> after = session.Screen();
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(after[0], "< VORKEL.CFG not found in directory or path >");
  EXPECT_EQ(after[1], TerminalSession::kEnded);
}

TEST_F(VorkutilSessionTest, ASmallTerminalAsksForMoreRoomAndARedrawFollowsTheResize) {
  TerminalSession session(SessionDir(), Command({"C:\\VORKEL\\", "QUIET"}), 60, 20);
  ASSERT_TRUE(session.Started());
  ASSERT_TRUE(session.WaitFor("Please make it larger.")) << session.ScreenText();
  EXPECT_TRUE(Contains(session.ScreenText(), "This terminal is 60 x 20"));
  session.Resize(80, 25);
  ASSERT_TRUE(session.WaitFor(kMenuPrompt)) << session.ScreenText();
  EXPECT_FALSE(Contains(session.ScreenText(), "Please make it larger."));
  session.Keys({"Escape"});
  EXPECT_TRUE(session.WaitForEnd());
}

TEST_F(VorkutilSessionTest, InformationOptionsAndNoTerminal) {
  const struct {
    std::vector<std::string> args;
    int exitStatus;
    std::string start;
  } kCases[] = {
      {{"--help"}, 0, "Usage: vorkutil "},
      {{"C:\\VORKEL\\", "--version"}, 0, "vorkutil Version 1.3\n"},
      // Output to a file: no one could press a key.
      {{"C:\\VORKEL\\"}, 1, "vorkutil: needs a terminal"},
  };
  const std::string output = tree_.Path("output.txt");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args.back());
    std::vector<std::string> words{VorkutilBinary()};
    words.insert(words.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(RunTool(words, tree_.DriveC(), output), c.exitStatus);
    const std::string printed = ReadHostFile(output);
    EXPECT_EQ(printed.rfind(c.start, 0), 0u) << printed;
  }
}

}  // namespace
}  // namespace vorkel::e2e
