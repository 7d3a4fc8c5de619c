// The network list lookups, which pass over records by their digests: where a digest could
// rule out the wrong record or keep one that changed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/fidonet/fixed_field.h"
#include "common/fidonet/node_address.h"
#include "common/lists/address_lists.h"
#include "common/lists/address_records.h"
#include "common/lists/list_state.h"
#include "common/support/settings.h"
#include "lists_fixture.h"

namespace vorkel::lists {
namespace {

using fidonet::SetFullField;
using support::Cfg;

// A record flavoured 'H' whose name is "<alias> Name" unless given.
std::string Entry(const std::string& alias, const std::string& date,
                  const std::string& nodeText = "2:250/1", const std::string& name = "") {
  NetworkRecord record;
  SetFullField(record.alias, alias);
  SetFullField(record.name, name.empty() ? alias + " Name" : name);
  fidonet::ParseAddress(nodeText, record.zone, record.net, record.node, record.point);
  record.flavour = 'H';
  SetFullField(record.lastUsed, date);
  const auto bytes = EncodeNetworkRecord(record);
  return std::string(bytes.begin(), bytes.end());
}

// The record with the deleted mark in front of its alias.
std::string Deleted(std::string entry) {
  entry.insert(entry.begin(), '\0');
  entry.erase(kNetworkAlias.width, 1);
  return entry;
}

class NetworkDigestTest : public test::ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    file_ = Path("ADDRESS.LST");
    Cfg.DaysToKeep = 30;  // records older than 60 days are retired
  }
  bool Find(const std::string& key, const std::string& nodeText = "") {
    std::string name, node, flavour;
    alias_ = "";
    return FindNetworkEntry(file_, key, nodeText, alias_, name, node, flavour);
  }
  std::string file_;
  std::string alias_;
};

TEST_F(NetworkDigestTest, EveryLiveStaleRecordBeforeTheMatchIsRetiredOverTheYearsEnd) {
  enum Outcome { kKept, kRetired, kFound };
  struct Listed {
    const char* alias;
    const char* date;
    Outcome outcome;
  };
  const struct {
    const char* situation;
    const char* today;
    const char* key;
    std::vector<Listed> records;
  } kCases[] = {
      {"61 days old, then 60",
       "12-23-2026",
       "joe",
       {{"old", "261023", kRetired}, {"edge", "261024", kKept}, {"joe", "261223", kFound}}},
      {"last year's days only",
       "01-05-2027",
       "joe",
       {{"dec", "261230", kKept}, {"nov", "261101", kRetired}, {"joe", "261230", kFound}}},
      {"last year's and this year's",
       "01-05-2027",
       "joe",
       {{"nov", "261101", kRetired}, {"jan", "270102", kKept}, {"joe", "270105", kFound}}},
      {"an old match is dated, a stale record after it kept",
       "12-23-2026",
       "joe",
       {{"joe", "261001", kFound}, {"old", "261001", kKept}}},
      {"no match: every record passed over",
       "12-23-2026",
       "nobody",
       {{"old", "261001", kRetired}, {"new", "261222", kKept}, {"older", "260101", kRetired}}},
      {"nothing old enough",
       "03-01-2027",
       "joe",
       {{"jan", "270102", kKept}, {"joe", "270301", kFound}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.situation);
    lists::ResetListsState();
    clock().Set(c.today, 36000);
    const std::string todayDate = std::string(c.today).substr(8, 2) +
                                  std::string(c.today).substr(0, 2) +
                                  std::string(c.today).substr(3, 2);
    std::string listed, expected;
    bool matched = false;
    for (const Listed& r : c.records) {
      listed += Entry(r.alias, r.date);
      expected += r.outcome == kKept      ? Entry(r.alias, r.date)
                  : r.outcome == kRetired ? Deleted(Entry(r.alias, todayDate))
                                          : Entry(r.alias, todayDate);
      matched = matched || r.outcome == kFound;
    }
    WriteFile("ADDRESS.LST", listed);
    EXPECT_EQ(Find(c.key), matched);
    EXPECT_EQ(ReadFile("ADDRESS.LST"), expected);
  }
}

TEST_F(NetworkDigestTest, ANameMatchesOnlyWithItsNodeAndAnAliasOnlyExactly) {
  WriteFile("ADDRESS.LST", Entry("joe", "261223", "2:250/1", "Joe User") +
                               Entry("jo2", "261223", "2:250/2", "JOE USER") +
                               Entry("jo3", "261223", "2:250/3", "Joe Users") +
                               Entry("jo4", "261223", "2:250/3", "joe user") +
                               Entry("Ann", "261223", "2:250/4", "Someone"));
  const struct {
    const char* key;
    const char* nodeText;
    const char* alias;  // "" when nothing is found
  } kCases[] = {
      {"joe user", "", "joe"},
      {"Joe User", "2:250/2", "jo2"},
      {"joe user", "2:250/3", "jo4"},  // "Joe Users" is another name
      {"joe user", "2:250/9", ""},
      {"jo3", "2:250/1", "jo3"},  // an alias asks for no node
      {"ann", "", ""},            // the alias is stored in capitals: not this key
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.key) + "|" + c.nodeText);
    EXPECT_EQ(Find(c.key, c.nodeText), *c.alias != '\0');
    EXPECT_EQ(alias_, c.alias);
  }
}

