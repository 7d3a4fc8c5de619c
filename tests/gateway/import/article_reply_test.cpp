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

// Imports articles and compares the REPLY line of the stored echomail with the MSGID of the
// article they answer. The first test works out the expected MSGID with HashMsgId, or writes it
// down where the identifier came from the gateway's own export. The second imports the answered
// article and its answer in one run and compares the two stored lines directly, so both ways of
// building a MSGID must agree. ReplyLine and MsgIdLine pick these lines out of the message text.
class ArticleReplyTest : public ArticleTest {};

std::string ReplyLine(const std::string& text) {
  for (const std::string& line : TextLines(text))
    if (line.starts_with("\x01REPLY: ")) return line.substr(8);
  return {};
}

TEST_F(ArticleReplyTest, TheAnsweredArticleIsNamedByItsMsgId) {
  const std::string carried = fidonet::HashMsgId("<parent.2@example.com>", "parent.2@example.com");
  const std::string tooLong = std::string(60, 'p') + "@example.com";  // 74 with its brackets
  const struct {
    const char* what;
    // Headers in the order they are added to the article. One case puts In-Reply-To ahead of
    // References and still expects References to win, so the choice goes by name and not by
    // position.
    std::vector<std::pair<std::string, std::string>> lines;
    std::string reply;  // "" for no REPLY line
  } kCases[] = {
      {"no References, no In-Reply-To", {}, ""},
      {"the last of the References, its case kept in the origin, not in the serial",
       {{"References", "<root.1@example.com> <Parent.2@Example.COM>"}},
       fidonet::HashMsgId("<Parent.2@Example.COM>", "parent.2@example.com")},
      {"In-Reply-To without References", {{"In-Reply-To", "<parent.2@example.com>"}}, carried},
      {"References before In-Reply-To",
       {{"In-Reply-To", "<other@example.com>"}, {"References", "<parent.2@example.com>"}},
       carried},
      {"a Message-ID the export made from a MSGID gives that MSGID",
       {{"References", "<00439041101.2-250-7.vk2-250-1@gate.example.org>"}},
       "2:250/7 1a2b3c4d"},
      {"the same form at another domain is just a Message-ID",
       {{"References", "<00439041101.2-250-7.vk2-250-1@elsewhere.example.org>"}},
       fidonet::HashMsgId("<00439041101.2-250-7.vk2-250-1@elsewhere.example.org>",
                          "00439041101.2-250-7.vk2-250-1@elsewhere.example.org")},
      {"one too long to carry: the node's origin, as the answered article got",
       {{"References", "<" + tooLong + ">"}},
       fidonet::HashMsgId("2:250/1", tooLong)},
      {"one with a blank cannot be carried",
       {{"References", "<parent 2@example.com>"}},
       fidonet::HashMsgId("2:250/1", "parent 2@example.com")},
      {"no identifier in brackets", {{"References", "parent.2@example.com"}}, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    // Makes the identifier ending in @gate.example.org one of the gateway's own. Its parts then
    // turn back into the MSGID: 2-250-7 into 2:250/7, and the decimal 00439041101 into the
    // hexadecimal 1a2b3c4d. At another domain the same text is hashed.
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
      // Index 2 is the third line of the text, so a REPLY line placed further down fails here even
      // though ReplyLine finds it.
      EXPECT_EQ(TextLines(messages[0].text)[2], "\x01REPLY: " + c.reply);
    }
  }
}

std::string MsgIdLine(const std::string& text) {
  for (const std::string& line : TextLines(text))
    if (line.starts_with("\x01MSGID: ")) return line.substr(8);
  return {};
}

// Whatever form the answered article's MSGID took, the reply names that MSGID.
TEST_F(ArticleReplyTest, AReplyNamesTheMsgIdTheAnsweredArticleGot) {
  const struct {
    const char* what;
    // Written with its brackets, as it stands in the header: 56 letters give 70 characters, 57
    // give 71.
    std::string messageId;
    bool carried;
  } kCases[] = {
      {"a Message-ID the MSGID carries", "<Tunes.7@Example.com>", true},
      {"the longest that is carried", "<" + std::string(56, 't') + "@example.com>", true},
      {"one too long to carry", "<" + std::string(57, 't') + "@example.com>", false},
      {"one with a blank", "<tunes 7@example.com>", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    // The answered article goes in first, so it is messages[0] below and the answer is
    // messages[1].
    AddArticle(ArticleText().Set("Message-ID", c.messageId).Text());
    AddArticle(ArticleText()
                   .Set("Message-ID", "<reply.1@example.com>")
                   .Set("References", c.messageId)
                   .Text());
    Process();
    const auto messages = Echomail();
    ASSERT_EQ(messages.size(), 2u);
    const std::string answered = MsgIdLine(messages[0].text);
    // The blank after the identifier makes sure that the origin ends there and is not merely the
    // start of a longer one.
    EXPECT_EQ(answered.starts_with(c.messageId + " "), c.carried) << answered;
    EXPECT_EQ(answered.starts_with("2:250/1 "), !c.carried) << answered;
    // Compares with the MSGID actually stored, not with a computed one, so a change to only one of
    // the two rules shows up here.
    EXPECT_EQ(ReplyLine(messages[1].text), answered);
  }
}

}  // namespace
}  // namespace vorkel::test
