// Stored netmail for the gateway: exported as rmail jobs, readdressed, left for the sysop,
// answered with a notice, marked or deleted, and never lost or sent twice on a failure.
#include "gateway/export/stored_netmail.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/lists/address_lists.h"
#include "common/lists/blocking_list.h"
#include "common/lists/list_state.h"
#include "gateway/export/export_state.h"
#include "gateway/export/left_mail.h"
#include "gateway/export/mail_journal.h"
#include "gateway/shared/duplicate_history.h"
#include "netmail_fixture.h"
#include "platform/dos_status.h"

namespace vorkel::test {
namespace {

using support::Cfg;

// Each test puts messages into FIDO/NETMAIL, runs ExportStoredNetmail and compares what is left:
// jobs in UUCP/OUT, the message's attribute word, the log, and any notice or copy stored under the
// next free number. The attribute word matters most, because it decides what the next run does
// with the message.
class StoredNetmailTest : public NetmailTest {
 protected:
  /// The attribute word of NETMAIL/name; -1 when the file is gone.
  int AttributeOf(const std::string& name) {
    // The file is checked first, so a deleted message gives -1 and can stand in the same table
    // column as the attribute values.
    return Exists("FIDO/NETMAIL/" + name) ? ReadStored(name).header.attribute : -1;
  }
};

TEST_F(StoredNetmailTest, AMessageWithAToLineBecomesAnRmailJobAndIsMarkedSent) {
  TestStored message;
  message.text = "\x01MSGID: 2:250/7 1a2b3c4d\rTo: bob@example.net\rHello Bob\rSecond line\r";
  WriteStored("1.MSG", message);
  exporting::ExportStoredNetmail();

  ASSERT_EQ(MailData(), std::vector<std::string>{"0001.DAT"});
  const std::string mail = ReadFile("UUCP/OUT/0001.DAT");
  // The comparison stops before the seconds, which depend on when the line is written.
  EXPECT_TRUE(mail.starts_with("From system  Wed, 12-23-2026 10:00:"));
  EXPECT_TRUE(mail.substr(0, mail.find('\n')).ends_with("  Example Gate BBS"));
  // This is the time written in the message, 09:58, and not the time of the run, 10:00, which
  // stands in the first line.
  EXPECT_EQ(HeaderOf(mail, "Date"), "Wed, 23 Dec 26 09:58:00 Loc");
  EXPECT_EQ(HeaderOf(mail, "Message-ID"),
            "<00439041101.2-250-7.vk2-250-99@gate.example.org>");
  EXPECT_EQ(HeaderOf(mail, "Organization"), "The Gate BBS");
  EXPECT_EQ(HeaderOf(mail, "From"), "Ann Lee <ann_lee@gate.example.org>");
  EXPECT_EQ(HeaderOf(mail, "To"), "Bob Smith <bob@example.net>");
  EXPECT_EQ(HeaderOf(mail, "Subject"), "Hello");
  // The first empty line ends the headers, and the added 2 skips its two line breaks.
  const std::string body = mail.substr(mail.find("\n\n") + 2);
  EXPECT_EQ(body, "Hello Bob\nSecond line\n--- Vorkel 2.6\n") << "the to: line is gone";
  // Two lines of text and the tear line. The removed to: line and the MSGID line are not counted.
  EXPECT_EQ(HeaderOf(mail, "Lines"), "3");
  EXPECT_EQ(ReadFile("UUCP/OUT/0001.XQT"),
            "U uucp gate\nZ\nF D.gate0001\nI D.gate0001\nC rmail bob@example.net\n");
  EXPECT_EQ(ReadFile("UUCP/OUT/0001.CMD"),
            "S 0001.DAT D.gate0001 uucp - 0001.DAT 0666\n"
            "S 0001.XQT X.gate0001 uucp - 0001.XQT 0666\n");
  // The 1 was there before; the 8 is the Sent flag added after the job was written.
  EXPECT_EQ(AttributeOf("1.MSG"), 1 + 8);
  EXPECT_TRUE(Logged("1.MSG E-Mail sent to Internet as: 0001.DAT"));
}

// Some cases fix the order of the checks. An attached file is rejected before the bad name is
// looked at, and an area line stops the export although the list knows the recipient. A digit in a
// name is a problem only when the list does not have that name.
TEST_F(StoredNetmailTest, EachMessageTakesItsRoad) {
  const auto knowBob = [] {
    lists::AddInternetEntry(Cfg.InternetListFile, "bob@example.net", "Bob Smith");
  };
  const struct {
    const char* what;
    TestStored message;
    // Runs after Fresh and before the message is stored, so a case can change settings or lists
    // for itself alone.
    std::function<void()> prepare;
    std::string recipient;  // of the one mail job; empty: none
    // 9 is 1 + 8, sent. 576 is left on a message that got a notice, and a message that already has
    // it is not answered again. 524 is left on mail for local action. A plain 1 means the message
    // was not touched.
    int attributeAfter;     // of 1.MSG; -1: gone
    std::string logged;     // the decision's line; empty: none at all
    std::string notice;     // a phrase of the notice 2.MSG holds; empty: no notice
  } kCases[] = {
      {"a to: line", {}, nullptr, "bob@example.net", 9,
       "1.MSG E-Mail sent to Internet as: 0001.DAT", ""},
      {"a plain name the list knows", {.text = "Hello Bob\r"}, knowBob, "bob@example.net", 9,
       "1.MSG E-Mail sent to Internet as: 0001.DAT", ""},
      {"a plain name nobody knows", {.text = "Hello Bob\r"}, nullptr, "", 576,
       "1.MSG Notified on lack of InterNet address for: 2:250/7",
       "message with the following Subject into InterNet."},
      {"a name with a digit the list does not know", {.to = "Bob Smith 2", .text = "Hi\r"},
       nullptr, "", 576, "1.MSG Notified about To: line problem",
       "message to the following person via InterNet."},
      {"a name with a digit the list knows",
       {.to = "R2D2", .text = "Hi\r"},
       [] { lists::AddInternetEntry(Cfg.InternetListFile, "r2d2@example.net", "R2D2"); },
       "r2d2@example.net", 9, "1.MSG E-Mail sent to Internet as: 0001.DAT", ""},
      {"a file attached, and a bad name", {.to = "Bob #1", .attribute = 1 + 16}, nullptr, "", 576,
       "1.MSG Notified the File Attach message was rejected", "File(s):   Hello"},
      {"mail to the sysop", {.to = "Sysop"}, nullptr, "", 524, "1.MSG  Addressed for local action",
       ""},
      {"a sender in another zone", {.origZone = 1}, nullptr, "", 576,
       "1.MSG Notified about Zone Address problem for: 1:250/7",
       "Your message is from a different Zone"},
      {"Kill/Sent", {.attribute = 1 + 128}, nullptr, "bob@example.net", -1,
       "1.MSG E-Mail sent to Internet as: 0001.DAT", ""},
      {"KillAll", {}, [] { Cfg.KillAll = true; }, "bob@example.net", -1,
       "1.MSG E-Mail sent to Internet as: 0001.DAT", ""},
      {"KillAll takes a sent one again", {.attribute = 9}, [] { Cfg.KillAll = true; },
       "bob@example.net", -1, "1.MSG E-Mail sent to Internet as: 0001.DAT", ""},
      {"sent already", {.attribute = 9}, nullptr, "", 9, "", ""},
      {"answered already", {.attribute = 576}, nullptr, "", 576,
       "1.MSG Has Already Been Processed.", ""},
      {"for another node", {.destNode = 98}, nullptr, "", 1, "", ""},
      {"a blocked sender", {},
       [] { lists::Lists.BlockingList = {"TWITS", "ann lee"}; }, "", 1,
       "Ann Lee's Message not forwarded!", ""},
      {"shell characters in the address", {.text = "to: bob;reboot@example.net\rHi\r"}, nullptr,
       "", 576, "1.MSG Notified on lack of InterNet address for: 2:250/7", "Our files do not"},
      {"two at-signs", {.text = "to: bob@evil@example.net\rHi\r"}, nullptr, "", 576,
       "1.MSG Notified on lack of InterNet address for: 2:250/7", "Our files do not"},
      {"a to: line of 5,000 characters",
       {.text = "to: " + std::string(5000, 'x') + "@example.net\rHi\r"}, nullptr, "", 576,
       "1.MSG Notified on lack of InterNet address for: 2:250/7", "Our files do not"},
      {"an area line: echomail", {.text = "AREA:FOLK\rHi\r"}, knowBob, "", 1,
       "1.MSG Holds an area line: not netmail, not exported", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    if (c.prepare) c.prepare();
    WriteStored("1.MSG", c.message);
    exporting::ExportStoredNetmail();
    if (c.recipient.empty()) {
      EXPECT_TRUE(MailData().empty());
    } else {
      EXPECT_EQ(MailData(), std::vector<std::string>{"0001.DAT"});
      EXPECT_EQ(RmailLine("0001"), "C rmail " + c.recipient);
    }
    EXPECT_EQ(AttributeOf("1.MSG"), c.attributeAfter);
    if (c.logged.empty()) {
      // The whole log must be empty: a message already sent or meant for another node is passed
      // over without a word.
      EXPECT_EQ(ReadFile("GATE/ERROR.LOG"), "");
    } else {
      EXPECT_TRUE(Logged(c.logged)) << ReadFile("GATE/ERROR.LOG");
    }
    // With 1.MSG in the folder, the notice gets the next number, 2.
    EXPECT_EQ(Exists("FIDO/NETMAIL/2.MSG"), !c.notice.empty());
    if (c.notice.empty()) continue;
    const ReadBack notice = ReadStored("2.MSG");
    EXPECT_NE(notice.text.find(c.notice), std::string::npos) << notice.text;
    EXPECT_EQ(fidonet::FieldText(notice.header.toName), "Ann Lee");
    EXPECT_EQ(fidonet::FieldText(notice.header.fromName), "Vorkel");
    EXPECT_EQ(fidonet::FieldText(notice.header.subject), "gate.example.org/InterNet Gateway Problem");
    EXPECT_EQ(notice.header.attribute, 35);
    // Zone, net and node are packed into one number so that a single comparison covers the
    // address: 2:250/7 gives 2250007. The sender in another zone gives 1250007, so the notice must
    // go back to the sender's own zone and not to the gateway's.
    EXPECT_EQ(notice.header.destZone * 1000000 + notice.header.destNet * 1000 +
                  notice.header.destNode,
              c.message.origZone * 1000000 + 250 * 1000 + 7);
  }
}

TEST_F(StoredNetmailTest, MailForAFidoNetUserOfTheGatewayIsReaddressedToTheirNode) {
  const struct {
    const char* what;
    TestStored message;
    std::string logged;
  } kCases[] = {
      {"by a to: line with the user's alias",
       {.to = "Carl Jones", .text = "to: carl_jones@gate.example.org\rHi Carl\r"},
       "1.MSG Readdressed to:  2:250/5"},
      {"by the user's name in the network list", {.to = "Carl Jones", .text = "Hi Carl\r"},
       "1.MSG Readdressed to:  2:250/5"},
      {"to a user of the gateway's own node, left for local action",
       {.to = "Gate User", .text = "to: gate_user@gate.example.org\rHi\r"},
       "1.MSG  Addressed for local action"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    // Set to a value of its own so that the check on the copy below proves the attributes come
    // from this setting and not from the original message.
    Cfg.NetmailAttributes = 1 + 256;
    // Carl's node differs from the gateway's and the other user's is the gateway's own, 2:250/99.
    // That difference alone decides between a copy for another node and a message that stays where
    // it is.
    lists::AddNetworkEntry(Cfg.AddressListFile, "carl_jones", "Carl Jones", "2:250/5");
    lists::AddNetworkEntry(Cfg.AddressListFile, "gate_user", "Gate User", "2:250/99");
    WriteStored("1.MSG", c.message);
    exporting::ExportStoredNetmail();
    EXPECT_TRUE(MailData().empty());
    EXPECT_TRUE(Logged(c.logged)) << ReadFile("GATE/ERROR.LOG");
    if (c.message.to == "Gate User") {
      // The original is marked in place. A copy to the same node would only bring the message back
      // to the gateway.
      EXPECT_EQ(ReadStored("1.MSG").header.attribute, 524);
      EXPECT_FALSE(Exists("FIDO/NETMAIL/2.MSG")) << "no copy for the gateway's own node";
      continue;
    }
    EXPECT_FALSE(Exists("FIDO/NETMAIL/1.MSG")) << "the original is gone";
    const ReadBack copy = ReadStored("2.MSG");
    EXPECT_EQ(fidonet::FieldText(copy.header.toName), "Carl Jones");
    EXPECT_EQ(fidonet::FieldText(copy.header.fromName), "Ann Lee");
    // Only the destination changes, from the gateway to node 5. The origin stays node 7, so Carl's
    // answer goes to Ann and not to the gateway.
    EXPECT_EQ(copy.header.destNode, 5);
    EXPECT_EQ(copy.header.origNode, 7);
    EXPECT_EQ(copy.header.attribute, 1 + 256);
    EXPECT_NE(copy.text.find("\rHi Carl\r--- Vorkel 2.6\r"), std::string::npos) << copy.text;
  }
}

TEST_F(StoredNetmailTest, ANoticeGreetsTheSenderByFirstNameAndTheNextRunLogsTheAnswered) {
  for (const char* from : {"Ann Lee", "Zed"}) {
    SCOPED_TRACE(from);
    Fresh();
    WriteStored("1.MSG", {.from = from, .text = "Hi\r"});
    exporting::ExportStoredNetmail();
    // For "Zed" the search finds no space and returns npos, and substr then gives the whole name.
    const std::string first = std::string(from).substr(0, std::string(from).find(' '));
    EXPECT_TRUE(ReadStored("2.MSG").text.find("\x01MSGID: ") != std::string::npos);
    EXPECT_NE(ReadStored("2.MSG").text.find("\rSorry " + first + ",\r\r"), std::string::npos);
    // The folder now also holds the notice, 2.MSG. A 3.MSG after this run would be a second answer
    // to the message or an answer to the notice itself.
    exporting::ExportStoredNetmail();
    EXPECT_TRUE(Logged("1.MSG Has Already Been Processed."));
    EXPECT_FALSE(Exists("FIDO/NETMAIL/3.MSG")) << "answered once";
  }
}

TEST_F(StoredNetmailTest, ASecondMessageWithTheSameIdentifierIsADuplicate) {
  const TestStored message{.text = "\x01MSGID: 2:250/7 0000abcd\rto: bob@example.net\rHi\r"};
  WriteStored("1.MSG", message);
  WriteStored("2.MSG", message);
  exporting::ExportStoredNetmail();
  EXPECT_EQ(MailData(), std::vector<std::string>{"0001.DAT"});
  EXPECT_TRUE(Logged("2.MSG Contains a duplicate message"));
  // The duplicate is neither sent, marked nor deleted; it stays as it was for the sysop to see.
  EXPECT_EQ(AttributeOf("2.MSG"), 1);
}

TEST_F(StoredNetmailTest, AFailedJobLeavesTheMessageUnsentAndNothingOfTheJob) {
  const struct {
    const char* what;
    const char* failing;
  } kCases[] = {
      {"the data file", "0001.DAT"},
      {"the execute file", "0001.XQT"},
      {"the command file", "0001.TMP"},  // written under its temporary name
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const char* failing = c.failing;
    Fresh();
    WriteStored("1.MSG", {});
    // Ten bytes are fewer than any of the three files needs, so the file is begun and then fails
    // partway. The later the failing file, the more finished parts have to be removed with it.
    files().FailWrites(failing, 10, platform::status::kDiskFull);
    // Unlike a failure while reading a packet, this one does not end the run with an exception:
    // the message simply stays unsent.
    exporting::ExportStoredNetmail();
    EXPECT_TRUE(Names("UUCP/OUT/").empty()) << "no part of the job stays";
    EXPECT_EQ(AttributeOf("1.MSG"), 1);
    // A recorded identifier would make the next run take the unsent message for a duplicate, and
    // the mail would be lost.
    EXPECT_TRUE(shared::Histories.ExportHistory.find("2:250/7") == std::string::npos)
        << "not known as passed";
    // A limit of 2 to the power of 40 bytes is never reached here, so this lifts the failure. The
    // 64-bit type is needed because the shift would overflow an int.
    files().FailWrites(failing, std::int64_t{1} << 40, platform::status::kDiskFull);
    exporting::ExportStoredNetmail();
    // Only the number of jobs is checked, which leaves open whether the failed job's number is
    // used again.
    EXPECT_EQ(MailData().size(), 1u) << "the next run sends it";
    EXPECT_EQ(AttributeOf("1.MSG"), 9);
  }
}

TEST_F(StoredNetmailTest, AFailedNoticeLeavesTheMessageForTheNextRun) {
  WriteStored("1.MSG", {.text = "Hi\r"});
  // The notice is written under a temporary name first, so the failure has to be set on 2.TMP and
  // not on 2.MSG.
  files().FailWrites("2.TMP", 10, platform::status::kDiskFull);
  exporting::ExportStoredNetmail();
  // With 576 the next run would pass the message over, and the sender would never hear of the
  // problem.
  EXPECT_EQ(AttributeOf("1.MSG"), 1) << "not marked answered";
  EXPECT_FALSE(Exists("FIDO/NETMAIL/2.MSG"));
}

TEST_F(StoredNetmailTest, ALockedMessageIsSentOnceAndMarkedByTheNextRun) {
  WriteStored("1.MSG", {});
  // Read freely, then held by another program when the Sent flag is written.
  files().FailOpens("1.MSG", platform::status::kAlreadyOpen, 1, 1);
  exporting::ExportStoredNetmail();
  EXPECT_TRUE(Logged("< 1.MSG Sent flag not set - file locked! >"));
  EXPECT_EQ(MailData().size(), 1u);
  // The mail is out but the message still looks unsent. The attribute word alone would have it
  // sent again.
  EXPECT_EQ(AttributeOf("1.MSG"), 1);
  exporting::CloseMailJournal();
  EXPECT_TRUE(Exists("GATE/VRKJOBS.JNL")) << "kept for the message left unmarked";

  // The next run.
  exporting::ResetExportState();
  // Must run before the export, which otherwise would not know what the stopped run had done with
  // 1.MSG.
  exporting::TakeUpLeftMail();
  exporting::ExportStoredNetmail();
  EXPECT_EQ(MailData().size(), 1u) << "not sent twice";
  // The flag shows that the message was recognised as already mailed and then finished. One taken
  // for a mere duplicate would have kept its 1.
  EXPECT_EQ(AttributeOf("1.MSG"), 9);
  exporting::CloseMailJournal();
  // With the message marked there is nothing left to remember, so closing now removes the journal.
  EXPECT_FALSE(Exists("GATE/VRKJOBS.JNL"));
}

TEST_F(StoredNetmailTest, OddFilesGetAClearMessageAndNothingIsSentTwice) {
  // All three texts are longer than their fields, so each field is filled to its last byte and has
  // no NUL to end it. Reading must stop at the field's size and not run on into the next one.
  TestStored unterminated{.from = std::string(40, 'A'), .to = std::string(40, 'B'),
                          .subject = std::string(80, 'C')};
  // One line of 1,048,576 characters after a valid to: line, so the mail must still be sent
  // despite the size of its text.
  const std::string big = "to: bob@example.net\r" + std::string(1 << 20, 'x') + "\r";
  const struct {
    const char* what;
    std::string bytes;
    std::string logged;
    std::size_t mails;
  } kCases[] = {
      {"10 bytes", std::string(10, 'x'), "is too short for a stored message!", 0},
      {"a header alone", StoredBytes({}).substr(0, 190),
       "1.MSG Notified on lack of InterNet address for: 2:250/7", 0},
      {"fields without a NUL", StoredBytes(unterminated), "E-Mail sent to Internet as: 0001.DAT",
       1},
      {"a text of 1 MB", StoredBytes({.text = big}), "E-Mail sent to Internet as: 0001.DAT", 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    WriteFile("FIDO/NETMAIL/1.MSG", c.bytes);
    exporting::ExportStoredNetmail();
    // The second run must add no job, which the count of mails below confirms for every case.
    exporting::ExportStoredNetmail();
    EXPECT_NE(ReadFile("GATE/ERROR.LOG").find(c.logged), std::string::npos)
        << ReadFile("GATE/ERROR.LOG");
    EXPECT_EQ(MailData().size(), c.mails);
  }
}

TEST_F(StoredNetmailTest, WhatAStoppedRunWroteForAMessageIsNotWrittenAgain) {
  const struct {
    const char* what;
    std::string outcome;  // as the journal gave it
    int attributeAfter;   // -1: gone
    std::string logged;
  } kCases[] = {
      {"its mail", "MAIL 0001.DAT", -1, "1.MSG E-Mail sent to Internet as: 0001.DAT"},
      {"a notice", "NOTICE NOADDRESS", 576,
       "1.MSG Notified on lack of InterNet address for: 2:250/7"},
      {"a readdressed copy", "COPY 2:250/5", -1, "1.MSG Readdressed to:  2:250/5"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    // The text holds a valid to: line, so each case would produce a mail if the earlier outcome
    // were ignored. The attribute 1 + 128 is Kill/Sent: after a mail or a copy the message is
    // deleted, but after a notice it stays and gets 576.
    WriteStored("1.MSG", {.attribute = 1 + 128,
                          .text = "\x01MSGID: 2:250/7 0000abcd\rto: bob@example.net\rHi\r"});
    // The key joins the file name with the message's identifier, written without the space:
    // "2:250/7" and "0000abcd" give "2:250/70000abcd". A different message stored later as 1.MSG
    // therefore does not match the entry.
    exporting::EarlierRun.StoredEarlier[exporting::StoredKey("1.MSG", "2:250/70000abcd")] =
        c.outcome;
    exporting::ExportStoredNetmail();
    EXPECT_TRUE(MailData().empty()) << "no second job";
    EXPECT_FALSE(Exists("FIDO/NETMAIL/2.MSG")) << "no second notice or copy";
    EXPECT_EQ(AttributeOf("1.MSG"), c.attributeAfter);
    // The line is logged by this run although it writes no mail, notice or copy, so the log still
    // tells what became of the message.
    EXPECT_TRUE(Logged(c.logged)) << ReadFile("GATE/ERROR.LOG");
  }
}

}  // namespace
}  // namespace vorkel::test
