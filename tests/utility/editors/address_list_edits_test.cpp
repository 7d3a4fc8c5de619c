// The address list editors' record changes, searches and sorting, byte-compared on the file.
#include "utility/editors/address_list_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/support/status.h"
#include "list_records.h"
#include "support/utility_test.h"
#include "utility/editors/address_list_file.h"

namespace vorkel::editors {
namespace {

using test::InternetRecordBytes;
using test::Joined;
using test::NetworkRecordBytes;

// The date handed to the edits as today. The dates written out in the test records, such as
// 261101, differ from it, so a stamped record can be told from one left alone.
constexpr const char* kToday = "261224";

// Open lays a fresh file and keeps the list in list_; a test edits through the returned reference,
// resets list_, and only then reads the file back, so the comparison sees what the closed list
// left on disk.
class AddressListEditsTest : public test::UtilityTest {
 protected:
  // The list file holding records, opened (held) as kind.
  AddressListFile& Open(const AddressListKind& kind, const std::vector<std::string>& records) {
    WriteFile("LIST.DAT", Joined(records));
    // The assignment destroys an earlier list before Open is called on the new one, so two list
    // objects never have LIST.DAT open together. References returned by an earlier call are dead
    // from here on.
    list_ = std::make_unique<AddressListFile>(Path("LIST.DAT"), kind);
    // EXPECT_EQ rather than ASSERT_EQ, because gtest's ASSERT macros need a function returning
    // void and this one returns the list.
    EXPECT_EQ(list_->Open(), 0);
    return *list_;
  }
  std::string File() { return ReadFile("LIST.DAT"); }

