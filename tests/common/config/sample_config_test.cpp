// The sample installation's VORKEL.CFG: every key in table order, and paths that exist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/config/config_file.h"
#include "common/config/config_keys.h"
#include "common/config/config_line.h"
#include "common/support/file_ops.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "support/common_test.h"

namespace vorkel::config {
namespace {

using support::Cfg;
using test::CommonTest;

// Checks that the sample configuration is complete and that it works with the sample folders
// beside it. One test compares the raw file with the key table; the other loads it through the
// normal search and reader, then looks on disk for the paths it names. SetUp maps drive C to the
// samples' own "c" folder, so both the reader and the checks stay inside the samples.
const std::string kSamples = VORKEL_SOURCE_DIR "/samples/";

class SampleConfigTest : public CommonTest {
 protected:
  void SetUp() override {
    CommonTest::SetUp();
    // The base set-up comes first, then the changed drive map, then Reinstall(), which puts the
    // services in place again with it.
    services().drives['C'] = kSamples + "c";
    Reinstall();
  }
};

TEST_F(SampleConfigTest, HoldsEveryKeyOnceInTableOrder) {
  std::string text;
  ASSERT_EQ(support::ReadWholeFile(kSamples + kConfigFileName, text), 0);
  std::vector<std::string> keys;
  bool title = true;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
    // The first line is the title and has no key, so it is left out; from the others the key's
    // fixed length is cut.
    if (!title) keys.push_back(text.substr(at, kKeyLength));
    title = false;
    at = end + 2;
  }
  std::vector<std::string> expected;
  for (const KeyRow& row : ConfigKeyTable()) expected.emplace_back(row.key);
  // Comparing whole lists catches a missing, a doubled and a misplaced key alike.
  EXPECT_EQ(keys, expected);
}

TEST_F(SampleConfigTest, ReadsAsDocumentedAndNamesExistingPaths) {
  std::unique_ptr<platform::File> file;
  ASSERT_TRUE(LocateConfigFile(kSamples, file));
  ReadConfiguration(*file);
  const std::string c = kSamples + "c/";
  EXPECT_EQ(Cfg.HomeDir, c + "VORKEL/");
  EXPECT_EQ(Cfg.ScratchDir, c + "VORKEL/SCRATCH/");
  EXPECT_EQ(Cfg.LogLevel, 2);
  EXPECT_EQ(Cfg.MaxDim, 128);
  EXPECT_EQ(Cfg.MaxMsgLines, 50);
  EXPECT_EQ(Cfg.DaysToKeep, 30);
  EXPECT_EQ(Cfg.Archiver, "ZIP");
  EXPECT_EQ(Cfg.GateNode, "2:250/1");
  EXPECT_EQ(Cfg.UucpNode, "2:250/99");
  EXPECT_EQ(Cfg.BareDomain, "gate.example.org");
  // Pvt is 1 and K/S is 128.
  EXPECT_EQ(Cfg.NetmailAttributes, 1 + 128);
  EXPECT_TRUE(Cfg.StripHigh);
  EXPECT_FALSE(Cfg.KillBad);
  EXPECT_EQ(support::Status.SoundLevel, 2.0);

  for (const std::string* dir :
       {&Cfg.HomeDir, &Cfg.ScratchDir, &Cfg.LogDir, &Cfg.InternetInDir, &Cfg.InternetBatchDir,
        &Cfg.FidoInDir, &Cfg.FidoOutDir, &Cfg.NetsOutDir, &Cfg.ArchiveDir, &Cfg.ArchiverPath,
        &Cfg.NetmailDir}) {
    EXPECT_TRUE(files().IsDirectory(*dir)) << *dir;
  }
  for (const std::string* list :
       {&Cfg.InternetListFile, &Cfg.AddressListFile, &Cfg.NewsgroupTableFile, &Cfg.SequenceFile,
        &Cfg.BlockingListFile}) {
    EXPECT_TRUE(support::FileExists(*list)) << *list;
  }
}

}  // namespace
}  // namespace vorkel::config
