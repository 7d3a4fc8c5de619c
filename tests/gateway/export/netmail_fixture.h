// A gateway tree for the netmail road: NetmailDir with stored messages, the two address lists,
// and readers for the mail jobs and notices the road leaves.
#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/fidonet/msg_header.h"
#include "common/support/settings.h"
#include "gateway/shared/duplicate_history.h"
#include "intake_fixture.h"

namespace vorkel::test {

/// One stored message as a test writes it: from 2:250/7 to the gateway's node 2:250/99.
struct TestStored {
  std::string from = "Ann Lee", to = "Bob Smith", subject = "Hello";
  std::string dateTime = "23 Dec 26  09:58:00";
  int origZone = 2, origNet = 250, origNode = 7, destZone = 2, destNet = 250, destNode = 99;
  int attribute = 1;  // Private
  std::string text = "to: bob@example.net\rHello Bob\r";
};

/// The 190-byte header and the text of message.
inline std::string StoredBytes(const TestStored& message) {
  fidonet::MsgHeader header;
  fidonet::SetField(header.fromName, message.from);
  fidonet::SetField(header.toName, message.to);
  fidonet::SetField(header.subject, message.subject);
  fidonet::SetField(header.dateTime, message.dateTime);
  header.origZone = message.origZone;
  header.origNet = message.origNet;
  header.origNode = message.origNode;
  header.destZone = message.destZone;
  header.destNet = message.destNet;
  header.destNode = message.destNode;
  header.attribute = message.attribute;
  const auto bytes = fidonet::EncodeMsgHeader(header);
  return std::string(bytes.begin(), bytes.end()) + message.text;
}

/// A stored message read back: its header and its text up to the first NUL.
struct ReadBack {
  fidonet::MsgHeader header;
  std::string text;
};

class NetmailTest : public IntakeTest {
 protected:
  void SetUp() override {
    IntakeTest::SetUp();
    MakeDir("FIDO/NETMAIL/");
    support::Settings& cfg = support::Cfg;
    cfg.NetmailDir = Path("FIDO/NETMAIL/");
    cfg.MailOutName = "*.DAT";
    cfg.InternetListFile = Path("GATE/VORKEL.LST");
    cfg.AddressListFile = Path("GATE/VORKEL.ADR");
    cfg.DuplicateFile = Path("GATE/VORKEL.DUP");
    cfg.DaysToKeep = 30;
    cfg.LogLevel = 2;
    cfg.SystemName = "Example Gate BBS";
    cfg.SysopName = "Jane Sysop";
    cfg.BareDomain = "gate.example.org";
    shared::LoadDuplicateHistory();
  }

  void WriteStored(const std::string& name, const TestStored& message) {
    WriteFile("FIDO/NETMAIL/" + name, StoredBytes(message));
  }

  ReadBack ReadStored(const std::string& name) const {
    const std::string bytes = ReadFile("FIDO/NETMAIL/" + name);
    ReadBack back;
    back.header = fidonet::DecodeMsgHeader(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           bytes.size());
    if (bytes.size() > fidonet::kMsgHeaderSize) {
      back.text = bytes.substr(fidonet::kMsgHeaderSize);
      back.text = back.text.substr(0, back.text.find('\0'));
    }
    return back;
  }

  /// The data files of the mail jobs in the spool, sorted.
  std::vector<std::string> MailData() {
    std::vector<std::string> names = Names("UUCP/OUT/");
    std::erase_if(names, [](const std::string& name) { return !name.ends_with(".DAT"); });
    return names;
  }

  /// The value of header line `name` of a mail data file, up to its LF; empty without one.
  static std::string HeaderOf(std::string_view mail, std::string_view name) {
    const std::string mark = "\n" + std::string(name) + ": ";
    const std::size_t at = mail.find(mark);
    if (at == std::string_view::npos || at > mail.find("\n\n")) return "";
    const std::size_t start = at + mark.size();
    return std::string(mail.substr(start, mail.find('\n', start) - start));
  }

  /// The "C rmail ..." line of the execute file of job base ("0001"); empty without one.
  std::string RmailLine(const std::string& base) {
    const std::string execute = ReadFile("UUCP/OUT/" + base + ".XQT");
    const std::size_t at = execute.find("C rmail ");
    return at == std::string::npos ? "" : execute.substr(at, execute.find('\n', at) - at);
  }
};

}  // namespace vorkel::test
