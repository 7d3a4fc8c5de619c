// Message-IDs: one per message even within one second or across runs, stable for a MSGID.
#include "gateway/export/message_ids.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "export_fixture.h"

namespace vorkel::test {
namespace {

using exporting::InstallationToken;
using exporting::MakeMessageId;
using exporting::MessageIdSource;

using MessageIdTest = ExportTest;

MessageIdSource At(const std::string& time, const std::string& sequence, int counter,
                   const std::string& msgId = "") {
  return {msgId, "12-23-2026", time, sequence, counter};
}

TEST_F(MessageIdTest, InstallationTokenNamesTheGatewaysNode) {
  const struct {
    const char* uucpNode;
    const char* token;
  } kCases[] = {{"2:250/99", "vk2-250-99"},
                {"2:250/99.0", "vk2-250-99"},
                {"2:250/99.7", "vk2-250-99-7"},
                {"", "vk"},
                {"junk", "vk"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.uucpNode);
    EXPECT_EQ(InstallationToken(c.uucpNode), c.token);
  }
}

TEST_F(MessageIdTest, WithoutMsgIdTheStampTheJobAndTheCounter) {
  EXPECT_EQ(MakeMessageId(At("10:00:00", "0A1F", 1)),
            "<61223100000.0A1F-1.vk2-250-99@gate.example.org>");
  EXPECT_EQ(exporting::StampDigits("01-02-2030", "23:59:58"), "00102235958");
}

// The literal rule gave every article of one second the same identifier, and news servers
// keep only the first article of an identifier.
TEST_F(MessageIdTest, SameSecondAndSameSecondOfAnotherRunDiffer) {
  const MessageIdSource kSources[] = {
      At("10:00:00", "0A1F", 1), At("10:00:00", "0A1F", 2), At("10:00:00", "0A1F", 3),
      At("10:00:00", "0A20", 1), At("10:00:00", "0A20", 2),  // the next run, same second
      At("10:00:01", "0A1F", 1),
  };
  std::set<std::string> ids;
  for (const MessageIdSource& source : kSources) ids.insert(MakeMessageId(source));
  EXPECT_EQ(ids.size(), std::size(kSources));
}

TEST_F(MessageIdTest, FromAMsgIdWheneverAndHoweverOftenExported) {
  const struct {
    const char* msgId;
    const char* id;
  } kCases[] = {
      {"2:250/1 1a2b3c4d", "<00439041101.2-250-1.vk2-250-99@gate.example.org>"},
      {"2:250/1.0 1A2B3C4D", "<00439041101.2-250-1.vk2-250-99@gate.example.org>"},
      {"  02:0250/001   1a2b3c4d  ", "<00439041101.2-250-1.vk2-250-99@gate.example.org>"},
      {"2:250/1.5 1a2b3c4d", "<00439041101.2-250-1-5.vk2-250-99@gate.example.org>"},
      {"2:250/1@FidoNet ffffffff", "<04294967295.2-250-1.fidonet.vk2-250-99@gate.example.org>"},
      {"21:1/100.2@fsxnet 0", "<00000000000.21-1-100-2.fsxnet.vk2-250-99@gate.example.org>"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.msgId);
    EXPECT_EQ(MakeMessageId(At("10:00:00", "0A1F", 1, c.msgId)), c.id);
    EXPECT_EQ(MakeMessageId(At("23:59:59", "0B00", 7, c.msgId)), c.id);
  }
}

TEST_F(MessageIdTest, AMsgIdOfAnotherFormGivesTheStampForm) {
  const char* const kCases[] = {
      "",
      "2:250/1",
      "2:250/1 123456789",                      // serial longer than 8 digits
      "2:250/1 12g4",                           // not hexadecimal
      "2:250/1 1a2b 3c4d",                      // two serials
      "<abc@example.com> 12g4",                 // a Message-ID with a serial not hexadecimal
      "<abc def@example.com> 1a2b3c4d",         // an origin that is no Message-ID
      "2:250 1a2b3c4d",                         // no node
      "2:250/1.x 1a2b3c4d",                     // no point number
      "2:70000/1 1a2b3c4d",                     // net beyond 16 bits
      "-2:250/1 1a2b3c4d",                      // sign
      "2:250/1@fido_net 1a2b3c4d",              // domain not of letters, digits and "-"
      "2:250/1@averyveryverylongdomainname 1",  // domain of more than 20
      "2:250/1x 1a2b3c4d",                      // text after the address
  };
  for (const char* msgId : kCases) {
    SCOPED_TRACE(msgId);
    EXPECT_EQ(MakeMessageId(At("10:00:00", "0A1F", 4, msgId)),
              "<61223100000.0A1F-4.vk2-250-99@gate.example.org>");
  }
}

// An article from Usenet that comes back from FidoNet, whole, in parts, or as a copy, leaves
// under the Message-ID it arrived with: the news server drops it as one it has.
TEST_F(MessageIdTest, AMsgIdThatCarriesAMessageIdGivesItBack) {
  const struct {
    const char* msgId;
    const char* id;
  } kCases[] = {
      {"<tunes.7@example.com> 0F805C4B", "<tunes.7@example.com>"},
      {"<tunes.7@example.com> F4869D79", "<tunes.7@example.com>"},  // a later part
      {" <Tunes.7@Example.COM>  1a2b ", "<Tunes.7@Example.COM>"},
      {"<00439041101.2-250-1.vk2-250-99@gate.example.org> 1",
       "<00439041101.2-250-1.vk2-250-99@gate.example.org>"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.msgId);
    EXPECT_EQ(MakeMessageId(At("10:00:00", "0A1F", 1, c.msgId)), c.id);
    EXPECT_EQ(MakeMessageId(At("23:59:59", "0B00", 7, c.msgId)), c.id);
    EXPECT_EQ(exporting::MessageIdOfMsgId(c.msgId), c.id);
  }
}

// A MSGID whose serial reads as the stamp of the same instant still gives another identifier:
// its second part is an address (two or three "-"), a job's part is hex digits and one "-".
TEST_F(MessageIdTest, TheTwoFormsNeverMeet) {
  const MessageIdSource stamped{"", "01-01-2020", "00:00:00", "0001", 1};
  MessageIdSource fromMsgId = stamped;
  fromMsgId.msgId = "1:1/1 6052340";  // 101000000, the digits of that stamp
  EXPECT_EQ(MakeMessageId(stamped), "<00101000000.0001-1.vk2-250-99@gate.example.org>");
  EXPECT_EQ(MakeMessageId(fromMsgId), "<00101000000.1-1-1.vk2-250-99@gate.example.org>");
}

}  // namespace
}  // namespace vorkel::test
