// The intake's steps together: bundles and netmail packets into one sorted reading.
#include "gateway/export/export_intake.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/support/run_end.h"
#include "common/support/status.h"
#include "intake_fixture.h"

namespace vorkel::test {
namespace {

// Each test starts with one bundle and one netmail packet waiting in the outbound folders. The
// scratch directory is taken away, so the intake has to make it again before it can collect
// anything. PKUNZIP is a handler here, so the bundle's content never matters: its packet comes
// from the handler.
class ExportIntakeTest : public IntakeTest {
 protected:
  void SetUp() override {
    IntakeTest::SetUp();
    std::filesystem::remove(Path("GATE/SCRATCH"));
    support::Cfg.NetsPattern = "*.OUT";
    TestMessage echo;
    echo.subject = "from the bundle";
    const std::string packet = PacketBytes("", {echo});
    shell().On("PKUNZIP", [packet](const platform::CommandLine& line) {
      // The file name is appended to the last argument as it stands, so that argument has to be
      // the target directory with its closing separator.
      std::ofstream(line.args.back() + "0000ABCD.PKT", std::ios::binary) << packet;
      return 0;
    });
    TestMessage netmail;
    netmail.subject = "netmail";
    netmail.text = "Hello Internet\r";
    WriteFile("FIDO/NETS/00000001.OUT", PacketBytes("", {netmail}));
    WriteFile("FIDO/OUT/00FA0063.MO0", "bundle");
  }
  RecordingStep step;
};

TEST_F(ExportIntakeTest, BundlesAndNetmailPacketsAreReadInOneSortedOrder) {
  support::Cfg.Archiver = "ZIP";
  exporting::TakeInPackets(step);
  // The netmail packet, collected last, sorts first.
  EXPECT_EQ(step.ended, (std::vector<std::string>{"00000001.PKT", "0000ABCD.PKT"}));
  ASSERT_EQ(step.converted.size(), 2u);
  EXPECT_EQ(step.converted[0].subject, "netmail");
  EXPECT_EQ(step.converted[1].subject, "from the bundle");
  EXPECT_TRUE(Names("GATE/SCRATCH/").empty());
  EXPECT_TRUE(Names("FIDO/OUT/").empty());
  EXPECT_TRUE(Names("FIDO/NETS/").empty());
}

// The bundle has already moved to the scratch directory when the archiver is refused, but the
// netmail packet has not been collected. Both files are still there after the run ends.
TEST_F(ExportIntakeTest, AnUnknownArchiverEndsTheRunBeforeAnyPacket) {
  support::Cfg.Archiver = "RAR";
  EXPECT_THROW(exporting::TakeInPackets(step), support::RunEnded);
  EXPECT_EQ(support::Status.StatusMessage, "< Unknown Archiver! >");
  EXPECT_TRUE(step.converted.empty());
  EXPECT_EQ(Names("GATE/SCRATCH/"), std::vector<std::string>{"00FA0063.MO0"});
  EXPECT_EQ(Names("FIDO/NETS/"), std::vector<std::string>{"00000001.OUT"});
}

}  // namespace
}  // namespace vorkel::test
