// The two binary address lists: layouts, deleted marks, finds with aging, adds.
#include "common/lists/address_lists.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/fidonet/fixed_field.h"
#include "common/lists/address_list_cache.h"
#include "common/lists/address_records.h"
#include "common/lists/list_state.h"
#include "common/support/run_end.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "lists_fixture.h"
#include "platform/dos_status.h"

namespace vorkel::lists {
namespace {

using fidonet::FieldBytes;
using fidonet::FieldText;
using fidonet::SetFullField;
using support::Cfg;

// Pads with NULs up to the width, and cuts when the text is longer. It builds the expected fields
// without using the program's own field functions.
std::string Nul(std::string text, std::size_t width) {
  text.resize(width, '\0');
  return text;
}

// Builds an expected 80-byte record through the program's own encoder. RecordLayouts checks that
// encoder against fixed offsets, and the other tests rest on this.
std::string InternetBytes(const std::string& address, const std::string& name,
                          const std::string& date) {
  InternetRecord record;
  SetFullField(record.address, address);
  SetFullField(record.name, name);
  SetFullField(record.lastUsed, date);
  const auto bytes = EncodeInternetRecord(record);
  return std::string(bytes.begin(), bytes.end());
}

// Zone 2 and node 1 are fixed, so net 250 with point 3 stands for the address 2:250/1.3, and point
// 0 for 2:250/1.
std::string NetworkBytes(const std::string& alias, const std::string& name, int net, int point,
                         char flavour, const std::string& date) {
  NetworkRecord record;
  SetFullField(record.alias, alias);
  SetFullField(record.name, name);
  record.zone = 2;
  record.net = net;
  record.node = 1;
  record.point = point;
  record.flavour = flavour;
  SetFullField(record.lastUsed, date);
  const auto bytes = EncodeNetworkRecord(record);
  return std::string(bytes.begin(), bytes.end());
}

// Today is 12-23-2026 (261223); 31 days back is 261122, 61 days back 261023.
class AddressListsTest : public test::ListsTest {
 protected:
  // Sets the paths but makes no files: a test starts without lists and writes the ones it needs.
  void SetUp() override {
    ListsTest::SetUp();
    internet_ = Path("INTERNET.LST");
    network_ = Path("ADDRESS.LST");
  }
  // The index counts from 0, and the size must be that of the list: 80 for INTERNET.LST, 73 for
  // ADDRESS.LST. An index beyond the end makes substr throw, which fails the test.
  std::string Record(const std::string& rel, std::size_t index, std::size_t size) {
    return ReadFile(rel).substr(index * size, size);
  }
  std::string internet_;
  std::string network_;
};

TEST_F(AddressListsTest, RecordLayouts) {
  const std::string internet = InternetBytes("joe@site.com", "Joe User", "261223");
  ASSERT_EQ(internet.size(), 80u);
  EXPECT_EQ(internet.substr(0, 42), Nul("joe@site.com", 42));
  EXPECT_EQ(internet.substr(42, 32), Nul("Joe User", 32));
  EXPECT_EQ(internet.substr(74, 6), "261223");

  // The bytes of net 0x1234 differ, so the expected 34 12 shows that the low byte is stored first;
  // a small number such as 250 would tell less.
  const std::string network = NetworkBytes("joe", "Joe User", 0x1234, 3, 'C', "261223");
  ASSERT_EQ(network.size(), 73u);
  const struct {
    const char* field;
    std::size_t offset;
    std::string bytes;
  } kFields[] = {
      {"alias", 0, Nul("joe", 26)},
      {"name", 26, Nul("Joe User", 32)},
      {"zone", 58, std::string("\x02\x00", 2)},
      {"net", 60, "\x34\x12"},
      {"node", 62, std::string("\x01\x00", 2)},
      {"point", 64, std::string("\x03\x00", 2)},
      {"flavour", 66, "C"},
      {"last used", 67, "261223"},
  };
  for (const auto& f : kFields) {
    SCOPED_TRACE(f.field);
    EXPECT_EQ(network.substr(f.offset, f.bytes.size()), f.bytes);
  }
  // Integers are signed 16-bit.
  std::string negative = network;
  negative[60] = '\xFF';
  negative[61] = '\xFF';
  EXPECT_EQ(DecodeNetworkRecord(reinterpret_cast<const unsigned char*>(negative.data()), 73).net,
            -1);
}

TEST_F(AddressListsTest, DeletedMarkAndRevival) {
  // The mark is a NUL put in front, which moves the address one byte to the right. An address of
  // up to 41 characters survives this whole. One of 42 loses its last character for good, and
  // reviving gives back 41.
  const struct {
    std::string address;
    std::string marked;
    std::string revived;
  } kCases[] = {
      {"abc", std::string(1, '\0') + Nul("abc", 41), Nul("abc", 42)},
      {std::string(41, 'a'), std::string(1, '\0') + std::string(41, 'a'),
       Nul(std::string(41, 'a'), 42)},
      {std::string(42, 'a'), std::string(1, '\0') + std::string(41, 'a'),
       Nul(std::string(41, 'a'), 42)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.address.size());
    InternetRecord record;
    SetFullField(record.address, c.address);
    MarkDeleted(record.address);
    EXPECT_EQ(FieldBytes(record.address), c.marked);
    // Moving the text a second time would push out another character and leave two NULs, of which
    // reviving removes one.
    MarkDeleted(record.address);  // already deleted: unchanged
    EXPECT_EQ(FieldBytes(record.address), c.marked);
    Revive(record.address);
    EXPECT_EQ(FieldBytes(record.address), c.revived);
    Revive(record.address);  // live: unchanged
    EXPECT_EQ(FieldBytes(record.address), c.revived);
  }
}

TEST_F(AddressListsTest, AddInternetEntryPlacesRecords) {
  // The address is stored in lower case, while the name keeps its spelling.
  AddInternetEntry(internet_, "Joe@Site.COM", "Joe User");
  EXPECT_EQ(ReadFile("INTERNET.LST"), InternetBytes("joe@site.com", "Joe User", "261223"));
  AddInternetEntry(internet_, "ann@other.org", "Ann Other");
  EXPECT_EQ(Record("INTERNET.LST", 1, 80), InternetBytes("ann@other.org", "Ann Other", "261223"));
  // The same address again replaces its record; so does a name held in a stored name.
  AddInternetEntry(internet_, "joe@site.com", "Joseph User");
  AddInternetEntry(internet_, "ann@new.org", "ann");
  EXPECT_EQ(ReadFile("INTERNET.LST").size(), 160u);
  EXPECT_EQ(Record("INTERNET.LST", 0, 80), InternetBytes("joe@site.com", "Joseph User", "261223"));
  EXPECT_EQ(Record("INTERNET.LST", 1, 80), InternetBytes("ann@new.org", "ann", "261223"));
  // An empty name is held nowhere: it must not overwrite the first record.
  AddInternetEntry(internet_, "new@one.net", "");
  EXPECT_EQ(Record("INTERNET.LST", 2, 80), InternetBytes("new@one.net", "", "261223"));
}

TEST_F(AddressListsTest, AddReusesTheFirstDeletedSlotAndReplacesAPartialTail) {
  std::string deleted = InternetBytes("old@gone.com", "Old", "250101");
  // Makes a deleted record by hand: the NUL in front moves everything by one, and erasing byte 42,
  // the former last byte of the address, puts name and date back in place and the size back to 80.
  deleted.insert(0, 1, '\0');
  deleted.erase(42, 1);
  WriteFile("INTERNET.LST",
            InternetBytes("a@b.c", "A", "261223") + deleted + deleted + std::string(30, 'x'));
  AddInternetEntry(internet_, "new@site.com", "New");
  EXPECT_EQ(Record("INTERNET.LST", 1, 80), InternetBytes("new@site.com", "New", "261223"));
  EXPECT_EQ(Record("INTERNET.LST", 2, 80), deleted);
  // Takes the second deleted slot, index 2. No free slot is left after that, so the next address
  // has to go behind the last whole record.
  AddInternetEntry(internet_, "x@y.z", "X");
  AddInternetEntry(internet_, "tail@site.com", "Tail");
  // The 30 stray bytes were no record: the new one takes their place at 240.
  EXPECT_EQ(ReadFile("INTERNET.LST").size(), 320u);
  EXPECT_EQ(Record("INTERNET.LST", 3, 80), InternetBytes("tail@site.com", "Tail", "261223"));
}

TEST_F(AddressListsTest, FindInternetEntryMatchesAgesAndStops) {
  // A record is retired when it is more than 30 days old. Counted from 261223, 261122 is 31 days
  // back and goes, while 261123 is 30 days back and stays.
  Cfg.DaysToKeep = 30;
  std::string deletedMatch = InternetBytes("", "Del User", "261101");
  deletedMatch.replace(1, 11, "del@old.com");  // deleted mark in front of the address
  WriteFile("INTERNET.LST", InternetBytes("old@site.com", "Old", "261122") +        // 31 days
                                InternetBytes("kept@site.com", "Kept", "261123") +  // 30 days
                                deletedMatch + InternetBytes("joe@site.com", "Joe User", "261001") +
                                InternetBytes("late@site.com", "Late", "250101"));
  std::string address, name, date;
  // The scan retires record 0, keeps record 1, passes the deleted record 2 and stops at record 3.
  // That one is dated 261001 and would be retired itself, but a match comes before aging: it is
  // dated today instead.
  ASSERT_TRUE(FindInternetEntry(internet_, "Joe User", address, name, date));
  EXPECT_EQ(address, "joe@site.com");
  EXPECT_EQ(name, "Joe User");
  EXPECT_EQ(date, "261223");
  // A retired record also gets today's date, so its date tells when it was deleted and no longer
  // when it was last used.
  std::string oldDeleted = InternetBytes("old@site.com", "Old", "261223");
  oldDeleted.insert(0, 1, '\0');
  oldDeleted.erase(42, 1);
  EXPECT_EQ(Record("INTERNET.LST", 0, 80), oldDeleted);
  EXPECT_EQ(Record("INTERNET.LST", 1, 80), InternetBytes("kept@site.com", "Kept", "261123"));
  EXPECT_EQ(Record("INTERNET.LST", 2, 80), deletedMatch);  // deleted: not aged again
  EXPECT_EQ(Record("INTERNET.LST", 3, 80), InternetBytes("joe@site.com", "Joe User", "261223"));
  // The scan stopped at the match: the stale record after it is untouched.
  EXPECT_EQ(Record("INTERNET.LST", 4, 80), InternetBytes("late@site.com", "Late", "250101"));

  // A deleted record still matches its address, past the mark, and is revived.
  ASSERT_TRUE(FindInternetEntry(internet_, "DEL@OLD", address, name, date));
  EXPECT_EQ(address, "del@old.com");
  EXPECT_EQ(Record("INTERNET.LST", 2, 80), InternetBytes("del@old.com", "Del User", "261223"));
}

// An editor holding the list made every lookup find nothing: the export answered netmail to a
// known name with the no-address notice.  A lookup waits for the list, and when it stays held
// the run ends with its messages left for the next one; learning a sender does not wait.
TEST_F(AddressListsTest, AHeldListIsWaitedForAndOneThatStaysHeldEndsTheRun) {
  // A held list is tried again about once a second: three refusals cost 3 seconds and then
  // succeed. A hundred refusals outlast the wait, which is given up after about 16 seconds. The
  // time passes on the test's clock.
  const struct {
    int refusals;
    bool ends;
    double slept;
  } kCases[] = {{3, false, 3.0}, {100, true, 16.0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.refusals);
    support::Status = {};
    // The bytes kept from the first case would let the second lookup do without opening the list,
    // and the refusals would not be met.
    Lists.AddressListFiles.clear();
    Cfg.LogDir = Root();
    Cfg.LogFile = "ERROR.LOG";
    Cfg.LogLevel = 1;
    WriteFile("ERROR.LOG", "");
    WriteFile("INTERNET.LST", InternetBytes("joe@site.com", "Joe User", "261223"));
    files().FailOpens("INTERNET.LST", platform::status::kAlreadyOpen, c.refusals);
    const double sleptBefore = clock().Slept();
    std::string address, name, date;
    if (c.ends) {
      // The end of the run arrives as an exception, so a caller cannot mistake a held list for an
      // address that is not known.
      EXPECT_THROW(FindInternetEntry(internet_, "Joe User", address, name, date),
                   support::RunEnded);
      const std::string line = "< " + internet_ + " is held by another program!  This run ends. >";
      EXPECT_EQ(support::Status.StatusMessage, line);
      EXPECT_NE(ReadFile("ERROR.LOG").find(line), std::string::npos);
      // Learning a sender is left for a run that finds the list free.
      EXPECT_FALSE(LearnInternetEntry(internet_, "ann@site.com", "Ann"));
    } else {
      EXPECT_TRUE(FindInternetEntry(internet_, "Joe User", address, name, date));
      EXPECT_EQ(address, "joe@site.com");
    }
    // In the case that ends, this span also covers the attempt to learn a sender. The total must
    // stay within half a second of 16, so learning cannot have waited as the lookup did.
    EXPECT_NEAR(clock().Slept() - sleptBefore, c.slept, 0.5);
    files().FailOpens("", 0, 0);
  }
  // The last case leaves only the record it started with, so the sender offered while the list was
  // held was not added.
  EXPECT_EQ(ReadFile("INTERNET.LST"), InternetBytes("joe@site.com", "Joe User", "261223"));
}

TEST_F(AddressListsTest, FindInternetEntryWithoutMatchAgesEveryRecord) {
  Cfg.DaysToKeep = 30;
  WriteFile("INTERNET.LST", InternetBytes("a@site.com", "A", "261122") +
                                InternetBytes("b@site.com", "B", "250101"));
  for (const char* key : {"nobody@nowhere", ""}) {  // an empty key matches nothing
    SCOPED_TRACE(key);
    // The results start as "x" to show that a lookup without a match empties all three and does
    // not leave old values for the caller.
    std::string address = "x", name = "x", date = "x";
    EXPECT_FALSE(FindInternetEntry(internet_, key, address, name, date));
    EXPECT_EQ(address + name + date, "");
  }
  // Bytes 0 and 80 are the first bytes of the two records. Without a match the scan runs to the
  // end of the list, so both are retired.
  EXPECT_EQ(ReadFile("INTERNET.LST")[0], '\0');
  EXPECT_EQ(ReadFile("INTERNET.LST")[80], '\0');
  // A missing list: no match, and no file made.
  std::string address, name, date;
  EXPECT_FALSE(FindInternetEntry(Path("NONE.LST"), "a", address, name, date));
  EXPECT_FALSE(Exists("NONE.LST"));
  EXPECT_EQ(support::Status.ErrorStatus, 0);
}

TEST_F(AddressListsTest, AnAddressCountsOnlyInsideItsField) {
  // 39 + 3 characters fill the field with no NUL behind them, so in the file the "bc" stands
  // directly before the name "def". A search over the raw bytes would find "bcdef" there.
  const std::string fullAddress = std::string(39, 'a') + "@bc";           // fills all 42 bytes
  const std::string list = InternetBytes(fullAddress, "def", "261223") +  // "bcdef" spans fields
                           InternetBytes("x@y", "Bcdef", "261223") +      // a name equal to it
                           InternetBytes("zz@q", "261223zz", "261223") +  // date and next address
                           InternetBytes("joe@bcdef.org", "Joe", "261223");
  WriteFile("INTERNET.LST", list);
  const struct {
    const char* key;
    const char* address;  // "" when nothing is found
  } kCases[] = {
      {"bcdef", "x@y"},
      {"BCDEF", "x@y"},          // the key is lower-cased
      {"bcd", "joe@bcdef.org"},  // a name must equal the key, an address hold it
      {"@bc", fullAddress.c_str()},
      {"223zz@q", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    std::string address, name, date;
    EXPECT_EQ(FindInternetEntry(internet_, c.key, address, name, date), *c.address != '\0');
    EXPECT_EQ(address, c.address);
  }
  AddInternetEntry(internet_, "bcdef", "Nobody");
  EXPECT_EQ(ReadFile("INTERNET.LST"),
            list.substr(0, 240) + InternetBytes("bcdef", "Nobody", "261223"));
}

TEST_F(AddressListsTest, AgeWrapsAtTheYearEnd) {
  // Subtracting the dates as numbers, 270101 - 261231, would give 8870 and retire a record that is
  // one day old. The age has to be counted in calendar days.
  clock().Set("01-01-2027", 36000);
  Cfg.DaysToKeep = 1;
  WriteFile("INTERNET.LST", InternetBytes("dec31@x", "A", "261231") +      // 1 day old
                                InternetBytes("dec30@x", "B", "261230"));  // 2 days old
  std::string address, name, date;
  EXPECT_FALSE(FindInternetEntry(internet_, "none", address, name, date));
  EXPECT_EQ(Record("INTERNET.LST", 0, 80), InternetBytes("dec31@x", "A", "261231"));
  EXPECT_EQ(ReadFile("INTERNET.LST")[80], '\0');
  // Offset 74 is the date field: retiring writes the new year's date there as well.
  EXPECT_EQ(Record("INTERNET.LST", 1, 80).substr(74), "270101");
}

TEST_F(AddressListsTest, FindNetworkEntryMatchesAliasOrNameAndNode) {
  Cfg.DaysToKeep = 30;
  WriteFile("ADDRESS.LST", NetworkBytes("joe", "Joe User", 250, 3, 'C', "261122") +
                               NetworkBytes("ann", "Ann Other", 251, 0, 'H', "261122"));
  // The key is compared with the alias first, without regard to the node. A key that matches the
  // name must also match the node text, unless that text is empty, which accepts any node. Case is
  // ignored in both comparisons.
  const struct {
    // A string and not a plain character pointer, because one key holds a NUL in its middle.
    std::string key;
    const char* nodeText;
    bool found;
    const char* alias;
    const char* node;
    const char* flavour;
  } kCases[] = {
      {"joe  ", "", true, "joe", "2:250/1.3", "C"},       // trailing blanks dropped
      {"JOE", "2:999/9", true, "joe", "2:250/1.3", "C"},  // alias: the node is not asked
      {"joe user", "", true, "joe", "2:250/1.3", "C"},
      {"ann other", "2:251/1", true, "ann", "2:251/1", "H"},
      {"ann other", "2:251/1.0", false, "", "", ""},  // node texts compare as written
      {"ann other", "2:250/1", false, "", "", ""},
      {std::string("joe\0x", 5), "", true, "joe", "2:250/1.3", "C"},  // cut at the NUL
      {"", "", false, "", "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key + "|" + c.nodeText);
    std::string alias = "x", name = "x", node = "x", flavour = "x";
    EXPECT_EQ(FindNetworkEntry(network_, c.key, c.nodeText, alias, name, node, flavour), c.found);
    EXPECT_EQ(alias, c.alias);
    EXPECT_EQ(node, c.node);
    EXPECT_EQ(flavour, c.flavour);
  }
  // Both records are 31 days old: twice DaysToKeep keeps them live.
  EXPECT_NE(ReadFile("ADDRESS.LST")[0], '\0');
  EXPECT_NE(ReadFile("ADDRESS.LST")[73], '\0');
}

TEST_F(AddressListsTest, FindNetworkEntryAgesAgainstTwiceDaysToKeepAndSkipsEmptySlots) {
  Cfg.DaysToKeep = 30;
  // An alias that starts with a blank marks an empty slot. Its date from 2020 would get it retired
  // at once if the scan took it for a live record.
  std::string blank = NetworkBytes(" lead", "Blank", 250, 0, 'H', "200101");
  WriteFile("ADDRESS.LST", NetworkBytes("old", "Old", 250, 0, 'H', "261023") +        // 61 days
                               NetworkBytes("edge", "Edge", 250, 0, 'H', "261024") +  // 60 days
                               blank + NetworkBytes("joe", "Joe", 250, 0, 'H', "261223"));
  std::string alias, name, node, flavour;
  ASSERT_TRUE(FindNetworkEntry(network_, "joe", "", alias, name, node, flavour));
  const std::string file = ReadFile("ADDRESS.LST");
  // The limit is twice DaysToKeep, here 60: the record of 61 days is retired and the one of 60
  // days stays.
  EXPECT_EQ(file[0], '\0');
  // The alias begins one byte later now, behind the deleted mark; the date at offset 67 has not
  // moved.
  EXPECT_EQ(file.substr(1, 3), "old");
  EXPECT_EQ(file.substr(67, 6), "261223");
  EXPECT_EQ(file.substr(73, 73), NetworkBytes("edge", "Edge", 250, 0, 'H', "261024"));
  EXPECT_EQ(file.substr(146, 73), blank);  // skipped: neither matched nor aged
}

TEST_F(AddressListsTest, AddNetworkEntryWritesAndReplaces) {
  // The alias is lower-cased, the node text is split into zone, net, node and point, and a new
  // entry gets the flavour H.
  AddNetworkEntry(network_, "Joe", "Joe User", "2:250/1.3");
  EXPECT_EQ(ReadFile("ADDRESS.LST"), NetworkBytes("joe", "Joe User", 250, 3, 'H', "261223"));
  // Same name (held in the stored one, case ignored) and the same node: replaced.
  AddNetworkEntry(network_, "joseph", "JOE", "2:250/1.3");
  EXPECT_EQ(ReadFile("ADDRESS.LST"), NetworkBytes("joseph", "JOE", 250, 3, 'H', "261223"));
  // Another node: a new record.
  AddNetworkEntry(network_, "joe", "Joe", "2:250/1");
  // "Joe" is held in "JOE", but 2:250/1 has point 0 where the stored record has 3. Name and node
  // must both match before a record is replaced.
  EXPECT_EQ(Record("ADDRESS.LST", 1, 73), NetworkBytes("joe", "Joe", 250, 0, 'H', "261223"));
}

// Records the mode of every opening, to show how often a lookup or an addition opens the list;
// refuses openings for update when asked, as a read-only list does.
class OpeningFiles : public platform::FaultyFiles {
 public:
  using FaultyFiles::FaultyFiles;
  int Open(const std::string& path, platform::OpenMode mode,
           std::unique_ptr<platform::File>& file) override {
    // Noted before the refusal below, so an attempt that is turned away is counted as well.
    modes.push_back(mode);
    if (readOnly && mode != platform::OpenMode::kRead) return platform::status::kPermissionDenied;
    return FaultyFiles::Open(path, mode, file);
  }
  std::vector<platform::OpenMode> modes;
  bool readOnly = false;
};

TEST_F(AddressListsTest, EachCallOpensTheListOnceUnlessALookupChangesRecords) {
  using platform::OpenMode;
  OpeningFiles opening{files()};
  // Puts the recording layer over the fixture's files. Reinstall has to follow, so that the calls
  // under test go through the new service.
  services().files = &opening;
  Reinstall();
  Cfg.DaysToKeep = 30;
  // The first record already has today's date, so finding it leaves nothing to write. The second
  // is dated 261201 and has to be dated anew, which takes an opening for update.
  WriteFile("INTERNET.LST", InternetBytes("a@site.com", "A", "261223") +
                                InternetBytes("b@site.com", "B", "261201"));
  WriteFile("ADDRESS.LST", NetworkBytes("joe", "Joe", 250, 0, 'H', "261223"));
  std::string a, b, c, d;
  // The order of the cases matters: the second needs one opening because the first left the list's
  // bytes in memory. The network list is kept apart and has to be read for itself.
  const struct {
    const char* call;
    std::function<void()> act;
    std::vector<OpenMode> modes;
  } kCases[] = {
      {"find an entry used today",
       [&] { FindInternetEntry(internet_, "a@site", a, b, c); },
       {OpenMode::kRead}},
      // The list is unchanged since the last call: its bytes are not read again.
      {"find an entry used before",
       [&] { FindInternetEntry(internet_, "b@site", a, b, c); },
       {OpenMode::kUpdate}},
      {"add an entry",
       [&] { AddInternetEntry(internet_, "c@site.com", "C"); },
       {OpenMode::kUpdate}},
      {"find a network entry used today",
       [&] { FindNetworkEntry(network_, "joe", "", a, b, c, d); },
       {OpenMode::kRead}},
      {"add a network entry",
       [&] { AddNetworkEntry(network_, "ann", "Ann", "2:250/1.2"); },
       {OpenMode::kUpdate}},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.call);
    // Cleared before each call, so the list compared below holds the openings of that call alone.
    opening.modes.clear();
    k.act();
    EXPECT_EQ(opening.modes, k.modes);
  }
  EXPECT_EQ(ReadFile("INTERNET.LST"), InternetBytes("a@site.com", "A", "261223") +
                                          InternetBytes("b@site.com", "B", "261223") +
                                          InternetBytes("c@site.com", "C", "261223"));
  EXPECT_EQ(Record("ADDRESS.LST", 1, 73), NetworkBytes("ann", "Ann", 250, 2, 'H', "261223"));
}

TEST_F(AddressListsTest, AListUnchangedSinceTheLastCallIsNotOpenedToBeRead) {
  using platform::OpenMode;
  OpeningFiles opening{files()};
  services().files = &opening;
  Reinstall();
  Cfg.DaysToKeep = 30;
  const std::string listed = InternetBytes("a@site.com", "A", "261223");
  WriteFile("INTERNET.LST", listed);
  WriteFile("ADDRESS.LST", NetworkBytes("joe", "Joe", 250, 0, 'H', "261223"));
  std::string a, b, c, d;
  // Each case builds on the state left by the one before it. An empty list of modes means that the
  // call did not open the file at all.
  const struct {
    const char* call;
    // Must return true for the case to pass. Learning answers false for an address that was not
    // listed, which is why that case negates it.
    std::function<bool()> act;
    std::vector<OpenMode> modes;
  } kCases[] = {
      {"first find",
       [&] { return FindInternetEntry(internet_, "a@site", a, b, c); },
       {OpenMode::kRead}},
      {"second find", [&] { return FindInternetEntry(internet_, "a@site", a, b, c); }, {}},
      {"learning a new address",
       [&] { return !LearnInternetEntry(internet_, "new@site.com", "New"); },
       {OpenMode::kUpdate}},
      // The program's own write leaves its bytes current.
      {"find after our write",
       [&] { return FindInternetEntry(internet_, "new@site", a, b, c); },
       {}},
      {"first network find",
       [&] { return FindNetworkEntry(network_, "joe", "", a, b, c, d); },
       {OpenMode::kRead}},
      {"second network find",
       [&] { return FindNetworkEntry(network_, "joe", "", a, b, c, d); },
       {}},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.call);
    opening.modes.clear();
    EXPECT_TRUE(k.act());
    EXPECT_EQ(opening.modes, k.modes);
  }
  EXPECT_EQ(ReadFile("INTERNET.LST"), listed + InternetBytes("new@site.com", "New", "261223"));
}

TEST_F(AddressListsTest, AnotherProgramsChangeBetweenCallsIsSeen) {
  namespace fs = std::filesystem;
  Cfg.DaysToKeep = 30;
  const std::string before = InternetBytes("a@site.com", "A", "261223");
  // With equal sizes a check of the size alone would miss the change, so the stamp has to differ
  // in something else.
  const std::string after = InternetBytes("b@site.com", "B", "261223");  // the same size
  // Both changes may fall in the time grain of the program's last stamp, so each one shows
  // the field the file system still tells apart.
  const struct {
    const char* change;
    std::function<void()> act;
  } kChanges[] = {
      {"rewritten in place, written at another time",
       [&] {
         std::error_code error;
         // The old time is taken first and set back by an hour after writing. Size and file stay
         // the same, so the time is the one sign of the change.
         const auto stamp = fs::last_write_time(internet_, error);
         WriteFile("INTERNET.LST", after);
         fs::last_write_time(internet_, stamp - std::chrono::hours(1), error);
       }},
      {"replaced by a new file with the old time",
       [&] {
         std::error_code error;
         const auto stamp = fs::last_write_time(internet_, error);
         WriteFile("NEW.LST", after);
         // The new file gets the old time before it takes the name over. Size and time then agree
         // with the kept stamp, and what is left to tell them apart is that it is another file.
         fs::last_write_time(Path("NEW.LST"), stamp, error);
         fs::rename(Path("NEW.LST"), internet_, error);
       }},
  };
  // Finding and learning are tried separately, as both can answer from the kept bytes and both
  // have to notice the change.
  const struct {
    const char* call;
    std::function<bool()> findsB;
  } kCalls[] = {
      {"find",
       [&] {
         std::string a, n, d;
         return FindInternetEntry(internet_, "b@site", a, n, d) && n == "B";
       }},
      {"learn", [&] { return LearnInternetEntry(internet_, "b@site.com", "B"); }},
  };
  for (const auto& change : kChanges) {
    for (const auto& call : kCalls) {
      SCOPED_TRACE(std::string(change.change) + ", " + call.call);
      // Drops what the previous combination left in memory, so each one starts by reading the
      // first version of the list.
      lists::ResetListsState();
      WriteFile("INTERNET.LST", before);
      std::string a, n, d;
      ASSERT_TRUE(FindInternetEntry(internet_, "a@site", a, n, d));  // cached now
      change.act();
      EXPECT_TRUE(call.findsB());
      // The record of b carries today's date already, so neither call has a reason to write. Stale
      // bytes written back would show here.
      EXPECT_EQ(ReadFile("INTERNET.LST"), after);
    }
  }
}

TEST_F(AddressListsTest, LearningIsFindThenAddInOneOpening) {
  OpeningFiles opening{files()};
  services().files = &opening;
  Reinstall();
  Cfg.DaysToKeep = 30;
  // 261101 is 52 days back and gets retired when the scan passes it. 261201 is 22 days back: it
  // stays, but has to be dated anew when it is matched.
  const std::string stale = InternetBytes("old@site.com", "Old", "261101");
  const std::string known = InternetBytes("joe@site.com", "Joe User", "261201");
  // Learning opens the list once, for update, and reads and writes through that opening. Without
  // an address only the lookup runs, which opens once to read and once more to write the retired
  // record.
  const struct {
    const char* situation;
    bool listed;  // false: no list file
    std::string bytes;
    const char* address;
    const char* name;
    std::size_t openings;
  } kCases[] = {
      {"known, dated anew", true, stale + known, "Joe@Site.com", "Joe", 1},
      {"new, into the slot the find retired", true, stale + known, "ann@other.org", "Ann", 1},
      {"new, over a record holding the name", true, stale + known, "joe@new.org", "joe user", 1},
      {"new, at the end", true, known, "ann@other.org", "Ann", 1},
      {"no list yet", false, "", "ann@other.org", "Ann", 1},
      {"no address: only the find, which retires a record", true, stale + known, "", "Nobody", 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.situation);
    // Restores the same starting list before both runs. The old file is removed first, so that the
    // case without a list really has none.
    const auto layOut = [&] {
      std::filesystem::remove(internet_);
      if (c.listed) WriteFile("INTERNET.LST", c.bytes);
    };
    layOut();
    std::string a, n, d;
    const bool oracleFound = FindInternetEntry(internet_, c.address, a, n, d);
    if (!oracleFound && *c.address != '\0') AddInternetEntry(internet_, c.address, c.name);
    const std::string oracle = ReadFile("INTERNET.LST");
    const bool oracleExists = Exists("INTERNET.LST");

    layOut();
    // The model's own openings were recorded too and must not count for the call under test.
    opening.modes.clear();
    EXPECT_EQ(LearnInternetEntry(internet_, c.address, c.name), oracleFound);
    EXPECT_EQ(ReadFile("INTERNET.LST"), oracle);
    EXPECT_EQ(Exists("INTERNET.LST"), oracleExists);
    EXPECT_EQ(opening.modes.size(), c.openings);
  }
  // Learning a sender again on the same day, with the list unchanged, opens nothing.
  WriteFile("INTERNET.LST", known);
  // This first call dates the record anew from 261201. The one after it finds today's date and the
  // list unchanged, so there is nothing left to read or write.
  EXPECT_TRUE(LearnInternetEntry(internet_, "joe@site.com", "Joe"));
  const std::string dated = ReadFile("INTERNET.LST");
  opening.modes.clear();
  EXPECT_TRUE(LearnInternetEntry(internet_, "joe@site.com", "Joe"));
  EXPECT_TRUE(opening.modes.empty());
  EXPECT_EQ(ReadFile("INTERNET.LST"), dated);

  // A list that refuses the update (read-only) is still searched, and left unchanged.
  WriteFile("INTERNET.LST", known);
  // The record would need a new date, so learning does want to write. The refusal must not turn
  // the match into a failure or leave an error status behind.
  opening.readOnly = true;
  EXPECT_TRUE(LearnInternetEntry(internet_, "joe@site.com", "Joe"));
  EXPECT_EQ(ReadFile("INTERNET.LST"), known);
  EXPECT_EQ(support::Status.ErrorStatus, 0);
}

// Counts the bytes read through the files it opens.
class ReadingFiles : public platform::FaultyFiles {
 public:
  using FaultyFiles::FaultyFiles;
  // Wraps a file only after a successful opening, since there is nothing to count otherwise. The
  // wrapper takes the file over and is handed the shared counter.
  int Open(const std::string& path, platform::OpenMode mode,
           std::unique_ptr<platform::File>& file) override {
    const int status = FaultyFiles::Open(path, mode, file);
    if (status == 0) file = std::make_unique<Counted>(std::move(file), bytesRead);
    return status;
  }
  // Sums up over all files opened through this object; a test sets it back to 0 before the call it
  // measures.
  std::size_t bytesRead = 0;

