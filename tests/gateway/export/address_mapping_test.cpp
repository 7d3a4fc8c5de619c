// The sender's Internet name and the reply values, found in the address lists or learned.
#include "gateway/export/address_mapping.h"

#include <gtest/gtest.h>

#include <string>

#include "address_fixture.h"
#include "common/lists/address_records.h"
#include "gateway/export/export_state.h"

namespace vorkel::test {
namespace {

using exporting::Message;
using exporting::SenderMapping;

using AddressMappingTest = AddressFixture;

// A sender is looked up by name and node together. One not found gets an alias made from the name,
// in lower case, with spaces as underscores and with dots and double quotes dropped, so John Q.
// Public becomes john_q_public.
TEST_F(AddressMappingTest, SendersAreFoundOrLearned) {
  const struct {
    const char* name;
    std::string from;
    std::string origin;
    // Compared with the sender's zone. Echomail from 1:100/1 has its origin replaced by 2:250/99
    // first, so it is mapped when this is 2 and refused when it is 3. Netmail keeps its own origin
    // and is refused.
    int destZone;
    bool isNetmail;
    SenderMapping result;
    std::string internetName;
    std::string fullName;
    std::string learnedOrigin;
  } kCases[] = {
      {"known sender", "John Doe", "2:250/1", 2, false, SenderMapping::kMapped, "jdoe", "John Doe",
       "2:250/1"},
      {"known name at another node", "John Doe", "2:250/7", 2, false, SenderMapping::kMapped,
       "john_doe", "John Doe", "2:250/7"},
      {"new poster", "John Q. Public", "2:250/3", 2, false, SenderMapping::kMapped, "john_q_public",
       "John Q. Public", "2:250/3"},
      {"double quotes", "Jim \"Bear\" Smith", "2:250/4", 2, true, SenderMapping::kMapped,
       "jim_bear_smith", "Jim Bear Smith", "2:250/4"},
      {"echomail from another zone", "Ann Other", "1:100/1", 2, false, SenderMapping::kMapped,
       "ann_other", "Ann Other", "2:250/99"},
      {"echomail from a zone the gateway is not in", "Ann Far", "1:100/1", 3, false,
       SenderMapping::kZoneMismatch, "", "", "2:250/99"},
      {"netmail from another zone", "Net Far", "1:100/1", 2, true, SenderMapping::kZoneMismatch, "",
       "", "1:100/1"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    StartCase();
    // John Doe is known at 2:250/1 alone. The same name at 2:250/7 must not get jdoe, and is
    // learned as john_doe instead.
    lists::AddNetworkEntry(support::Cfg.AddressListFile, "jdoe", "John Doe", "2:250/1");
    SetHeader(c.from, "All", c.origin, c.destZone);
    EXPECT_EQ(exporting::MapSender(c.isNetmail), c.result);
    EXPECT_EQ(Message.SenderInternetName, c.internetName);
    EXPECT_EQ(Message.SenderFullName, c.fullName);
    EXPECT_EQ(Origin(), c.learnedOrigin);
    const std::string learned =
        c.internetName.empty() ? "" : c.internetName + "|" + c.fullName + "|" + c.learnedOrigin;
    // For Ann Far this looks up the alias her name would have given: a refused sender must leave
    // no entry behind.
    EXPECT_EQ(NetworkEntry(c.internetName.empty() ? "ann_far" : c.internetName), learned);
  }
}

// A from name longer than the list's name field was added once more with every message.
TEST_F(AddressMappingTest, LongNamesAreLearnedOnce) {
  const std::string longName(35, 'n');
  for (int i = 0; i < 3; ++i) {
    // Clears the names set by the pass before, so that MapSender has to find the sender in the
    // list again.
    Message = {};
    SetHeader(longName, "All", "2:250/1", 2);
    EXPECT_EQ(exporting::MapSender(false), SenderMapping::kMapped);
    EXPECT_EQ(Message.SenderInternetName, std::string(lists::kNetworkAlias.width, 'n'));
  }
  // Three messages, one record: the second and third pass must match the shortened name that the
  // first one stored.
  EXPECT_EQ(ReadFile("ADDRESS.LST").size(), lists::kNetworkRecordSize);
}

TEST_F(AddressMappingTest, RepliesComeFromEitherList) {
  const struct {
    const char* name;
    std::string to;
    bool isNetmail;
    // An address already taken from the text wins over the lists: Fido User is a known name here,
    // yet the reply name and node stay empty.
    std::string takenAddress;
    std::string replyAddress;
    std::string replyName;
    std::string node;
  } kCases[] = {
      {"echomail to All", "All", false, "", "", "", ""},
      {"echomail to ALL", "ALL", false, "", "", "", ""},
      {"netmail to All", "All", true, "", "all@gate.example.org", "All", "2:250/5"},
      {"FidoNet user", "Fido User", false, "", "fuser@gate.example.org", "Fido User", "2:250/2"},
      {"Internet correspondent", "Bob Smith", true, "", "bob@example.com", "Bob Smith", ""},
      {"unknown", "Nobody Known", false, "", "", "Nobody Known", ""},
      {"taken from a to: line", "Fido User", true, "x@y.com", "x@y.com", "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    StartCase();
    lists::AddNetworkEntry(support::Cfg.AddressListFile, "fuser", "Fido User", "2:250/2");
    // All is in the list on purpose. Netmail to All finds this entry, while echomail to All must
    // give no reply values in spite of it.
    lists::AddNetworkEntry(support::Cfg.AddressListFile, "all", "All", "2:250/5");
    lists::AddInternetEntry(support::Cfg.InternetListFile, "bob@example.com", "Bob Smith");
    SetHeader("Sender", c.to, "2:250/1", 2);
    Message.ReplyAddress = c.takenAddress;
    exporting::MapReply(c.isNetmail);
    EXPECT_EQ(Message.ReplyAddress, c.replyAddress);
    EXPECT_EQ(Message.ReplyName, c.replyName);
    // A node is known just for entries of the network list. Bob Smith comes from the Internet list
    // and has an address but no node.
    EXPECT_EQ(Message.RecipientNode, c.node);
    // The flavour goes with the node: "H" where there is one, empty where there is none.
    EXPECT_EQ(Message.RecipientFlavour, c.node.empty() ? "" : "H");
  }
}

TEST_F(AddressMappingTest, GatewayAddressesContainTheDomain) {
  EXPECT_TRUE(exporting::IsGatewayAddress("fuser@gate.example.org"));
  EXPECT_FALSE(exporting::IsGatewayAddress("bob@example.org"));
  // Every string contains the empty string, so a bare search for the domain would call any address
  // a gateway address. Without a domain the answer has to be no.
  support::Cfg.InternetDomain.clear();
  EXPECT_FALSE(exporting::IsGatewayAddress("fuser@gate.example.org"));
}

}  // namespace
}  // namespace vorkel::test
