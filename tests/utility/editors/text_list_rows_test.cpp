// The newsgroup table and blocking list as their editors read, change and type them.
#include "utility/editors/text_list_rows.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/ascii_text.h"
#include "utility/editors/blocking_rows.h"
#include "utility/editors/newsgroup_rows.h"
#include "utility/editors/sequence_field.h"

namespace vorkel::editors {
namespace {

using lists::NewsgroupRow;

// Checks how the newsgroup table and the blocking list are read from text, refused, changed in
// memory and laid out as screen rows, and how typed values are brought into their stored form.
// Both lists keep a header in entry 0 and their rows in entries 1 to count, so loops here start at
// 1 and sizes are compared with count + 1. Table reads a text that must be accepted, and Tags
// reduces the result to the column that shows the order of the rows.
std::vector<std::string> Tags(const NewsgroupRows& rows) {
  std::vector<std::string> tags;
  for (int n = 1; n <= rows.count; ++n) tags.push_back(rows.entries[n].tag);
  return tags;
}

NewsgroupRows Table(std::string_view data) {
  NewsgroupRows rows;
  std::string refusal;
  // EXPECT does not stop the test: after a refusal its text is printed and the rows are returned
  // as they stand.
  EXPECT_TRUE(ReadNewsgroupRows(data, "NEWS.TBL", rows, refusal)) << refusal;
  return rows;
}

TEST(NewsgroupRowsTest, RowsTakeTheEditorsFormAndTheCountEndsAtTheLastTag) {
  // The first line is taken as the header although it looks like a row, so alt.lost.header is gone
  // and entry 0 gets the fixed heading.
  const NewsgroupRows rows = Table(
      "ABC.TAG, alt.lost.header, YES\r\n"
      "  abc.tag  , ALT.Test  , yes  \r\n"
      ", alt.no.tag, YES\r\n"
      "q, comp.q, maybe\r\n"
      "r, comp.r,\r\n"
      ", trailing, NO\r\n");
  // Five rows follow the header. The last has no tag and falls outside the count, while the
  // second, also without one, stays because tagged rows come after it.
  ASSERT_EQ(rows.count, 4);
  EXPECT_EQ(rows.entries[0].tag, "NET'S TAG-NAME");
  // Tags become capitals and newsgroups small letters. Outbound gets a leading blank: "yes" gives
  // " YES", "maybe" gives " NO", and an empty field stays a single blank.
  const struct {
    int n;
    NewsgroupRow row;
  } kCases[] = {{1, {"ABC.TAG", "alt.test", " YES"}},
                {2, {"", "alt.no.tag", " YES"}},  // kept inside the count, as in the file
                {3, {"Q", "comp.q", " NO"}},
                {4, {"R", "comp.r", " "}}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(rows.entries[c.n].tag, c.row.tag);
    EXPECT_EQ(rows.entries[c.n].newsgroup, c.row.newsgroup);
    EXPECT_EQ(rows.entries[c.n].outbound, c.row.outbound);
  }
}

TEST(NewsgroupRowsTest, TablesTheEditorCouldNotWriteBackWholeAreRefused) {
  std::string big = "header\r\n";
  for (int i = 0; i < 2000; ++i) big += fmt::format("T{}, alt.g{}, NO\r\n", i, i);
  const struct {
    const char* what;
    std::string data;
    const char* says;
  } kCases[] = {
      {"2,000 rows", big, "2000 rows"},
      {"a fourth field", "h\r\nA, alt.a, YES, extra\r\n", "line 2"},
      {"a field cut at 255", "h\r\nB, " + std::string(300, 'g') + ", NO\r\n", "line 2"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    NewsgroupRows rows;
    std::string refusal;
    EXPECT_FALSE(ReadNewsgroupRows(c.data, "NEWS.TBL", rows, refusal));
    EXPECT_NE(refusal.find(c.says), std::string::npos) << refusal;
  }
}

TEST(NewsgroupRowsTest, DeleteInsertAndUndeleteUseTheSlotPastTheLast) {
  const std::string table = "h\r\nA, alt.a, YES\r\nB, alt.b, YES\r\nC, alt.c, YES\r\n";
  const struct {
    const char* what;
    // The lambdas capture nothing and so convert to plain function pointers, which lets one table
    // hold the different actions.
    void (*act)(NewsgroupRows&, ListPosition&);
    std::vector<std::string> tags;
    int current;
    const char* lastOutbound;
  } kCases[] = {
      {"Del moves the entry past the last",
       [](NewsgroupRows& r, ListPosition& at) { r.Delete(at); },
       {"A", "C"},
       2,
       " YES"},
      {"Del then U brings it back unchanged",
       [](NewsgroupRows& r, ListPosition& at) {
         r.Delete(at);
         r.Undelete(at, HasTag);
       },
       {"A", "C", "B"},
       3,
       " YES"},
      {"Del then Ins brings it back with outbound NO",
       [](NewsgroupRows& r, ListPosition& at) {
         r.Delete(at);
         r.Insert(at, [](NewsgroupRow& row) { row.outbound = " NO"; });
       },
       {"A", "C", "B"},
       3,
       " NO"},
      {"U with nothing deleted does nothing",
       [](NewsgroupRows& r, ListPosition& at) { r.Undelete(at, HasTag); },
       {"A", "B", "C"},
       2,
       " YES"},
  };
  // Deleting B from A, B, C leaves A, C with a count of 2 and B in slot 3. Undelete takes that
  // slot back into the count, giving A, C, B with the position on 3. Insert takes the same slot
  // without emptying it, so B keeps its tag and the callback changes its outbound alone. With
  // nothing deleted, slot 4 has no tag and HasTag turns Undelete down.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    NewsgroupRows rows = Table(table);
    ListPosition at{2, 0};
    c.act(rows, at);
    EXPECT_EQ(Tags(rows), c.tags);
    EXPECT_EQ(at.current, c.current);
    EXPECT_EQ(rows.entries[rows.count].outbound, c.lastOutbound);
  }
}

TEST(NewsgroupRowsTest, SortByTagKeepsEqualTagsInTheirOrderAndInsRefusesPastTheCapacity) {
  NewsgroupRows rows = Table("h\r\nB, alt.b1, NO\r\nA, alt.a, NO\r\nB, alt.b2, NO\r\n");
  // The comparison looks at tags alone, so alt.b1 staying ahead of alt.b2 shows that the sort is
  // stable.
  rows.Sort([](const NewsgroupRow& a, const NewsgroupRow& b) { return a.tag < b.tag; });
  ASSERT_EQ(Tags(rows), (std::vector<std::string>{"A", "B", "B"}));
  EXPECT_EQ(rows.entries[2].newsgroup, "alt.b1");
  EXPECT_EQ(rows.entries[3].newsgroup, "alt.b2");

  // With the count at capacity there is no slot past the last to take, so Insert returns false and
  // leaves the count alone.
  rows.SetCount(kListCapacity);
  ListPosition at;
  EXPECT_FALSE(rows.Insert(at, [](NewsgroupRow&) {}));
  EXPECT_EQ(rows.count, kListCapacity);
}

TEST(NewsgroupRowsTest, TypedTagsAndTheRowLayout) {
  EXPECT_EQ(TypedTag("comp lang"), "COMP_LANG");
  // A blank, the tag in 18 columns, five blanks, the newsgroup in 35, five blanks, then " YES" and
  // seven blanks: 75 characters in all.
  EXPECT_EQ(NewsgroupRowText({"ABC", "alt.test", " YES"}),
            " ABC" + std::string(15, ' ') + std::string(5, ' ') + "alt.test" +
                std::string(27, ' ') + std::string(5, ' ') + " YES" + std::string(7, ' '));
  // A value past its width is cut on the screen only.
  EXPECT_EQ(NewsgroupRowText({std::string(30, 'T'), "", ""}).substr(1, 23),
            std::string(18, 'T') + std::string(5, ' '));
}

TEST(BlockingRowsTest, ItemsEndAtCommasAndLineEndsAndTheHeaderIsFixed) {
  // "NAMES" alone is accepted as a header too, and entry 0 gets the full fixed text either way.
  // Where "joe" stands in the header's place it is added behind "ann", after the empty entries at
  // the end have been dropped.
  const struct {
    const char* what;
    std::string data;
    std::vector<std::string> entries;  // header first
  } kCases[] = {
      {"a header line",
       "NAMES AND/OR ADDRESSES\r\n  joe bloggs  \r\n@spam.site\r\n",
       {"NAMES AND/OR ADDRESSES", "joe bloggs", "@spam.site"}},
      {"commas split entries", "NAMES\r\na, b ,c\r\n", {"NAMES AND/OR ADDRESSES", "a", "b", "c"}},
      {"a first line that is no header moves to the end",
       "joe\r\nann\r\n\r\n",
       {"NAMES AND/OR ADDRESSES", "ann", "joe"}},
      {"empty lines inside stay",
       "NAMES\r\na\r\n\r\nb\r\n\r\n",
       {"NAMES AND/OR ADDRESSES", "a", "", "b"}},
      {"an empty file", "", {"NAMES AND/OR ADDRESSES"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    BlockingRows rows;
    std::string refusal;
    ASSERT_TRUE(ReadBlockingRows(c.data, "BLOCK.LST", rows, refusal));
    // The count leaves out the header, hence the + 1. ASSERT stops here on a mismatch, before the
    // count is used to build the range below.
    ASSERT_EQ(rows.count + 1, static_cast<int>(c.entries.size()));
    EXPECT_EQ(std::vector<std::string>(rows.entries.begin(), rows.entries.begin() + rows.count + 1),
              c.entries);
  }
}

TEST(BlockingRowsTest, AListOfMoreThan750EntriesIsRefused) {
  std::string data = "NAMES\r\n";
  for (int i = 0; i < 800; ++i) data += "name" + std::to_string(i) + "\r\n";
  BlockingRows rows;
  std::string refusal;
  EXPECT_FALSE(ReadBlockingRows(data, "BLOCK.LST", rows, refusal));
  EXPECT_NE(refusal.find("800 entries"), std::string::npos) << refusal;
  // Cutting the text before "name750" leaves name0 to name749, exactly 750 entries and the largest
  // list accepted. The rows and the refusal text of the failed read are reused.
  EXPECT_TRUE(ReadBlockingRows(data.substr(0, data.find("name750")), "BLOCK.LST", rows, refusal));
  EXPECT_EQ(rows.count, 750);
}

TEST(BlockingRowsTest, TypedEntriesSortingAndTheRowLayout) {
  // An entry with an @ is treated as an address: leading blanks go, letters become small and inner
  // blanks become points. Without an @, only the leading blanks go and the case is kept.
  EXPECT_EQ(TypedBlockingEntry("  Joe BLOGGS @ Spam Site"), "joe.bloggs.@.spam.site");
  EXPECT_EQ(TypedBlockingEntry("  Joe Bloggs"), "Joe Bloggs");
  // An entry that starts with @ is set ten columns further in, behind the row's leading blank: 1 +
  // 10 + 5 gives the 16 characters compared.
  EXPECT_EQ(BlockingRowText("@site").substr(0, 16), " " + std::string(10, ' ') + "@site");
  EXPECT_EQ(BlockingRowText("joe").size(), 59u);

  BlockingRows rows;
  std::string refusal;
  ASSERT_TRUE(ReadBlockingRows("NAMES\r\nABD\r\nabc\r\n", "B", rows, refusal));
  rows.Sort([](const std::string& a, const std::string& b) {
    // Plain byte order would put "ABD" before "abc", as capitals have lower codes. In capitals,
    // ABC comes before ABD.
    return text::UpperCased(a) < text::UpperCased(b);
  });
  EXPECT_EQ(rows.entries[1], "abc");
  EXPECT_EQ(rows.entries[2], "ABD");
}

TEST(SequenceFieldTest, TypedNumbersAreHexadecimalPaddedToFourDigits) {
  // Four digits is the least and not the limit: "fffff" keeps its five. An empty entry counts as
  // zero, while a blank or a letter past F gives no value.
  const struct {
    const char* typed;
    std::optional<std::string> stored;
  } kCases[] = {{"1a2", "01A2"},
                {"12G4", std::nullopt},
                {"", "0000"},
                {"fffff", "FFFFF"},
                {" 12", std::nullopt}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(AcceptedSequenceNumber(c.typed), c.stored);
  }
}

}  // namespace
}  // namespace vorkel::editors
