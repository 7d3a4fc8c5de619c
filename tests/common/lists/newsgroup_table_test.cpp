// The newsgroup table: the utility's layout, field syntax, normal form, and both lookups.
#include "common/lists/newsgroup_table.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/lists/list_state.h"
#include "common/support/status.h"
#include "lists_fixture.h"

namespace vorkel::lists {
namespace {

// Checks the newsgroup table by writing small table files, loading them into the shared Lists
// state and comparing the stored rows or the lookup results with expected ones. Load sends raw
// bytes through the loader, and ExpectRows holds the count, the vector's size and the fields of
// the rows against a list. A lookup test must load a table first, since LookupNewsgroups and
// RouteNewsgroups are given only a key and search what the last load left. Row numbers count from
// 1 after the header line, and 0 stands for no row.
class NewsgroupTableTest : public test::ListsTest {
 protected:
  void Load(const std::string& bytes) {
    WriteFile("NEWS.TBL", bytes);
    LoadNewsgroupTable(Path("NEWS.TBL"));
  }
  void ExpectRows(const std::vector<NewsgroupRow>& expected) {
    // A failed ASSERT leaves this helper before the loop, so a short table is not indexed past its
    // end; the calling test still goes on.
    ASSERT_EQ(Lists.NewsgroupCount, static_cast<int>(expected.size()));
    ASSERT_EQ(Lists.NewsgroupTable.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Lists.NewsgroupTable[i].tag, expected[i].tag);
      EXPECT_EQ(Lists.NewsgroupTable[i].newsgroup, expected[i].newsgroup);
      EXPECT_EQ(Lists.NewsgroupTable[i].outbound, expected[i].outbound);
    }
  }
};

TEST_F(NewsgroupTableTest, UtilityLayoutRoundTrips) {
  // The padding is a minimum, not a limit: ABC.TAG is filled to 15 characters and alt.test to 25,
  // but the 20-character tag and the 30-character group are written whole. The outbound field
  // comes out as YES or NO, so MAYBE is written as NO.
  WriteNewsgroupTable(Path("NEWS.TBL"), {{"ABC.TAG", "alt.test", "YES"},
                                         {"A.VERY.LONG.AREA.TAG", "comp.lang.c.moderated.x", " NO"},
                                         {"X", std::string(30, 'g'), "MAYBE"}});
  EXPECT_EQ(ReadFile("NEWS.TBL"),
            "NET'S TAG-NAME , \tINTERNET NEWSGROUPS      , \tOUTBOUND\r\n"
            "ABC.TAG        , \talt.test                 , \t YES\r\n"
            "A.VERY.LONG.AREA.TAG, \tcomp.lang.c.moderated.x  , \t NO\r\n"
            "X              , \t" +
                std::string(30, 'g') + ", \t NO\r\n");
  LoadNewsgroupTable(Path("NEWS.TBL"));
  ExpectRows({{"ABC.TAG", "alt.test", "YES"},
              {"A.VERY.LONG.AREA.TAG", "comp.lang.c.moderated.x", "NO"},
              {"X", std::string(30, 'g'), "NO"}});
  EXPECT_FALSE(Exists("NEWS.$$$"));
}

TEST_F(NewsgroupTableTest, FieldSyntaxAndNormalForm) {
  const std::string longField(300, 'z');
  Load(
      "HEADER,LINE,ONE\r\n"
      "  abc.tag  ,\t ALT.Test  ,  yes  \r\n"
      "\"Q,TAG\", \"alt.with,comma\" trailing, YES\r\n"
      "UNBALANCED, \"alt.open, still open\r\n"
      "TWO, fields\n"
      "FOUR,alt.four,YES,extra\r"
      ",alt.no.tag,YES\r\n"
      "\r\n" +
      longField + "," + longField + ",YES\r\n");
  // Tags and outbound are stored in capitals, groups in small letters, each trimmed and cut to 255
  // characters. A quoted field keeps its comma and loses the text after the closing quote; an
  // unclosed quote takes the rest of the line, which leaves outbound empty. A fourth field is
  // dropped, a lone CR or LF ends a line too, and lines without a tag give no row.
  ExpectRows({{"ABC.TAG", "alt.test", "YES"},
              {"Q,TAG", "alt.with,comma", "YES"},
              {"UNBALANCED", "alt.open, still open", ""},
              {"TWO", "fields", ""},
              {"FOUR", "alt.four", "YES"},
              {std::string(255, 'Z'), std::string(255, 'z'), "YES"}});
}

TEST_F(NewsgroupTableTest, FirstLineIsAlwaysTheHeaderAndCapacityHolds) {
  std::string table = "REAL.ROW, alt.lost, YES\r\n";
  for (int i = 0; i < 200; ++i) table += fmt::format("T{}, alt.g{}, NO\r\n", i, i);
  Load(table);
  // The first line is dropped although it has the form of a row, and of the 200 rows after it only
  // T0 to T127 are kept.
  EXPECT_EQ(Lists.NewsgroupCount, kNewsgroupCapacity);
  EXPECT_EQ(Lists.NewsgroupTable.front().tag, "T0");
  EXPECT_EQ(Lists.NewsgroupTable.back().tag, "T127");

  // A missing file empties the table filled above and is not an error.
  LoadNewsgroupTable(Path("MISSING.TBL"));
  EXPECT_EQ(Lists.NewsgroupCount, 0);
  EXPECT_TRUE(Lists.NewsgroupTable.empty());
  EXPECT_EQ(support::Status.ErrorStatus, 0);
}

TEST_F(NewsgroupTableTest, LookupServesAreaTagsAndNewsgroupsHeaders) {
  Load(
      "H,H,H\r\n"
      "AREA.ONE, alt.one, YES\r\n"      // 1
      "AREA.TWO, comp.two, YES\r\n"     // 2
      "AREA.ONE, alt.one.too, YES\r\n"  // 3
      "AREA.OFF, alt.off, NO\r\n"       // 4
      "AREA.ONE, misc.one, NO\r\n"      // 5
      "STOP, , YES\r\n"                 // 6: an empty newsgroup stops every scan
      "AREA.ONE, alt.late, YES\r\n");   // 7
  // AREA.ONE collects rows 1 and 3, passes over row 5 because it is not exported, and reports the
  // last row collected. A key that exports nothing is searched for group names instead and gets an
  // empty result.
  const struct {
    const char* key;
    const char* result;
    int row;
  } kCases[] = {
      {"AREA.ONE", "alt.one,alt.one.too", 3},  // export: every exporting row up to the stop
      {"AREA.OFF", "", 6},                     // not exported: the stopping row
      {"area.one", "", 6},                     // tags compare exactly
      {"comp.two", "", 2},                     // import: the first row whose group is in the key
      {"alt.off,comp.two", "", 2},             // table order decides, not the header's order
      {"misc.one,alt.off", "", 4},
      {"alt.one.too", "", 1},  // alt.one occurs inside alt.one.too
      {"nowhere", "", 6},
      {"", "", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    // Both outputs start with leftovers, so a call that failed to set one would show.
    std::string result = "old";
    int row = -1;
    LookupNewsgroups(c.key, result, row);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(row, c.row);
  }
}

TEST_F(NewsgroupTableTest, RoutingTakesTheGroupAndItsSubgroupsInAnyCase) {
  Load(
      "H,H,H\r\n"
      "TEST, alt.test, YES\r\n"        // 1
      "EMPTY, , YES\r\n"               // 2: takes nothing
      "DE.TEST, de.alt.test, NO\r\n"   // 3
      "COMP, comp, NO\r\n"             // 4
      "TESTING, alt.testing, NO\r\n"   // 5
      "LATE, alt.test.misc, NO\r\n");  // 6: alt.test comes first
  // A name matches from its start and must end or go on with a dot: alt.test takes alt.test.misc,
  // but neither alt.testx nor de.alt.test. Outbound plays no part, as rows marked NO are chosen
  // too. Unlike in LookupNewsgroups, the empty group in row 2 does not end the search.
  const struct {
    const char* posted;
    int row;
  } kCases[] = {
      {"alt.test", 1},
      {"ALT.TEST", 1},
      {"alt.test.misc", 1},
      {"Alt.Test.Misc.Deeper", 1},
      {"de.alt.test", 3},
      {"alt.testing.moderated", 5},
      {"alt.testing", 5},
      {"alt.tes", 0},
      {"alt", 0},
      {"alt.testx", 0},
      {"comp.lang.c", 4},
      {"computers", 0},
      {"xcomp", 0},
      // Table order decides, not the header's order; blanks and tabs around names are dropped.
      {"de.alt.test,alt.test", 1},
      {"misc.x, \tcomp.os ,alt.testing", 4},
      {"alt.testing,,", 5},
      {"nowhere, else", 0},
      {"", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.posted);
    EXPECT_EQ(RouteNewsgroups(c.posted), c.row);
  }
}

TEST_F(NewsgroupTableTest, LookupRunsPastTheLastRowToZero) {
  Load("H,H,H\r\nAREA.ONE, alt.one, NO\r\n");
  std::string result;
  int row = -1;
  // No row here has an empty group to stop at, so a failed search gives 0 and not the number of a
  // stopping row.
  LookupNewsgroups("comp.other", result, row);
  EXPECT_EQ(row, 0);
}

}  // namespace
}  // namespace vorkel::lists
