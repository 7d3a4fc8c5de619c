// make install and make uninstall into a staging directory: what goes where, how, and back out.
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "install/install_run.h"

namespace vorkel::install {
namespace {

// Runs the Makefile's install and uninstall targets into a temporary staging directory and
// compares what is on disk with a table of expected files. The table and the expected contents use
// placeholders, which Placed fills in from a Layout, so one table serves each prefix. Install and
// Uninstall pass the layout's words and DESTDIR to make; uninstalling works only with the layout
// used for installing. The later tests cover the manifest and settings that were edited between
// two steps.
enum class Kind { kProgram, kScript, kText };

struct Expected {
  std::string path;  // "@P@" stands for the prefix, "@E@" for the settings directory
  unsigned mode;
  Kind kind;
};

// The full list, not a selection: the first test fails on a file that is missing here as well as
// on one that is not installed. A newly installed file therefore needs a line with its mode.
std::vector<Expected> ExpectedFiles() {
  std::vector<Expected> files = {
      {"@P@/bin/vorkel", 0755, Kind::kProgram},
      {"@P@/bin/vorkel-run", 0755, Kind::kScript},
      {"@E@/vorkel/vorkel-run.conf", 0644, Kind::kText},
      {"@E@/logrotate.d/vorkel", 0644, Kind::kText},
      {"@P@/lib/systemd/system/vorkel.service", 0644, Kind::kText},
      {"@P@/lib/systemd/system/vorkel.timer", 0644, Kind::kText},
      {"@P@/share/vorkel/vorkel.cron", 0644, Kind::kText},
      {"@P@/share/man/man8/vorkel.8", 0644, Kind::kText},
      {"@P@/share/man/man8/vorkel-run.8", 0644, Kind::kText},
      {"@P@/share/man/man8/vorkutil.8", 0644, Kind::kText},
      {"@P@/share/man/man5/vorkel.cfg.5", 0644, Kind::kText},
      {"@P@/share/vorkel/samples/VORKEL.CFG", 0644, Kind::kText},
      {"@P@/share/vorkel/samples/NEWSGRPS.TBL", 0644, Kind::kText},
      {"@P@/share/vorkel/samples/BLOCKING.LST", 0644, Kind::kText},
      {"@P@/share/vorkel/samples/SEQUENCE.NUM", 0644, Kind::kText},
      {"@P@/share/vorkel/samples/VORKEL.LST", 0644, Kind::kText},
      {"@P@/share/vorkel/samples/VORKEL.ADR", 0644, Kind::kText},
      {"@P@/share/vorkel/install-manifest", 0644, Kind::kText},
      {"@P@/lib/vorkel/transport/rnews", 0755, Kind::kScript},
      {"@P@/lib/vorkel/transport/rmail", 0755, Kind::kScript},
      {"@P@/lib/vorkel/transport/vorkel-inn-feed", 0755, Kind::kScript},
      {"@P@/lib/vorkel/transport/vorkel-uucp-out", 0755, Kind::kScript},
      {"@P@/lib/vorkel/transport/vorkel-transport.sh", 0644, Kind::kText},
      {"@P@/share/vorkel/samples/newsfeeds.sample", 0644, Kind::kText},
      {"@P@/share/vorkel/samples/transport.conf.sample", 0644, Kind::kText},
      {"@P@/share/vorkel/samples/VORKUTIL.HLP", 0644, Kind::kText},
  };
  // The program is expected only when the build has it. Its manual page and help file are in the
  // list above in either case.
  if (VORKEL_HAVE_VORKUTIL) files.push_back({"@P@/bin/vorkutil", 0755, Kind::kProgram});
  return files;
}

struct Layout {
  const char* name;
  std::vector<std::string> words;  // for make
  std::string prefix;
  std::string settings;
};

// Defined ahead of kLayouts, which copies it, and also the default argument of Install and
// Uninstall. Its empty word list leaves the Makefile's own defaults in force.
const Layout kDefaultLayout{"defaults", {}, "/usr/local", "/etc"};
const Layout kLayouts[] = {
    kDefaultLayout,
    {"PREFIX and SYSCONFDIR",
     {"PREFIX=/opt/vorkel", "SYSCONFDIR=/opt/vorkel/etc"},
     "/opt/vorkel",
     "/opt/vorkel/etc"},
};

// Used for paths and for expected file contents alike. A "$" in the text passes through unchanged,
// but one in the layout's prefix or settings would be read as a regex replacement code.
std::string Placed(std::string path, const Layout& layout) {
  path = std::regex_replace(path, std::regex("@P@"), layout.prefix);
  return std::regex_replace(path, std::regex("@E@"), layout.settings);
}

CommandResult Install(const TempDir& dest, const Layout& layout = kDefaultLayout) {
  std::vector<std::string> words = layout.words;
  words.push_back("DESTDIR=" + dest.Path());
  return RunMake("install", words);
}

CommandResult Uninstall(const TempDir& dest, const Layout& layout = kDefaultLayout) {
  std::vector<std::string> words = layout.words;
  words.push_back("DESTDIR=" + dest.Path());
  return RunMake("uninstall", words);
}

// Drops the modes, for tests that only ask which files exist.
std::set<std::string> Paths(const std::map<std::string, unsigned>& files) {
  std::set<std::string> paths;
  for (const auto& [path, mode] : files) paths.insert(path);
  return paths;
}

TEST(Install, PutsEveryFileInItsPlaceWithItsModeAndListsIt) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    // A new directory for each layout, so that files of the one before can't appear in the
    // comparison.
    TempDir dest;
    const CommandResult run = Install(dest, layout);
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    const std::map<std::string, unsigned> files = FilesBelow(dest.Path());
    std::set<std::string> expectedPaths;
    for (const Expected& expected : ExpectedFiles()) {
      const std::string path = Placed(expected.path, layout);
      SCOPED_TRACE(path);
      expectedPaths.insert(path);
      const std::string host = dest.Path() + path;
      // Stops the test when the file is missing, since at() below would throw.
      ASSERT_EQ(files.count(path), 1u) << run.output;
      EXPECT_EQ(files.at(path), expected.mode);
      EXPECT_TRUE(run.output.find(host) != std::string::npos) << "not listed:\n" << run.output;
      switch (expected.kind) {
        case Kind::kProgram:
          EXPECT_TRUE(IsStrippedElf(host));
          break;
        case Kind::kScript:
          // Searching backwards from position 0 can match only at the start, so a first line
          // further down does not count.
          EXPECT_EQ(ReadText(host).rfind("#!/bin/sh\n", 0), 0u);
          // With -n the shell only parses the script, which finds syntax errors without running
          // anything.
          EXPECT_EQ(RunCommand({"sh", "-n", host}).exitStatus, 0);
          break;
        case Kind::kText:
          break;
      }
      // Looks for a placeholder such as "@NAME@" that the installation did not replace. The
      // compiled programs are searched too.
      EXPECT_FALSE(std::regex_search(ReadText(host), std::regex("@[A-Z_]+@")))
          << "a path left unfilled";
    }
    EXPECT_EQ(Paths(files), expectedPaths) << "installed, and nothing else";
  }
}

