// The MSGIDs of imported articles: one serial per Message-ID, whatever the Date and subject.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "article_fixture.h"
#include "common/fidonet/fidonet_state.h"
#include "gateway/shared/duplicate_history.h"

namespace vorkel::test {
namespace {

class MessageIdTest : public ArticleTest {
 protected:
  /// The MSGID line's text of each message of the packets in FIDO/IN, in order.
  std::vector<std::string> MsgIds() const {
    std::vector<std::string> ids;
    for (const std::string& packet : FilesIn("FIDO/IN")) {
      for (const ParsedMessage& message : ParsePacket(ReadFile("FIDO/IN/" + packet)).messages) {
        for (const std::string& line : TextLines(message.text)) {
          if (line.starts_with("\x01MSGID: ")) ids.push_back(line.substr(8));
        }
      }
    }
    return ids;
  }
};

// The serial came from the time of day and one byte of the subject's sum: 5,000 distinct
// articles of one Date got 32 distinct MSGIDs, and a tosser's duplicate check kept 32.
TEST_F(MessageIdTest, DistinctMessageIdsOfOneDateGetDistinctMsgIds) {
  constexpr int kArticles = 5000;
  for (int i = 0; i < kArticles; ++i) {
    AddArticle(ArticleText()
                   .Set("Subject", fmt::format("Session report {}", i % 40))
                   .Set("Message-ID", fmt::format("<{}.report@news{}.example.org>", i, i % 7))
                   .Text());
  }
  Process();
  const std::vector<std::string> ids = MsgIds();
  ASSERT_EQ(ids.size(), static_cast<std::size_t>(kArticles));
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::string carried = fmt::format("<{}.report@news{}.example.org> ", i, i % 7);
    ASSERT_EQ(ids[i].size(), carried.size() + 8) << ids[i];
    EXPECT_TRUE(ids[i].starts_with(carried)) << ids[i];
    EXPECT_EQ(ids[i].find_first_not_of("0123456789ABCDEF", carried.size()), std::string::npos)
        << ids[i];
  }
}

TEST_F(MessageIdTest, TheSameArticleAlwaysGetsTheSameMsgId) {
  const std::string article =
      ArticleText().Set("Message-ID", "<same.1@example.org>").Body(BodyLines(60, 79)).Text();
  for (int run = 0; run < 2; ++run) {
    // Again later in the day, with no memory of the first time.
    clock().Set("12-23-2026", 50000 + run * 3600);
    shared::Histories = {};
    fidonet::Fido = {};
    std::vector<std::string> names{AddArticle(article)};
    importing::ProcessArticles(names, 1);
  }
  const std::vector<std::string> ids = MsgIds();
  ASSERT_EQ(ids.size(), 4u);
  EXPECT_NE(ids[0], ids[1]) << "each part has a serial of its own";
  EXPECT_EQ(std::vector<std::string>(ids.begin() + 2, ids.end()),
            std::vector<std::string>(ids.begin(), ids.begin() + 2));
}

}  // namespace
}  // namespace vorkel::test
