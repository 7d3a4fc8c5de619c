// Finding and reading VORKEL.CFG: every setting kind, the derived values, bad input, the search.
#include "common/config/config_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/config/config_keys.h"
#include "common/support/file_ops.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "support/common_test.h"

namespace vorkel::config {
namespace {

using support::Cfg;

// Drives the configuration reader from file to settings: text goes into the test tree or comes
// from a data file, is opened, passed to ReadConfiguration and then checked in the globals Cfg and
// Status. Those globals outlive a read, so tests that read several times call ResetCommonState
// first. kTitle fills the first line, which the reader skips whatever it holds.
// LocateConfigFileTest adds the search: each placed file carries its own folder as origin text, so
// the settings tell which candidate was picked. ConfigCandidates checks the search list alone,
// without files.
constexpr const char* kTitle = "Vorkel test configuration\r\n";

// Flags become text here because SettingCase compares every kind of setting as a string.
std::string OnOff(bool value) { return value ? "on" : "off"; }

class ConfigFileTest : public test::CommonTest {
 protected:
  /// Reads text as the configuration, found in the tree's GATE folder as start-up finds it.
  void ReadText(std::string_view text) {
    WriteFile("GATE/VORKEL.CFG", text);
    std::unique_ptr<platform::File> file;
    // A failed ASSERT leaves this helper but not the test that called it, so the checks after it
    // would then see the settings as they stood before.
    ASSERT_TRUE(LocateConfigFile(Path("GATE/"), file));
    ReadConfiguration(*file);
  }

  void ReadDataFile(const std::string& name) {
    std::unique_ptr<platform::File> file;
    // The data file is opened by its full path, so the search and PATH play no part. The macro is
    // a string literal that the compiler joins to the rest of the path.
    ASSERT_EQ(support::OpenFile(std::string(VORKEL_SOURCE_DIR "/tests/data/config/") + name,
                                platform::OpenMode::kRead, file),
              0);
    ReadConfiguration(*file);
  }

