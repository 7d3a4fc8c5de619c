// What a run stopped while unpacking a bundle left: taken away when the bundle is still
// there, kept when it is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gateway/export/bundle_unpacking.h"
#include "gateway/export/unpack_journal.h"
#include "intake_fixture.h"

namespace vorkel::test {
namespace {

class UnpackJournalTest : public IntakeTest {};

TEST_F(UnpackJournalTest, AStoppedRunsFilesGoOnlyWhileTheirBundleIsThere) {
  const struct {
    const char* stop;
    bool bundleThere;
    bool journalCut;
    std::vector<std::string> left;
  } kCases[] = {
      {"while unpacking", true, false, {"0001.MO0", "OLD.PKT"}},
      {"after the bundle was deleted", false, false, {"NEW.PKT", "OLD.PKT"}},
      {"while writing the journal", true, true, {"0001.MO0", "NEW.PKT", "OLD.PKT"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stop);
    Fresh();
    WriteFile("GATE/SCRATCH/OLD.PKT", "waiting from before");
    WriteFile("GATE/SCRATCH/0001.MO0", "bundle");
    ASSERT_EQ(exporting::JournalUnpacking("0001.MO0", {"0001.MO0", "OLD.PKT"}), 0);
    if (c.journalCut) {
      const std::string journal = exporting::UnpackJournalPath();
      std::filesystem::resize_file(journal, std::filesystem::file_size(journal) - 1);
    }
    WriteFile("GATE/SCRATCH/NEW.PKT", "what the unpacker wrote");
    if (!c.bundleThere) std::filesystem::remove(Path("GATE/SCRATCH/0001.MO0"));
    exporting::TakeUpStoppedUnpacking();
    EXPECT_EQ(Names("GATE/SCRATCH/"), c.left);
    EXPECT_FALSE(Exists("GATE/" + std::string(exporting::kUnpackJournalName)));
  }
}

// A run killed after unzip had written the packets but before the bundle was deleted left
// both: the next run unpacked the bundle over them, and no file count changed, so the bundle
// was set aside as one no archiver opens.
TEST_F(UnpackJournalTest, ABundleAStoppedRunUnpackedIsUnpackedAfreshOnce) {
  support::Cfg.Archiver = "ZIP";
  int runs = 0;
  shell().On("PKUNZIP", [&](const platform::CommandLine& line) {
    std::ofstream(line.args.back() + "0001.PKT") << "packet";
    ++runs;
    return 0;
  });
  WriteFile("GATE/SCRATCH/0001.MO0", "bundle");
  ASSERT_EQ(exporting::JournalUnpacking("0001.MO0", {"0001.MO0"}), 0);
  WriteFile("GATE/SCRATCH/0001.PKT", "packet");
  exporting::TakeUpStoppedUnpacking();
  EXPECT_TRUE(exporting::UnpackBundles());
  EXPECT_EQ(Names("GATE/SCRATCH/"), std::vector<std::string>{"0001.PKT"});
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(Exists("GATE/" + std::string(exporting::kUnpackJournalName)));
}

}  // namespace
}  // namespace vorkel::test
