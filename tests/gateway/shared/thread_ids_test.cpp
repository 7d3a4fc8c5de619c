// MSGIDs read back out of the export's Message-IDs, so that a thread crosses the gateway.
#include "gateway/shared/thread_ids.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/support/settings.h"
#include "gateway/export/message_ids.h"
#include "support/gateway_test.h"

namespace vorkel::test {
namespace {

class ThreadIdsTest : public GatewayTest {
 protected:
  void SetUp() override {
    GatewayTest::SetUp();
    support::Cfg.UucpNode = "2:250/99";
    support::Cfg.InternetDomain = "@gate.example.org";
  }
};

TEST_F(ThreadIdsTest, TheExportsMessageIdGivesItsMsgIdBack) {
  const struct {
    const char* msgId;
    const char* back;  // in 8 lower-case hex digits: the case of the serial is not kept
  } kCases[] = {
      {"2:250/1 1a2b3c4d", "2:250/1 1a2b3c4d"},
      {"2:250/1.5 abcd", "2:250/1.5 0000abcd"},
      {"2:250/1.0 ffffffff", "2:250/1 ffffffff"},
      {"1:2/3@FidoNet 12345678", "1:2/3@fidonet 12345678"},
      {"2:250/1 ABCDEF01", "2:250/1 abcdef01"},
      {"65535:65535/65535.65535 0", "65535:65535/65535.65535 00000000"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.msgId);
    const std::optional<std::string> messageId = exporting::MessageIdOfMsgId(c.msgId);
    ASSERT_TRUE(messageId.has_value());
    EXPECT_EQ(shared::MsgIdOfExportedMessageId(*messageId), c.back);
    // Without its angle brackets, as some References carry it.
    EXPECT_EQ(shared::MsgIdOfExportedMessageId(messageId->substr(1, messageId->size() - 2)),
              c.back);
  }
}

TEST_F(ThreadIdsTest, OtherMessageIdsGiveNoMsgId) {
  const char* const kCases[] = {
      "<tunes.1234@folk.example.org>",
      "<00439041101.2-250-1.vk2-250-99@other.example.org>",  // another gateway's domain
      "<61223100000.0001-1.vk2-250-99@gate.example.org>",    // the export's own other form
      "<99999999999.2-250-1.vk2-250-99@gate.example.org>",   // a serial past 32 bits
      "<0043904110.2-250-1.vk2-250-99@gate.example.org>",    // ten digits
      "<00439041101.2-250-01.vk2-250-99@gate.example.org>",  // a padded node number
      "<00439041101.2-250-70000.vk2-250-99@gate.example.org>",
      "<00439041101.2-250-1-2-3.vk2-250-99@gate.example.org>",
      "<00439041101.vk2-250-99@gate.example.org>",
      "",
      "<>",
  };
  for (const char* messageId : kCases) {
    SCOPED_TRACE(messageId);
    EXPECT_EQ(shared::MsgIdOfExportedMessageId(messageId), std::nullopt);
  }
}

}  // namespace
}  // namespace vorkel::test
