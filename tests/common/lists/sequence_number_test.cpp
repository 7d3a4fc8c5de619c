// The sequence number: hexadecimal counting with a fixed number of digits.
#include "common/lists/sequence_number.h"

#include <gtest/gtest.h>

#include <string>

#include "common/support/settings.h"
#include "lists_fixture.h"

namespace vorkel::lists {
namespace {

class SequenceNumberTest : public test::ListsTest {};

TEST_F(SequenceNumberTest, CountsInHexadecimalKeepingTheDigits) {
  support::Cfg.LogDir = Root();
  support::Cfg.LogFile = "ERROR.LOG";
  support::Cfg.LogLevel = 1;
  const struct {
    const char* before;  // nullptr: no file
    const char* after;
    bool logged;
  } kCases[] = {
      {nullptr, "0001", false},
      {"00FF\r\n", "0100", false},
      {"FFFF\r\n", "0000", false},
      {"1FFFF\r\n", "20000", false},
      {"7", "0008", false},
      {"  0A1E  \r\n", "0A1F", false},
      {"00ff\r\n", "0100", false},
      {"", "0001", false},
      {"12G4\r\n", "0001", true},
      {"\xFF\x01garbage", "0001", true},
      {"123456789\r\n", "0001", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.before == nullptr ? "missing" : c.before);
    WriteFile("ERROR.LOG", "");
    if (c.before != nullptr) WriteFile("SEQF.DAT", c.before);
    EXPECT_EQ(CountedOn(ReadSequenceNumber(Path("SEQF.DAT")), 1), c.after);
    EXPECT_EQ(ReadFile("ERROR.LOG").find("holds no hexadecimal number") != std::string::npos,
              c.logged);
    std::remove(Path("SEQF.DAT").c_str());
  }
}

TEST_F(SequenceNumberTest, CountsOnByManyAndWrapsAround) {
  EXPECT_EQ(CountedOn("0A1F", 64), "0A5F");
  EXPECT_EQ(CountedOn("FFF0", 32), "0010");
  EXPECT_EQ(CountedOn("0010", 0), "0010");
}

// The file is renamed over the old one: removing the old one first left no sequence file (nor
// any other list written the same way) to a stop in between.
TEST_F(SequenceNumberTest, TheFileIsReplacedUnderItsOwnSpelling) {
  WriteFile("SEQF.DAT", "0A1E\r\n");
  EXPECT_EQ(WriteSequenceNumber(Path("SEQF.DAT"), "0A5F"), 0);
  EXPECT_EQ(ReadFile("SEQF.DAT"), "0A5F\r\n");
  EXPECT_FALSE(Exists("SEQF.$$$"));
  // Another spelling of the name is the file replaced, not a second file beside it.
  std::rename(Path("SEQF.DAT").c_str(), Path("seqf.dat").c_str());
  EXPECT_EQ(WriteSequenceNumber(Path("SEQF.DAT"), "0A60"), 0);
  EXPECT_EQ(ReadFile("seqf.dat"), "0A60\r\n");
  EXPECT_FALSE(Exists("SEQF.DAT"));
  EXPECT_EQ(ReadSequenceNumber(Path("SEQF.DAT")), "0A60");
}

}  // namespace
}  // namespace vorkel::lists