  std::unique_ptr<AddressListFile> list_;
};

// Each case starts from record 1 live and record 2 deleted on 261101, since record numbers count
// from 1. The whole file is compared, so a change that spilled into the neighbouring record would
// fail too.
TEST_F(AddressListEditsTest, RecordChangesLandInPlace) {
  const std::string live = InternetRecordBytes("abc@x.org", "Abe");
  const std::string gone = InternetRecordBytes("old@x.org", "Olga", "261101", true);
  const struct {
    const char* what;
    std::function<void(AddressListFile&)> change;
    std::vector<std::string> expected;
  } kCases[] = {
      {"Del marks, dated today",
       [](AddressListFile& l) { DeleteRecord(l, 1, kToday); },
       {InternetRecordBytes("abc@x.org", "Abe", kToday, true), gone}},
      {"Del on a deleted record leaves it, date and all",
       [](AddressListFile& l) { DeleteRecord(l, 2, kToday); },
       {live, gone}},
      {"U revives, dated today",
       [](AddressListFile& l) { UndeleteRecord(l, 2, kToday); },
       {live, InternetRecordBytes("old@x.org", "Olga", kToday)}},
      {"U on a live record writes nothing",
       [](AddressListFile& l) { UndeleteRecord(l, 1, kToday); },
       {live, gone}},
      {"Ins appends a deleted-looking record dated today",
       [](AddressListFile& l) { EXPECT_EQ(InsertRecord(l, kToday), 3); },
       {live, gone, InternetRecordBytes("", "", kToday)}},
      {"I is lower-cased and dates the record",
       [](AddressListFile& l) {
         // FindEdit's result is dereferenced without a check, so the letter must be one of the
         // kind's edit columns.
         StoreRecordField(l, 1, *FindEdit(l.Kind(), 'I'), "New@X.ORG", kToday);
       },
       {InternetRecordBytes("new@x.org", "Abe", kToday), gone}},
      {"N keeps its case",
       [](AddressListFile& l) { StoreRecordField(l, 1, *FindEdit(l.Kind(), 'N'), "aBe", kToday); },
       {InternetRecordBytes("abc@x.org", "aBe", kToday), gone}},
      {"L is upper-cased, blank-filled and keeps the typed date",
       [](AddressListFile& l) { StoreRecordField(l, 1, *FindEdit(l.Kind(), 'L'), "9x", kToday); },
       {InternetRecordBytes("abc@x.org", "Abe", "9X    "), gone}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    c.change(Open(InternetListKind(), {live, gone}));
    // Closes the list; the lambda's reference must not be used after this, and the next case lays
    // a new file.
    list_.reset();
    EXPECT_EQ(File(), Joined(c.expected));
  }
}

TEST_F(AddressListEditsTest, NetworkFieldsAreStoredByTheirRules) {
  // The four numbers are the parts of the node address: 2, 250, 1, 0 is shown as 2:250/1, and a
  // last part of 3 as 2:250/1.3.
  const std::string record = NetworkRecordBytes("jo", "Jo Ann", 2, 250, 1, 0);
  const struct {
    char letter;
    const char* typed;
    std::string expected;
  } kCases[] = {
      {'I', "Jo.Ann@gate.example",
       NetworkRecordBytes("jo.ann", "Jo Ann", 2, 250, 1, 0, 'H', kToday)},
      {'C', "c", NetworkRecordBytes("jo", "Jo Ann", 2, 250, 1, 0, 'C', kToday)},
      {'B', "2:250/1.3", NetworkRecordBytes("jo", "Jo Ann", 2, 250, 1, 3, 'H', kToday)},
      {'B', "1:234", NetworkRecordBytes("jo", "Jo Ann", 1, 234, 0, 0, 'H', kToday)},
      {'N', "Jo Ann Smith", NetworkRecordBytes("jo", "Jo Ann Smith", 2, 250, 1, 0, 'H', kToday)},
  };
  for (const auto& c : kCases) {
    // The letter alone would not name the case, as B occurs twice.
    SCOPED_TRACE(std::string(1, c.letter) + " " + c.typed);
    AddressListFile& list = Open(NetworkListKind(), {record});
    StoreRecordField(list, 1, *FindEdit(list.Kind(), c.letter), c.typed, kToday);
    list_.reset();
    EXPECT_EQ(File(), c.expected);
  }
}

// Typing a node without a point has to clear a point stored earlier. The stored 3 must go back to
// 0 when 2:250/1 is typed over 2:250/1.3.
TEST_F(AddressListEditsTest, NodeEditedToAPointAndBackShowsAsNodeText) {
  AddressListFile& list = Open(NetworkListKind(), {NetworkRecordBytes("jo", "Jo", 2, 250, 1, 0)});
  const ColumnEdit& node = *FindEdit(list.Kind(), 'B');
  EXPECT_EQ(list.Kind().EditText(list.Read(1), 'B'), "2:250/1");
  StoreRecordField(list, 1, node, "2:250/1.3", kToday);
  EXPECT_EQ(list.Kind().EditText(list.Read(1), 'B'), "2:250/1.3");
  StoreRecordField(list, 1, node, "2:250/1", kToday);
  // Compares the raw record, not its edit text, so a point left in the bytes but not displayed
  // would be caught.
  EXPECT_EQ(list.Read(1), NetworkRecordBytes("jo", "Jo", 2, 250, 1, 0, 'H', kToday));
}

TEST_F(AddressListEditsTest, FindLooksOnlyAfterTheCurrentRecordAndNeverWraps) {
  AddressListFile& internet =
      Open(InternetListKind(),
           {InternetRecordBytes("ann@x.org", "Ann Lee"), InternetRecordBytes("bob@y.org", "Bob"),
            InternetRecordBytes("cy@lee.net", "Cy", "261201", true),
            InternetRecordBytes("dee@lee.net", "Dee")});
  const struct {
    int after;
    const char* find;
    int found;
  } kCases[] = {
      {0, "LEE", 1},                   // in the name, any case
      {1, "lee", 4},                   // a deleted record's address is hidden by its mark
      {1, "y.org", 2}, {4, "ann", 0},  // on the last entry: no wrap
      {0, "zzz", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.find);
    EXPECT_EQ(FindRecordAfter(internet, c.after, c.find), c.found);
  }

  // This replaces list_, so the reference named internet must not be used below.
  AddressListFile& network = Open(NetworkListKind(), {NetworkRecordBytes("a", "A", 1, 234, 567, 0),
                                                      NetworkRecordBytes("b", "B", 1, 234, 56, 0)});
  // Record 1 shows as 1:234/567, which contains 1:234/56; a search by substring would stop there
  // and give 1.
  EXPECT_EQ(FindRecordAfter(network, 0, "1:234/56"), 2);
  EXPECT_EQ(FindRecordAfter(network, 0, "1:234/5"), 0);  // node text must be equal, not contained
}

// The second Ann is older and deleted, and stands after the lower-case ann in the file. Sorting by
// date or by deletion mark, or ignoring case, would give another order than the one expected.
// Comparing whole records also shows that moving them leaves their dates alone.
TEST_F(AddressListEditsTest, SortIsStableByTheWholeNameFieldWithoutDateStamps) {
  const std::string zed = InternetRecordBytes("z@x", "Zed");
  const std::string ann1 = InternetRecordBytes("a1@x", "Ann", "250101");
  const std::string ann2 = InternetRecordBytes("a2@x", "Ann", "240101", true);
  const std::string lower = InternetRecordBytes("l@x", "ann");
  AddressListFile& list = Open(InternetListKind(), {zed, ann1, lower, ann2});
  EXPECT_TRUE(SortRecords(list));
  list_.reset();
  // Byte order: upper case before lower case; equal names keep their order, deleted or not.
  EXPECT_EQ(File(), Joined({ann1, ann2, zed, lower}));

  // Both far and near are named Jo, and far is laid down first, yet near must come out first: in a
  // network list equal names are ordered by node, 1:234/56 before 2:250/1. The user names f and n
  // would give the opposite order, so they do not decide it.
  const std::string far = NetworkRecordBytes("f", "Jo", 2, 250, 1, 0);
  const std::string near = NetworkRecordBytes("n", "Jo", 1, 234, 56, 0);
  const std::string other = NetworkRecordBytes("o", "Al", 3, 1, 1, 0);
  Open(NetworkListKind(), {far, near, other});
  EXPECT_TRUE(SortRecords(*list_));
  list_.reset();
  EXPECT_EQ(File(), Joined({other, near, far}));
}

TEST_F(AddressListEditsTest, MoreThan750RecordsAreNotSorted) {
  std::vector<std::string> records;
  // One record above the limit, with names running down from 751 to 1. The list is out of order,
  // so any sorting would show in the file.
  for (int i = 751; i > 0; --i) records.push_back(InternetRecordBytes("a@b", std::to_string(i)));
  AddressListFile& list = Open(InternetListKind(), records);
  EXPECT_FALSE(SortRecords(list));
  EXPECT_NE(support::Status.StatusMessage.find("751 records"), std::string::npos);
  list_.reset();
  EXPECT_EQ(File(), Joined(records));
}

TEST_F(AddressListEditsTest, ATrailingPartialRecordIsNoRecord) {
  const std::string record = InternetRecordBytes("a@b", "A");
  // The five extra bytes are fewer than a record needs, so they are counted as stray bytes and not
  // as a second record.
  WriteFile("LIST.DAT", record + "stray");
  AddressListFile list(Path("LIST.DAT"), InternetListKind());
  ASSERT_EQ(list.Open(), 0);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.StrayBytes(), 5);
  // Asks for 16 records where there is one: the range is cut at the last whole record, and the
  // stray bytes are not returned.
  EXPECT_EQ(list.ReadRange(1, 16), std::vector<std::string>{record});
}

}  // namespace
}  // namespace vorkel::editors
