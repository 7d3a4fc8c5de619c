// The editors on damaged and hostile list files: nothing shown outside its field, and no file
// changed by browsing it.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "common/support/settings.h"
#include "editor_fixture.h"
#include "list_records.h"
#include "platform/keyboard.h"
#include "support/utility_test.h"
#include "utility/editor_entries.h"
#include "utility/main_screen.h"
#include "utility/utility_state.h"

namespace vorkel::utility {
namespace {

using namespace platform::key;

std::string Noise(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

class EditorBadInputTest : public test::EditorTest {
 protected:
  // Browses with editor on the main screen: down, a page, the end and back, Esc.
  void Browse(const std::function<int()>& editor) {
    DrawMainScreen(0);
    for (int key : {kDown, kPgDn, kEnd, kHome, kPgDn, kF10, kEscape}) keys().Push(key);
    editor();
  }
  // Every list row keeps its frame, and the cells of the gaps between fields stay blank.
  void ExpectRowsInTheirFields(const std::vector<int>& blankColumns) {
    for (int row = 4; row <= 20; ++row) {
      SCOPED_TRACE(row);
      EXPECT_EQ(Text(row, 1, 1), "\xBA");
      EXPECT_EQ(Text(row, 80, 1), "\xBA");
      EXPECT_EQ(Text(row, 2, 2), "  ");
      if (row == 4) continue;
      for (int column : blankColumns) EXPECT_EQ(Text(row, column, 1), " ") << column;
    }
  }
};

TEST_F(EditorBadInputTest, BinaryNoiseInEveryListIsShownInItsFieldsAndLeftAsItWas) {
  const struct {
    const char* what;
    const char* file;
    std::function<int()> editor;
    std::vector<int> gaps;  // columns between fields, blank on every row
  } kCases[] = {
      {"InterNet list, odd length", "VORKEL.LST", EditInternetList, {29, 30, 66, 71, 79}},
      {"network list, odd length", "VORKEL.ADR", EditNetworkList, {30, 31, 54, 55, 57, 58, 70, 71}},
      {"newsgroup table", "NEWSGRPS.TBL", EditNewsgroupTable, {22, 26, 62, 66, 78, 79}},
      {"blocking list", "BLOCKING.LST", EditBlockingList, {62, 78, 79}},
  };
  unsigned seed = 1;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string noise = Noise(80 * 73 * 3 + 17, seed++);
    WriteFile(c.file, noise);
    Browse(c.editor);
    ExpectRowsInTheirFields(c.gaps);
    EXPECT_EQ(ReadFile(c.file), noise);
  }
}

TEST_F(EditorBadInputTest, ControlAndHighBytesOfANameStayInTheNameField) {
  std::string name;
  for (int byte = 1; byte < 32; ++byte) name += static_cast<char>(byte);
  WriteFile("VORKEL.LST", test::InternetRecordBytes("a@b", name + "\xE9\xFF"));
  Browse(EditInternetList);
  EXPECT_EQ(Text(5, 4, 25), name.substr(0, 25));
  EXPECT_EQ(Text(5, 29, 2), "  ");
  EXPECT_EQ(Text(5, 31, 3), "a@b");
}

TEST_F(EditorBadInputTest, AGarbledSequenceFileIsRefusedAndLeftAsItWas) {
  const std::string garbage = "\x01zz\xFFqq, more\r\nsecond line\r\n";
  WriteFile("SEQUENCE.NUM", garbage);
  for (int key : {kNone, kEnter, kF10, kNone, kEscape}) keys().Push(key);
  EditSequenceNumber();
  EXPECT_EQ(ReadFile("SEQUENCE.NUM"), garbage);
  EXPECT_EQ(Text(20, 58, 5), "\x01zz\xFFq");  // the field shows what fits in it
}

}  // namespace
}  // namespace vorkel::utility
