// MoveFile: new extensions, never overwriting, and the copy when a rename cannot move it.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/support/file_access.h"
#include "common/support/status.h"
#include "platform/dos_status.h"
#include "support/common_test.h"

namespace vorkel::support {
namespace {

namespace st = platform::status;

// Renames fail as they do across file systems; a path ending in refusedRemoval is not
// removed, as in a read-only folder.
class NoRenameFiles : public platform::FaultyFiles {
 public:
  using FaultyFiles::FaultyFiles;
  int Rename(const std::string&, const std::string&) override { return 18; }
  int Remove(const std::string& path) override {
    if (!refusedRemoval.empty() && path.ends_with(refusedRemoval)) return st::kPermissionDenied;
    return FaultyFiles::Remove(path);
  }
  std::string refusedRemoval;
};

// Counts the opens, which is what a search for the target costs.
class CountingFiles : public platform::FaultyFiles {
 public:
  using FaultyFiles::FaultyFiles;
  int Open(const std::string& path, platform::OpenMode mode,
           std::unique_ptr<platform::File>& file) override {
    ++opens;
    return FaultyFiles::Open(path, mode, file);
  }
  int opens = 0;
};

class MoveFileTest : public test::CommonTest {
 protected:
  void SetUp() override {
    CommonTest::SetUp();
    WriteFile("IN/X.PKT", "packet bytes");
    MakeDir("OUT");
  }

  // Renames refused from now on, and removals of refusedRemoval (when not empty); COPY
  // copies `keep` bytes (all when negative).
  void RefuseRenames(long keep, const std::string& refusedRemoval = "") {
    noRename_.refusedRemoval = refusedRemoval;
    services().files = &noRename_;
    Reinstall();
    shell().On("COPY", [this, keep](const platform::CommandLine& line) {
      std::string data = ReadFile(line.args[0].substr(Root().size()));
      if (keep >= 0) data.resize(static_cast<std::size_t>(keep));
      WriteFile(line.args[1].substr(Root().size()), data);
      return 0;
    });
  }