TEST_F(NetworkDigestTest, RecordsChangedByEarlierCallsAreLookedUpAsTheyAreNow) {
  const std::string joe = Entry("joe", "261223");
  WriteFile("ADDRESS.LST", Entry("old", "261001") + joe);
  ASSERT_TRUE(Find("joe"));  // retires the first record
  // The retired slot is the first deleted one.
  AddNetworkEntry(file_, "ann", "Ann Other", "2:250/5");
  EXPECT_EQ(ReadFile("ADDRESS.LST"), Entry("ann", "261223", "2:250/5", "Ann Other") + joe);
  EXPECT_TRUE(Find("ann other", "2:250/5"));
  // The same name and node: written over, so its old alias is gone.
  AddNetworkEntry(file_, "annie", "Ann Other", "2:250/5");
  EXPECT_FALSE(Find("ann"));
  EXPECT_TRUE(Find("annie"));
  EXPECT_EQ(alias_, "annie");

  // A record written on an earlier day (the clock set back) is old by the next lookup.
  WriteFile("ADDRESS.LST", Deleted(Entry("gone", "261223")) + joe);
  lists::ResetListsState();
  ASSERT_TRUE(Find("joe"));
  clock().Set("10-01-2026", 36000);
  AddNetworkEntry(file_, "early", "Early Bird", "2:250/6");
  clock().Set("12-23-2026", 36000);
  ASSERT_TRUE(Find("joe"));
  EXPECT_EQ(ReadFile("ADDRESS.LST"),
            Deleted(Entry("early", "261223", "2:250/6", "Early Bird")) + joe);
}

TEST_F(NetworkDigestTest, AListRewrittenByAnotherProgramIsLookedUpAnew) {
  namespace fs = std::filesystem;
  WriteFile("ADDRESS.LST", Entry("joe", "261223") + Entry("ann", "261223"));
  ASSERT_TRUE(Find("ann"));  // cached now
  // Its time is set an hour back, as the program's own write may fall in the same time grain.
  std::error_code error;
  const auto stamp = fs::last_write_time(file_, error);
  WriteFile("ADDRESS.LST", Entry("bob", "261223") + Entry("old", "261001"));
  fs::last_write_time(file_, stamp - std::chrono::hours(1), error);
  EXPECT_FALSE(Find("joe"));
  EXPECT_EQ(ReadFile("ADDRESS.LST"), Entry("bob", "261223") + Deleted(Entry("old", "261223")));
  EXPECT_TRUE(Find("bob"));
}

}  // namespace
}  // namespace vorkel::lists
