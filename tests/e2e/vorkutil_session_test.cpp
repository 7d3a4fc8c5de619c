// The built vorkutil in a real terminal (tmux): main screen, help, Esc, the screen it leaves,
// the colour screen on three kinds of terminal, and CHECK with a terminal and without.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/gateway_tree.h"
#include "e2e/import_road.h"
#include "e2e/terminal_session.h"

namespace vorkel::e2e {
namespace {

// Runs vorkutil in two ways: inside a tmux session steered by keys and read as screen rows, or as
// a plain command whose output goes to a file. The fixture gives each test a fresh tree with a
// configuration and the sample help text, and Command builds the shell line for the sessions. Key
// presses are followed by a wait for text that appears or goes away, since the program answers in
// its own time. A session counts as over when WaitForEnd succeeds, and what is then on the screen
// shows how the program left the terminal.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Works on strings because a frame character such as "═" takes several bytes in UTF-8 and can't be
// repeated as one char. Zero times gives an empty string.
std::string Repeated(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

std::string SampleHelpFile() {
  // Opened as binary so that the bytes reach the tree unchanged. If the sample can't be opened,
  // the result is an empty string.
  std::ifstream in(std::string(VORKEL_SOURCE_DIR) + "/samples/VORKUTIL.HLP", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class VorkutilSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.WriteConfig();
    tree_.WriteFile("VORKEL/VORKUTIL.HLP", SampleHelpFile());
  }
  // vorkutil on drive C's configuration, the clock starting at a fixed date; term replaces
  // the terminal type tmux gives.
  std::string Command(const std::vector<std::string>& words, const std::string& term = "") {
    std::vector<std::string> line{"env", "VORKEL_DRIVES=C=" + tree_.DriveC(), "PATH=/usr/bin:/bin"};
    // The setting must stand before faketime, because env takes the first word without "=" as the
    // command to run.
    if (!term.empty()) line.push_back("TERM=" + term);
    for (const char* word : {"faketime", "2026-12-23 10:00:00"}) line.push_back(word);
    line.push_back(VorkutilBinary());
    line.insert(line.end(), words.begin(), words.end());
    // The change of directory matters to the colour test, which finds COLOR.DAT at the top of
    // drive C.
    return "cd " + ShellQuoted({tree_.DriveC()}) + " && " + ShellQuoted(line);
  }
  std::string SessionDir() { return tree_.Path(""); }
  // A directory of its own for each further session of a test: a server just ended may
  // still hold the last one's socket.
  std::string NextSessionDir() {
    // The counter goes up before use, so the first directory is session-1 and no later one in the
    // same test repeats it.
    const std::string dir = "session-" + std::to_string(++sessions_);
    tree_.MakeDir(dir);
    return tree_.Path(dir + "/");
  }

  GatewayTree tree_;
  int sessions_ = 0;
};

constexpr const char* kMenuPrompt = "Press <KEY> below for selection:";

TEST_F(VorkutilSessionTest, MainScreenHelpAndEsc) {
  TerminalSession session(SessionDir(), Command({"C:\\VORKEL\\", "QUIET"}));
  ASSERT_TRUE(session.Started()) << "tmux did not start";
  ASSERT_TRUE(session.WaitFor(kMenuPrompt)) << session.ScreenText();

  const std::vector<std::string> menu = session.Screen();
  // The last row looked at is menu[22], so 23 rows are enough.
  ASSERT_GE(menu.size(), 23u);
  // Two corners and 78 bars fill the 80 columns.
  EXPECT_EQ(menu[0], "╔" + Repeated("═", 78) + "╗");
  // Position 0 means the row starts with this text; the date is the one faketime sets.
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
  // The help text has to go away before the menu prompt is awaited, so that the two screens aren't
  // confused.
  ASSERT_TRUE(session.WaitWithout("HELP WINDOW")) << session.ScreenText();
  ASSERT_TRUE(session.WaitFor(kMenuPrompt));

  session.Keys({"Escape"});
  ASSERT_TRUE(session.WaitForEnd()) << session.ScreenText();
  // The terminal as it was before: nothing left of the program, the shell's line at the top.
  const std::vector<std::string> after = session.Screen();
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after[0], TerminalSession::kEnded);
  // The remaining rows must be blank, so a piece of the menu left on the screen fails here.
  for (std::size_t row = 1; row < after.size(); ++row) EXPECT_EQ(after[row], "") << row;
}

TEST_F(VorkutilSessionTest, AMissingConfigurationIsReportedBelowTheRestoredScreen) {
  // The directory exists but holds no configuration, so it is the missing file that gets reported
  // and not the path.
  tree_.MakeDir("EMPTY");
  TerminalSession session(SessionDir(), Command({"C:\\EMPTY\\", "QUIET"}));
  ASSERT_TRUE(session.Started());
  // No key is sent: the program has to end by itself.
  ASSERT_TRUE(session.WaitForEnd()) << session.ScreenText();
  const std::vector<std::string> after = session.Screen();
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(after[0], "< VORKEL.CFG not found in directory or path >");
  EXPECT_EQ(after[1], TerminalSession::kEnded);
}

TEST_F(VorkutilSessionTest, ASmallTerminalAsksForMoreRoomAndARedrawFollowsTheResize) {
  // 60 columns by 20 rows is too small for the menu, which is 80 wide and reaches row 22.
  TerminalSession session(SessionDir(), Command({"C:\\VORKEL\\", "QUIET"}), 60, 20);
  ASSERT_TRUE(session.Started());
  ASSERT_TRUE(session.WaitFor("Please make it larger.")) << session.ScreenText();
  EXPECT_TRUE(Contains(session.ScreenText(), "This terminal is 60 x 20"));
  session.Resize(80, 25);
  // No key follows the resize, so the menu has to appear because of the new size alone.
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
    // The last argument names the case, so args may not be empty in a row of the table.
    SCOPED_TRACE(c.args.back());
    std::vector<std::string> words{VorkutilBinary()};
    words.insert(words.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(RunTool(words, tree_.DriveC(), output), c.exitStatus);
    const std::string printed = ReadHostFile(output);
    // rfind from position 0 can match at the start alone, so this checks how the output begins and
    // leaves the rest open.
    EXPECT_EQ(printed.rfind(c.start, 0), 0u) << printed;
  }
}

// The lists CHECK wants in C:\VORKEL\.
void WriteCheckedLists(GatewayTree& tree) {
  // Empty files will do, as CHECK reports success with them.
  for (const char* list : {"NEWSGRPS.TBL", "SEQUENCE.NUM", "VORKEL.DUP"})
    tree.WriteFile(std::string("VORKEL/") + list, "");
}

TEST_F(VorkutilSessionTest, AColourChangeSavedIsThereInTheNextRun) {
  {
    // The session lives in its own block, so it is gone before the second one starts.
    TerminalSession session(SessionDir(), Command({"C:\\VORKEL\\", "QUIET"}, "xterm-256color"));
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.WaitFor(kMenuPrompt)) << session.ScreenText();
    // BTab is tmux's name for Shift-Tab, the key the menu offers for colours.
    session.Keys({"BTab"});
    ASSERT_TRUE(session.WaitFor("[ COLORS ]")) << session.ScreenText();
    const std::string colours = session.ScreenText();
    EXPECT_TRUE(Contains(colours, "<P>rompts/Messages  <T>ext:  0  <B>ackground:  3")) << colours;
    EXPECT_TRUE(Contains(colours, " 5 = Dark Blue B = Light Cyan     <C>olor: EGA")) << colours;
    // p picks the prompts, b their background and 9 the colour. The key isn't the number shown
    // afterwards: 9 turns background 3 into 1.
    session.Keys({"p", "b", "9"});
    ASSERT_TRUE(session.WaitFor("<P>rompts/Messages  <T>ext:  0  <B>ackground:  1"))
        << session.ScreenText();
    session.Keys({"x"});
    ASSERT_TRUE(session.WaitFor("Save color changes (Y/n)?")) << session.ScreenText();
    session.Keys({"y"});
    ASSERT_TRUE(session.WaitWithout("[ COLORS ]")) << session.ScreenText();
    ASSERT_TRUE(session.WaitFor(kMenuPrompt));
    session.Keys({"Escape"});
    ASSERT_TRUE(session.WaitForEnd()) << session.ScreenText();
  }
  // Written in the current directory, the shell's: drive C's top.
  const std::string saved = tree_.ReadFile("COLOR.DAT");
  // The first three lines are 9, 10 and 9 characters long with their line ends, 28 in all. The
  // third pair is the changed one, text 0 on background 1; the rest of the file isn't checked.
  EXPECT_EQ(saved.substr(0, 28), " 7 , 0 \r\n 11 , 1 \r\n 0 , 1 \r\n") << saved;

