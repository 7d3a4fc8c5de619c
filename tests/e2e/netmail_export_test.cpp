// Netmail out to the Internet end to end: stored netmail written by CrashMail II and netmail in
// packets through the built vorkel become rmail jobs whose mail Python parses, notices that
// CrashMail II routes back to their senders, and the netmail archive that unzip lists.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "e2e/fault_trials.h"
#include "e2e/netmail_export_road.h"

namespace vorkel::e2e {
namespace {

// Runs the built gateway over a temporary tree and checks what it leaves behind: mail jobs in
// SPOOL, changed or deleted messages in FIDO/NETMAIL, the ZIP archive, the correspondents' list
// and the log. The tests share no state; each prepares its own GatewayTree, puts in netmail as
// stored messages or as packets, runs the export and then reads files back. The results are judged
// by other programs where possible: Python parses the mail, unzip reads the archive and CrashMail
// routes the notices. Tests that need CrashMail to write their input are skipped when it is not
// installed.
constexpr const char* kNoticeSubject = "gate.example.org/InterNet Gateway Problem";

// The members of an archive as unzip lists them, one per line.
std::string ZipMembers(GatewayTree& tree, const std::string& rel) {
  // The listing goes through a file in the tree. A failed unzip, for example on an archive that
  // was never made, gives an empty string, which cannot equal a list of expected members.
  const std::string output = tree.Path("members.txt");
  if (RunTool({"unzip", "-Z1", tree.Path(rel)}, tree.DriveC(), output) != 0) return "";
  return ReadHostFile(output);
}

// The bytes of one member of an archive.
std::string ZipMember(GatewayTree& tree, const std::string& rel, const std::string& member) {
  // unzip -p writes the member's bytes alone, with no names or messages between them, so the
  // result can be compared byte for byte with the stored message.
  const std::string output = tree.Path("member.bin");
  RunTool({"unzip", "-p", tree.Path(rel), member}, tree.DriveC(), output);
  return ReadHostFile(output);
}

// One run over ten messages covers the outcomes together. Row i of the table is stored as
// (i+1).MSG, and that number ties the row to its log line, its file afterwards and its archived
// copy.
TEST(NetmailExportRoad, CrashMailNetmailBecomesMailNoticesAndArchivedCopies) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  // The position of a row matters: the second run at the end names 4.MSG to 7.MSG, the four rows
  // that are answered with a notice. Insert new rows with care for those numbers and for the text
  // order below.
  const struct {
    const char* what;
    // Rows that name no sender go out as Ann Lee of 2:250/7, as the expected notices and log lines
    // show.
    CrashNetmail message;
    std::string recipient;  // of its mail job; empty: none
    // Joined directly to the file name, so its leading blanks count: the sysop's row needs two.
    std::string logged;     // after "<n>.MSG"
    // The whole attribute word is compared, not single bits, so an extra flag left on the message
    // fails the row.
    int attributeAfter;     // -1: gone
  } kCases[] = {
      {"a to: line", {.subject = "To line", .lines = {"to: bob@example.net", "Hello Bob"}},
       "bob@example.net", " E-Mail sent to Internet as: ", 1 + 8},
      {"from: and to: lines",
       {.subject = "From and to",
        .lines = {"from: ann.lee@home.example.net", "to: carol@example.org", "Hi Carol"}},
       "carol@example.org", " E-Mail sent to Internet as: ", 1 + 8},
      {"a plain name the list knows",
       {.to = "Dave Known", .subject = "Known name", .lines = {"Hi Dave"}}, "dave@example.com",
       " E-Mail sent to Internet as: ", 1 + 8},
      {"a plain name nobody knows",
       {.to = "Erin Unknown", .subject = "Unknown name", .lines = {"Hi Erin"}}, "",
       " Notified on lack of InterNet address for: 2:250/7", 576},
      {"a name with a digit", {.to = "Frank 2nd", .subject = "Digit", .lines = {"Hi"}}, "",
       " Notified about To: line problem", 576},
      {"a sender in another zone",
       {.from = "Far Away", .fromNode = "1:250/7", .subject = "Other zone",
        .lines = {"to: bob@example.net", "Hi"}},
       "", " Notified about Zone Address problem for: 1:250/7", 576},
      {"a file attach",
       {.from = "Gus Files", .subject = "REPORT.ZIP", .lines = {"the file"}, .fileAttach = true},
       "", " Notified the File Attach message was rejected", 576},
      {"mail to the sysop", {.to = "Sysop", .subject = "For the sysop", .lines = {"Hi"}}, "",
       "  Addressed for local action", 524},
      {"a reply address at the gateway's domain",
       {.to = "Carl Jones", .subject = "Own domain",
        .lines = {"to: carl_jones@gate.example.org", "Hi Carl"}},
       "", " Readdressed to:  2:250/5", -1},
      {"Kill/Sent",
       {.subject = "Kill sent", .lines = {"to: bob@example.net", "Bye"}, .addAttributes = 128},
       "bob@example.net", " E-Mail sent to Internet as: ", -1},
  };
  // The listing sorts the names as text: 10.MSG comes before 2.MSG.
  std::vector<std::size_t> order(std::size(kCases));
  // Starts as the row indexes 0 to 9; sorting by file name gives 0, 9, 1, 2 and so on, because '.'
  // sorts before '0' and 10.MSG therefore falls between 1.MSG and 2.MSG.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) {
    return fmt::format("{}.MSG", a + 1) < fmt::format("{}.MSG", b + 1);
  });
  GatewayTree tree;
  PrepareNetmailExport(tree);
  // Gives the plain name in the third row an Internet address, while Erin Unknown stays without
  // one and gets the notice instead.
  tree.WriteFile("VORKEL/VORKEL.LST", InternetRecord("dave@example.com", "Dave Known"));
  // Maps carl_jones at the gateway's own domain to 2:250/5, so that message is readdressed inside
  // the network and makes no mail job.
  tree.WriteFile("VORKEL/VORKEL.ADR", NetworkRecord("carl_jones", "Carl Jones", 2, 250, 5, 0, 'H'));
  std::vector<CrashNetmail> messages;
  for (const auto& c : kCases) messages.push_back(c.message);
  // The bytes as stored before the run, in row order. They are kept because the run marks or
  // deletes the originals, and the archive must hold the unmarked form.
  const std::vector<std::string> stored = PutCrashMailNetmail(tree, messages);
  ASSERT_EQ(stored.size(), std::size(kCases));

  const RunResult run = tree.Run(ExportWords());
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  // Kept to the end of the test: its length marks where the second run's lines begin.
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  const std::map<std::string, std::string> jobs = MailJobs(tree);
  std::vector<std::string> archived;  // in the order they were exported
  // Follows the export order, not the row order, so that archived ends up as To line, Kill sent,
  // From and to, Known name, which the archive must hold as 1.MSG to 4.MSG.
  for (const std::size_t i : order) {
    const auto& c = kCases[i];
    SCOPED_TRACE(c.what);
    const std::string name = fmt::format("{}.MSG", i + 1);
    EXPECT_TRUE(Contains(log, "  " + name + c.logged)) << log;
    const std::string after = tree.ReadFile("FIDO/NETMAIL/" + name);
    if (c.attributeAfter < 0) {
      // Gone; a notice written later may take its number again.
      EXPECT_TRUE(after.empty() || ParseStoredMessage(after).from == "Vorkel");
    } else {
      // The header can be parsed only when all of it is there, so a short or missing file ends the
      // test here.
      ASSERT_GE(after.size(), fidonet::kMsgHeaderSize);
      EXPECT_EQ(ParseStoredMessage(after).header.attribute, c.attributeAfter);
    }
    if (c.recipient.empty()) continue;
    archived.push_back(stored[i]);
    // The job that carries this message: its Subject says which.
    const auto job = std::find_if(jobs.begin(), jobs.end(), [&](const auto& entry) {
      // The line ends on both sides make this match a whole header line. It works because no two
      // exported rows share a subject.
      return Contains(tree.ReadFile("SPOOL/" + entry.first), "\nSubject: " + c.message.subject + "\n");
    });
    ASSERT_NE(job, jobs.end());
    EXPECT_EQ(job->second, c.recipient);
    const ParsedMail mail = ParseMailWithPython(tree.Path("SPOOL/" + job->first), tree.DriveC());
    ASSERT_TRUE(mail.parsed);
    EXPECT_EQ(mail.defects, 0);
    EXPECT_TRUE(mail.unixFrom.starts_with("From system  ")) << mail.unixFrom;
    EXPECT_EQ(mail.header.at("Lines"), std::to_string(mail.bodyLines));
    EXPECT_TRUE(mail.header.at("To").ends_with("<" + c.recipient + ">")) << mail.header.at("To");
    EXPECT_TRUE(mail.header.at("From").starts_with(c.message.from + " <"));
    EXPECT_TRUE(mail.header.at("From").ends_with("@gate.example.org>"));
    EXPECT_EQ(mail.header.at("Subject"), c.message.subject);
    // The job's key is the name of its .DAT file; the part before the dot also names the .XQT and
    // .CMD files that belong to it.
    const std::string base = job->first.substr(0, job->first.find('.'));
    EXPECT_EQ(tree.ReadFile("SPOOL/" + base + ".XQT"),
              fmt::format("U uucp gate\nZ\nF D.gate{0}\nI D.gate{0}\nC rmail {1}\n", base,
                          c.recipient));
    // Two send requests, the mail under its D. name and then the execution file under its X. name.
    EXPECT_EQ(tree.ReadFile("SPOOL/" + base + ".CMD"),
              fmt::format("S {0}.DAT D.gate{0} uucp - {0}.DAT 0666\n"
                          "S {0}.XQT X.gate{0} uucp - {0}.XQT 0666\n",
                          base));
  }
  // Rows answered with a notice, kept for the sysop or readdressed must not make a job of their
  // own.
  EXPECT_EQ(jobs.size(), archived.size());
  EXPECT_TRUE(Contains(tree.ReadFile("SPOOL/" + jobs.begin()->first), "\nFrom: Ann Lee <"));
  const auto fromLine = std::find_if(jobs.begin(), jobs.end(), [&](const auto& entry) {
    return Contains(tree.ReadFile("SPOOL/" + entry.first), "\nSubject: From and to\n");
  });
  ASSERT_NE(fromLine, jobs.end());
  const std::string chosen = tree.ReadFile("SPOOL/" + fromLine->first);
  // The from: line supplies the user part, ann.lee, but its domain home.example.net is replaced by
  // the gateway's.
  EXPECT_TRUE(Contains(chosen, "\nFrom: Ann Lee <ann.lee@gate.example.org>\n"));
  EXPECT_TRUE(chosen.ends_with("\n\nHi Carol\n--- Vorkel 2.6\n")) << "both lines are gone";

  // The archive holds each exported message as it was, numbered in turn.
  std::string members;
  for (std::size_t i = 0; i < archived.size(); ++i) members += fmt::format("{}.MSG\n", i + 1);
  // The members must also come in this order, since the listing is compared as one text.
  EXPECT_EQ(ZipMembers(tree, "FIDO/ARCHIVE/VRK-NETS.ZIP"), members);
  for (std::size_t i = 0; i < archived.size(); ++i)
    EXPECT_EQ(ZipMember(tree, "FIDO/ARCHIVE/VRK-NETS.ZIP", fmt::format("{}.MSG", i + 1)),
              archived[i]);

  // The notices and the readdressed copy, routed by the gateway node's mail processor.
  // CrashMail's scan takes only messages marked Local: the copies handed to it are.
  std::vector<std::string> written;
  for (const std::string& name : tree.List("FIDO/NETMAIL")) {
    std::string bytes = tree.ReadFile("FIDO/NETMAIL/" + name);
    const StoredMessage message = ParseStoredMessage(bytes);
    // The readdressed copy is known by its subject, as it does not come from Vorkel.
    if (message.from != "Vorkel" && message.subject != "Own domain") continue;
    // Byte 187 is the high half of the little-endian attribute word at offset 186, so bit 0 here
    // is 256, Local. Only the copy under HANDED is changed; FIDO/NETMAIL stays as the run left it
    // for the second run.
    bytes[187] = static_cast<char>(bytes[187] | 1);
    tree.WriteFile("HANDED/" + name, bytes);
    written.push_back(tree.Path("HANDED/" + name));
  }
  EXPECT_EQ(written.size(), 5u) << "four notices and the readdressed copy";
  // Plays the gateway's own node and routes everything by way of 2:250/7, so that one receiving
  // peer sees all the notices.
  CrashMailPeer gate(tree.Path("GATE-PEER/"), "2:250/1", {},
                     {"ROUTE \"*:*/*.*\" \"2:250/7\" 2:250/1"});
  ASSERT_EQ(gate.ScanNetmail(written), 0) << gate.Output();
  // The AKA makes this node the addressee of the zone notice as well, which goes to 1:250/7.
  CrashMailPeer node7(tree.Path("NODE7-PEER/"), "2:250/7", {}, {"AKA 1:250/7"});
  // Crash mail goes straight to its node: the zone notice to 1:250/7 waits in zone 1's outbound.
  std::vector<std::string> packets = gate.OutboundPackets();
  // With an error code a missing directory gives an empty loop instead of an exception; the
  // comparison of the notices then reports what did not arrive.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(tree.Path("GATE-PEER/out.001"), error))
    packets.push_back(entry.path().string());
  for (const std::string& packet : packets) ASSERT_EQ(node7.Toss(packet), 0) << node7.Output();
  std::map<std::string, std::string> notices;  // by the answered subject
  for (const StoredMessage& m : node7.Messages("NETMAIL")) {
    if (m.subject != kNoticeSubject) continue;
    EXPECT_EQ(m.from, "Vorkel");
    for (const std::string& line : m.TextLines())
      if (line.starts_with("Subject:   ") || line.starts_with("File(s):   "))
        notices[line.substr(11)] = m.to;
  }
  // Comparing the whole map catches a missing notice, one for another subject and one sent to the
  // wrong person. REPORT.ZIP comes from the File(s) line, as a file attach carries the file's name
  // as its subject.
  EXPECT_EQ(notices, (std::map<std::string, std::string>{{"Unknown name", "Ann Lee"},
                                                         {"Digit", "Ann Lee"},
                                                         {"Other zone", "Far Away"},
                                                         {"REPORT.ZIP", "Gus Files"}}))
      << gate.Output() << node7.Output();

  // A second run sends nothing again and logs the answered ones as processed.
  const std::vector<std::string> netmailBefore = tree.List("FIDO/NETMAIL");
  ASSERT_EQ(tree.Run(ExportWords()).exitStatus, 0);
  EXPECT_EQ(MailJobs(tree), jobs);
  EXPECT_EQ(tree.List("FIDO/NETMAIL"), netmailBefore);
  // The log is appended to, so cutting off the first run's length leaves only the second run's
  // lines.
  const std::string second = tree.ReadFile("VORKEL/ERROR.LOG").substr(log.size());
  for (int n : {4, 5, 6, 7})
    EXPECT_TRUE(Contains(second, fmt::format("  {}.MSG Has Already Been Processed.", n))) << second;
  EXPECT_FALSE(Contains(second, "E-Mail sent")) << second;
}