// Installed scripts, units and manual pages name other installed files, and those names must
// follow the prefix and settings directory. The staging directory must not show up in them:
// "ExecStart=@P@/bin/vorkel-run" has to read "ExecStart=/opt/vorkel/bin/vorkel-run" in the second
// layout.
TEST(Install, FilesThatNameInstalledPathsNameThoseOfTheLayout) {
  const struct {
    std::string file;
    std::string holds;
  } kCases[] = {
      {"@P@/bin/vorkel-run", "conf=${1:-@E@/vorkel/vorkel-run.conf}\n"},
      {"@P@/bin/vorkel-run", "config_dir=@E@/vorkel/\n"},
      {"@E@/vorkel/vorkel-run.conf", "config_dir=@E@/vorkel/\n"},
      {"@P@/lib/systemd/system/vorkel.service", "ExecStart=@P@/bin/vorkel-run\n"},
      {"@P@/share/vorkel/vorkel.cron", " vorkel  @P@/bin/vorkel-run "},
      {"@P@/share/man/man8/vorkel-run.8", ".B @E@/vorkel/vorkel\\-run.conf\n"},
      {"@P@/share/man/man5/vorkel.cfg.5", ".B @P@/share/vorkel/samples/VORKEL.CFG\n"},
  };
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    TempDir dest;
    ASSERT_EQ(Install(dest, layout).exitStatus, 0);
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.file);
      const std::string text = ReadText(dest.Path() + Placed(c.file, layout));
      EXPECT_TRUE(text.find(Placed(c.holds, layout)) != std::string::npos) << text;
    }
  }
}