  TerminalSession again(NextSessionDir(), Command({"C:\\VORKEL\\", "QUIET"}, "xterm-256color"));
  ASSERT_TRUE(again.WaitFor(kMenuPrompt)) << again.ScreenText();
  again.Keys({"BTab"});
  // The new background shows before any change is made in this run, so it was read from the saved
  // file.
  ASSERT_TRUE(again.WaitFor("<P>rompts/Messages  <T>ext:  0  <B>ackground:  1"))
      << again.ScreenText();
  again.Keys({"Escape"});
  // Esc leads straight back to the menu here, unlike the run above, where leaving after a change
  // asked whether to save.
  ASSERT_TRUE(again.WaitFor(kMenuPrompt)) << "no change, no question";
  again.Keys({"Escape"});
  EXPECT_TRUE(again.WaitForEnd());
}

TEST_F(VorkutilSessionTest, TheDisplayKindOfEachKindOfTerminal) {
  const struct {
    const char* term;
    const char* legend;
  } kCases[] = {
      {"xterm-256color", "<C>olor: EGA"},  // can change its colours
      {"xterm", "<C>olor: CGA"},           // eight fixed colours
      {"vt100", "<C>olor: MONO"},          // no colour
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.term);
    // Each kind of terminal gets a session directory of its own, as the one before has only just
    // ended.
    TerminalSession session(NextSessionDir(), Command({"C:\\VORKEL\\", "QUIET"}, c.term));
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.WaitFor(kMenuPrompt)) << session.ScreenText();
    session.Keys({"BTab"});
    ASSERT_TRUE(session.WaitFor(c.legend)) << session.ScreenText();
    // The list of colour names is expected with the EGA display and must be absent for the other
    // two.
    EXPECT_EQ(Contains(session.ScreenText(), "Dark Blue"), std::string(c.term) == "xterm-256color");
    session.Keys({"Escape"});
    ASSERT_TRUE(session.WaitFor(kMenuPrompt));
    // The first Esc left the colour screen; this one leaves the program.
    session.Keys({"Escape"});
    EXPECT_TRUE(session.WaitForEnd());
  }
}

