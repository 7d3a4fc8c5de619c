// The blocking list: loading, the substring test up to the first empty entry, writing.
#include "common/lists/blocking_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/lists/list_state.h"
#include "common/support/status.h"
#include "lists_fixture.h"

namespace vorkel::lists {
namespace {

class BlockingListTest : public test::ListsTest {
 protected:
  void Load(const std::string& bytes) {
    WriteFile("TWITS.LST", bytes);
    LoadBlockingList(Path("TWITS.LST"));
  }
};

TEST_F(BlockingListTest, LoadsLinesWholeInLowerCase) {
  Load("NAMES AND/OR ADDRESSES\r\nJoe Twit  \r\n@Spam.Site\r\nA, B\n");
  const std::vector<std::string> expected{"TWITS", "names and/or addresses", "joe twit",
                                          "@spam.site", "a, b"};
  EXPECT_EQ(Lists.BlockingList, expected);
  LoadBlockingList(Path("MISSING.LST"));
  EXPECT_EQ(Lists.BlockingList, std::vector<std::string>{"TWITS"});
  EXPECT_EQ(support::Status.ErrorStatus, 0);
}

TEST_F(BlockingListTest, BlockedWhenTheTextHoldsAnEntryBeforeTheFirstEmptyLine) {
  Load("NAMES AND/OR ADDRESSES\r\njoe twit\r\n@spam.site\r\n\r\nlate entry\r\n");
  const struct {
    const char* text;
    bool blocked;
  } kCases[] = {
      {"Joe Twit", true},
      {"someone@SPAM.site", true},
      {"Mr Joe Twitter", true},                     // a substring is enough
      {"late entry", false},                        // after the empty line: loaded, never compared
      {"twits", false},                             // entry 0 takes part in no check
      {"Names and/or addresses of friends", true},  // the header line is an entry too
      {"", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const std::optional<std::string> reason = IsBlocked(c.text);
    ASSERT_EQ(reason.has_value(), c.blocked);
    if (reason) {
      EXPECT_EQ(*reason, std::string(c.text) + "'s Message not forwarded!");
    }
    EXPECT_EQ(support::Status.StatusMessage, "");  // the reason is the caller's to show
  }
}

TEST_F(BlockingListTest, CapacityAndRoundTrip) {
  std::vector<std::string> entries{kBlockingHeader};
  for (int i = 10; i < 90; ++i) entries.push_back("twit" + std::to_string(i));
  WriteBlockingList(Path("TWITS.LST"), entries);
  EXPECT_EQ(ReadFile("TWITS.LST").substr(0, 32), "NAMES AND/OR ADDRESSES\r\ntwit10\r\n");
  LoadBlockingList(Path("TWITS.LST"));
  ASSERT_EQ(Lists.BlockingList.size(), static_cast<std::size_t>(kBlockingCapacity) + 1);
  EXPECT_EQ(Lists.BlockingList.back(), "twit72");
  EXPECT_TRUE(IsBlocked("twit72"));
  EXPECT_FALSE(IsBlocked("twit73"));
}

}  // namespace
}  // namespace vorkel::lists