// While the sysop edits the InterNet list, a run from cron answered mail to a name the list
// knows with the no-address notice.  It waits for the list, ends, and the next run sends it.
TEST(NetmailExportRoad, AListTheEditorHoldsEndsTheRunAndTheNextRunSendsTheMail) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  GatewayTree tree;
  PrepareNetmailExport(tree);
  tree.WriteFile("VORKEL/VORKEL.LST", InternetRecord("dave@example.com", "Dave Known"));
  PutCrashMailNetmail(tree, {{.to = "Dave Known", .subject = "For Dave", .lines = {"Hi"}}});
  ASSERT_EQ(tree.List("FIDO/NETMAIL"), std::vector<std::string>{"1.MSG"});
  const std::string before = tree.ReadFile("FIDO/NETMAIL/1.MSG");
  {
    // The block limits how long the list is held: the run inside it must meet the lock, and the
    // one after it must not.
    HeldFile held(tree.Path("VORKEL/VORKEL.LST"));
    ASSERT_TRUE(held.Held());
    const RunResult run = tree.Run(ExportWords());
    // Ending early because of a held list is not reported as a failure through the exit status.
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_TRUE(Contains(tree.ReadFile("VORKEL/ERROR.LOG"),
                         "VORKEL.LST is held by another program!  This run ends. >"))
        << tree.ReadFile("VORKEL/ERROR.LOG");
    EXPECT_TRUE(MailJobs(tree).empty());
    EXPECT_EQ(tree.List("FIDO/NETMAIL"), std::vector<std::string>{"1.MSG"}) << "no notice";
    // An unchanged message is what lets the next run treat it as new.
    EXPECT_EQ(tree.ReadFile("FIDO/NETMAIL/1.MSG"), before) << "not marked";
  }
  ASSERT_EQ(tree.Run(ExportWords()).exitStatus, 0);
  const std::map<std::string, std::string> jobs = MailJobs(tree);
  ASSERT_EQ(jobs.size(), 1u) << tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_EQ(jobs.begin()->second, "dave@example.com");
}

