// The REPLY line of an imported article that answers another: the MSGID the gateway gives, or
// gave, the answered one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "article_fixture.h"
#include "common/fidonet/stored_message.h"
#include "common/support/settings.h"

namespace vorkel::test {
namespace {

class ArticleReplyTest : public ArticleTest {};

std::string ReplyLine(const std::string& text) {
  for (const std::string& line : TextLines(text))
    if (line.starts_with("\x01REPLY: ")) return line.substr(8);
  return {};
}

TEST_F(ArticleReplyTest, TheAnsweredArticleIsNamedByItsMsgId) {
  const std::string hashed = fidonet::HashMsgId("2:250/1", "parent.2@example.com");
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> lines;
    std::string reply;  // "" for no REPLY line
  } kCases[] = {
      {"no References, no In-Reply-To", {}, ""},
      {"the last of the References",
       {{"References", "<root.1@example.com> <Parent.2@Example.COM>"}},
       hashed},
      {"In-Reply-To without References", {{"In-Reply-To", "<parent.2@example.com>"}}, hashed},
      {"References before In-Reply-To",
       {{"In-Reply-To", "<other@example.com>"}, {"References", "<parent.2@example.com>"}},
       hashed},
      {"a Message-ID the export made from a MSGID gives that MSGID",
       {{"References", "<00439041101.2-250-7.vk2-250-1@gate.example.org>"}},
       "2:250/7 1a2b3c4d"},
      {"the same form at another domain is just a Message-ID",
       {{"References", "<00439041101.2-250-7.vk2-250-1@elsewhere.example.org>"}},
       fidonet::HashMsgId("2:250/1", "00439041101.2-250-7.vk2-250-1@elsewhere.example.org")},
      {"no identifier in brackets", {{"References", "parent.2@example.com"}}, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    support::Cfg.InternetDomain = "@gate.example.org";
    ArticleText article;
    for (const auto& [key, value] : c.lines) article.Add(key, value);
    AddArticle(article.Text());
    Process();
    const auto messages = Echomail();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(ReplyLine(messages[0].text), c.reply);
    // The REPLY line follows the MSGID line.
    if (!c.reply.empty()) {
      EXPECT_EQ(TextLines(messages[0].text)[2], "\x01REPLY: " + c.reply);
    }
  }
}

}  // namespace
}  // namespace vorkel::test