  /// "{C}" at the start of expected stands for the tree that drive C maps to.
  std::string Expand(const std::string& expected) const {
    // With Root() as "/t/", "{C}FIDO/NETMAIL/" becomes "/t/FIDO/NETMAIL/". Root() has to end in a
    // separator, since none is added here and "{C}" alone is the expected directory form of "C:".
    return expected.starts_with("{C}") ? Root() + expected.substr(3) : expected;
  }
};

struct SettingCase {
  const char* name;
  const char* body;  // the lines after the title
  // A lambda without captures converts to this pointer. It is called after the read, so it sees
  // the fresh globals, and it returns text so that numbers, flags and strings fit one table.
  std::string (*read)();
  std::string expected;
};

TEST_F(ConfigFileTest, EachKindStoresItsValueAsTheKeyTableSays) {
  // A key is the first six characters of a line, which is why "MaxDimension: 64" sets MaxDim. The
  // value starts after the first colon, so "NetMail C:\MAIL" loses its drive and gives "/MAIL/".
  // Attribute values are added up: Pvt 1, Csh 2 and K/S 128 make 131, and Csh twice makes 4.
  const SettingCase kCases[] = {
      {"text keeps case", "Your Name: Jane Sysop\r\n", [] { return Cfg.SysopName; }, "Jane Sysop"},
      {"no colon: the whole trimmed line", "Your Name Jane  \r\n", [] { return Cfg.SysopName; },
       "Your Name Jane"},
      {"upper-cased text", "PassWord: s3cret ; packet password\r\n",
       [] { return Cfg.PacketPassword; }, "S3CRET"},
      {"first 40 characters", "System: 12345678901234567890123456789012345678901234567890\r\n",
       [] { return Cfg.SystemName; }, "1234567890123456789012345678901234567890"},
      {"later line wins", "Archiver: ARJ\r\nArchiver: ZIP\r\n", [] { return Cfg.Archiver; }, "ZIP"},
      {"tab stays in the value", "Archiver:\tZIP\r\n", [] { return Cfg.Archiver; }, "\tZIP"},
      {"directory on drive C", "NetMail dir: C:\\FIDO\\NETMAIL\r\n", [] { return Cfg.NetmailDir; },
       "{C}FIDO/NETMAIL/"},
      {"directory already in directory form", "NetMail dir: C:\\FIDO\\NETMAIL\\\r\n",
       [] { return Cfg.NetmailDir; }, "{C}FIDO/NETMAIL/"},
      {"drive alone is the drive root", "NetMail dir: C:\r\n", [] { return Cfg.NetmailDir; },
       "{C}"},
      {"only the drive colon", "NetMail C:\\MAIL\r\n", [] { return Cfg.NetmailDir; }, "/MAIL/"},
      {"empty directory stays empty", "NetMail dir:\r\n", [] { return Cfg.NetmailDir; }, ""},
      {"unmapped drive stays as written", "PathArchivers: D:\\ARC\r\n",
       [] { return Cfg.ArchiverPath; }, "D:/ARC/"},
      {"host directory", "LogDrive: /var/log/vorkel\r\n", [] { return Cfg.LogDir; },
       "/var/log/vorkel/"},
      {"file setting converted, no separator added", "News/Tag table: C:\\VORKEL\\NEWSGRPS.TBL\r\n",
       [] { return Cfg.NewsgroupTableFile; }, "{C}VORKEL/NEWSGRPS.TBL"},
      {"path with a pattern", "Delete spec: C:\\FIDO\\OUT\\*.?LO\r\n",
       [] { return Cfg.DeleteSpec; }, "{C}FIDO/OUT/*.?LO"},
      {"number", "Logging level: 2\r\n", [] { return std::to_string(Cfg.LogLevel); }, "2"},
      {"number rounds half to even", "Max Msg lines: 2.5\r\n",
       [] { return std::to_string(Cfg.MaxMsgLines); }, "2"},
      {"number rounds half to even upwards", "Max Msg lines: 3.5\r\n",
       [] { return std::to_string(Cfg.MaxMsgLines); }, "4"},
      {"negative number", "Days to keep: -7\r\n", [] { return std::to_string(Cfg.DaysToKeep); },
       "-7"},
      {"number clamped", "MaxDim: 99999\r\n", [] { return std::to_string(Cfg.MaxDim); }, "32767"},
      {"non-numeric number", "MaxDim: abc\r\n", [] { return std::to_string(Cfg.MaxDim); }, "0"},
      {"YES flag in any case, comment cut", "FlashOff: yes ; quiet screens\r\n",
       [] { return OnOff(Cfg.FlashOff); }, "on"},
      {"YES flag never cleared", "KillBad: YES\r\nKillBad: NO\r\n",
       [] { return OnOff(Cfg.KillBad); }, "on"},
      {"YES flag: YES inside the comment does not count", "KillMsg: no ; YES to delete\r\n",
       [] { return OnOff(Cfg.KillMsg); }, "off"},
      {"YES/NO switch off", "StripBits: NO\r\n", [] { return OnOff(Cfg.StripHigh); }, "off"},
      {"YES/NO switch follows the last line", "StripBits: NO\r\nStripBits: Yes\r\n",
       [] { return OnOff(Cfg.StripHigh); }, "on"},
      {"YES/NO switch: anything but YES is off", "StripBits: on\r\n",
       [] { return OnOff(Cfg.StripHigh); }, "off"},
      {"YES/NO switch missing stays on", "Archiver: ZIP\r\n", [] { return OnOff(Cfg.StripHigh); },
       "on"},
      {"key in other case is ignored", "stripBits: NO\r\nLOGGING level: 2\r\n",
       [] { return OnOff(Cfg.StripHigh) + std::to_string(Cfg.LogLevel); }, "on0"},
      {"attribute word", "FlagsNetmail: Pvt Csh K/S\r\n",
       [] { return std::to_string(Cfg.NetmailAttributes); }, "131"},
      {"attribute names are case-sensitive", "FlagEcho: pvt\r\n",
       [] { return std::to_string(Cfg.EchoAttributes); }, "0"},
      {"attribute name twice", "FlagEcho: Csh Csh\r\n",
       [] { return std::to_string(Cfg.EchoAttributes); }, "4"},
      {"Sound: NO inside None", "Sound alarms: None\r\n",
       [] { return std::to_string(support::Status.SoundLevel); }, "0.000000"},
      // "Sound:" is not the key "Sound " (the blank counts)
      {"Sound key needs its blank", "Sound: None\r\n",
       [] { return std::to_string(support::Status.SoundLevel); }, "2.000000"},
      {"Sound never turned on again", "Sound alarms: NO\r\nSound alarms: YES\r\n",
       [] { return std::to_string(support::Status.SoundLevel); }, "0.000000"},
      {"line shorter than a key", "Soun\r\nMaxD\r\n", [] { return std::to_string(Cfg.MaxDim); },
       "128"},
      {"unknown key; only six characters are the key", "Colour: blue\r\nMaxDimension: 64\r\n",
       [] { return std::to_string(Cfg.MaxDim); }, "64"},
      {"LF alone ends a line", "Archiver: ARJ\nLogging level: 3\n",
       [] { return Cfg.Archiver + std::to_string(Cfg.LogLevel); }, "ARJ3"},
      {"duplicate file empty stays empty", "Duplicate file:\r\n", [] { return Cfg.DuplicateFile; },
       ""},
  };
  for (const SettingCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // Without the reset a case would inherit from the one before: KillBad, once on, is not cleared
    // by any later line, and the cases that expect a default such as MaxDim 128 would see an older
    // value.
    common::ResetCommonState();
    ReadText(std::string(kTitle) + c.body);
    EXPECT_EQ(c.read(), Expand(c.expected));
  }
}

TEST_F(ConfigFileTest, DerivedValuesFollowTheWholeFile) {
  ReadText(std::string(kTitle) +
           "VORKEL dir: C:\\VORKEL\r\n"
           "YourInternetDomain: @gate.example.org\r\n"
           "Serial file mode: 0644\r\n");
  EXPECT_EQ(Cfg.UucpFileMode, "0644");
  // The leading "@" of the domain is dropped.
  EXPECT_EQ(Cfg.BareDomain, "gate.example.org");
  // The scratch folder has no line of its own in this text: it is HomeDir with "SCRATCH/"
  // appended.
  EXPECT_EQ(Cfg.ScratchDir, Root() + "VORKEL/SCRATCH/");

  common::ResetCommonState();
  // A file with nothing but its title shows the values used when the settings they depend on are
  // missing.
  ReadText(kTitle);
  EXPECT_EQ(Cfg.UucpFileMode, "0666");
  EXPECT_EQ(Cfg.BareDomain, "");
  EXPECT_EQ(Cfg.ScratchDir, "SCRATCH/");  // an empty HomeDir is the current directory
  EXPECT_EQ(Cfg.DuplicateFile, "");       // filled in by the duplicate history at first use
}

TEST_F(ConfigFileTest, TheFirstLineIsNeverReadEvenWhenItHoldsASetting) {
  ReadDataFile("no-title.cfg");
  // Level 0 is what a file without a "Logging level" line gives, so the setting in the title's
  // place had no effect.
  EXPECT_EQ(Cfg.LogLevel, 0);
  EXPECT_EQ(Cfg.Archiver, "ZIP");
}

TEST_F(ConfigFileTest, CrLfLfAndCrAllEndALineAndTheLastLineNeedsNone) {
  ReadDataFile("mixed-line-ends.cfg");
  EXPECT_EQ(Cfg.Archiver, "ARJ");
  EXPECT_EQ(Cfg.LogLevel, 2);
  EXPECT_EQ(Cfg.SysopName, "Jane Sysop");
  // The end of the file has to complete a line just as a line end does, or this last setting would
  // be lost.
  EXPECT_EQ(Cfg.OriginText, "the last line has no line end");
}

TEST_F(ConfigFileTest, TabsArePartOfKeysAndValues) {
  ReadDataFile("tabs.cfg");
  EXPECT_EQ(Cfg.Archiver, "\tZIP");
  EXPECT_EQ(Cfg.MaxMsgLines, 40);       // a number's leading tab is skipped
  EXPECT_EQ(Cfg.NetmailAttributes, 0);  // "Pvt\tCsh" is one unknown name
  EXPECT_EQ(Cfg.LogLevel, 0);           // a tab in front of the key hides the key
  // Trimming removes blanks but not tabs, so the one at the end survives.
  EXPECT_EQ(Cfg.OriginText, "Gate\t");
}

TEST_F(ConfigFileTest, AnEmptyFileLeavesTheDefaults) {
  // Here even the title is missing, so skipping the first line must cope with there being none.
  ReadText("");
  EXPECT_EQ(Cfg.MaxDim, 128);
  EXPECT_EQ(Cfg.MaxMsgLines, 50);
  EXPECT_TRUE(Cfg.StripHigh);
  EXPECT_EQ(support::Status.SoundLevel, 2.0);
  // The default mode is filled in although no line was read.
  EXPECT_EQ(Cfg.UucpFileMode, "0666");
}

TEST_F(ConfigFileTest, HundredKilobyteLinesAreReadWhole) {
  // Long enough that a line buffer of a fixed usual size would cut the value or split it into
  // several lines.
  const std::string longText(100'000, 'x');
  ReadText(std::string(kTitle) + "Origin: " + longText + "\r\n" + "System name: " + longText +
           "\r\n" + "Logging level: " + std::string(100'000, '7') + "\r\n" + "NetMail " + longText +
           "\r\n" + "Archiver: ZIP\r\n");
  EXPECT_EQ(Cfg.OriginText, longText);
  EXPECT_EQ(Cfg.SystemName, longText.substr(0, 40));
  // A hundred thousand sevens must end at the upper limit instead of overflowing on the way.
  EXPECT_EQ(Cfg.LogLevel, 32767);
  // This line has no colon, so the whole of it is the value, key included, and the directory form
  // adds the "/".
  EXPECT_EQ(Cfg.NetmailDir, "NetMail " + longText + "/");
  EXPECT_EQ(Cfg.Archiver, "ZIP");  // the line after them is still read
}

// Random bytes (NULs, CRs, bytes above 127) after every key of the table: the reader must
// not crash, and every setting must keep the form its users rely on.
TEST_F(ConfigFileTest, BinaryNoiseAfterEveryKeyKeepsEachSettingInItsForm) {
  // The fixed seed repeats the same bytes on each run, so a failing round can be run again.
  std::mt19937 random(20261223);
  // The distribution is over int because the standard does not allow char as its type; each value
  // is cast when appended.
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    common::ResetCommonState();
    std::string text;
    for (int i = 0; i < 4096; ++i) text += static_cast<char>(byte(random));
    // Ends the noise, so that the first key below starts a line of its own. The noise may hold
    // line ends too and so form several lines.
    text += "\r\n";
    for (const KeyRow& row : ConfigKeyTable()) {
      text += std::string(row.key) + ": ";
      for (int i = 0; i < 64; ++i) text += static_cast<char>(byte(random));
      text += "\r\n";
    }
    // The later line wins, so this one replaces the noise stored for Archiver and proves that the
    // reader came through to the end.
    ReadText(text + "Archiver: ZIP\r\n");
    EXPECT_EQ(Cfg.Archiver, "ZIP");
    // Names are appended straight to a directory setting, so it must end in "/" or be empty, which
    // means the current directory.
    for (const std::string* dir :
         {&Cfg.HomeDir, &Cfg.LogDir, &Cfg.InternetInDir, &Cfg.InternetBatchDir, &Cfg.FidoInDir,
          &Cfg.FidoOutDir, &Cfg.NetsOutDir, &Cfg.ArchiveDir, &Cfg.ArchiverPath, &Cfg.NetmailDir})
      EXPECT_TRUE(dir->empty() || dir->back() == '/') << *dir;
    // Numbers are clamped to the signed 16-bit range whatever digits the noise holds.
    for (int number : {Cfg.LogLevel, Cfg.MaxDim, Cfg.MaxMsgLines, Cfg.DaysToKeep}) {
      EXPECT_GE(number, -32768);
      EXPECT_LE(number, 32767);
    }
    EXPECT_LE(Cfg.SystemName.size(), 40u);
    EXPECT_EQ(Cfg.ScratchDir, Cfg.HomeDir + "SCRATCH/");
  }
}

/// Gives its text in blocks of 10 bytes, then fails with 70.
class FailingFile : public platform::File {
 public:
  explicit FailingFile(std::string text) : text_(std::move(text)) {}
  int Read(void* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    // The error comes on the call after the last byte, in place of a normal end of file, so the
    // whole text has been handed over by then.
    if (at_ >= text_.size()) return 70;
    // Short blocks make the reader join lines across calls: with kTitle in front, the third block
    // is "ation", CR, LF and "Arc". The check above keeps at_ inside the text, as copy throws for
    // a position past the end.
    got = text_.copy(static_cast<char*>(buffer), std::min<std::size_t>(size, 10), at_);
    at_ += got;
    return 0;
  }
  int Write(const void*, std::size_t) override { return 70; }
  int Seek(std::int64_t) override { return 0; }
  std::int64_t Size() override { return static_cast<std::int64_t>(text_.size()); }
  int Close() override {
    // Lets the test see that the reader closed the file.
    closed = true;
    return 0;
  }
  bool closed = false;

 private:
  std::string text_;
  std::size_t at_ = 0;
};

TEST_F(ConfigFileTest, AReadErrorKeepsWhatWasReadAndLeavesItsStatus) {
  // The last line has no line end, so the error arrives while "MaxDim: 64" is still unfinished; it
  // must be applied all the same.
  FailingFile file(std::string(kTitle) + "Archiver: ZIP\r\nMaxDim: 64");
  ReadConfiguration(file);
  EXPECT_EQ(Cfg.Archiver, "ZIP");
  EXPECT_EQ(Cfg.MaxDim, 64);
  // The settings are kept, and the status is how a caller learns that the read broke off.
  EXPECT_EQ(support::Status.ErrorStatus, 70);
  EXPECT_TRUE(file.closed);
  // The step that fills in derived values runs after a failed read as well.
  EXPECT_EQ(Cfg.UucpFileMode, "0666");
}

// The first candidate is the given directory, or "" for the current one; the PATH entries follow
// in order, each with a final "/" unless empty. An empty PATH has no entries, whereas ":" has two
// empty ones, which makes three candidates. Backslashes become "/".
TEST(ConfigCandidates, CommandLineOrCurrentDirectoryThenEveryPathEntry) {
  const struct {
    const char* configDir;
    const char* path;
    std::vector<std::string> expected;
  } kCases[] = {
      {"", "", {""}},
      {"/gate/", "", {"/gate/"}},
      {"", "/usr/bin:/opt/vorkel/", {"", "/usr/bin/", "/opt/vorkel/"}},
      // empty entries (leading, doubled, trailing ":") stand for the current directory
      {"/gate/", ":/a::/b:", {"/gate/", "", "/a/", "", "/b/", ""}},
      {"", ":", {"", "", ""}},
      {"", "\\srv\\gate", {"", "/srv/gate/"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.configDir) + " | " + c.path);
    EXPECT_EQ(ConfigCandidates(c.configDir, c.path), c.expected);
  }
}

class LocateConfigFileTest : public ConfigFileTest {
 protected:
  /// A configuration whose origin text names where it lies.
  void PlaceConfig(const std::string& dir, const std::string& name = kConfigFileName) {
    // The folder is written relative to the tree, so tests can compare it without knowing Root().
    WriteFile(dir + name, std::string(kTitle) + "Origin: " + dir + "\r\n");
  }

  /// The origin text of the file found, or "not found".
  std::string Found(const std::string& configDir) {
    // Clears the settings and the error status of an earlier search, so that both checks below
    // speak of this one alone.
    common::ResetCommonState();
    std::unique_ptr<platform::File> file;
    if (!LocateConfigFile(configDir, file)) {
      EXPECT_EQ(file, nullptr);
      EXPECT_NE(support::Status.ErrorStatus, 0);
      return "not found";
    }
    // Candidates that failed on the way must not leave their error behind once a later one opens.
    EXPECT_EQ(support::Status.ErrorStatus, 0);
    ReadConfiguration(*file);
    return Cfg.OriginText;
  }

  void SetPath(const std::string& path) { env().Set("PATH", path); }
  void GoTo(const std::string& dir) {
    MakeDir(dir);
    ASSERT_EQ(files().ChangeDirectory(Path(dir)), 0);
  }
};

TEST_F(LocateConfigFileTest, TheCommandLineDirectoryReplacesTheCurrentDirectory) {
  PlaceConfig("GATE/");
  PlaceConfig("CUR/");
  GoTo("CUR/");
  EXPECT_EQ(Found(Path("GATE/")), "GATE/");
  EXPECT_EQ(Found(""), "CUR/");
  EXPECT_EQ(Found(Path("EMPTY/")), "not found");  // the current directory is not tried then
}

TEST_F(LocateConfigFileTest, PathEntriesAreTriedLeftToRightIncludingTheLast) {
  PlaceConfig("ONE/");
  PlaceConfig("TWO/");
  // Both folders hold a file and the missing one in front is passed over, so the result shows the
  // order of the search.
  SetPath("/nonexistent/dir:" + Path("TWO") + ":" + Path("ONE"));
  EXPECT_EQ(Found(""), "TWO/");
  std::string one = Path("ONE");  // no final separator, written with backslashes
  std::replace(one.begin(), one.end(), '/', '\\');
  SetPath("/nonexistent/dir:" + one);
  EXPECT_EQ(Found(""), "ONE/");
}

TEST_F(LocateConfigFileTest, AnEmptyPathEntryIsTheCurrentDirectory) {
  PlaceConfig("CUR/");
  GoTo("CUR/");
  // The doubled ":" encloses the empty entry; further down a trailing ":" makes one as well.
  SetPath("/nonexistent/dir::/another");
  EXPECT_EQ(Found(Path("EMPTY/")), "CUR/");
  SetPath("/nonexistent/dir:");
  EXPECT_EQ(Found(Path("EMPTY/")), "CUR/");
  SetPath("");
  // CUR/ still holds a file, but an empty PATH adds no entry for the current directory.
  EXPECT_EQ(Found(Path("EMPTY/")), "not found");
}

TEST_F(LocateConfigFileTest, TheNameIsFoundInAnyCase) {
  PlaceConfig("GATE/", "vorkel.cfg");
  EXPECT_EQ(Found(Path("GATE/")), "GATE/");
}

TEST_F(LocateConfigFileTest, AHeldOrUnopenableCandidateIsPassedOver) {
  PlaceConfig("TWO/");
  // The name exists but cannot be read as a file, so the search has to go on to TWO/.
  MakeDir("ONE/VORKEL.CFG");  // a directory of that name
  SetPath(Path("ONE/") + ":" + Path("TWO/"));
  EXPECT_EQ(Found(""), "TWO/");

  PlaceConfig("GATE/");
  // The file is there but opening it fails with 55, so the search falls back to PATH, where ONE/
  // is passed over again.
  files().FailOpens("GATE/VORKEL.CFG", 55, 1);
  EXPECT_EQ(Found(Path("GATE/")), "TWO/");
}

TEST_F(LocateConfigFileTest, NothingFoundAnywhere) {
  SetPath("/nonexistent/dir:" + Path("NONE"));
  EXPECT_EQ(Found(""), "not found");
  EXPECT_EQ(Found(Path("GATE/")), "not found");
}

}  // namespace
}  // namespace vorkel::config