 private:
  // Passes each call on to the file it owns and adds up what Read delivers. It counts the bytes
  // really got, so a short read at the end of a file is not counted in full.
  class Counted : public platform::File {
   public:
    Counted(std::unique_ptr<platform::File> inner, std::size_t& bytesRead)
        : inner_(std::move(inner)), bytesRead_(bytesRead) {}
    int Read(void* buffer, std::size_t size, std::size_t& got) override {
      const int status = inner_->Read(buffer, size, got);
      bytesRead_ += got;
      return status;
    }
    int Write(const void* data, std::size_t size) override { return inner_->Write(data, size); }
    int Seek(std::int64_t offset) override { return inner_->Seek(offset); }
    std::int64_t Size() override { return inner_->Size(); }
    int Stamp(platform::FileStamp& stamp) override { return inner_->Stamp(stamp); }
    int Close() override { return inner_->Close(); }

   private:
    std::unique_ptr<platform::File> inner_;
    // A reference to the counter in ReadingFiles, which therefore has to outlive the files it
    // opened.
    std::size_t& bytesRead_;
  };
};

TEST_F(AddressListsTest, LearningANewSenderTakesTheBytesTheLookupKept) {
  ReadingFiles reading{files()};
  services().files = &reading;
  Reinstall();
  Cfg.DaysToKeep = 30;
  const std::string known = InternetBytes("joe@site.com", "Joe", "261223");
  WriteFile("INTERNET.LST", known);
  // The first call reads the one record, 80 bytes. The later ones need none, although each new
  // sender has changed the file in between: the program keeps its own additions in memory as well.
  const struct {
    const char* address;
    const char* name;
    bool found;
    std::size_t bytesRead;
  } kCases[] = {
      {"ann@one.org", "Ann", false, known.size()},  // the first call reads the list
      {"bob@two.org", "Bob", false, 0},             // a new sender: not read again to be added
      {"joe@site.com", "Joe", true, 0},
      {"cy@three.org", "Cy", false, 0},
  };
  std::string expected = known;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.address);
    reading.bytesRead = 0;
    EXPECT_EQ(LearnInternetEntry(internet_, c.address, c.name), c.found);
    EXPECT_EQ(reading.bytesRead, c.bytesRead);
    // No slot is deleted and none of the new names is held in a stored one, so each new record
    // goes to the end.
    if (!c.found) expected += InternetBytes(c.address, c.name, "261223");
    EXPECT_EQ(ReadFile("INTERNET.LST"), expected);
  }
}