TEST(Install, ManifestListsEveryInstalledFileWithoutTheStagingDirectory) {
  TempDir dest;
  ASSERT_EQ(Install(dest).exitStatus, 0);
  const std::string manifest = "/usr/local/share/vorkel/install-manifest";
  std::set<std::string> listed;
  std::istringstream lines(ReadText(dest.Path() + manifest));
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(std::regex_match(line, std::regex("[0-9a-f]{64}  /.*"))) << line;
    // The path starts after 64 hex digits and two blanks, at position 66. The length check keeps
    // substr from throwing on a short line, which the pattern above has already reported.
    if (line.size() > 66) listed.insert(line.substr(66));
  }
  std::set<std::string> installed = Paths(FilesBelow(dest.Path()));
  // The manifest does not list itself, so it is taken out before the two sets are compared.
  installed.erase(manifest);
  EXPECT_EQ(listed, installed);
}

TEST(Uninstall, LeavesNothingButSettingsChangedSinceTheInstall) {
  const std::string settings = "/etc/vorkel/vorkel-run.conf";
  const struct {
    const char* name;
    bool editSettings;
    std::set<std::string> left;
    std::vector<std::string> leftDirectories;
  } kCases[] = {
      {"untouched", false, {}, {}},
      {"settings edited", true, {settings}, {"/etc/vorkel"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dest;
    ASSERT_EQ(Install(dest).exitStatus, 0);
    if (c.editSettings) {
      // The unnamed stream is closed at the end of this statement, so the added line is on disk
      // before the uninstall looks at the file.
      std::ofstream(dest.Path() + settings, std::ios::app) << "max_imports=3\n";
    }
    const CommandResult run = Uninstall(dest);
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(Paths(FilesBelow(dest.Path())), c.left) << run.output;
    // Empty directories don't show in FilesBelow, so those named vorkel are checked separately.
    // Only the one that still holds the edited settings may remain.
    EXPECT_EQ(VorkelDirectoriesBelow(dest.Path()), c.leftDirectories);
    EXPECT_EQ(run.output.find("Kept") != std::string::npos, c.editSettings) << run.output;
  }
}

TEST(Uninstall, OfAnotherPrefixFindsItsOwnManifest) {
  const Layout& layout = kLayouts[1];
  TempDir dest;
  ASSERT_EQ(Install(dest, layout).exitStatus, 0);
  // With the default prefix there is no manifest to go by, so the uninstall must report failure
  // and leave the files of the other prefix in place.
  EXPECT_NE(Uninstall(dest).exitStatus, 0) << "nothing was installed under /usr/local";
  EXPECT_FALSE(FilesBelow(dest.Path()).empty());
  EXPECT_EQ(Uninstall(dest, layout).exitStatus, 0);
  EXPECT_EQ(Paths(FilesBelow(dest.Path())), std::set<std::string>{});
}

TEST(Install, AgainKeepsEditedSettingsAndPutsTheShippedOnesBeside) {
  const std::string settings = "/etc/vorkel/vorkel-run.conf";
  TempDir dest;
  ASSERT_EQ(Install(dest).exitStatus, 0);
  // Read before the edit, to compare with the .dist file that the second installation writes.
  const std::string shipped = ReadText(dest.Path() + settings);
  const std::string edited = shipped + "max_imports=3\n";
  std::ofstream(dest.Path() + settings, std::ios::trunc) << edited;

  const CommandResult again = Install(dest);
  ASSERT_EQ(again.exitStatus, 0) << again.output;
  EXPECT_EQ(ReadText(dest.Path() + settings), edited);
  EXPECT_EQ(ReadText(dest.Path() + settings + ".dist"), shipped);

  ASSERT_EQ(Uninstall(dest).exitStatus, 0);
  // The .dist copy goes with the uninstall, while the edited settings stay even after a second
  // installation.
  EXPECT_EQ(Paths(FilesBelow(dest.Path())), std::set<std::string>{settings});
}

}  // namespace
}  // namespace vorkel::install
