// Mail into FidoNet end to end: mail files through the built vorkel become netmail files that
// CrashMail II, as the gateway node's mail processor, routes on to a second CrashMail II.
#include <string>
#include <vector>

#include "e2e/import_road.h"

namespace vorkel::e2e {
namespace {

TEST(ImportMailRoad, MailFilesBecomeNetmailThatCrashMailDelivers) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  const struct {
    const char* to;      // the mail's To line
    const char* toName;  // the netmail's recipient
    const char* node;    // its destination
    int attribute;       // Pvt Lcl, + Csh for the crash flavour; Hld alone for GateNode
    const char* topt;    // the TOPT line's point, "" for none
    bool routedOn;       // addressed beyond the gateway node: CrashMail sends it on
  } kCases[] = {
      {"Peter Pan <peter.pan@gate.example.org>", "Peter Pan", "2:250/7", 257, "", true},
      // A point: the TOPT line makes the mail processor deliver it to the point, not its boss.
      {"wendy@gate.example.org", "Wendy Darling", "2:250/7.3", 259, "3", true},
      // In no list: to the gateway node, under the name the mail gives.
      {"Captain Hook <hook@gate.example.org>", "Captain Hook", "2:250/1", 512, "", false},
  };
  GatewayTree tree;
  PrepareImport(tree, {"FlagsNetmail: Pvt Lcl"});
  tree.WriteFile("VORKEL/VORKEL.ADR",
                 NetworkRecord("peter.pan", "Peter Pan", 2, 250, 7, 0, 'H') +
                     NetworkRecord("wendy", "Wendy Darling", 2, 250, 7, 3, 'C'));
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    tree.WriteFile(
        fmt::format("SPOOL/MAIL{:04}.MAI", i + 1),
        Article({"From: John Smith <john.smith@example.com>", std::string("To: ") + kCases[i].to,
                 fmt::format("Subject: Question number {}", i + 1),
                 fmt::format("Date: Mon, 12 Sep 94 10:20:3{} GMT", i),
                 fmt::format("Message-ID: <mail.{}@example.com>", i + 1)},
                {"Hello,", "", fmt::format("this is mail number {}.", i + 1), "John"}));
  }
  const RunResult run = tree.Run(ImportWords("EMAIL"));
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  ASSERT_EQ(tree.List("FIDO/NETMAIL"), (std::vector<std::string>{"1.MSG", "2.MSG", "3.MSG"}))
      << log;
  EXPECT_EQ(tree.List("SPOOL"), std::vector<std::string>{}) << log;
  EXPECT_EQ(tree.List("FIDO/IN"), std::vector<std::string>{}) << "mail alone makes no packet";

  // The gateway node's mail processor reads the gateway's netmail and sends it on.
  CrashMailPeer gate(tree.Path("GATE-PEER/"), "2:250/1", {},
                     {"ROUTE \"*:*/*.*\" \"2:250/7\" 2:250/1"});
  ASSERT_EQ(gate.ScanNetmail({tree.Path("FIDO/NETMAIL/1.MSG"), tree.Path("FIDO/NETMAIL/2.MSG"),
                              tree.Path("FIDO/NETMAIL/3.MSG")}),
            0)
      << gate.Output();
  CrashMailPeer node7(tree.Path("NODE7-PEER/"), "2:250/7", {}, {"AKA 2:250/7.3"});
  for (const std::string& packet : gate.OutboundPackets())
    ASSERT_EQ(node7.Toss(packet), 0) << node7.Output();
  const std::vector<StoredMessage> delivered = node7.Messages("NETMAIL");

  std::size_t routedOn = 0;
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const auto& c = kCases[i];
    SCOPED_TRACE(c.toName);
    const std::string vrk = fmt::format("VRK{:03}.D", i + 1);
    EXPECT_TRUE(
        Contains(log, LoggedLine(fmt::format("E-Mail MAIL{:04}.MAI Renamed to {}", i + 1, vrk))))
        << log;
    EXPECT_TRUE(Contains(log, LoggedLine(vrk + " Forwarded to: " + c.node))) << log;
    // The gateway's own file, byte for byte where CrashMail does not look.
    const StoredMessage written =
        ParseStoredMessage(tree.ReadFile(fmt::format("FIDO/NETMAIL/{}.MSG", i + 1)));
    EXPECT_EQ(written.to, c.toName);
    EXPECT_EQ(written.header.attribute, c.attribute);
    const std::string node = c.node;
    EXPECT_TRUE(written.Kludge("INTL").starts_with(node.substr(0, node.find('.'))))
        << written.Kludge("INTL");
    EXPECT_TRUE(written.Kludge("INTL").ends_with(" 2:250/99")) << written.Kludge("INTL");
    EXPECT_EQ(written.Kludge("TOPT"), c.topt);
    if (!c.routedOn) continue;
    const std::string subject = fmt::format("Question number {}", i + 1);
    const auto found = std::find_if(delivered.begin(), delivered.end(),
                                    [&](const StoredMessage& m) { return m.subject == subject; });
    ASSERT_NE(found, delivered.end()) << gate.Output() << node7.Output();
    const StoredMessage& got = *found;
    ++routedOn;
    EXPECT_EQ(got.from, "John Smith");
    EXPECT_EQ(got.to, c.toName);
    EXPECT_EQ(got.date, fmt::format("12 Sep 94  10:20:3{}", i));
    EXPECT_EQ(got.Kludge("TOPT"), c.topt);
    EXPECT_TRUE(got.Kludge("MSGID").starts_with(fmt::format("<mail.{}@example.com> ", i + 1)))
        << got.Kludge("MSGID");
    const std::vector<std::string> text = got.TextLines();
    const std::vector<std::string> expected = {
        "Fm IntrNet:  john.smith@example.com",
        "",
        "Hello,",
        "",
        fmt::format("this is mail number {}.", i + 1),
        "John",
        "--- Vorkel 2.6",
        " * Origin: Example Gate BBS, FidoNet and UUCP (2:250/99)"};
    ASSERT_GE(text.size(), expected.size());
    EXPECT_EQ(
        std::vector<std::string>(text.begin(), text.begin() + static_cast<long>(expected.size())),
        expected);
  }
  EXPECT_EQ(delivered.size(), routedOn)
      << "CrashMail sent on a netmail for the gateway node itself";
}

}  // namespace
}  // namespace vorkel::e2e
