// The command interpreter: real tools round trip, redirection, COPY, operator programs.
#include "platform/posix/posix_shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/posix/child_process.h"
#include "support/platform_test.h"

namespace vorkel::platform {
namespace {

namespace fs = std::filesystem;

// Runs DOS-style command lines through the command interpreter and judges them by exit status and
// by the files left behind. Tests place their input under a test root, call Run, then read the
// results back. The packing tests need the real Linux tools, since data made by one command is
// unpacked by another or prepared by gzip itself. Small shell scripts act as operator programs and
// leave marks that show whether they, or the built-in replacement, did the work. A derived fixture
// hides the tools by changing PATH.
class PosixShellTest : public test::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    UseRealShell();
  }

  int Run(const std::string& command) { return Use().shell->Run(command); }

  // Names of the entries of Root()+rel, sorted.
  std::vector<std::string> Entries(const std::string& rel) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code overload a missing directory does not throw; the list stays empty and
    // the comparison in the calling test fails instead.
    for (const auto& entry : fs::directory_iterator(Path(rel), error))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // gzip's own output for rel, written to relOut.
  void Gzip(const std::string& rel, const std::string& relOut) {
    FILE* out = std::fopen(Path(relOut).c_str(), "wb");
    ASSERT_NE(out, nullptr);
    // gzip -c writes to standard output, which is the opened file here, so relOut can have any
    // name and needs no .gz ending.
    EXPECT_EQ(RunChild({"gzip", "-c", Path(rel)}, {fileno(out), 2, {}}, true), 0);
    std::fclose(out);
  }

  void WriteScript(const std::string& rel, const std::string& body) {
    WriteFile(rel, "#!/bin/sh\n" + body);
    ::chmod(Path(rel).c_str(), 0755);
  }
};

const std::string kNews = "#! rnews 20\nPath: a!b\n\nbody text\n";

TEST_F(PosixShellTest, CompressThenZcatRoundTrips) {
  WriteFile("out/0001.DAT", kNews);
  // COMPRESS gets no output name: it derives one from the input, 0001.DAT becoming 0001.DXZ.
  EXPECT_EQ(Run("C:/ARC/COMPRESS " + Path("out/0001.DAT") + " > NUL"), 0);
  // the original gives way, so the transport job can take the compressed data under its name
  EXPECT_EQ(Entries("out"), std::vector<std::string>{"0001.DXZ"});
  EXPECT_EQ(ReadFile("out/0001.DXZ").substr(0, 2), "\x1f\x9d");  // compress's magic

  EXPECT_EQ(
      Run(Path("ARC/ZCAT.EXE ") + Path("out/0001.DXZ") + " " + Path("out/BATCH01.D") + " > NUL"),
      0);
  EXPECT_EQ(ReadFile("out/BATCH01.D"), kNews);
}

TEST_F(PosixShellTest, ZcatReadsGzipData) {
  WriteFile("in/news.txt", kNews);
  // The name ends in .Z but the content is gzip data, so ZCAT has to cope with both formats under
  // the same kind of name.
  Gzip("in/news.txt", "in/BATCH02.Z");
  EXPECT_EQ(Run("zcat.exe " + Path("in/BATCH02.Z") + " " + Path("in/BATCH02.D") + " > NUL"), 0);
  EXPECT_EQ(ReadFile("in/BATCH02.D"), kNews);
}

// A decompression bomb filled the disk: a limited run stops the decompressor at the limit,
// whether it is the stand-in or the operator's own program (and what that one starts).
TEST_F(PosixShellTest, ALimitedRunWritesNoFilePastTheLimit) {
  // Zeros pack very tightly, so a small input expands to 200000 bytes, far past the 5000 limit
  // used below.
  WriteFile("in/zeros", std::string(200000, '\0'));
  Gzip("in/zeros", "in/BATCH01.Z");
  // Here gzip is a child of the script, so the limit has to reach a grandchild of the test as
  // well.
  WriteScript("ops/ZCAT", "gzip -dc \"$1\" > \"$2\"\n");
  // The expected size is the smaller of the output and the limit: 5000 of 200000 bytes under a
  // limit of 5000, but all 200000 under a limit of 300000.
  const struct {
    const char* what;
    std::string program;
    std::int64_t limit;
    std::size_t written;
  } kCases[] = {
      {"stand-in, no limit", "ZCAT.EXE", kNoFileLimit, 200000},
      {"stand-in, limit", "ZCAT.EXE", 5000, 5000},
      {"stand-in, limit above the output", "ZCAT.EXE", 300000, 200000},
      {"operator's program, limit", Path("ops/ZCAT.EXE"), 5000, 5000},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The exit status is not checked, because this test is about how much reaches the disk.
    Use().shell->Run(c.program + " " + Path("in/BATCH01.Z") + " " + Path("in/BATCH01.D") + " > NUL",
                     c.limit);
    EXPECT_EQ(ReadFile("in/BATCH01.D"), std::string(c.written, '\0'));
    // Removing the output keeps one case from passing on the file of the case before it.
    std::filesystem::remove(Path("in/BATCH01.D"));
  }
}

