// Message-IDs carried in MSGIDs: which identifiers can stand as they are, and reading them back.
#include "gateway/shared/carried_message_id.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vorkel::shared {
namespace {

// Two tables drive two functions: IsPlainMessageId judges a whole Message-ID, and CarriedMessageId
// takes one back out of a MSGID of the form origin, blank, serial. Two forms refused by the first
// table, a blank inside and a missing bracket, come back in the second as origins and are refused
// there too. Both functions are called with nothing set up, so these tests need no fixture.
TEST(CarriedMessageIdTest, APlainMessageIdHasOneAtSignAndNothingThatEndsALineOrAValue) {
  // The bound counts the angle brackets: 1 + 236 + 13 = 250 characters still pass, and one more x
  // does not.
  const std::string longest = "<" + std::string(236, 'x') + "@example.com>";  // 250
  const struct {
    std::string text;
    bool plain;
  } kCases[] = {
      {"<tunes.7@example.com>", true},
      {"<A!#$%&'*+/=?^_`{|}~-.9@[127.0.0.1]>", true},
      {longest, true},
      {"<x" + longest.substr(1), false},  // 251
      {"tunes.7@example.com", false},
      {"<tunes.7@example.com", false},
      {"<tunes 7@example.com>", false},
      {"<tunes.7@example.com>\r\nX-Added: 1", false},
      {"<tunes\t7@example.com>", false},
      {"<tunes\x7F@example.com>", false},
      {"<G\xC3\xBCnter@example.com>", false},
      {"<tunes.7@example.com>>", false},
      {"<<tunes.7@example.com>", false},
      {"<tunes.7>@example.com>", false},
      {"<two@at@example.com>", false},
      {"<tunes.7.example.com>", false},
      {"<@example.com>", false},
      {"<tunes.7@>", false},
      {"<>", false},
      {"", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsPlainMessageId(c.text), c.plain);
  }
}

// The serial is one to eight hex digits in either case and must be the last word. Blanks around
// the MSGID and before the serial are dropped, while the origin comes back with its letters' case
// unchanged. An ordinary FidoNet address as origin gives nullopt, even with a good serial.
TEST(CarriedMessageIdTest, OnlyAPlainOriginBeforeAHexSerialIsACarriedMessageId) {
  const struct {
    const char* msgId;
    std::optional<std::string> carried;
  } kCases[] = {
      {"<tunes.7@example.com> 1A2B3C4D", "<tunes.7@example.com>"},
      {"  <Tunes.7@Example.COM>   0f805c4b  ", "<Tunes.7@Example.COM>"},
      {"<tunes.7@example.com> 1", "<tunes.7@example.com>"},
      {"<tunes.7@example.com>", std::nullopt},  // no serial
      {"<tunes.7@example.com> ", std::nullopt},
      {"<tunes.7@example.com> 123456789", std::nullopt},  // nine digits
      {"<tunes.7@example.com> 12g4", std::nullopt},
      {"<tunes.7@example.com> 1a2b 3c4d", std::nullopt},
      {"<tunes 7@example.com> 1a2b3c4d", std::nullopt},
      {"tunes.7@example.com 1a2b3c4d", std::nullopt},
      {"2:250/1 1a2b3c4d", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.msgId);
    EXPECT_EQ(CarriedMessageId(c.msgId), c.carried);
  }
}

}  // namespace
}  // namespace vorkel::shared