TEST_F(VorkutilSessionTest, CheckInATerminal) {
  WriteCheckedLists(tree_);
  {
    TerminalSession session(SessionDir(), Command({"C:\\VORKEL\\", "CHECK", "QUIET"}));
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.WaitFor("<  All directories located!  >")) << session.ScreenText();
    ASSERT_TRUE(session.WaitFor(kMenuPrompt)) << "the menu follows";
    session.Keys({"Escape"});
    ASSERT_TRUE(session.WaitForEnd());
  }
  // The configuration is rewritten between the sessions, so the second run meets a batch directory
  // that was never made.
  tree_.WriteConfig({"InterBatch dir: C:\\NO BATCHES\\"});
  TerminalSession session(NextSessionDir(), Command({"C:\\VORKEL\\", "CHECK", "QUIET"}));
  // A failed check ends the program without showing the menu, so no key is needed.
  ASSERT_TRUE(session.WaitForEnd()) << session.ScreenText();
  const std::vector<std::string> after = session.Screen();
  ASSERT_GE(after.size(), 2u);
  // The path is reported as the host sees it, not as C:\NO BATCHES\, and the blank in the name has
  // to survive.
  EXPECT_EQ(after[0], "< " + tree_.Path("NO BATCHES/") + "!CHECKS!.IT Path not found! >");
  EXPECT_EQ(after[1], TerminalSession::kEnded);
}

TEST_F(VorkutilSessionTest, CheckWithoutATerminalPrintsLinesAndItsOutcome) {
  WriteCheckedLists(tree_);
  // An empty directory serves as PATH in the last case, so that gzip can't be found there.
  tree_.MakeDir("NOTOOLS");
  const std::string drives = "VORKEL_DRIVES=C=" + tree_.DriveC();
  const std::string tools = "PATH=/usr/bin:/bin";
  const struct {
    const char* name;
    std::string spoilt;  // a list file removed
    std::string path;
    int exitStatus;
    std::string printed;
  } kCases[] = {
      {"everything there", "", tools, 0,
       "Checking Configuration Paths\n<  All directories located!  >\n"},
      {"no sequence number file", "VORKEL/SEQUENCE.NUM", tools, 1,
       "Checking Configuration Paths\n< " + tree_.Path("VORKEL/") + "SEQUENCE.NUM Not Found! >\n"},
      {"no gzip along PATH", "", "PATH=" + tree_.Path("NOTOOLS"), 1,
       "Checking Configuration Paths\n< ZCAT.EXE needs gzip: install the Debian package gzip! >\n"},
  };
  const std::string output = tree_.Path("output.txt");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The lists are written anew for each case. Otherwise the sequence file removed in the second
    // one would still be missing in the third, and its absence could be reported in place of
    // gzip's.
    WriteCheckedLists(tree_);
    if (!c.spoilt.empty()) std::filesystem::remove(tree_.Path(c.spoilt));
    EXPECT_EQ(RunTool({"env", drives, c.path, VorkutilBinary(), "C:\\VORKEL\\", "CHECK"},
                      tree_.DriveC(), output),
              c.exitStatus);
    // The whole output is compared, so one extra line or a screen control code would fail.
    EXPECT_EQ(ReadHostFile(output), c.printed);
  }
}

TEST_F(VorkutilSessionTest, TheSampleTreePassesTheCheck) {
  const std::string top = tree_.Path("sample/");
  // The script must succeed before the check, since the tree it builds is the one examined; the
  // fixture's own configuration plays no part here.
  ASSERT_EQ(RunTool({"bash", std::string(VORKEL_SOURCE_DIR) + "/samples/make-tree.sh", top},
                    tree_.DriveC()),
            0);
  const std::string output = tree_.Path("output.txt");
  EXPECT_EQ(
      RunTool({"env", "VORKEL_DRIVES=C=" + top + "c", VorkutilBinary(), "C:\\VORKEL\\", "CHECK"},
              top, output),
      0);
  // The message is checked besides the status, so ending with 0 without having done the check
  // isn't enough.
  EXPECT_EQ(ReadHostFile(output), "Checking Configuration Paths\n<  All directories located!  >\n");
}

}  // namespace
}  // namespace vorkel::e2e