 private:
  NoRenameFiles noRename_{files()};
};

TEST_F(MoveFileTest, ANewExtensionReplacesTheTargetsExtension) {
  std::string toName = "X.PKT";
  MoveFile(Path("IN/"), "X.PKT", Path("IN/"), toName, "BAD");
  EXPECT_EQ(toName, "X.BAD");
  EXPECT_EQ(support::Status.ErrorStatus, 0);
  EXPECT_EQ(support::Status.StatusMessage, "");
  EXPECT_FALSE(Exists("IN/X.PKT"));
  EXPECT_EQ(ReadFile("IN/X.BAD"), "packet bytes");
}

TEST_F(MoveFileTest, AnExistingTargetIsNeverOverwritten) {
  WriteFile("OUT/X.PKT", "older");
  std::string toName = "X.PKT";
  MoveFile(Path("IN/"), "X.PKT", Path("OUT/"), toName, "");
  EXPECT_EQ(support::Status.ErrorStatus, st::kFileExists);
  EXPECT_EQ(support::Status.StatusMessage, "< " + Path("OUT/") + "X.PKT  Presently exists! >");
  EXPECT_EQ(ReadFile("IN/X.PKT"), "packet bytes");
  EXPECT_EQ(ReadFile("OUT/X.PKT"), "older");
}

TEST_F(MoveFileTest, AHeldTargetIsNotOverwrittenEither) {
  // FindFile gives up on the held target; the rename then refuses the existing name.
  WriteFile("OUT/X.PKT", "older");
  files().FailOpens("OUT/X.PKT", st::kAlreadyOpen, 1000);
  std::string toName = "X.PKT";
  MoveFile(Path("IN/"), "X.PKT", Path("OUT/"), toName, "");
  EXPECT_EQ(support::Status.ErrorStatus, st::kFileExists);
  EXPECT_EQ(ReadFile("IN/X.PKT"), "packet bytes");
  EXPECT_EQ(ReadFile("OUT/X.PKT"), "older");
}

TEST_F(MoveFileTest, ATargetNameFoundOnlyAlongThePathDoesNotCount) {
  WriteFile("P/X.PKT", "elsewhere");
  env().Set("PATH", Path("P"));
  std::string toName = "X.PKT";
  MoveFile(Path("IN/"), "X.PKT", Path("OUT/"), toName, "");
  EXPECT_EQ(support::Status.ErrorStatus, 0);
  EXPECT_EQ(ReadFile("OUT/X.PKT"), "packet bytes");
}

TEST_F(MoveFileTest, ATargetInAnotherCaseCountsAsPresent) {
  const struct {
    const char* existing;  // below OUT/
    const char* toName;
  } kCases[] = {{"x.pkt", "X.PKT"}, {"X.PKT", "x.pkt"}, {"X.PKT", "X.PKT"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.existing) + " against " + c.toName);
    WriteFile(std::string("OUT/") + c.existing, "older");
    std::string toName = c.toName;
    MoveFile(Path("IN/"), "X.PKT", Path("OUT/"), toName, "");
    EXPECT_EQ(support::Status.ErrorStatus, st::kFileExists);
    EXPECT_EQ(ReadFile("IN/X.PKT"), "packet bytes");
    EXPECT_EQ(ReadFile(std::string("OUT/") + c.existing), "older");
    std::filesystem::remove(Path(std::string("OUT/") + c.existing));
  }
}

// Setting thousands of rejected articles aside cost a search of the whole directory and of
// every PATH directory for each target (quadratic in the spool's files): the target test now
// opens nothing, wherever PATH points.
TEST_F(MoveFileTest, TheTargetTestSearchesNoDirectory) {
  CountingFiles counting(files());
  services().files = &counting;
  Reinstall();
  WriteFile("P1/OTHER", "");
  env().Set("PATH", Path("P1") + ":" + Path("P2"));
  std::string toName = "X.PKT";
  MoveFile(Path("IN/"), "X.PKT", Path("OUT/"), toName, "");
  EXPECT_EQ(support::Status.ErrorStatus, 0);
  EXPECT_EQ(ReadFile("OUT/X.PKT"), "packet bytes");
  EXPECT_EQ(counting.opens, 0);
}

TEST_F(MoveFileTest, AFailedRenameCopiesAndThenDeletesTheSource) {
  RefuseRenames(-1);
  screen().Locate(7, 9);
  std::string toName = "X.PKT";
  MoveFile(Path("IN/"), "X.PKT", Path("OUT/"), toName, "");
  EXPECT_EQ(shell().Commands(), std::vector<std::string>{"COPY " + Path("IN/X.PKT") + " " +
                                                         Path("OUT/X.PKT") + " > NUL"});
  EXPECT_EQ(support::Status.ErrorStatus, 0);
  EXPECT_FALSE(Exists("IN/X.PKT"));
  EXPECT_EQ(ReadFile("OUT/X.PKT"), "packet bytes");
  EXPECT_EQ(screen().CursorRow(), 7);
  EXPECT_EQ(screen().CursorCol(), 9);
}

// A directory with a blank split the copy's paths into more words than COPY takes.
TEST_F(MoveFileTest, ACopyBetweenDirectoriesWithBlanksMovesTheFile) {
  RefuseRenames(-1);
  WriteFile("MY IN/X.PKT", "packet bytes");
  MakeDir("MY OUT");
  std::string toName = "X.PKT";
  MoveFile(Path("MY IN/"), "X.PKT", Path("MY OUT/"), toName, "");
  EXPECT_EQ(support::Status.ErrorStatus, 0);
  EXPECT_FALSE(Exists("MY IN/X.PKT"));
  EXPECT_EQ(ReadFile("MY OUT/X.PKT"), "packet bytes");
}

TEST_F(MoveFileTest, AnIncompleteCopyKeepsTheSource) {
  RefuseRenames(3);
  std::string toName = "X.PKT";
  MoveFile(Path("IN/"), "X.PKT", Path("OUT/"), toName, "");
  EXPECT_EQ(support::Status.ErrorStatus, 18);
  EXPECT_EQ(ReadFile("IN/X.PKT"), "packet bytes");
  EXPECT_FALSE(Exists("OUT/X.PKT"));
}

// A read-only source folder kept the bundle after its copy was made, and both were exported.
TEST_F(MoveFileTest, ASourceThatCannotBeDeletedTakesItsCopyBack) {
  RefuseRenames(-1, "IN/X.PKT");
  std::string toName = "X.PKT";
  MoveFile(Path("IN/"), "X.PKT", Path("OUT/"), toName, "");
  EXPECT_EQ(support::Status.ErrorStatus, st::kPermissionDenied);
  EXPECT_EQ(ReadFile("IN/X.PKT"), "packet bytes");
  EXPECT_FALSE(Exists("OUT/X.PKT"));
}

}  // namespace
}  // namespace vorkel::support
