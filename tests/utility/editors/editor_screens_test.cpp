// The list editors driven by scripted keys on the screen grid: their layouts, the keys' effects
// on the rows and the files they leave.
#include "utility/editor_entries.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/support/console.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "editor_fixture.h"
#include "list_records.h"
#include "platform/keyboard.h"
#include "support/utility_test.h"
#include "utility/utility_state.h"

namespace vorkel::utility {
namespace {

using namespace platform::key;
using test::InternetRecordBytes;
using test::Joined;
using test::NetworkRecordBytes;

constexpr const char* kToday = test::kEditorToday;
constexpr int kIgnored = kF10;  // a key no editor uses: eaten by a flashing message
constexpr int kPause = kNone;   // the line editor drops the keys waiting before it, up to here

// Key codes: special keys as they are, text as its characters.
struct Keys {
  std::vector<int> codes;
  Keys(std::initializer_list<int> keys) : codes(keys) {}
  // Both constructors are implicit, so a script can mix braces and text, as in Script({{kDown},
  // "u"}).
  Keys(const char* text) {
    // The cast keeps bytes above 127 positive where char is signed; a negative value would be a
    // different key code.
    for (const char* c = text; *c != '\0'; ++c) codes.push_back(static_cast<unsigned char>(*c));
  }
};
// Joins the parts in order into one flat list: {kDown}, "py" becomes kDown, 'p', 'y'.
std::vector<int> Script(std::initializer_list<Keys> parts) {
  std::vector<int> codes;
  for (const Keys& part : parts) codes.insert(codes.end(), part.codes.begin(), part.codes.end());
  return codes;
}

// Run feeds a script to an editor and lets it finish; the checks then read the screen grid and the
// files it left. The screen is not cleared on leaving, so CurrentRow and Text still see the
// editor's last state.
class EditorScreensTest : public test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    support::Cfg.HomeDir = Root();
  }
  // Runs editor on codes, then Esc; the key that ended it.
  int Run(const std::function<int()>& editor, const std::vector<int>& codes) {
    for (int code : codes) keys().Push(code);
    // Ends the editor after the script. Cases that must end by another key, or whose own keys
    // already end the editor, push their keys themselves and do not use Run.
    keys().Push(kEscape);
    const int ended = editor();
    // Fails when the editor asked for more keys than were scripted, for example because an Esc
    // meant for leaving was taken by a prompt.
    EXPECT_EQ(keys().RanDry(), 0) << "the script ran out before Esc";
    return ended;
  }
  // The heading at column with its letter highlighted, as every editor draws them.
  void ExpectHeading(const std::string& text, int column) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Text(4, column, text.size()), text);
    EXPECT_EQ(Attr(4, column), SlotAttr(support::kColourText));
    // Headings begin with a bracketed letter, so for <N>ame at column 4 the bracket is at 4 and
    // the highlighted N at 5.
    EXPECT_EQ(Attr(4, column + 1), SlotAttr(support::kColourHighlight));
  }
  // Finds the selection by colour alone: the topmost list row whose cell at column 3 has the
  // prompt colours. List rows run from 5 to 20, so record 1 of an unscrolled list is row 5, and 0
  // means that no row is marked.
  int CurrentRow() {
    for (int row = 5; row <= 20; ++row)
      if (Attr(row, 3) == SlotAttr(support::kColourPrompt)) return row;
    return 0;
  }
  // Needs both the text and its colour, foreground 12 on the menu background, so the same word
  // inside ordinary list text would not count.
  bool ShowsDeleted(int row) {
    return Text(row, 34, 9) == " Deleted " &&
           Attr(row, 34) ==
               platform::MakeAttr(12, support::Console.ColourScheme[support::kColourMenu].bg);
  }

  // The names are already in sorted order and the dates differ from today, so a sort must leave
  // these bytes unchanged and any stamp shows. Only the middle record is deleted.
  const std::string ann_ = InternetRecordBytes("ann@x.org", "Ann Lee", "261101");
  const std::string bob_ = InternetRecordBytes("bob@y.org", "Bob", "261102", true);
  const std::string cy_ = InternetRecordBytes("cy@z.net", "Cy", "261103");
};