TEST_F(AddressListsTest, UnderWriteBehindLearnedRecordsWaitAFewAndBriefly) {
  using platform::OpenMode;
  OpeningFiles opening{files()};
  services().files = &opening;
  Reinstall();
  Lists.WriteBehind = true;
  const std::string known = InternetBytes("joe@site.com", "Joe", "261223");
  WriteFile("INTERNET.LST", known);
  std::string a, n, d;
  ASSERT_TRUE(FindInternetEntry(internet_, "joe@site", a, n, d));  // kept now
  // Gives the records that the listed names add to the file, in the order in which they were
  // learned.
  const auto learned = [](const std::vector<std::string>& names) {
    std::string bytes;
    for (const std::string& name : names) bytes += InternetBytes(name + "@new.org", name, "261223");
    return bytes;
  };
  // The steps share one course of events. Ann and bob wait until the lookup for cy finds them a
  // second old and writes both in one opening. Cy and dee wait in turn until the flush at the end.
  const struct {
    const char* step;
    std::function<void()> act;
    std::vector<OpenMode> modes;
    std::vector<std::string> inFile;  // learned names the file holds afterwards
  } kSteps[] = {
      {"learn ann",
       [&] { EXPECT_FALSE(LearnInternetEntry(internet_, "ann@new.org", "ann")); },
       {},
       {}},
      {"ann is found in memory",
       [&] { EXPECT_TRUE(FindInternetEntry(internet_, "ann@new", a, n, d)); },
       {},
       {}},
      {"learn bob", [&] { LearnInternetEntry(internet_, "bob@new.org", "bob"); }, {}, {}},
      // The lookup before the addition finds them a second old; cy is then the first to wait.
      {"a second later, learn cy",
       [&] {
         clock().Sleep(1.0);
         LearnInternetEntry(internet_, "cy@new.org", "cy");
       },
       {OpenMode::kUpdate},
       {"ann", "bob"}},
      {"learn dee",
       [&] { LearnInternetEntry(internet_, "dee@new.org", "dee"); },
       {},
       {"ann", "bob"}},
      {"the end of the run",
       [&] { FlushAddressLists(); },
       {OpenMode::kUpdate},
       {"ann", "bob", "cy", "dee"}},
      {"nothing waits", [&] { FlushAddressLists(); }, {}, {"ann", "bob", "cy", "dee"}},
  };
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.step);
    opening.modes.clear();
    step.act();
    EXPECT_EQ(opening.modes, step.modes);
    // Checks the file and not the memory: a record that can already be found may still be missing
    // here.
    EXPECT_EQ(ReadFile("INTERNET.LST"), known + learned(step.inFile));
  }

  // A pass's changes and those waiting count together: the 64th makes them all be written,
  // and the file then holds what writing each change at once gives.
  Cfg.DaysToKeep = 30;
  std::string stale;
  // Seventy records, each 31 days old, so the scan retires every one it passes before the match.
  for (int i = 0; i < 70; ++i) {
    const std::string number = std::to_string(i);
    stale += InternetBytes("r" + number + "@old.org", "R" + number, "261122");
  }
  // A second copy of the list, changed without write-behind, shows what the first must hold once
  // its changes are written.
  WriteFile("AT-ONCE.LST", stale);
  WriteFile("INTERNET.LST", stale);
  Lists.AddressListFiles.clear();
  // The first find dates r0 and writes at once. The second retires r1 to r61 and dates r62, which
  // makes 62 waiting changes. The next two add one each, and with r64 the count reaches 64.
  const struct {
    const char* key;
    std::vector<OpenMode> modes;
    bool written;
  } kFinds[] = {
      {"r0@old.org", {OpenMode::kRead, OpenMode::kUpdate}, true},  // read now: written at once
      {"r62@old.org", {}, false},                                  // 61 retired and r62: 62
      {"r63@old.org", {}, false},                                  // 63
      {"r64@old.org", {OpenMode::kUpdate}, true},                  // 64
  };
  for (const auto& find : kFinds) {
    SCOPED_TRACE(find.key);
    // Turned off for the copy and on again for the list under test, so both go through the same
    // lookups and differ only in when they write.
    Lists.WriteBehind = false;
    ASSERT_TRUE(FindInternetEntry(Path("AT-ONCE.LST"), find.key, a, n, d));
    Lists.WriteBehind = true;
    const std::string before = ReadFile("INTERNET.LST");
    opening.modes.clear();
    EXPECT_TRUE(FindInternetEntry(internet_, find.key, a, n, d));
    EXPECT_EQ(opening.modes, find.modes);
    // While changes wait, the file must be exactly as before the find; once written, it must equal
    // the copy byte for byte.
    EXPECT_EQ(ReadFile("INTERNET.LST"), find.written ? ReadFile("AT-ONCE.LST") : before);
  }
}

