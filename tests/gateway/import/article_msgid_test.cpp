// The MSGID of an imported article: its Message-ID carried when it fits, its serial a hash.
#include "gateway/import/article_msgid.h"

#include <gtest/gtest.h>

#include <string>

#include "common/fidonet/stored_message.h"

namespace vorkel::importing {
namespace {

// Compares ArticleMsgId with MSGIDs built by HashMsgId from an origin and the text to hash. An
// identifier that can be carried becomes the origin in angle brackets with its case kept;
// otherwise the node address 2:250/99 is the origin. The text to hash comes from the identifier in
// both cases, in lower case and followed by the part number from part 2 on.
TEST(ArticleMsgIdTest, TheMessageIdIsTheOriginWhenItFitsAndTheSerialHashesItInLowerCase) {
  const std::string longest = std::string(56, 'a') + "@example.com";  // 70 with its brackets
  // 56 letters and the 12 characters of @example.com make 68, or 70 in brackets; one letter more
  // makes 71, past the limit.
  const std::string tooLong = "a" + longest;
  const struct {
    const char* what;
    std::string messageId;
    int part;
    std::string msgId;
  } kCases[] = {
      {"case kept in the origin only", "Tunes.7@Example.COM", 1,
       fidonet::HashMsgId("<Tunes.7@Example.COM>", "tunes.7@example.com")},
      {"a later part hashes its number too", "Tunes.7@Example.COM", 3,
       fidonet::HashMsgId("<Tunes.7@Example.COM>", "tunes.7@example.com 3")},
      {"the longest carried", longest, 1, fidonet::HashMsgId("<" + longest + ">", longest)},
      {"one longer: the node's origin", tooLong, 1, fidonet::HashMsgId("2:250/99", tooLong)},
      {"the node's origin for its later part too", tooLong, 2,
       fidonet::HashMsgId("2:250/99", tooLong + " 2")},
      {"a blank cannot be carried", "tunes 7@example.com", 1,
       fidonet::HashMsgId("2:250/99", "tunes 7@example.com")},
      {"a bracket left of a header's trailing blank", "tunes.7@example.com>", 1,
       fidonet::HashMsgId("2:250/99", "tunes.7@example.com>")},
      {"no at-sign", "tunes.7", 1, fidonet::HashMsgId("2:250/99", "tunes.7")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ArticleMsgId("2:250/99", c.messageId, c.part), c.msgId);
  }
}

}  // namespace
}  // namespace vorkel::importing
