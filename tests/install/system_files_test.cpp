// The installed files that other programs read, checked by those programs where they exist.
// Man pages by man, the units by systemd-analyze, the logrotate file by logrotate; the cron line
// against the cron table format.
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "common/config/config_keys.h"
#include "install/install_run.h"

namespace vorkel::install {
namespace {

// Runs make install into a temporary directory and hands the results to the programs that will
// read them, skipping a test where its program is missing. The page tests go through RenderPage
// and then find entries by their column, so they depend on the width and locale it sets. Cron has
// no checker here, so IsCronJob and IsCronField parse its line, and a table of good and bad lines
// tests that parser itself. The order of this list matters: one test takes the settings page by
// its index, 2.
const char* const kManPages[] = {
    "/usr/local/share/man/man8/vorkel.8",
    "/usr/local/share/man/man8/vorkel-run.8",
    "/usr/local/share/man/man5/vorkel.cfg.5",
    "/usr/local/share/man/man8/vorkutil.8",
};

CommandResult InstallInto(const TempDir& dest) {
  // DESTDIR only goes in front of the installed paths, so the tests reach a file by adding its
  // absolute path to dest.Path().
  return RunMake("install", {"DESTDIR=" + dest.Path()});
}

/// The page as man shows it, at a width that keeps every entry's tag on one line.
CommandResult RenderPage(const std::string& page) {
  // A fixed width and locale keep the layout independent of the terminal and user running the
  // tests. With -l man takes a file path, not a page name to search for.
  return RunCommand({"man", "--warnings", "-l", page}, {"MANWIDTH=200", "LC_ALL=C.UTF-8"});
}

TEST(ManPages, RenderWithoutWarnings) {
  if (!HaveProgram("man")) GTEST_SKIP() << "man (man-db) is not installed";
  TempDir dest;
  ASSERT_EQ(InstallInto(dest).exitStatus, 0);
  for (const char* page : kManPages) {
    SCOPED_TRACE(page);
    const CommandResult shown = RenderPage(dest.Path() + page);
    EXPECT_EQ(shown.exitStatus, 0);
    // A formatting warning need not change the exit status, so the error stream must be empty as
    // well.
    EXPECT_EQ(shown.errors, "");
    // The line ends on both sides demand a heading alone at the left margin, which shows that the
    // page was really formatted.
    EXPECT_TRUE(shown.output.find("\nNAME\n") != std::string::npos) << shown.output;
  }
}

// An entry's tag begins an indented line, alone or, when it is narrower than the entry's
// indent (7 columns), followed by the entry's text at that indent.
bool HasEntry(const std::string& text, const std::string& tag) {
  constexpr std::size_t kEntryIndent = 7;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t start = line.find_first_not_of(' ');
    // A line that starts in column 0 is a heading, not an entry. The comparison proves only a
    // prefix, so what follows the tag is checked next.
    if (start == std::string::npos || start == 0 || line.compare(start, tag.size(), tag) != 0)
      continue;
    // With "home" at column 7, the entry's text must start at column 14. "homes" has its next
    // character at column 11 and is refused. A tag of 7 or more characters, such as "config_dir",
    // must have the line to itself.
    const std::size_t next = line.find_first_not_of(' ', start + tag.size());
    if (next == std::string::npos || (tag.size() < kEntryIndent && next == start + kEntryIndent))
      return true;
  }
  return false;
}

TEST(ManPages, HaveAnEntryForEveryKeyAndEveryCommandWord) {
  if (!HaveProgram("man")) GTEST_SKIP() << "man (man-db) is not installed";
  TempDir dest;
  ASSERT_EQ(InstallInto(dest).exitStatus, 0);
  std::vector<std::string> keys;
  // Taking the keys from the program's own table makes a key without an entry in the page fail.
  // The page shows keys in double quotes, so the quotes are part of the tag.
  for (const config::KeyRow& row : config::ConfigKeyTable())
    keys.push_back("\"" + std::string(row.key) + "\"");
  const struct {
    const char* page;
    std::vector<std::string> tags;
  } kCases[] = {
      {"/usr/local/share/man/man5/vorkel.cfg.5", keys},
      {"/usr/local/share/man/man8/vorkel.8",
       {"FIDO", "UUCP", "EMAIL", "QUIET", "configdir", "--help", "--version", "VORKEL_DRIVES"}},
      {"/usr/local/share/man/man8/vorkel-run.8",
       {"config_dir", "home", "import_words", "max_imports", "export_run", "vorkel"}},
  };
  for (const auto& c : kCases) {
    const std::string text = RenderPage(dest.Path() + c.page).output;
    for (const std::string& tag : c.tags) {
      SCOPED_TRACE(std::string(c.page) + " " + tag);
      EXPECT_TRUE(HasEntry(text, tag));
    }
  }
}

TEST(ManPages, SettingsPageNamesNoKeyTheGatewayDoesNotKnow) {
  if (!HaveProgram("man")) GTEST_SKIP() << "man (man-db) is not installed";
  TempDir dest;
  ASSERT_EQ(InstallInto(dest).exitStatus, 0);
  const std::string text = RenderPage(dest.Path() + kManPages[2]).output;
  std::size_t entries = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t start = line.find_first_not_of(' ');
    // A key's line is its indent, a quote, six characters and a quote, so at an indent of 7 it is
    // 15 characters long. Longer lines that begin with a quote are running text.
    if (start == std::string::npos || line.size() != start + 8 || line[start] != '"') continue;
    const std::string key = line.substr(start + 1, 6);
    bool known = false;
    for (const config::KeyRow& row : config::ConfigKeyTable()) known = known || row.key == key;
    EXPECT_TRUE(known) << key;
    ++entries;
  }
  // Without this count, a page whose layout no longer matches the filter would yield no entries
  // and pass. It also catches a key that has two entries.
  EXPECT_EQ(entries, config::ConfigKeyTable().size());
}

