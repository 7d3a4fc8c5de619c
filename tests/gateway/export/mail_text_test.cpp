// The mail data file and the addresses a mail may go to: what reaches the remote rmail.
#include "gateway/export/mail_message.h"

#include <gtest/gtest.h>

#include "export_fixture.h"
#include "gateway/export/mail_address.h"

namespace vorkel::test {
namespace {

using exporting::IsPlainMailbox;
using exporting::MailFields;
using exporting::MailText;

// The same character can be allowed in one place and refused in another: "-" inside the mailbox
// name but not at its start, "_" before the @ but not in the domain. The last two rows set the
// length limit: "@example.net" has 12 characters, so 242 before it make 254, which passes, and 243
// make one too many.
TEST(MailAddressTest, OnlyPlainMailboxesReachRmail) {
  const struct {
    std::string address;
    bool plain;
  } kCases[] = {
      {"bob@example.net", true},
      {"Bob.Smith+news=x%y!z_1-2@mail.example.co.uk", true},
      {"bob@localhost", false},  // no dotted domain
      {"bob@", false},
      {"@example.net", false},
      {"bob", false},
      {"bob@evil@example.net", false},
      {"-oQ/tmp@example.net", false},  // an option of rmail
      {"bob;reboot@example.net", false},
      {"bob`id`@example.net", false},
      {"$(id)@example.net", false},
      {"bob|cat@example.net", false},
      {"bob@example.net&", false},
      {"bob smith@example.net", false},
      {"bob@exa_mple.net", false},
      {"bob@example..net", false},
      {"bob@.example.net", false},
      {"bob@example.net.", false},
      {"bob\n@example.net", false},
      {std::string(243, 'b') + "@example.net", false},  // 255 characters
      {std::string(242, 'b') + "@example.net", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(IsPlainMailbox(c.address), c.plain);
  }
}

// The fields describe a complete mail that each test changes in one respect. The clock is fixed,
// so the expected mail can be written out in full.
class MailTextTest : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    support::Cfg.SystemName = "Example Gate BBS";
  }
  MailFields fields{"Ann Lee",      "ann_lee",    "Bob Smith", "bob@example.net",
                    "Hello",        "",           "23 Dec 26  09:58:00", "Hi Bob\n--- Vorkel 2.6\n",
                    "CP437",        ""};
  exporting::MailClock clock{"12-24-2026", "10:11:12"};
};

// The first line takes its day and time from the clock, the Date line from the message itself. The
// organisation is empty here, so the gateway's OriginText stands in. InternetDomain brings its own
// @, so "ann_lee" is joined to it directly.
TEST_F(MailTextTest, EveryHeaderLineInItsOrderThenTheText) {
  EXPECT_EQ(MailText(fields, "<1@gate.example.org>", clock),
            "From system  Thu, 12-24-2026 10:11:12  Example Gate BBS\n"
            "Date: Wed, 23 Dec 26 09:58:00 Loc\n"
            "Message-ID: <1@gate.example.org>\n"
            "Lines: 2\n"
            "Organization: The Gate BBS\n"
            "From: Ann Lee <ann_lee@gate.example.org>\n"
            "To: Bob Smith <bob@example.net>\n"
            "Subject: Hello\n"
            "\n"
            "Hi Bob\n--- Vorkel 2.6\n");
}

TEST_F(MailTextTest, WithUtf8ExportNamesAndSubjectAreEncodedWordsAndARepliedMessageIsReferenced) {
  support::Cfg.InternetCharset = "UTF-8";
  fields.fullName = "J\x94rg M\x81ller";  // code page 437
  fields.internetName = "j\x94rg_m\x81ller";
  // The literal is split because a hexadecimal escape takes every hex digit that follows: unsplit,
  // the "e" would become part of \xe1.
  fields.subject = "Gr\x81\xe1" "e";
  // The serial 1a2b3c4d is 439041101 in decimal, filled with zeros to 11 digits in the expected
  // References value.
  fields.replyMsgId = "2:250/7 1a2b3c4d";
  // The References value is the Message-ID the export gives the answered MSGID.
  EXPECT_EQ(MailText(fields, "<1@gate.example.org>", clock),
            "From system  Thu, 12-24-2026 10:11:12  Example Gate BBS\n"
            "Date: Wed, 23 Dec 26 09:58:00 Loc\n"
            "Message-ID: <1@gate.example.org>\n"
            "Lines: 2\n"
            "Organization: The Gate BBS\n"
            "From: =?UTF-8?b?SsO2cmcgTcO8bGxlcg==?= <jorg_muller@gate.example.org>\n"
            "To: Bob Smith <bob@example.net>\n"
            "References: <00439041101.2-250-7.vk2-250-99@gate.example.org>\n"
            "Subject: =?UTF-8?b?R3LDvMOfZQ==?=\n"
            "MIME-Version: 1.0\n"
            "Content-Type: text/plain; charset=UTF-8\n"
            "Content-Transfer-Encoding: 8bit\n"
            "\n"
            "Hi Bob\n--- Vorkel 2.6\n");
}

// The text holds one line end but two lines. The count must describe the text as it is sent, after
// the missing line end is added.
TEST_F(MailTextTest, ATextWithoutItsLastLineEndGetsOneAndItIsCounted) {
  fields.text = "one\ntwo";
  const std::string mail = MailText(fields, "<1@x.y>", clock);
  EXPECT_TRUE(mail.ends_with("\n\none\ntwo\n"));
  EXPECT_NE(mail.find("\nLines: 2\n"), std::string::npos);
}

// Each case puts CR LF, a bare LF and a control character into one field. Pointers to members let
// a single loop reach fields of different names.
TEST_F(MailTextTest, NoValueCanStartAHeaderLineOfItsOwn) {
  const struct {
    const char* what;
    std::string MailFields::*field;
  } kCases[] = {
      {"to name", &MailFields::toName},           {"subject", &MailFields::subject},
      {"full name", &MailFields::fullName},       {"organisation", &MailFields::organisation},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case keeps one field's injected text out of the next.
    MailFields injected = fields;
    injected.*c.field = "x\r\nBcc: victim@example.net\nX-Evil:\x01 1";
    const std::string mail = MailText(injected, "<1@x.y>", clock);
    // Takes the header up to the first blank line and keeps the line end of its last line, so that
    // line is counted below as well.
    const std::string header = mail.substr(0, mail.find("\n\n") + 1);
    EXPECT_EQ(header.find("\nBcc:"), std::string::npos);
    EXPECT_EQ(header.find("\nX-Evil:"), std::string::npos);
    // Eight is the plain header: From system, Date, Message-ID, Lines, Organization, From, To and
    // Subject. A value that broke its line would raise the count even if neither name searched for
    // above began a line.
    EXPECT_EQ(std::count(header.begin(), header.end(), '\n'), 8) << header;
  }
}

}  // namespace
}  // namespace vorkel::test