TEST_F(PosixShellTest, BundlesRoundTripThroughEachArchiver) {
  // Each row pairs the command that adds a file with the one that extracts it, in the argument
  // style of that archiver. The bundle names have unusual endings or none, because an archiver may
  // append its own extension.
  const struct {
    const char* add;
    const char* extract;
    const char* bundle;
  } kCases[] = {
      {"PKZIP -ex ", "PKUNZIP ", "00FA0001.MO0"},
      {"ARJ a -u -y ", "ARJ e ", "00FA0001.TU1"},
      {"LHA a /m /o ", "LHA e -n ", "00FA0001.WE2"},
      {"PAK a /c /st /wm ", "PAK /e ", "00FA0001.TH3"},
      {"PAK a /c /st /wn ", "ARCE ", "00FA0001.FR4"},
      {"PKZIP -ex ", "PKUNZIP ", "NOEXT"},  // zip would add ".zip"
      {"ARJ a -u -y ", "ARJ e ", "NOEXT"},
      {"PAK a /c /st /wm ", "PAK /e ", "NOEXT"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.add) + c.bundle);
    WriteFile("pkt/VRK00001.PKT", "first packet");
    WriteFile("pkt/VRK00002.PKT", "second packet");
    MakeDir("out");
    MakeDir("scratch");
    std::string bundle = Path("out/") + c.bundle;
    // the second call adds to the bundle the first one made
    EXPECT_EQ(Run(Path("ARC/") + c.add + bundle + " " + Path("pkt/VRK00001.PKT") + " > NUL"), 0);
    EXPECT_EQ(Run(Path("ARC/") + c.add + bundle + " " + Path("pkt/VRK00002.PKT") + " > NUL"), 0);
    // An exact match of the directory shows that the name was kept as given and that no temporary
    // file stayed behind.
    EXPECT_EQ(Entries("out"), std::vector<std::string>{c.bundle});
    EXPECT_EQ(Run(Path("ARC/") + c.extract + bundle + " " + Path("scratch/") + " > NUL"), 0);
    // Finding both packets proves that the second add kept the first one's entry instead of
    // starting a new bundle.
    EXPECT_EQ(Entries("scratch"), (std::vector<std::string>{"VRK00001.PKT", "VRK00002.PKT"}));
    EXPECT_EQ(ReadFile("scratch/VRK00002.PKT"), "second packet");
    // The next row may use the same bundle name, and an old bundle there would be added to, so
    // both directories start afresh.
    std::error_code error;
    fs::remove_all(Path("out"), error);
    fs::remove_all(Path("scratch"), error);
  }
}

// Whoever reads this listing finds names by column, so the test fixes the layout: CR LF line ends,
// two dashed lines, and names between them from character 47.
TEST_F(PosixShellTest, NetmailArchiveListingNamesEntriesFromCharacter47) {
  WriteFile("arch/1.MSG", "one");
  WriteFile("arch/12.MSG", "twelve");
  std::string archive = Path("arch/VRK-NETS.ZIP");
  EXPECT_EQ(Run("PKZIP -a -o " + archive + " " + Path("arch/1.MSG") + " > NUL"), 0);
  EXPECT_EQ(Run("PKZIP -a -o " + archive + " " + Path("arch/12.MSG") + " > NUL"), 0);
  EXPECT_EQ(Run("PKUNZIP -vbn " + archive + " > " + Path("arch/!SCRAP!.VRK")), 0);

  std::string listing = ReadFile("arch/!SCRAP!.VRK");
  std::vector<std::string> names;
  int dashLines = 0;
  for (std::size_t pos = 0; pos < listing.size();) {
    std::size_t end = listing.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos) << "lines end with CR LF";
    std::string line = listing.substr(pos, end - pos);
    // Steps over both the CR and the LF to the start of the next line.
    pos = end + 2;
    // Entries are collected only while exactly one dashed line has been seen, which leaves out the
    // heading above and the totals below.
    if (line.find("---") != std::string::npos) {
      ++dashLines;
    } else if (dashLines == 1) {
      ASSERT_GE(line.size(), 47u);
      // Index 46 is character 47, counting from one. The length check before it guarantees at
      // least one character of name.
      names.push_back(line.substr(46));
    }
  }
  EXPECT_EQ(dashLines, 2);
  EXPECT_EQ(names, (std::vector<std::string>{"1.MSG", "12.MSG"}));
}

