// NextFileName: the literal next numbers, kept exact without reading the directory each call.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include <fmt/format.h>

#include "common/support/directory_scan.h"
#include "common/support/file_ops.h"
#include "common/support/name_cache.h"
#include "common/support/outside_programs.h"
#include "support/common_test.h"

namespace vorkel::support {
namespace {

// Counts directory listings, to show that the directory is not read on every call.
class CountingFiles : public platform::FaultyFiles {
 public:
  using FaultyFiles::FaultyFiles;
  int List(const std::string& dir, const std::string& pattern,
           std::vector<std::string>& names) override {
    // The count goes up before the call is passed on, so a listing that fails is counted too.
    ++lists;
    return FaultyFiles::List(dir, pattern, names);
  }
  int lists = 0;
};

class NextFileNameTest : public test::CommonTest {
 protected:
  void SetUp() override {
    CommonTest::SetUp();
    MakeDir("IN");
    services().files = &counting_;
    Reinstall();
  }

  // NextFileName rewrites its name argument in place, so the pattern is copied first. The width is
  // a parameter by value, and a change the call makes to it ends here.
  std::string Next(const std::string& pattern, int width) {
    std::string name = pattern;
    NextFileName(Path("IN/"), name, width);
    return name;
  }

  // The literal rule: the same call with nothing remembered, so the directory is read.
  std::string Literal(const std::string& pattern, int width) {
    // The whole memory is saved and put back around the call. Otherwise this fresh reading would
    // correct a stale number in the memory under test, and the comparison would prove nothing.
    // Each use costs one directory listing, which tests that count listings must take off.
    NameCacheState remembered = NameCache;
    NameCache = {};
    std::string name = Next(pattern, width);
    NameCache = remembered;
    return name;
  }

  // Makes the file through OpenFile, as the run itself does, so the remembered number must follow.
  // A failed ASSERT here ends only this helper, not the test that called it.
  void Create(const std::string& name) {
    std::unique_ptr<platform::File> file;
    ASSERT_EQ(OpenFile(Path("IN/") + name, platform::OpenMode::kWrite, file), 0);
    file->Close();
  }

