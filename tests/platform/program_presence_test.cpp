// Finding the program the command interpreter would run, and which Debian package is missing.
#include "platform/program_presence.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/platform_test.h"

namespace vorkel::platform {
namespace {

// Checks how LookUpProgram decides whether a command word can be run, and which tool and package
// it reports. Dummy scripts are laid out in ARC, the directory named in the command, and in BIN,
// which is passed as a tool directory. An operator's program in the named directory is preferred;
// failing that, the tool behind the replacement is looked for. Nothing is executed, so only names,
// file types and permissions matter.
class ProgramPresenceTest : public test::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    MakeDir("ARC");
    MakeDir("BIN");
  }
  void MakeProgram(const std::string& rel, mode_t mode = 0755) {
    WriteFile(rel, "#!/bin/sh\nexit 0\n");
    ::chmod(Path(rel).c_str(), mode);
  }
};

TEST_F(ProgramPresenceTest, TheOperatorsProgramThenTheStandInsTool) {
  // Tool and package stay empty when the operator's program is found, and also when the word has
  // no replacement. Otherwise they are filled in even if the tool is absent, so a caller can say
  // what to install.
  const struct {
    const char* name;
    std::vector<std::string> programs;  // made executable
    std::string word;                   // after ARC/
    bool present;
    std::string tool;
    std::string package;
  } kCases[] = {
      {"the operator's zcat.exe", {"ARC/zcat.exe"}, "ZCAT.EXE", true, "", ""},
      {"a wrapper in any case", {"ARC/Compress.SH"}, "COMPRESS.EXE", true, "", ""},
      {"gzip along the tool directories", {"BIN/gzip"}, "ZCAT.EXE", true, "gzip", "gzip"},
      {"no gzip", {}, "ZCAT.EXE", false, "gzip", "gzip"},
      {"a bare zcat is the Linux tool, not the operator's",
       {"ARC/zcat"},
       "ZCAT.EXE",
       false,
       "gzip",
       "gzip"},
      {"compress comes with ncompress", {}, "COMPRESS.EXE", false, "compress", "ncompress"},
      {"PKZIP is zip", {"BIN/zip"}, "PKZIP", true, "zip", "zip"},
      {"PKUNZIP is unzip", {}, "PKUNZIP", false, "unzip", "unzip"},
      {"LHA is lha of jlha-utils", {}, "LHA", false, "lha", "jlha-utils"},
      {"PAK is arc", {"BIN/arc"}, "PAK", true, "arc", "arc"},
      {"ARJ is arj", {}, "ARJ", false, "arj", "arj"},
      {"a program without a stand-in", {}, "RAR.EXE", false, "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Path("ARC"));
    std::filesystem::remove_all(Path("BIN"));
    MakeDir("ARC");
    MakeDir("BIN");
    for (const std::string& program : c.programs) MakeProgram(program);
    // NOWHERE is never created, so the search must pass over a missing directory and go on to BIN.
    const ProgramPresence presence =
        LookUpProgram(Path("ARC/") + c.word, {Path("NOWHERE/"), Path("BIN/")});
    EXPECT_EQ(presence.present, c.present);
    EXPECT_EQ(presence.tool, c.tool);
    EXPECT_EQ(presence.package, c.package);
  }
}

TEST_F(ProgramPresenceTest, OnlyAnExecutableFileCounts) {
  MakeProgram("ARC/ZCAT.EXE", 0644);
  MakeProgram("BIN/gzip", 0644);
  // A directory usually carries execute permission too, so testing that bit alone would take this
  // for the gzip program.
  MakeDir("BIN2/gzip");
  EXPECT_FALSE(LookUpProgram(Path("ARC/ZCAT.EXE"), {Path("BIN/"), Path("BIN2/")}).present);
}

TEST_F(ProgramPresenceTest, ABareWordLooksOnlyForTheTool) {
  // This file matches the word in all but case, yet it is not considered, because the word names
  // no directory.
  MakeProgram("zcat.exe");
  ASSERT_EQ(::chdir(Root().c_str()), 0);
  EXPECT_FALSE(LookUpProgram("ZCAT.EXE", {Path("BIN/")}).present);
  // Now the tool itself is in the current directory, and only the empty entry leads there.
  MakeProgram("gzip");
  EXPECT_TRUE(LookUpProgram("ZCAT.EXE", {""}).present) << "an empty entry: the current directory";
}

}  // namespace
}  // namespace vorkel::platform