TEST_F(PosixShellTest, RedirectsOutputToNulOrFile) {
  // The file is Talk.Exe while the commands say TALK and talk.exe, so the lookup must ignore case
  // and supply a left-out extension.
  WriteScript("ARC/Talk.Exe", "echo \"out:$*\"\n");
  EXPECT_EQ(Run(Path("ARC/TALK a b > ") + Path("said.txt")), 0);
  // The script echoes its arguments, which shows that the redirection was taken off the command
  // and not passed on.
  EXPECT_EQ(ReadFile("said.txt"), "out:a b\n");
  EXPECT_EQ(Run(Path("ARC/TALK c >") + Path("said.txt")), 0);
  // Only the new line is there, so > replaces the earlier content; no space is needed after the
  // sign.
  EXPECT_EQ(ReadFile("said.txt"), "out:c\n");
  EXPECT_EQ(Run(Path("ARC/talk.exe quiet > NUL")), 0);
  // NUL discards the output and must not become an ordinary file, neither in the root nor beside
  // the program.
  EXPECT_FALSE(Exists("NUL"));
  EXPECT_FALSE(Exists("ARC/NUL"));
}

TEST_F(PosixShellTest, OperatorProgramInTheNamedDirectoryWins) {
  // The script records its arguments next to itself and ends with 3, a status that shows the
  // program's own result comes back unchanged.
  WriteScript("ARC/pkzip.sh", "echo \"$@\" > \"$(dirname \"$0\")/called\"\nexit 3\n");
  WriteFile("pkt/a.pkt", "x");
  EXPECT_EQ(Run(Path("ARC/PKZIP -ex ") + Path("b.mo0 ") + Path("pkt/a.pkt") + " > NUL"), 3);
  EXPECT_EQ(ReadFile("ARC/called"), "-ex " + Path("b.mo0 ") + Path("pkt/a.pkt") + "\n");
  // The replacement for PKZIP would have created this bundle, so its absence shows that it did not
  // run too.
  EXPECT_FALSE(Exists("b.mo0"));
}

TEST_F(PosixShellTest, OnlyTheDosNameWithItsExtensionIsTheOperatorsProgram) {
  const struct {
    const char* fileName;
    bool operatorsProgram;
  } kCases[] = {
      {"ZCAT.EXE", true},
      {"zcat.exe", true},
      {"Zcat.Com", true},
      {"zcat.bat", true},
      {"zcat.sh", true},
      // A Linux tool of the same name would misread the PC program's words.
      {"zcat", false},
      {"ZCAT", false},
      {"zcat.gz", false},
      {"zcatx.exe", false},
      {"zcat.exe.old", false},
      {"xzcat.exe", false},
  };
  WriteFile("in/BATCH01.N", kNews);
  Gzip("in/BATCH01.N", "in/BATCH01.Z");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.fileName);
    // Clearing the directory leaves one candidate per case; otherwise a match from an earlier row
    // would still be found.
    fs::remove_all(Path("ARC"));
    fs::remove(Path("in/BATCH01.D"));
    WriteScript(std::string("ARC/") + c.fileName, "touch \"$(dirname \"$0\")/called\"\n");
    // Status 0 is expected whichever program ran, so the two checks after it tell them apart by
    // the marker and the output.
    EXPECT_EQ(
        Run(Path("ARC/ZCAT.EXE ") + Path("in/BATCH01.Z") + " " + Path("in/BATCH01.D") + " > NUL"),
        0);
    EXPECT_EQ(Exists("ARC/called"), c.operatorsProgram);
    // Otherwise the stand-in decompressed the batch.
    EXPECT_EQ(Exists("in/BATCH01.D"), !c.operatorsProgram);
  }
}

