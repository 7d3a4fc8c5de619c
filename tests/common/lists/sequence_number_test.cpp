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
    std::string pattern = "*.DAT";
    NextSequenceNumber(Path("SEQF.DAT"), pattern);
    EXPECT_EQ(pattern, std::string(c.after) + ".DAT");
    EXPECT_EQ(ReadFile("SEQF.DAT"), std::string(c.after) + "\r\n");
    EXPECT_EQ(ReadFile("ERROR.LOG").find("holds no hexadecimal number") != std::string::npos,
              c.logged);
    std::remove(Path("SEQF.DAT").c_str());
  }
}

TEST_F(SequenceNumberTest, FileAlwaysHoldsTheLastNumberUsed) {
  std::string first = "D*.X";
  NextSequenceNumber(Path("SEQF.DAT"), first);
  std::string second = "no star";
  NextSequenceNumber(Path("SEQF.DAT"), second);
  EXPECT_EQ(first, "D0001.X");
  EXPECT_EQ(second, "no star");
  EXPECT_EQ(ReadFile("SEQF.DAT"), "0002\r\n");
}

}  // namespace
}  // namespace vorkel::lists