TEST(NetmailExportRoad, WithKillAllEveryExportedMessageIsDeletedOnceArchived) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  GatewayTree tree;
  PrepareNetmailExport(tree, {"KillAll: YES"});
  // The second message already carries the Sent bit, 8, before the run.
  const std::vector<std::string> stored = PutCrashMailNetmail(
      tree, {{.subject = "First", .lines = {"to: bob@example.net", "Hi"}},
             {.subject = "Sent before", .lines = {"to: bob@example.net", "Hi"}, .addAttributes = 8}});
  ASSERT_EQ(stored.size(), 2u);
  ASSERT_EQ(tree.Run(ExportWords()).exitStatus, 0);
  EXPECT_EQ(tree.List("FIDO/NETMAIL"), std::vector<std::string>{}) << tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_EQ(MailJobs(tree).size(), 2u) << "KillAll takes a Sent message as new";
  EXPECT_EQ(ZipMembers(tree, "FIDO/ARCHIVE/VRK-NETS.ZIP"), "1.MSG\n2.MSG\n");
}

TEST(NetmailExportRoad, NetmailInPacketsBecomesMailOrANotice) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  GatewayTree tree;
  PrepareNetmailExport(tree);
  const CrashNetmail toBob{.subject = "Packet mail", .lines = {"to: bob@example.net", "Hi Bob"}};
  const CrashNetmail toNobody{.to = "Erin Unknown", .subject = "Packet nobody", .lines = {"Hi"}};
  int serial = 0;
  for (const CrashNetmail* message : {&toBob, &toNobody}) {
    std::string bytes = ReadHostFile(CrashWritePacket(tree.Path("WRITER/"), *message));
    // The same serial, 1 or 2, goes into the packet and its file name. The name pattern has room
    // for a single digit only if it is to stay eight characters long.
    MakeSerialDistinct(bytes, ++serial);
    tree.WriteFile(fmt::format("FIDO/NETS/0000000{}.OUT", serial), bytes);
  }
  const RunResult run = tree.Run(ExportWords());
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  const std::map<std::string, std::string> jobs = MailJobs(tree);
  ASSERT_EQ(jobs.size(), 1u) << log;
  EXPECT_EQ(jobs.begin()->second, "bob@example.net");
  EXPECT_TRUE(Contains(log, "  00000001.PKT E-Mail sent to Internet as: " + jobs.begin()->first))
      << log;
  const ParsedMail mail =
      ParseMailWithPython(tree.Path("SPOOL/" + jobs.begin()->first), tree.DriveC());
  ASSERT_TRUE(mail.parsed);
  EXPECT_EQ(mail.defects, 0);
  EXPECT_EQ(mail.header.at("Lines"), std::to_string(mail.bodyLines));
  EXPECT_EQ(mail.header.at("Subject"), "Packet mail");
  EXPECT_TRUE(Contains(log, "  00000002.PKT Notified on lack of InterNet address for: 2:250/7"))
      << log;
  // The notice is the only stored message, so 1.MSG is its name, and it goes back to the packet's
  // sender.
  ASSERT_EQ(tree.List("FIDO/NETMAIL"), std::vector<std::string>{"1.MSG"});
  EXPECT_EQ(ParseStoredMessage(tree.ReadFile("FIDO/NETMAIL/1.MSG")).to, "Ann Lee");
  EXPECT_EQ(tree.List("VORKEL/SCRATCH"), std::vector<std::string>{"00000002.BAD"})
      << "the packet with a problem is kept";
}