TEST_F(EditorScreensTest, EachEditorHasItsHeadingsCountPromptAndRowLayout) {
  WriteFile("VORKEL.LST", Joined({ann_, bob_, cy_}));
  WriteFile("VORKEL.ADR", NetworkRecordBytes("joe", "Joe Bloggs", 2, 250, 1, 3, 'C', "261120"));
  // The first line is a header, not an entry: three lines give a count of 2. The blocking list
  // below is counted the same way.
  WriteFile("NEWSGRPS.TBL", "h\r\nABC.TAG, alt.test, YES\r\nX, comp.x, no\r\n");
  WriteFile("BLOCKING.LST", "NAMES\r\njoe\r\n@spam.site\r\n");
  const std::string internetPrompt =
      " <Cursor> to select, <F>ind, <A>gain, <S>ort, <P>ack, or <U>ndelete: ";
  // The counts include deleted records: the InterNet list shows 3 although one of its records is
  // deleted. firstRow spells out the padding, so a field that moves by one column fails.
  const struct {
    const char* what;
    std::function<int()> editor;
    std::vector<std::pair<std::string, int>> headings;
    std::string count;
    int countColumn;
    std::string prompt;
    std::string firstRow;  // from column 3
  } kCases[] = {
      {"InterNet",
       EditInternetList,
       {{"<N>ame on InterNet", 4}, {"<I>nterNet Addresses", 31}, {"<L>ast", 72}},
       "[ 3 ]",
       53,
       internetPrompt,
       " Ann Lee" + std::string(18, ' ') + "  ann@x.org" + std::string(26, ' ') + "      261101 "},
      {"network",
       EditNetworkList,
       {{"<N>ames on BBS", 4},
        {"<I>nterNet Address", 32},
        {"<C>", 55},
        {"<B>BS Node", 59},
        {"<L>ast", 72}},
       "[ 1 ]",
       20,
       internetPrompt,
       " Joe Bloggs" + std::string(16, ' ') + "  joe" + std::string(19, ' ') + "  C  2:250/1.3" +
           std::string(4, ' ') + "261120 "},
      {"newsgroups",
       EditNewsgroupTable,
       {{"<N>et's Tag Names", 4}, {"<I>nterNet Newsgroups", 27}, {"<O>utbound?", 67}},
       "[ 2 ]",
       53,
       " <Cursor> to select, <S>ort, or <U>ndelete: ",
       " ABC.TAG" + std::string(11, ' ') + "     alt.test" + std::string(27, ' ') + "      YES"},
      {"blocking",
       EditBlockingList,
       {{"<N>ame and/or InterNet address to block", 4}},
       "[ 2 ]",
       53,
       " <Cursor> to select, <F>ind, <A>gain, <S>ort, or <U>ndelete: ",
       " joe"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // With no codes the editor gets only the Esc from Run, so what is checked below is its opening
    // screen.
    EXPECT_EQ(Run(c.editor, {}), kEscape);
    for (const auto& [text, column] : c.headings) ExpectHeading(text, column);
    EXPECT_EQ(Text(4, c.countColumn, c.count.size()), c.count);
    EXPECT_NE(Row(24).find(c.prompt), std::string::npos) << Row(24);
    EXPECT_EQ(Text(5, 3, c.firstRow.size()), c.firstRow);
    EXPECT_EQ(CurrentRow(), 5);
  }
  // Reads the screen left by the last case, so the blocking list must stay last in the table. Row
  // 6 is its second entry, @spam.site.
  EXPECT_EQ(Text(6, 3, 16), std::string(11, ' ') + "@spam");  // a site is shown indented
}

// In the edit scripts kPause stands where the line editor starts and kCtrlEnd clears the old text;
// without it the typed text would not simply replace what was there. The address of a new record
// is empty, so that case needs no kCtrlEnd.
TEST_F(EditorScreensTest, AddressListKeysChangeTheFileInPlace) {
  const struct {
    const char* what;
    std::vector<int> keys;
    // A new name leaves a deleted record deleted, though stamped with today, while a new address
    // makes the inserted record live. Del on the already deleted second record changes nothing,
    // not even its date.
    std::vector<std::string> file;
    int currentRow;
  } kCases[] = {
      {"Down, N, a new name",
       Script({{kDown}, "n", {kPause, kCtrlEnd}, "Robert", {kEnter}}),
       {ann_, InternetRecordBytes("bob@y.org", "Robert", kToday, true), cy_},
       6},
      {"an edit cancelled with Esc changes nothing",
       Script({{kDown}, "n", {kPause, kCtrlEnd}, "Robert", {kEscape}}),
       {ann_, bob_, cy_},
       6},
      {"Del, and Del again on a deleted record",
       Script({{kDel, kDown, kDel}}),
       {InternetRecordBytes("ann@x.org", "Ann Lee", kToday, true), bob_, cy_},
       6},
      {"U revives",
       Script({{kDown}, "u"}),
       {ann_, InternetRecordBytes("bob@y.org", "Bob", kToday), cy_},
       6},
      {"Ins appends a record and makes it current",
       Script({{kIns}}),
       {ann_, bob_, cy_, InternetRecordBytes("", "", kToday)},
       8},
      {"I on the new record makes it live",
       Script({{kIns}, "i", {kPause}, "New@Example.ORG", {kEnter}}),
       {ann_, bob_, cy_, InternetRecordBytes("new@example.org", "", kToday)},
       8},
      {"L keeps the typed date",
       Script({"l", {kPause, kCtrlEnd}, "991231", {kEnter}}),
       {InternetRecordBytes("ann@x.org", "Ann Lee", "991231"), bob_, cy_},
       5},
      {"S on a list in order writes no dates", Script({"s"}), {ann_, bob_, cy_}, 5},
      {"End, PgUp, Home", Script({{kEnd, kPgUp, kEnd}}), {ann_, bob_, cy_}, 7},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Lays the file again, since each case edits it in place.
    WriteFile("VORKEL.LST", Joined({ann_, bob_, cy_}));
    Run(EditInternetList, c.keys);
    EXPECT_EQ(ReadFile("VORKEL.LST"), Joined(c.file));
    EXPECT_EQ(CurrentRow(), c.currentRow);
  }
}

// The inserted record has an empty address, and that is enough for its row to show as deleted. The
// count in the heading grows to 3 at once.
TEST_F(EditorScreensTest, DeletedRecordsShowTheMarkAndInsShowsADeletedRowDatedToday) {
  WriteFile("VORKEL.LST", Joined({ann_, bob_}));
  Run(EditInternetList, {kIns});
  EXPECT_FALSE(ShowsDeleted(5));
  EXPECT_TRUE(ShowsDeleted(6));
  EXPECT_TRUE(ShowsDeleted(7));
  EXPECT_EQ(Text(7, 72, 6), kToday);
  EXPECT_EQ(Text(4, 53, 5), "[ 3 ]");
}

// The scripted keys, noting row 24 whenever kIgnored is read: a flashing message reads it
// while it is shown.
class MessageWatchingKeys : public platform::ScriptedKeyboard {
 public:
  explicit MessageWatchingKeys(const platform::TextScreen& screen) : screen_(screen) {}
  // The key is taken first and row 24 copied before returning, while the message still stands;
  // once the editor has the key it may redraw the row.
  int ReadKey() override {
    const int key = ScriptedKeyboard::ReadKey();
    if (key == kIgnored) messages.push_back(screen_.RowText(24));
    return key;
  }
  std::vector<std::string> messages;

 private:
  // A reference, so the screen must outlive this keyboard.
  const platform::TextScreen& screen_;
};

TEST_F(EditorScreensTest, FindAndAgainMoveForwardOnlyAndSayWhenNothingIsFound) {
  WriteFile("VORKEL.LST", Joined({ann_, bob_, cy_, InternetRecordBytes("dee@x.org", "Dee")}));
  const struct {
    const char* what;
    std::vector<int> keys;
    int currentRow;
    const char* message;  // shown on row 24 before kIgnored, "" for none
  } kCases[] = {
      {"F finds after the current entry", Script({"f", {kPause}, "X.ORG", {kEnter}}), 8, ""},
      {"A repeats it: no wrap to the first",
       Script({"f", {kPause}, "x.org", {kEnter, 'a', kIgnored}}), 8, "< `x.org' was not found! >"},
      {"Esc keeps the last find text and searches with it",
       Script({"f", {kPause}, "cy", {kEnter, kHome}, "f", {kPause, kEscape}}), 7, ""},
      {"nothing defined", Script({"f", {kPause, kCtrlEnd, kEnter, kIgnored}}), 5,
       "< Nothing defined to locate! >"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The find text outlives an editor run, so without this a case would begin with the text of
    // the one before.
    Utility.FindText.clear();
    MessageWatchingKeys watching(screen());
    services().keyboard = &watching;
    Reinstall();
    // The keys go to the watching keyboard and not to keys(), which is why Run is not used here.
    for (int code : c.keys) watching.Push(code);
    watching.Push(kEscape);
    EditInternetList();
    EXPECT_EQ(CurrentRow(), c.currentRow);
    const std::string message = c.message;
    if (message.empty()) {
      EXPECT_TRUE(watching.messages.empty());
    } else {
      // ASSERT_EQ, because the next line reads element 0 and must not run on an empty vector.
      ASSERT_EQ(watching.messages.size(), 1u);
      EXPECT_NE(watching.messages[0].find(message), std::string::npos) << watching.messages[0];
    }
  }
}

TEST_F(EditorScreensTest, PackAsksAboutTheBackupAndShowsTheNewCount) {
  const std::string oldBackup = InternetRecordBytes("old@x.org", "Old");
  // The same letters answer different questions. Without a backup the y of py keeps the new
  // backup; with one it restores the old. In pny the n declines the restore and the y keeps the
  // backup just made.
  const struct {
    const char* what;
    bool backupThere;
    std::vector<int> keys;
    std::string list;
    std::string backup;  // "" when there is none
  } kCases[] = {
      {"retained", false, Script({{kEnd}, "py"}), Joined({ann_, cy_}), Joined({ann_, bob_, cy_})},
      {"not retained", false, Script({"pn"}), Joined({ann_, cy_}), ""},
      {"the old backup restored", true, Script({"py"}), oldBackup, ""},
      {"the old backup replaced, then kept", true, Script({"pny"}), Joined({ann_, cy_}),
       Joined({ann_, bob_, cy_})},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    WriteFile("VORKEL.LST", Joined({ann_, bob_, cy_}));
    std::remove(Path("VORKEL-B.LST").c_str());
    if (c.backupThere) WriteFile("VORKEL-B.LST", oldBackup);
    Run(EditInternetList, c.keys);
    EXPECT_EQ(ReadFile("VORKEL.LST"), c.list);
    EXPECT_EQ(ReadFile("VORKEL-B.LST"), c.backup);
    // The first case packs from row 7, which no longer exists with two records left, so the
    // selection has to return to the first row.
    EXPECT_EQ(CurrentRow(), 5);
    // Records are 80 bytes long: two live records make 160 bytes and the count [ 2 ], the restored
    // backup 80 bytes and [ 1 ].
    EXPECT_EQ(Text(4, 53, 5), "[ " + std::to_string(c.list.size() / 80) + " ]");
  }
}

// F2 is read and ignored, F3 ends the editor and is returned to the caller. Nothing may be left
// pending, which shows that both keys were consumed. No Esc is pushed, as F3 must do the leaving.
TEST_F(EditorScreensTest, FKeysOfOtherSectionsLeaveTheEditorAndItsOwnKeyDoesNothing) {
  WriteFile("VORKEL.LST", ann_);
  keys().Push(kF2);
  keys().Push(kF3);
  EXPECT_EQ(EditInternetList(), kF3);
  EXPECT_EQ(keys().Pending(), 0u);
}

TEST_F(EditorScreensTest, TextListsAreWrittenOnLeavingOnlyWhenChanged) {
  // The header and the lower-case yes are not in the form the editor writes, so any rewriting
  // shows, even one that changes no entry.
  const std::string table = "old header\r\nB, alt.b, yes\r\nA, alt.a, NO\r\n";
  const std::string header = "NET'S TAG-NAME , \tINTERNET NEWSGROUPS      , \tOUTBOUND\r\n";
  // One change rewrites the whole file: standard header, padded columns and upper-case YES or NO,
  // also for entries not touched. In the Del and Ins case B returns below A with NO, although it
  // was yes before.
  const struct {
    const char* what;
    std::vector<int> keys;
    std::string file;
  } kCases[] = {
      {"no change: the file stays as it was", Script({{kDown, kUp}}), table},
      {"S sorts by tag", Script({"s"}),
       header + "A              , \talt.a                    , \t NO\r\n"
                "B              , \talt.b                    , \t YES\r\n"},
      {"N: blanks become _", Script({"n", {kPause, kCtrlEnd}, "comp lang", {kEnter}}),
       header + "COMP_LANG      , \talt.b                    , \t YES\r\n"
                "A              , \talt.a                    , \t NO\r\n"},
      {"O answered Y exports, Esc changes nothing", Script({{kDown}, "oy", {kUp}, "o", {kEscape}}),
       header + "B              , \talt.b                    , \t YES\r\n"
                "A              , \talt.a                    , \t YES\r\n"},
      {"Del then Ins brings the entry back with NO", Script({{kDel, kIns}}),
       header + "A              , \talt.a                    , \t NO\r\n"
                "B              , \talt.b                    , \t NO\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    WriteFile("NEWSGRPS.TBL", table);
    Run(EditNewsgroupTable, c.keys);
    EXPECT_EQ(ReadFile("NEWSGRPS.TBL"), c.file);
  }
}

TEST_F(EditorScreensTest, BlockingListEntriesAreTypedAndWrittenWithTheHeader) {
  // This file has no header. Its first line is kept as an entry, and the header is added when the
  // list is written.
  WriteFile("BLOCKING.LST", "joe\r\n");
  Run(EditBlockingList, Script({{kIns}, "n", {kPause}, "  Spam KING @ Bad Site", {kEnter}}));
  // Leading blanks are dropped, letters lower-cased and the remaining blanks turned into dots,
  // those around the @ included.
  EXPECT_EQ(ReadFile("BLOCKING.LST"), "NAMES AND/OR ADDRESSES\r\njoe\r\nspam.king.@.bad.site\r\n");
}

TEST_F(EditorScreensTest, AListTooLargeToHoldIsNotOpenedAndStaysAsItWas) {
  std::string table = "h\r\n";
  for (int i = 0; i < 2000; ++i) table += "T" + std::to_string(i) + ", alt.x, NO\r\n";
  WriteFile("NEWSGRPS.TBL", table);
  // If the editor did open the list, this key would delete a row and the file comparison below
  // would fail. A refused list returns 0 without needing an Esc.
  keys().Push(kDel);
  EXPECT_EQ(EditNewsgroupTable(), 0);
  EXPECT_NE(support::Status.StatusMessage.find("2000 rows"), std::string::npos);
  EXPECT_EQ(ReadFile("NEWSGRPS.TBL"), table);
}

TEST_F(EditorScreensTest, TheSequenceNumberMustBeHexadecimal) {
  // Input is upper-cased and filled with zeros to four digits, so 1a2 becomes 01A2. For 12G4 the
  // message eats kIgnored, kPause lets the reopened line editor start, and Esc then leaves the
  // file at 00FF.
  const struct {
    const char* what;
    std::vector<int> keys;
    std::string file;
  } kCases[] = {
      {"1a2 is stored as 01A2", Script({{kPause, kCtrlEnd}, "1a2", {kEnter}}), "01A2\r\n"},
      {"Esc leaves the file", Script({{kPause, kCtrlEnd}, "1a2", {kEscape}}), "00FF\r\n"},
      {"12G4 is refused, then Esc",
       Script({{kPause, kCtrlEnd}, "12G4", {kEnter, kIgnored, kPause, kEscape}}), "00FF\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    WriteFile("SEQUENCE.NUM", "00FF\r\n");
    // Pushed directly, as each script already ends with the Enter or Esc that closes the editor;
    // the extra Esc from Run would be left over for the next case.
    for (int code : c.keys) keys().Push(code);
    EditSequenceNumber();
    EXPECT_EQ(ReadFile("SEQUENCE.NUM"), c.file);
    EXPECT_EQ(Text(20, 15, 43), " The current InterNet Sequence Number is:  ");
  }
}

}  // namespace
}  // namespace vorkel::utility