TEST_F(AddressListsTest, AListAnotherProgramReplacedWinsOverRecordsWaitingForIt) {
  namespace fs = std::filesystem;
  Lists.WriteBehind = true;
  WriteFile("INTERNET.LST", InternetBytes("joe@site.com", "Joe", "261223"));
  std::string a, n, d;
  ASSERT_TRUE(FindInternetEntry(internet_, "joe@site", a, n, d));
  EXPECT_FALSE(LearnInternetEntry(internet_, "ann@new.org", "Ann"));  // waits
  const std::string edited = InternetBytes("bob@site.com", "Bob", "261223");
  WriteFile("EDITED.LST", edited);
  std::error_code error;
  // Renaming puts another file under the list's name while ann's record still waits in memory for
  // the old one.
  fs::rename(Path("EDITED.LST"), internet_, error);
  ASSERT_FALSE(error);
  // The waiting record is given up together with the old bytes. Adding it to the new list would
  // undo what the other program wrote.
  EXPECT_FALSE(FindInternetEntry(internet_, "ann@new", a, n, d));
  EXPECT_TRUE(FindInternetEntry(internet_, "bob@site", a, n, d));
  // Must find nothing left to write; otherwise ann, or the old contents, would come back into the
  // edited list.
  FlushAddressLists();
  EXPECT_EQ(ReadFile("INTERNET.LST"), edited);
}

