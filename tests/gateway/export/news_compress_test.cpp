// Compressing the news batch: the command's text, and the batch it leaves with the real tool.
#include "gateway/export/news_compress.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/support/outside_programs.h"
#include "export_fixture.h"

namespace vorkel::test {
namespace {

using NewsCompressTest = ExportTest;

// Directory and name are joined as they stand, so both configured paths need their closing slash.
// The compressed file differs from the batch in its extension alone, and the notice tells of the
// rename back to .DAT.
TEST_F(NewsCompressTest, Texts) {
  support::Cfg.ArchiverPath = "/opt/arc/";
  support::Cfg.InternetInDir = "/spool/out/";
  EXPECT_EQ(exporting::CompressCommand("0A1F"), "/opt/arc/COMPRESS /spool/out/0A1F.DAT > NUL");
  EXPECT_EQ(exporting::CompressedBatchPath("0A1F"), "/spool/out/0A1F.DXZ");
  EXPECT_EQ(exporting::CompressFailedMessage("0A1F"), "< COMPRESS unable to archive 0A1F.DAT >");
  EXPECT_EQ(exporting::CompressRenamedNotice("0A1F"), "0A1F.DXZ  has been renamed to:  0A1F.DAT");
}

TEST_F(NewsCompressTest, TheCommandLeavesTheCompressedBatchWhereExpected) {
  UseRealShell();
  MakeDir("ARC/");
  support::Cfg.ArchiverPath = Path("ARC/");
  // The long run of one letter makes sure the batch shrinks; compress leaves a file as it is when
  // it would save nothing.
  const std::string batch = "#! rnews 6\nHello\n" + std::string(4000, 'n');
  WriteFile("UUCP/OUT/0A1F.DAT", batch);
  support::RunOutsideProgram(exporting::CompressCommand("0A1F"));
  ASSERT_TRUE(Exists("UUCP/OUT/0A1F.DXZ"));
  EXPECT_FALSE(Exists("UUCP/OUT/0A1F.DAT"));
  // Unpacking to a second file and comparing bytes shows that the content survived, which the file
  // names alone would not.
  const std::string command =
      "compress -dc " + exporting::CompressedBatchPath("0A1F") + " > " + Path("back");
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadFile("back"), batch);
}

}  // namespace
}  // namespace vorkel::test