TEST(NetmailExportRoad, EveryCorrespondentLearnedInTheRunIsInTheListAfterIt) {
  GatewayTree tree;
  PrepareNetmailExport(tree);
  PutCorrespondentsPackets(tree, 1, 4);
  const RunResult run = tree.Run(ExportWords());
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  ASSERT_EQ(MailJobs(tree).size(), 4u) << tree.ReadFile("VORKEL/ERROR.LOG");
  // The first is written as it is learned; the others wait in memory for the end of the run.
  const std::string list = tree.ReadFile("VORKEL/VORKEL.LST");
  ASSERT_EQ(list.size(), 4u * 80);
  // Records are 80 bytes with no separators, in the order of the correspondents: the third starts
  // at byte 160. Only the first 74 bytes are compared, as the last 6 depend on the day.
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    // Address and name; the date is the day of the run.
    EXPECT_EQ(
        list.substr(80 * (n - 1), 74),
        InternetRecord(fmt::format("{}@example.net", n), fmt::format("User {}", n)).substr(0, 74));
  }
}

TEST(NetmailExportRoad, AnOperatorAbortStillWritesEveryLearnedCorrespondent) {
  const auto prepare = [](GatewayTree& tree) {
    PrepareNetmailExport(tree);
    PutCorrespondentsPackets(tree, 100, 30);  // the abort is taken between packets
  };
  // A full run over an equal tree gives the time in milliseconds; the second run is stopped at
  // half of it, for example after 1500 of 3000.
  const long length = MeasureRun(prepare, ExportWords());
  GatewayTree tree;
  prepare(tree);
  {
    RunningGateway running = tree.Start(ExportWords(), OwnSession());
    std::this_thread::sleep_for(std::chrono::milliseconds(length / 2));
    StopRun(running, SIGTERM, true);
  }
  const std::string list = tree.ReadFile("VORKEL/VORKEL.LST");
  const std::map<std::string, std::string> jobs = MailJobs(tree);
  // How many jobs exist at the stop depends on the machine's speed, so the number is printed and
  // not checked.
  std::printf("[ figures  ] stopped after %ld of %ld ms: %zu jobs\n", length / 2, length,
              jobs.size());
  for (const auto& [data, recipient] : jobs) {
    SCOPED_TRACE(recipient);
    // The zero byte that ends the address must follow, so a longer address that begins with the
    // same text does not count. It is built as a string of length one because a "\0" literal would
    // add nothing.
    EXPECT_NE(list.find(recipient + std::string(1, '\0')), std::string::npos);
  }
}