TEST(SystemdUnits, PassSystemdAnalyzeVerify) {
  if (!HaveProgram("systemd-analyze")) GTEST_SKIP() << "systemd-analyze is not installed";
  // The verifier looks up the manual pages named in Documentation= through man, so it needs man
  // too.
  if (!HaveProgram("man")) GTEST_SKIP() << "man (man-db) is not installed";
  // Installed for real under a temporary prefix, so that ExecStart and the manual pages of
  // Documentation= exist where the units name them.
  TempDir root;
  const CommandResult install =
      RunMake("install", {"PREFIX=" + root.Path() + "/usr", "SYSCONFDIR=" + root.Path() + "/etc"});
  ASSERT_EQ(install.exitStatus, 0) << install.output;
  const std::string units = root.Path() + "/usr/lib/systemd/system/";
  // Both units are given together, and MANPATH leads man to the pages in the temporary tree
  // instead of the system's.
  const CommandResult verify =
      RunCommand({"systemd-analyze", "verify", units + "vorkel.service", units + "vorkel.timer"},
                 {"MANPATH=" + root.Path() + "/usr/share/man"});
  EXPECT_EQ(verify.exitStatus, 0) << verify.output;
  // Some complaints are printed without failing the command, so silence is required too.
  EXPECT_EQ(verify.output, "");
}

TEST(Logrotate, ReadsTheFileWithoutErrors) {
  // The full path is tried because /usr/sbin is often missing from an ordinary user's PATH.
  if (::access("/usr/sbin/logrotate", X_OK) != 0) GTEST_SKIP() << "logrotate is not installed";
  TempDir dest;
  ASSERT_EQ(InstallInto(dest).exitStatus, 0);
  // Debug mode is a dry run that rotates nothing, and the separate state file keeps the system's
  // own out of the test.
  const CommandResult check =
      RunCommand({"/usr/sbin/logrotate", "--debug", "--state", dest.Path() + "/logrotate.state",
                  dest.Path() + "/etc/logrotate.d/vorkel"});
  EXPECT_EQ(check.exitStatus, 0) << check.output;
  // Debug mode prints a good deal in normal use, so the output is searched for errors instead of
  // being required to be empty.
  EXPECT_EQ(check.output.find("error:"), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("considering log /var/log/vorkel/ERROR.LOG"), std::string::npos)
      << check.output;
}