  CountingFiles counting_{files()};
};

TEST_F(NextFileNameTest, GivesOneAboveTheHighestExistingNumber) {
  // Only names that fit the pattern count, and they compare as numbers: 0007 and 0012 give 0013
  // while 0099 of another extension is passed over, and 15 beats 9, giving 16.
  const struct {
    std::vector<std::string> files;
    const char* pattern;
    int width;
    const char* expected;
  } kCases[] = {
      {{"VRK0007.PKT", "VRK0012.PKT", "VRK0099.MSG"}, "VRK*.PKT", 4, "VRK0013.PKT"},
      {{"1.MSG", "2.MSG", "3.MSG", "9.MSG", "10.MSG", "15.MSG"}, "*.MSG", 1, "16.MSG"},
      {{}, "VRK*.PKT", 4, "VRK0001.PKT"},
      {{"VRK009.D"}, "VRK*.D", 3, "VRK010.D"},
      {{"VRK009.D"}, "VRK*.*", 3, "VRK010.*"},
      {{"ABC.MSG", "7.MSG"}, "*.MSG", 1, "8.MSG"},  // no digits count as 0
      {{"vrk0003.pkt"}, "VRK*.PKT", 4, "VRK0004.PKT"},
      {{"VRK999.D"}, "VRK*.D", 3, "VRK1000.D"},  // a longer number is kept whole
      {{}, "VRK*.D", 9, "VRK00000001."},         // width 8, the name cut to 12
      {{"BATCH07.D", "BATCH03.Z"}, "BATCH*.*", 2, "BATCH08.*"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expected);
    // Both the directory and the memory start empty for each case. Several cases share a pattern,
    // so a number remembered from one would otherwise leak into the next.
    std::filesystem::remove_all(Path("IN"));
    MakeDir("IN");
    NameCache = {};
    for (const std::string& name : c.files) WriteFile("IN/" + name, "");
    int width = c.width;
    std::string name = c.pattern;
    NextFileName(Path("IN/"), name, width);
    EXPECT_EQ(name, c.expected);
    // The call also lowers the caller's width to at most 8: the case asking for 9 gets 8 back, the
    // others keep theirs.
    EXPECT_EQ(width, std::min(c.width, 8));
  }
}

TEST_F(NextFileNameTest, StaysExactWhileTheRunCreatesRenamesAndDeletesFiles) {
  WriteFile("IN/VRK005.D", "");
  EXPECT_EQ(Next("VRK*.D", 3), "VRK006.D");
  int listsAfterFirstCall = counting_.lists;

  // The steps build on each other, so their order matters. The next numbers after them are 007,
  // 041, 041, 007, 092, 092, 007 and 201.
  const struct {
    const char* step;
    std::function<void()> act;
  } kSteps[] = {
      {"create the next name", [this] { Create(Next("VRK*.D", 3)); }},
      {"create far above", [this] { Create("VRK040.D"); }},
      {"create a name of another pattern", [this] { Create("VRK090.BAD"); }},
      {"rename the highest away",
       [this] { RenameFile(Path("IN/VRK040.D"), Path("IN/VRK040.BAD")); }},
      {"rename onto a higher number",
       [this] { RenameFile(Path("IN/VRK090.BAD"), Path("IN/VRK091.D")); }},
      {"delete a lower number", [this] { DeleteFile(Path("IN/VRK005.D")); }},
      {"delete the highest", [this] { DeleteFile(Path("IN/VRK091.D")); }},
      {"append to a new name", [this] { AppendToFile(Path("IN/VRK200.D"), "x"); }},
  };
  for (const auto& s : kSteps) {
    SCOPED_TRACE(s.step);
    s.act();
    // Literal leaves the memory as it found it, so it does not matter which of the two arguments
    // is evaluated first.
    EXPECT_EQ(Next("VRK*.D", 3), Literal("VRK*.D", 3));
  }
  EXPECT_EQ(Next("VRK*.D", 3), "VRK201.D");

  // Only the forgotten highest number made the directory be read again (twice per step is
  // the literal oracle's own reading).
  int ownLists = counting_.lists - listsAfterFirstCall - static_cast<int>(std::size(kSteps));
  // Each of the eight steps calls Literal once, so ten listings since the first call leave two of
  // the run's own.
  EXPECT_EQ(ownLists, 2);  // the deletion and the rename away of the highest number
}

TEST_F(NextFileNameTest, ManyCallsReadTheDirectoryOnce) {
  for (int i = 0; i < 200; ++i) {
    std::string name = Next("*.MSG", 1);
    // Width 1 is a minimum, so the names grow from 9.MSG to 10.MSG and on to 200.MSG.
    ASSERT_EQ(name, std::to_string(i + 1) + ".MSG");
    Create(name);
  }
  EXPECT_EQ(counting_.lists, 1);
}

TEST_F(NextFileNameTest, NamesAddedBehindTheRunsBackAreNoticed) {
  WriteFile("IN/15.MSG", "");
  EXPECT_EQ(Next("*.MSG", 1), "16.MSG");
  // Another program writes the next message itself, in either case.
  WriteFile("IN/16.MSG", "");
  // The memory was filled when 15 was the highest, so by itself it would offer 16 again, a name
  // now in use.
  EXPECT_EQ(Next("*.MSG", 1), "17.MSG");
  WriteFile("IN/17.msg", "");
  EXPECT_EQ(Next("*.MSG", 1), "18.MSG");
}

TEST_F(NextFileNameTest, AnOutsideProgramsFilesAreCounted) {
  EXPECT_EQ(Next("BATCH*.*", 2), "BATCH01.*");
  Create("BATCH01.Z");
  // The program leaves number 07 while the run knows only 01. Looking whether 02 is free would not
  // reveal it, so the remembered number cannot be relied on after an outside program has run.
  shell().On("ZCAT", [this](const platform::CommandLine&) {
    WriteFile("IN/BATCH07.D", "news");
    return 0;
  });
  RunOutsideProgram("ZCAT.EXE " + Path("IN/BATCH01.Z") + " " + Path("IN/BATCH01.D"));
  EXPECT_EQ(Next("BATCH*.*", 2), "BATCH08.*");
}

TEST_F(NextFileNameTest, ThePatternsCaseAndTheDirectorysSpellingShareOneMemory) {
  WriteFile("IN/VRK0002.PKT", "");
  std::string name = "vrk*.pkt";
  int width = 4;
  NextFileName(Path("IN/"), name, width);
  // The result keeps the case of the pattern passed in, although the file found is in upper case.
  EXPECT_EQ(name, "vrk0003.pkt");
  Create("VRK0003.PKT");
  name = "VRK*.PKT";
  NextFileName(Path("IN/./"), name, width);
  EXPECT_EQ(name, "VRK0004.PKT");
  EXPECT_EQ(counting_.lists, 1);
}

TEST_F(NextFileNameTest, EverySpellingOfTheDirectoryKeepsTheMemoryExact) {
  // SUB must exist on disk, because the spellings that go through it are also used to open files.
  MakeDir("IN/SUB");
  const std::string key = CacheDirOf(Path("IN/"));
  EXPECT_EQ(key, std::filesystem::path(Path("IN/")).lexically_normal().string());
  EXPECT_EQ(Next("VRK*.D", 3), "VRK001.D");
  int number = 1;
  for (const char* spelling : {"IN", "IN//", "IN/./", "IN/SUB/../", "IN/SUB/..", "./IN/"}) {
    SCOPED_TRACE(spelling);
    const std::string dir = Path(spelling);
    EXPECT_EQ(CacheDirOf(dir), key);
    // A file the run makes under this spelling moves the remembered number.
    std::unique_ptr<platform::File> file;
    // A slash is added only where the spelling lacks one. The six rounds create 001 to 006, so the
    // last expected name is VRK007.D.
    const std::string name = dir + (dir.back() == '/' ? "" : "/") + Next("VRK*.D", 3);
    ASSERT_EQ(OpenFile(name, platform::OpenMode::kCreateNew, file), 0);
    file->Close();
    EXPECT_EQ(Next("VRK*.D", 3), fmt::format("VRK{:03}.D", ++number));
  }
  EXPECT_EQ(counting_.lists, 1);
}

}  // namespace
}  // namespace vorkel::support