TEST_F(AddressListsTest, NoiseAndPartialRecordsNeverCrash) {
  std::mt19937 random(11);
  for (int round = 0; round < 20; ++round) {
    // Between 1 and 2000 bytes, so a list may be shorter than one record or end inside one. The
    // same noise is read once as records of 80 bytes and once as records of 73.
    std::string noise(1 + random() % 2000, '\0');
    for (char& c : noise) c = static_cast<char>(random() % 256);
    WriteFile("INTERNET.LST", noise);
    WriteFile("ADDRESS.LST", noise);
    std::string a, b, c, d;
    FindInternetEntry(internet_, "zz", a, b, c);
    FindNetworkEntry(network_, "zz", "", a, b, c, d);
    // A lookup may mark, date or revive records, all within their own bytes, so the size must not
    // change. The additions that follow may make the file longer.
    EXPECT_EQ(ReadFile("INTERNET.LST").size(), noise.size());  // changed in place only
    AddInternetEntry(internet_, "new@site", "New");
    AddNetworkEntry(network_, "new", "New", "1:2/3");
    // Even among garbage a record just added must be found again, whether it took a slot that
    // looked deleted, replaced a chance match or went to the end.
    EXPECT_TRUE(FindInternetEntry(internet_, "new@site", a, b, c));
    EXPECT_TRUE(FindNetworkEntry(network_, "new", "", a, b, c, d));
  }
}

}  // namespace
}  // namespace vorkel::lists
