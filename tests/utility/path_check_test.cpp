// The CHECK mode on trees with every missing piece in turn: its order, its messages, what it
// makes, and what follows it with and without a terminal.
#include "utility/path_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/support/settings.h"
#include "common/support/status.h"
#include "platform/keyboard.h"
#include "support/utility_test.h"
#include "utility/start_up.h"
#include "utility/utility_state.h"

namespace vorkel::utility {
namespace {

namespace fs = std::filesystem;

// The lines of a complete configuration on drive C; a case's lines come after them and win.
const std::vector<std::string> kConfig = {
    "VORKEL.CFG",
    "VORKEL dir: C:\\VORKEL\\",
    "LogDrive: C:\\VORKEL\\",
    "InterNet spool: C:\\SPOOL\\",
    "InterBatch dir: C:\\SPOOL\\BATCH\\",
    "Fido In dir: C:\\FIDO\\IN\\",
    "FidoOut dir: C:\\FIDO\\OUT\\",
    "NetsOut dir: C:\\FIDO\\OUT\\",
    "ArcDrive: C:\\FIDO\\ARCHIVE\\",
    "PathArchivers: C:\\ARC\\",
    "Archiver: ZIP",
    "NetMail dir: C:\\FIDO\\NETMAIL\\",
    "ListInterNet: C:\\VORKEL\\VORKEL.LST",
    "Address list: C:\\VORKEL\\VORKEL.ADR",
    "News/Tag table: C:\\VORKEL\\NEWSGRPS.TBL",
    "Sequence file: C:\\VORKEL\\SEQUENCE.NUM",
    "Duplicate file: C:\\VORKEL\\VORKEL.DUP",
    "Blocking list: C:\\VORKEL\\BLOCKING.LST",
};

// Each test starts from a complete tree in which the check passes and then spoils one or more
// pieces, so a message can be traced to the piece that was spoiled. Lay can be called again within
// a test to get back to that state between the cases of a table.
class PathCheckTest : public test::UtilityTest {
 protected:
  void SetUp() override {
    UtilityTest::SetUp();
    Lay();
  }

  // A complete tree, everything else as at the start of a run; the current directory
  // elsewhere.
  void Lay() {
    // A passing check leaves the process inside VORKEL. Leaving it first keeps the current
    // directory from being deleted by the loop below.
    ASSERT_EQ(::chdir(Root().c_str()), 0);
    for (const auto& entry : fs::directory_iterator(Root())) fs::remove_all(entry.path());
    for (const char* dir : {"VORKEL/SCRATCH", "SPOOL/BATCH", "FIDO/IN", "FIDO/OUT", "FIDO/NETMAIL",
                            "FIDO/ARCHIVE", "ARC", "TOOLS", "ELSEWHERE"})
      MakeDir(dir);
    // Empty files are enough here: with them in place the check passes, so it asks for their
    // presence and not for contents.
    for (const char* list :
         {"NEWSGRPS.TBL", "SEQUENCE.NUM", "VORKEL.DUP", "VORKEL.LST", "VORKEL.ADR", "BLOCKING.LST"})
      WriteFile(std::string("VORKEL/") + list, "");
    for (const char* tool : {"gzip", "compress", "zip", "unzip", "lha"})
      MakeExecutable(std::string("TOOLS/") + tool);
    // Only the tree's own TOOLS directory is searched, so the programs installed on the machine
    // running the tests do not change the results.
    env().Set("PATH", Path("TOOLS"));
    // Cases change both the memory figure and the write denial, so the two are put back here;
    // otherwise one case would spoil the next.
    memory().SetFreeBytes(900'000);
    files().DenyWriting("");
    WriteConfig({});
    ResetProgramState();
    // The display keeps its announcements from one case to the next, so the count so far marks
    // where this case's lines begin.
    announcedBefore_ = display().Announced().size();
    // Starting outside the home directory gives the later test of the current directory its
    // meaning: only the check can have moved the process to VORKEL.
    ASSERT_EQ(::chdir(Path("ELSEWHERE").c_str()), 0);
  }
  // The lines announced since the tree was laid.
  std::vector<std::string> Announced() {
    const auto& all = display().Announced();
    return {all.begin() + static_cast<std::ptrdiff_t>(announcedBefore_), all.end()};
  }

  // Rewrites the whole file, so a second call replaces the extra lines of the first instead of
  // adding to them. Lay has already written the plain configuration when a case calls this with
  // its own lines.
  void WriteConfig(const std::vector<std::string>& extra) {
    std::string text;
    for (const std::string& line : kConfig) text += line + "\r\n";
    for (const std::string& line : extra) text += line + "\r\n";
    WriteFile("VORKEL/VORKEL.CFG", text);
  }
  // The execute bits are the point: a file made by WriteFile alone is present but cannot be run, a
  // difference the ZCAT.EXE cases depend on.
  void MakeExecutable(const std::string& rel) {
    WriteFile(rel, "#!/bin/sh\nexit 0\n");
    ::chmod(Path(rel).c_str(), 0755);
  }
  void Remove(const std::string& rel) { fs::remove_all(Path(rel)); }
  // Every path in the tree, to see what the check made.
  std::vector<std::string> Tree() {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(Root()))
      paths.push_back(entry.path().string());
    // Directory iteration has no fixed order, so two listings can be compared only after sorting.
    std::sort(paths.begin(), paths.end());
    return paths;
  }
  // The directory comes first and the command word follows after a blank, the order StartUtility
  // needs.
  std::string CheckLine() { return Path("VORKEL/") + " CHECK"; }