TEST_F(PosixShellTest, CopyIsDoneInProcess) {
  // The explicit length of 10 keeps the bytes after the embedded zero, which a plain literal would
  // lose. The copy must not alter the zero, the CR LF or the 0xff.
  WriteFile("a/msg.txt", std::string("binary\0\r\n\xff", 10));
  MakeDir("b");
  EXPECT_EQ(Run("COPY " + Path("a/msg.txt") + " " + Path("b/copy.txt") + " > NUL"), 0);
  EXPECT_EQ(ReadFile("b/copy.txt"), ReadFile("a/msg.txt"));
  // The source is found although its case differs. With a directory as target, the copy takes the
  // name as typed in the command, MSG.TXT.
  EXPECT_EQ(Run("copy " + Path("a/MSG.TXT") + " " + Path("b")), 0);
  EXPECT_EQ(ReadFile("b/MSG.TXT"), ReadFile("a/msg.txt"));
  // A missing source gives 1 and must not leave an empty target.
  EXPECT_EQ(Run("COPY " + Path("a/none.txt") + " " + Path("b/none.txt") + " > NUL"), 1);
  EXPECT_FALSE(Exists("b/none.txt"));
}

// Runs with PATH naming only an empty directory, so no Debian tool can be found.
class MissingToolsTest : public PosixShellTest {
 protected:
  void SetUp() override {
    PosixShellTest::SetUp();
    const char* path = std::getenv("PATH");
    // The value is copied into a string because the pointer from getenv may not survive the setenv
    // below.
    savedPath_ = path == nullptr ? "" : path;
    MakeDir("empty");
    ::setenv("PATH", Path("empty").c_str(), 1);
  }
  // PATH belongs to the whole process, so it is put back for the tests that run afterwards.
  void TearDown() override {
    ::setenv("PATH", savedPath_.c_str(), 1);
    PosixShellTest::TearDown();
  }
  std::string savedPath_;
};

TEST_F(MissingToolsTest, MissingProgramLeavesNoFile) {
  WriteFile("in/BATCH01.Z", "data");
  WriteFile("out/0001.DAT", "data");
  WriteFile("pkt/a.pkt", "x");
  // Each command is paired with the file it would create, through its own output, an archive or a
  // redirection. Opening that file too early would leave it behind empty.
  const struct {
    std::string command;
    const char* leftOut;
  } kCases[] = {
      {"ZCAT.EXE " + Path("in/BATCH01.Z") + " " + Path("in/BATCH01.D") + " > NUL", "in/BATCH01.D"},
      {"COMPRESS " + Path("out/0001.DAT") + " > NUL", "out/0001.DXZ"},
      {"PKZIP -ex " + Path("b.mo0 ") + Path("pkt/a.pkt") + " > NUL", "b.mo0"},
      {"LHA a /m /o " + Path("b.we0 ") + Path("pkt/a.pkt") + " > NUL", "b.we0"},
      {Path("ARC/NOSUCH ") + Path("x") + " > NUL", "x"},
      {"PKUNZIP -vbn " + Path("A.ZIP") + " > " + Path("!SCRAP!.VRK"), "!SCRAP!.VRK"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(Run(c.command), kNotStarted);
    EXPECT_FALSE(Exists(c.leftOut));
  }
  // A successful COMPRESS removes its input, so a failed one must leave the data untouched.
  EXPECT_EQ(ReadFile("out/0001.DAT"), "data");
  EXPECT_EQ(Run(""), kNotStarted);
}

// A file name from an inbound batch must stay one argument, never shell text.
TEST_F(PosixShellTest, ShellCharactersInNamesStayPlainArguments) {
  // The names below are relative, and a stray touch would create its file in the current
  // directory, so that has to be the root where Exists looks.
  ASSERT_EQ(::chdir(Root().c_str()), 0);
  // The name tries a separator, a pipe, backticks, && and $( ). ${IFS} would turn into a space
  // only in a shell, so the name holds no real space and remains one word of the command.
  std::string name = "a;touch${IFS}pwned|`touch${IFS}pwned`&&$(touch${IFS}pwned)";
  WriteFile("news.txt", kNews);
  Gzip("news.txt", name);
  EXPECT_EQ(Run("ZCAT.EXE " + name + " " + name + ".D > NUL"), 0);
  EXPECT_EQ(ReadFile(name + ".D"), kNews);
  EXPECT_FALSE(Exists("pwned"));
}

}  // namespace
}  // namespace vorkel::platform