// One field of the five time fields: "*", or numbers and ranges in [low, high] separated by
// commas, each optionally with "/step"; month and weekday names are not used here.
bool IsCronField(const std::string& field, int low, int high) {
  std::istringstream items(field);
  int count = 0;
  for (std::string item; std::getline(items, item, ',');) {
    ++count;
    std::string range = item;
    if (const std::size_t slash = item.find('/'); slash != std::string::npos) {
      const std::string step = item.substr(slash + 1);
      // The digit tests come first, so stoi is not given empty text or letters. For minutes a step
      // of 59 passes, while 0 and 60 are refused.
      if (step.empty() || step.find_first_not_of("0123456789") != std::string::npos ||
          std::stoi(step) == 0 || std::stoi(step) > high)
        return false;
      range = item.substr(0, slash);
    }
    if (range == "*") continue;
    const std::size_t dash = range.find('-');
    // Both ends of a range go through the same checks: "6-22" gives 6 and 22, and a single number
    // is simply checked twice. In "1-2-3" the second part is "2-3", which fails the digit test.
    for (const std::string& number :
         {range.substr(0, dash), dash == std::string::npos ? range : range.substr(dash + 1)}) {
      // The limit of two digits also keeps stoi within range. An empty item, as in "1,,2", is
      // refused here.
      if (number.empty() || number.size() > 2 ||
          number.find_first_not_of("0123456789") != std::string::npos)
        return false;
      if (std::stoi(number) < low || std::stoi(number) > high) return false;
    }
  }
  // An empty field yields no items, so back() is not reached for it. getline gives no item after a
  // final comma, so "1," has to be caught by its last character.
  return count > 0 && field.back() != ',';
}

// A job line of a cron.d file: five time fields, a user, a command.
bool IsCronJob(const std::string& line, std::string* user, std::string* command) {
  // Minute, hour, day of the month, month and day of the week, where both 0 and 7 mean Sunday.
  static constexpr int kRanges[5][2] = {{0, 59}, {0, 23}, {1, 31}, {1, 12}, {0, 7}};
  std::istringstream words(line);
  for (const auto& range : kRanges) {
    std::string field;
    if (!(words >> field) || !IsCronField(field, range[0], range[1])) return false;
  }
  // When the user is left out, the command's path lands here and its slash is refused.
  if (!(words >> *user) ||
      user->find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-") != std::string::npos)
    return false;
  // With nothing after the user, getline fails and leaves *command as it was, so the caller must
  // pass an empty string.
  std::getline(words >> std::ws, *command);
  return !command->empty();
}

TEST(CronFile, CheckRecognisesGoodAndBadLines) {
  const struct {
    const char* line;
    bool valid;
  } kCases[] = {
      {"*/30 * * * * vorkel /usr/bin/vorkel-run", true},
      {"0,30 6-22 * 1-12 1-5 vorkel /usr/bin/vorkel-run >>/tmp/log 2>&1", true},
      {"*/30 * * * vorkel /usr/bin/vorkel-run", false},  // four time fields: the user is a time
      {"*/30 * * * * /usr/bin/vorkel-run", false},       // no user
      {"60 * * * * vorkel /usr/bin/vorkel-run", false},
      {"* 24 * * * vorkel /usr/bin/vorkel-run", false},
      {"*/0 * * * * vorkel /usr/bin/vorkel-run", false},
      {"* * 0 * * vorkel /usr/bin/vorkel-run", false},
      {"* * * * * vorkel", false},  // no command
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    std::string user, command;
    EXPECT_EQ(IsCronJob(c.line, &user, &command), c.valid);
  }
}

TEST(CronFile, HasAValidJobThatRunsTheInstalledRound) {
  TempDir dest;
  ASSERT_EQ(InstallInto(dest).exitStatus, 0);
  std::istringstream lines(ReadText(dest.Path() + "/usr/local/share/vorkel/vorkel.cron"));
  int jobs = 0;
  for (std::string line; std::getline(lines, line);) {
    SCOPED_TRACE(line);
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::size_t equals = line.find('=');
    // The equals sign must come before the first blank. A job with "A=b" in its command has blanks
    // earlier, so it is still checked as a job.
    if (equals != std::string::npos && line.find_first_of(" \t") > equals) continue;  // NAME=value
    std::string user, command;
    ASSERT_TRUE(IsCronJob(line, &user, &command));
    ++jobs;
    EXPECT_EQ(user, "vorkel");
    const std::string program = command.substr(0, command.find(' '));
    EXPECT_EQ(program, "/usr/local/bin/vorkel-run");
    EXPECT_EQ(::access((dest.Path() + program).c_str(), X_OK), 0);
  }
  // A file without any job would pass the loop unchecked.
  EXPECT_EQ(jobs, 1);
  EXPECT_EQ(ReadText(dest.Path() + "/usr/local/share/vorkel/vorkel.cron").back(), '\n')
      << "cron ignores a last line without its line end";
}

}  // namespace
}  // namespace vorkel::install