TEST(NetmailExportRoad, WithUtf8ExportAMailReadsInItsCharsetInPython) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  GatewayTree tree;
  PrepareNetmailExport(tree, {"MIME Charset: UTF-8"});
  // Code page 437, as a FidoNet reader writes it: u and o with diaeresis, sharp s.
  const CrashNetmail message{.from = "J\x94rg M\x81ller",
                             .subject = "Gr\x81\xe1" "e",
                             .lines = {"to: bob@example.net", "Sch\x94ne Gr\x81\xe1" "e"}};
  tree.WriteFile("FIDO/NETS/00000001.OUT",
                 ReadHostFile(CrashWritePacket(tree.Path("WRITER/"), message)));
  ASSERT_EQ(tree.Run(ExportWords()).exitStatus, 0);
  const std::map<std::string, std::string> jobs = MailJobs(tree);
  ASSERT_EQ(jobs.size(), 1u) << tree.ReadFile("VORKEL/ERROR.LOG");
  // The default policy makes Python decode the encoded header words and the body by the charset
  // the mail itself declares, so a wrong label shows up as wrong text.
  static constexpr const char* kScript = R"(import email, email.policy, sys
m = email.message_from_bytes(open(sys.argv[1], 'rb').read(), policy=email.policy.default)
out = open(sys.argv[2], 'w', encoding='utf-8')
out.write(str(m['Subject']) + '\n' + str(m['From'].addresses[0].display_name) + '\n')
out.write(m.get_content())
)";
  const std::string output = tree.DriveC() + "decoded.txt";
  ASSERT_EQ(RunTool({"python3", "-c", kScript, tree.Path("SPOOL/" + jobs.begin()->first), output},
                    tree.DriveC()),
            0);
  const std::string decoded = ReadHostFile(output);
  // The code page 437 bytes 81, E1 and 94 must come back as the UTF-8 pairs C3 BC, C3 9F and C3
  // B6. The literals are split before the "e" because it would otherwise be read as another hex
  // digit.
  EXPECT_TRUE(decoded.starts_with("Gr\xC3\xBC\xC3\x9F" "e\nJ\xC3\xB6rg M\xC3\xBCller\n"))
      << decoded;
  EXPECT_TRUE(Contains(decoded, "Sch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F" "e\n")) << decoded;
}

}  // namespace
}  // namespace vorkel::e2e
