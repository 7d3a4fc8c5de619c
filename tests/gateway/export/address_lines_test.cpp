// Address lines at the head of a netmail text: taken, learned and removed, or left alone.
#include "gateway/export/address_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "address_fixture.h"
#include "gateway/export/export_state.h"

namespace vorkel::test {
namespace {

using exporting::Message;

using AddressLinesTest = AddressFixture;

TEST_F(AddressLinesTest, LinesAtTheHeadChooseSenderAndRecipient) {
  // One more character, as in the row "line end at 119", moves the LF to index 119, and the line
  // then stays in the text unread.
  const std::string k107(107, 'p');  // "to: a@b.com" after it puts its LF at index 118
  const struct {
    const char* name;
    std::string text;
    std::string to;
    std::string expected;
    std::string internetName;
    std::string replyAddress;
    // Separate from replyAddress because a message to All or Sysop still takes the address for its
    // reply but must not tie it to that name in the list.
    bool recipientLearned;
  } kCases[] = {
      {"from and to lines", "From: John.Doe@Somewhere.COM\nTo: Bob@Example.com (Bob)\n\nHello",
       "Bob Smith", "Hello", "john.doe", "bob@example.com", true},
      {"fm line", "fm: jd@x.org\nText\n", "Bob Smith", "Text", "jd", "", false},
      {"from without at-sign", "From: John\nHello", "Bob Smith", "From: John\nHello", "", "",
       false},
      {"from without at-sign hides fm", "From: John\nfm: jd@x.org\nHi", "Bob Smith",
       "From: John\nfm: jd@x.org\nHi", "", "", false},
      {"key inside a line", "Reply to: r@s.net\nHi", "Bob Smith", "Reply Hi", "", "r@s.net", true},
      {"two to lines", "to: a@b.com\nto: c@d.com\nText", "Bob Smith", "Text", "", "c@d.com", true},
      {"to All is not learned", "to: a@b.com\nText", "All", "Text", "", "a@b.com", false},
      {"to Sysop is not learned", "to: a@b.com\nText", "sysop", "Text", "", "a@b.com", false},
      {"line end at 118", k107 + "to: a@b.com\nText", "Bob Smith", k107 + "Text", "", "a@b.com",
       true},
      {"line end at 119", k107 + "pto: a@b.com\nText", "Bob Smith", k107 + "pto: a@b.com\nText", "",
       "", false},
      {"beyond the first 200", std::string(200, 'x') + "\nto: a@b.com\n", "Bob Smith",
       std::string(200, 'x') + "\nto: a@b.com", "", "", false},
      {"5,000 characters", "to: " + std::string(5000, 'a') + "@x\nText\n", "Bob Smith",
       "to: " + std::string(5000, 'a') + "@x\nText", "", "", false},
      {"no line end", "to: a@b.com", "Bob Smith", "to: a@b.com", "", "", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    StartCase();
    SetHeader("John Doe", c.to, "2:250/1", 2);
    Message.Text = c.text;
    exporting::TakeAddressLines();
    EXPECT_EQ(Message.Text, c.expected);
    EXPECT_EQ(Message.SenderInternetName, c.internetName);
    EXPECT_EQ(Message.SenderFullName, c.internetName.empty() ? "" : "John Doe");
    EXPECT_EQ(Message.ReplyAddress, c.replyAddress);
    // Rows that learn nothing look up "x", an alias no row teaches, so the expected answer is an
    // empty entry.
    EXPECT_EQ(NetworkEntry(c.internetName.empty() ? "x" : c.internetName),
              c.internetName.empty() ? "" : c.internetName + "|John Doe|2:250/1");
    EXPECT_EQ(InternetEntry(c.replyAddress.empty() ? "x" : c.replyAddress),
              c.recipientLearned ? c.replyAddress + "|" + c.to : "");
  }
}

// Each line taken moved the whole rest of the text: thousands of them took minutes.
TEST_F(AddressLinesTest, ThousandsOfAddressLinesAreAllTaken) {
  std::string text;
  // The number in each address tells the lines apart, so the reply address shows which one was
  // used last.
  for (int i = 0; i < 20000; ++i) text += "to: x" + std::to_string(i) + "@y.com\n";
  // To All, so that the addresses are taken without being learned for a recipient.
  SetHeader("John Doe", "All", "2:250/1", 2);
  Message.Text = text + "End\n";
  exporting::TakeAddressLines();
  EXPECT_EQ(Message.Text, "End");
  EXPECT_EQ(Message.ReplyAddress, "x19999@y.com");
}

TEST_F(AddressLinesTest, LongLocalPartIsCutToTheAliasWidth) {
  SetHeader("John Doe", "Bob", "2:250/1", 2);
  Message.Text = "from: " + std::string(40, 'j') + "@x.org\nText";
  exporting::TakeAddressLines();
  // The 40 letters before the at-sign become 26, and the list entry must carry the same cut name,
  // or a later lookup by it would miss.
  EXPECT_EQ(Message.SenderInternetName, std::string(26, 'j'));
  EXPECT_EQ(NetworkEntry(std::string(26, 'j')), std::string(26, 'j') + "|John Doe|2:250/1");
}

}  // namespace
}  // namespace vorkel::test
