// The four notices: their exact texts, their log lines, and the fields they are written with.
#include "gateway/export/problem_notices.h"

#include <gtest/gtest.h>

#include "common/fidonet/fidonet_state.h"
#include "netmail_fixture.h"

namespace vorkel::test {
namespace {

using exporting::NoticeKind;

// NoticeText and NoticeLogLine build their strings from the header of the message being answered,
// and WriteNotice stores the notice as a netmail. The tests therefore share one such header and
// vary only the sender's name or the subject.
class ProblemNoticesTest : public NetmailTest {
 protected:
  fidonet::MsgHeader Answered(const std::string& from) {
    fidonet::MsgHeader h;
    fidonet::SetField(h.fromName, from);
    fidonet::SetField(h.toName, "Bob Smith");
    fidonet::SetField(h.subject, "Hello");
    fidonet::SetField(h.dateTime, "23 Dec 26  09:58:00");
    h.origZone = 2;
    h.origNet = 250;
    h.origNode = 7;
    // The point makes the sender 2:250/7.3, which shows in the log lines and in the TOPT line of
    // the stored notice.
    h.origPoint = 3;
    return h;
  }
};

TEST_F(ProblemNoticesTest, TheNoAddressNoticeWordForWord) {
  // The greeting takes only the first word of the sender's name. Lines end in CR alone, two CRs
  // make an empty line, and the last line has no CR after it.
  EXPECT_EQ(exporting::NoticeText(NoticeKind::kNoAddress, Answered("Ann Lee")),
            "Sorry Ann,\r\r"
            "The InterNet Gateway (2:250/99) could not forward your message with the following "
            "Subject into InterNet.\r\r"
            "DateTime:  23 Dec 26  09:58:00\r"
            "To:        Bob Smith\r"
            "Subject:   Hello\r\r"
            "Our files do not contain an InterNet address for the person you wish to have the "
            "message delivered to.  Please resubmit your message with the required InterNet "
            "address as the first line of the text.  It should be formatted something like:\r\r"
            "To: jane.doe@example.com\r\r"
            "Thank you for taking advantage of gate.example.org.\r\r"
            "Regards, Jane Sysop\r"
            "--- Vorkel 2.6");
}

TEST_F(ProblemNoticesTest, EachKindHasItsReasonExplanationAndLogLine) {
  // The log lines differ in form too: only the address and zone notices name the sender's node.
  const struct {
    NoticeKind kind;
    std::string reason;
    std::string explanation;  // what follows the subject line's two CRs
    std::string logged;
  } kCases[] = {
      {NoticeKind::kFileAttach, "message with the following file(s) attached into InterNet.",
       "Thank you", "1.MSG Notified the File Attach message was rejected"},
      {NoticeKind::kToLine, "message to the following person via InterNet.",
       "The line should look like:  To:  Their Name  or  To: Their M. Name\rUnfortunately "
       "InterNet cannot accept the upper IBM characters in some names.  If you need to include "
       "the person's InterNet address, It should be the first line of the text formatted "
       "something like:\r\rTo: jane.doe@example.com\r\rThank you",
       "1.MSG Notified about To: line problem"},
      {NoticeKind::kNoAddress, "message with the following Subject into InterNet.", "Our files",
       "1.MSG Notified on lack of InterNet address for: 2:250/7.3"},
      {NoticeKind::kZone, "message with the following Subject into InterNet.",
       "Your message is from a different Zone and we would not be able to route any replies "
       "back to your address.  Please resubmit your message with a matching Zone address.  "
       "\r\rThank you",
       "1.MSG Notified about Zone Address problem for: 2:250/7.3"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.logged);
    // "Zed" has no space to cut at, so the greeting must use the whole name.
    const std::string text = exporting::NoticeText(c.kind, Answered("Zed"));
    EXPECT_TRUE(text.starts_with("Sorry Zed,\r\rThe InterNet Gateway (2:250/99) could not forward "
                                 "your " + c.reason + "\r\r"));
    // In a file attach message the subject field holds the file names, so the notice shows the
    // same field under another label.
    const std::string label = c.kind == NoticeKind::kFileAttach ? "File(s):   " : "Subject:   ";
    // Label, subject and explanation are searched as one string, so nothing may stand between
    // them. For the file attach notice this proves that "Thank you" follows at once, without an
    // explanation.
    EXPECT_NE(text.find("\r" + label + "Hello\r\r" + c.explanation), std::string::npos) << text;
    EXPECT_EQ(exporting::NoticeLogLine(c.kind, "1.MSG", Answered("Zed")), c.logged);
    exporting::NoticeKind back{};
    // Each kind must survive the way to its word and back. The result is checked as well as the
    // value, because `back` starts at zero and could match a kind without having been set.
    EXPECT_TRUE(exporting::NoticeOfWord(exporting::NoticeWord(c.kind), back));
    EXPECT_EQ(back, c.kind);
  }
}

TEST_F(ProblemNoticesTest, FieldsCannotAddControlLinesToTheNotice) {
  fidonet::MsgHeader answered = Answered("Ann Lee");
  // CR and \x01 together would begin a control line in the notice. Each becomes one space, which
  // is why two spaces are expected after "Hi".
  fidonet::SetField(answered.subject, "Hi\r\x01MSGID: 1:1/1 forged");
  const std::string text = exporting::NoticeText(NoticeKind::kNoAddress, answered);
  EXPECT_EQ(text.find('\x01'), std::string::npos);
  EXPECT_NE(text.find("Subject:   Hi  MSGID: 1:1/1 forged\r"), std::string::npos);
}

TEST_F(ProblemNoticesTest, TheNoticeGoesFromTheGatewayToTheSenderAndTheHeaderStays) {
  // A marker in the global header: WriteNotice must leave it as it was, since the caller may still
  // be working on that message.
  fidonet::SetField(fidonet::Fido.Header.subject, "current");
  ASSERT_EQ(exporting::WriteNotice(NoticeKind::kZone, Answered("Ann Lee")), 0);
  EXPECT_EQ(fidonet::FieldText(fidonet::Fido.Header.subject), "current");
  const ReadBack notice = ReadStored("1.MSG");
  EXPECT_EQ(fidonet::FieldText(notice.header.toName), "Ann Lee");
  EXPECT_EQ(fidonet::FieldText(notice.header.fromName), "Vorkel");
  EXPECT_EQ(fidonet::FieldText(notice.header.subject), "gate.example.org/InterNet Gateway Problem");
  EXPECT_EQ(notice.header.attribute, 35);
  // INTL names the destination first and the gateway second. The comparison stops after the
  // gateway's address in the MSGID line and leaves the serial number open.
  EXPECT_TRUE(notice.text.starts_with("\x01INTL 2:250/7.3 2:250/99\r\x01TOPT 3\r\x01MSGID: 2:250/99 "))
      << notice.text;
  EXPECT_NE(notice.text.find("\rSorry Ann,\r"), std::string::npos);
}

}  // namespace
}  // namespace vorkel::test