 private:
  std::size_t announcedBefore_ = 0;
};

TEST_F(PathCheckTest, EveryStepAndItsMessage) {
  const std::string kAll = kAllLocated;
  const struct {
    const char* name;
    std::function<void()> spoil;
    std::string message;  // the message the check ends with; kAll when it passes
  } kCases[] = {
      {"everything present", [] {}, kAll},
      {"no newsgroup table", [this] { Remove("VORKEL/NEWSGRPS.TBL"); },
       "< " + Path("VORKEL/") + "NEWSGRPS.TBL Not Found! >"},
      {"no sequence number file", [this] { Remove("VORKEL/SEQUENCE.NUM"); },
       "< " + Path("VORKEL/") + "SEQUENCE.NUM Not Found! >"},
      {"no duplicate file", [this] { Remove("VORKEL/VORKEL.DUP"); },
       "< " + Path("VORKEL/") + "VORKEL.DUP Not Found! >"},
      {"no duplicate file line: the home directory's VORKEL.DUP",
       [this] {
         // The empty setting comes after the one in kConfig and replaces it. Removing the file as
         // well makes the message reveal which name the check fell back to.
         WriteConfig({"Duplicate file: "});
         Remove("VORKEL/VORKEL.DUP");
       },
       "< " + Path("VORKEL/") + "VORKEL.DUP Not Found! >"},
      {"a newsgroup table that is a directory",
       [this] { WriteConfig({"News/Tag table: C:\\VORKEL\\SCRATCH"}); },
       "< " + Path("VORKEL/") + "SCRATCH Path/File Access Error! >"},
      {"no newsgroup table line", [this] { WriteConfig({"News/Tag table: "}); },
       "< No newsgroup table named in VORKEL.CFG! >"},
      {"the address lists and the blocking list may be missing",
       [this] {
         // All three files go but their directory stays, and the check still passes; the next case
         // moves a list into a directory that does not exist and fails.
         Remove("VORKEL/VORKEL.LST");
         Remove("VORKEL/VORKEL.ADR");
         Remove("VORKEL/BLOCKING.LST");
       },
       kAll},
      {"but not their directories", [this] { WriteConfig({"Address list: C:\\GONE\\VORKEL.ADR"}); },
       "< " + Path("GONE/") + "VORKEL.ADR Path not found! >"},
      {"no blocking list line: none looked for", [this] { WriteConfig({"Blocking list: "}); },
       kAll},
      {"the first problem in the order counts",
       [this] {
         // A list file, a tool and a directory are missing together. Only the sequence file is
         // reported, so the check stops at the first failure and looks at list files before tools
         // and directories.
         Remove("VORKEL/SEQUENCE.NUM");
         Remove("TOOLS/gzip");
         Remove("SPOOL/BATCH");
       },
       "< " + Path("VORKEL/") + "SEQUENCE.NUM Not Found! >"},
      {"no gzip for ZCAT.EXE", [this] { Remove("TOOLS/gzip"); },
       "< ZCAT.EXE needs gzip: install the Debian package gzip! >"},
      {"the operator's own zcat.exe needs no gzip",
       [this] {
         // The lower-case name in the archiver directory stands in for ZCAT.EXE, so its case does
         // not matter, and gzip is then no longer required.
         Remove("TOOLS/gzip");
         MakeExecutable("ARC/zcat.exe");
       },
       kAll},
      {"a ZCAT.EXE that cannot run does not count",
       [this] {
         // The same place as in the case before but without execute permission, so the need for
         // gzip remains.
         Remove("TOOLS/gzip");
         WriteFile("ARC/ZCAT.EXE", "");
       },
       "< ZCAT.EXE needs gzip: install the Debian package gzip! >"},
      {"no compress for COMPRESS.EXE", [this] { Remove("TOOLS/compress"); },
       "< COMPRESS.EXE needs compress: install the Debian package ncompress! >"},
      {"no log directory", [this] { WriteConfig({"LogDrive: C:\\NOLOG\\"}); },
       "< " + Path("NOLOG/") + "!CHECKS!.IT Path not found! >"},
      {"no batch directory", [this] { Remove("SPOOL/BATCH"); },
       "< " + Path("SPOOL/BATCH/") + "!CHECKS!.IT Path not found! >"},
      {"a FidoNet inbound that is a file",
       [this] {
         // A plain file under the directory's name gives the same message as a missing directory,
         // because no path can lead through a file.
         Remove("FIDO/IN");
         WriteFile("FIDO/IN", "not a directory");
       },
       "< " + Path("FIDO/IN/") + "!CHECKS!.IT Path not found! >"},
      {"no netmail directory", [this] { Remove("FIDO/NETMAIL"); },
       "< " + Path("FIDO/NETMAIL/") + "!CHECKS!.IT Path not found! >"},
      {"without a netmail packet pattern the NetsOut directory is not looked at",
       [this] { WriteConfig({"NetsOut dir: C:\\NONETS\\"}); }, kAll},
      {"with one it is",
       [this] {
         // The directory is just as absent as in the case before; the pattern line alone makes the
         // check look at it.
         WriteConfig({"NetsOut dir: C:\\NONETS\\", "Nets Pattern: *.OUT"});
       },
       "< " + Path("NONETS/") + "!CHECKS!.IT Path not found! >"},
      {"no archiver directory, with the tools installed", [this] { Remove("ARC"); },
       "< " + Path("ARC/") + "!CHECKS!.IT Path not found! >"},
      {"no archive directory", [this] { Remove("FIDO/ARCHIVE"); },
       "< " + Path("FIDO/ARCHIVE/") + "!CHECKS!.IT Path not found! >"},
      {"a directory with a blank in its name",
       [this] {
         MakeDir("MY SPOOL");
         WriteConfig({"InterNet spool: C:\\MY SPOOL\\"});
       },
       kAll},
      {"a missing one with a blank", [this] { WriteConfig({"InterNet spool: C:\\NO SPOOL\\"}); },
       "< " + Path("NO SPOOL/") + "!CHECKS!.IT Path not found! >"},
      {"a scratch directory that cannot be made",
       [this] {
         // A missing SCRATCH would be made by the check and pass, so a file of that name has to
         // block it for this message to appear.
         Remove("VORKEL/SCRATCH");
         WriteFile("VORKEL/SCRATCH", "a file in the way");
       },
       "< " + Path("VORKEL/SCRATCH/") + "!CHECKS!.IT Path not found! >"},
      {"no memory figures", [this] { memory().SetFreeBytes(0); },
       "< System does not support memory checks! >"},
      {"no zip for the ZIP archiver", [this] { Remove("TOOLS/zip"); },
       "< PKZIP needs zip: install the Debian package zip! >"},
      {"no unzip for the ZIP archiver", [this] { Remove("TOOLS/unzip"); },
       "< PKUNZIP needs unzip: install the Debian package unzip! >"},
      {"no arj for the ARJ archiver", [this] { WriteConfig({"Archiver: arj"}); },
       "< ARJ needs arj: install the Debian package arj! >"},
      {"LHA with lha installed", [this] { WriteConfig({"Archiver: LHA"}); }, kAll},
      {"no archiver: nothing packed, yet bundles are unpacked as ZIP",
       [this] {
         // With zip and unzip both gone, the message names unzip. Under the ZIP archiver a missing
         // zip is reported, so here the check did not ask for the packer at all.
         WriteConfig({"Archiver: "});
         Remove("TOOLS/zip");
         Remove("TOOLS/unzip");
       },
       "< PKUNZIP needs unzip: install the Debian package unzip! >"},
      {"an archiver the gateway does not know", [this] { WriteConfig({"Archiver: RAR"}); },
       "< Unknown Archiver: RAR! >"},
      {"a spool directory the user cannot write", [this] { files().DenyWriting("SPOOL/"); },
       "< " + Path("SPOOL/") + " Not Writable! >"},
      {"a home directory the user cannot write", [this] { files().DenyWriting("VORKEL/"); },
       "< " + Path("VORKEL/") + " Not Writable! >"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The tree is laid before the case spoils it; the other way round Lay would repair the damage
    // and reset the announcements too late.
    Lay();
    c.spoil();
    const int exitStatus = RunUtility(CheckLine());
    const bool passes = c.message == kAll;
    EXPECT_EQ(exitStatus, passes ? 0 : 1);
    const std::vector<std::string> lines = Announced();
    // A failing check announces only its first line, and its message goes to StatusMessage
    // instead. The ASSERT also protects front and back below from an empty list.
    ASSERT_EQ(lines.size(), passes ? 2u : 1u) << "the first line, and the result when it passes";
    EXPECT_EQ(lines.front(), "Checking Configuration Paths");
    if (passes) {
      EXPECT_EQ(lines.back(), kAll);
      EXPECT_TRUE(support::Status.StatusMessage.empty()) << support::Status.StatusMessage;
      // current_path gives no closing slash while Path("VORKEL/") has one, so it is added before
      // comparing.
      EXPECT_EQ(fs::current_path().string() + "/", Path("VORKEL/")) << "home made current";
    } else {
      EXPECT_EQ(support::Status.StatusMessage, c.message);
      // The message line holds at most 78 characters, and the root of the tree may be a long path,
      // so only the part that fits is looked for.
      EXPECT_NE(Row(24).find(c.message.substr(0, 78)), std::string::npos) << Row(24);
    }
  }
}

TEST_F(PathCheckTest, AMissingScratchDirectoryIsMadeAndNothingElseIsWritten) {
  Remove("VORKEL/SCRATCH");
  // The expected tree is the old one plus the scratch directory. Any file the check creates to try
  // out a directory must be gone again, or it would show up as an extra path.
  std::vector<std::string> before = Tree();
  before.push_back(Path("VORKEL/SCRATCH"));
  std::sort(before.begin(), before.end());
  EXPECT_EQ(RunUtility(CheckLine()), 0);
  EXPECT_TRUE(fs::is_directory(Path("VORKEL/SCRATCH")));
  EXPECT_EQ(Tree(), before);

  const std::vector<std::string> present = Tree();
  EXPECT_EQ(RunUtility(CheckLine()), 0);
  EXPECT_EQ(Tree(), present) << "a second check changes nothing";
}

TEST_F(PathCheckTest, TheFirstLineAndTheMemoryFigures) {
  EXPECT_FALSE(StartUtility(CheckLine())) << "no terminal: the program ends after the check";
  // The screen's last row when the check ended: the first line, then the figures over it.
  EXPECT_EQ(Row(25).substr(0, 30), " Checking Configuration Paths ");
  EXPECT_EQ(Attr(25, 1), platform::MakeAttr(0, 6));
  // Index 49 is column 50. The first figure is the 900,000 free bytes set by Lay, printed with a
  // thousands separator.
  EXPECT_EQ(Row(25).substr(49, 26), " Memory: 900,000 500,000  ");
}

TEST_F(PathCheckTest, OnATerminalTheMenuFollows) {
  display().SetTerminal(true);
  const struct {
    const char* name;
    std::function<void()> spoil;
    bool menu;
    std::string shown;
  } kCases[] = {
      {"everything there", [] {}, true, kAllLocated},
      {"a missing list file ends the program", [this] { Remove("VORKEL/SEQUENCE.NUM"); }, false,
       "< " + Path("VORKEL/") + "SEQUENCE.NUM Not Found! >"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Lay();
    c.spoil();
    // The count of reads that found no key grows over the cases, so only the difference belongs to
    // this one. No keys are queued: a menu that opens runs dry once, while a program that ends
    // before the menu does not read at all.
    const int ranDry = keys().RanDry();
    EXPECT_EQ(RunUtility(CheckLine() + " QUIET"), 0) << "the terminal's status is always 0";
    EXPECT_EQ(keys().RanDry() - ranDry, c.menu ? 1 : 0) << "the menu waited for a key";
    // The result of a passing check is announced, whereas a failure that ends the program is left
    // in StatusMessage, so the text is looked for in a different place for each outcome.
    EXPECT_EQ(c.menu ? Announced().back() : support::Status.StatusMessage, c.shown);
    EXPECT_TRUE(speaker().Tunes().empty()) << "QUIET";
  }
}

TEST_F(PathCheckTest, AHomeOnADriveThatIsNotReadyIsShownAndTheMenuStillOpens) {
  display().SetTerminal(true);
  ASSERT_TRUE(StartUtility(Path("VORKEL/")));  // the configuration, no check yet
  // Replaces the home directory after the start has read the configuration, so the check itself
  // meets the bad drive while start-up has already succeeded.
  support::Cfg.HomeDir = "X:/VORKEL/";
  support::Status.SoundLevel = 0;
  EXPECT_FALSE(CheckConfigurationPaths());
  EXPECT_EQ(display().Announced().back(), "< Drive not ready! >");
  EXPECT_NE(Row(24).find("< Drive not ready! >"), std::string::npos);
  EXPECT_TRUE(support::Status.StatusMessage.empty()) << "the menu follows";

  // This path leads through a plain file, so the drive is fine but the directory cannot be
  // entered, which gives a different message.
  support::Cfg.HomeDir = Path("VORKEL/SEQUENCE.NUM/");
  EXPECT_FALSE(CheckConfigurationPaths());
  EXPECT_EQ(display().Announced().back(), "< Invalid path! >");
}

TEST_F(PathCheckTest, WithoutTheWordNoCheckRuns) {
  // This file's absence would end a check with an error, so a clean start shows that no check took
  // place.
  Remove("VORKEL/SEQUENCE.NUM");
  ASSERT_TRUE(StartUtility(Path("VORKEL/")));
  EXPECT_TRUE(display().Announced().empty());
  EXPECT_TRUE(support::Status.StatusMessage.empty());
}

}  // namespace
}  // namespace vorkel::utility
