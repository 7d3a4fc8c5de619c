// News and mail from uuxqt into the gateway's spool through the rnews and rmail scripts, and on
// through the built vorkel into FidoNet.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "e2e/import_road.h"
#include "e2e/transport_scripts.h"

namespace vorkel::e2e {
namespace {

// Builds news and mail input, feeds it to the rnews or rmail script and checks the exit status and
// the files left in the spool. Where delivery succeeds and the path goes on, the gateway's import
// runs on the same tree and its packet or netmail message is read back. PrepareTransport has to
// come first, because it makes the spool and the settings file the scripts are given. News is then
// judged through TossedSubjects, which lets CrashMail II toss the packet. Two tests start scripts
// without waiting, to look at a half-read batch and at deliveries that overlap.
std::string TestArticle(const std::string& group, int number) {
  // number must be a single digit, since it completes the seconds of the date: 2 gives 10:00:02,
  // while 12 would give 10:00:012.
  return Article({"Path: hub!far.example!not-for-mail", "From: Ann Poster <ann@far.example>",
                  "Newsgroups: " + group, fmt::format("Subject: Transported number {}", number),
                  "Date: Thu, 24 Dec 2026 10:00:0" + std::to_string(number) + " GMT",
                  fmt::format("Message-ID: <transport.{}@far.example>", number)},
                 {"Carried by UUCP.", fmt::format("Article {}.", number)});
}

// The tree for an import, the settings of the scripts (in C:\TRANSPORT\) pointing at its spool.
std::string PrepareTransport(GatewayTree& tree, const std::vector<std::string>& extra = {}) {
  PrepareImport(tree, {"Archiver: "});
  tree.MakeDir("TRANSPORT");
  // The lines differ in spacing and one ends in a remark, so a delivery through this tree also
  // depends on the scripts reading these forms.
  std::vector<std::string> lines{"spool=" + tree.Path("SPOOL"), "news_pattern = *.NWS ",
                                 "mail_pattern=*.MAI   # MailIn pattern"};
  // extra goes last, so a case may repeat a key: the missing spool case ends up with two spool
  // lines, its own after the good one.
  lines.insert(lines.end(), extra.begin(), extra.end());
  const std::string settings = tree.Path("TRANSPORT/transport.conf");
  WriteTransportSettings(settings, lines);
  return settings;
}

// The subjects of the echomail of the gateway's packet in area, as CrashMail II tossed it.
std::vector<std::string> TossedSubjects(GatewayTree& tree, const std::string& area) {
  CrashMailPeer peer(tree.Path("PEER/"), "2:250/1", {"FOLK", "UUCP_MAIL", "TEST"});
  // The packet name is fixed, so this works for the first packet of a fresh tree. A failed toss is
  // recorded but doesn't stop the function, which still returns whatever subjects the peer holds.
  EXPECT_EQ(peer.Toss(tree.Path("FIDO/IN/VRK00001.PKT")), 0) << peer.Output();
  std::vector<std::string> subjects;
  for (const StoredMessage& message : peer.Messages(area)) subjects.push_back(message.subject);
  return subjects;
}

TEST(TransportUucpIn, RnewsPutsEveryFormOfNewsWhereTheImportTakesIt) {
  // TossedSubjects needs the crashmail tools, so without them the test is skipped instead of
  // failing.
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  const std::string batch = NewsBatch({TestArticle("alt.test", 1), TestArticle("alt.test", 2)});
  const struct {
    const char* name;
    const char* form;  // what uuxqt hands rnews
    std::vector<std::string> subjects;
  } kCases[] = {
      {"compressed news", "compress", {"Transported number 1", "Transported number 2"}},
      {"gzip news", "gzip", {"Transported number 1", "Transported number 2"}},
      {"a plain batch", "batch", {"Transported number 1", "Transported number 2"}},
      {"one article without a batch line", "article", {"Transported number 1"}},
  };
  // A new tree for each form keeps the spool empty at the start and the packet name at
  // VRK00001.PKT.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    GatewayTree tree;
    const std::string settings = PrepareTransport(tree);
    const std::string form = c.form;
    // A batch goes in as it is and an article without its batch line; the other two forms are
    // compressed, with the last argument true for gzip and false for compress.
    const std::string input = form == "batch" ? batch
                              : form == "article"
                                  ? TestArticle("alt.test", 1)
                                  : CompressedNews(batch, tree.DriveC(), form == "gzip");
    // rnews ends with status 0 on empty input, so an empty result here has to stop the case before
    // it is taken for a delivery.
    ASSERT_FALSE(input.empty());
    tree.WriteFile("TRANSPORT/news", input);

    const ScriptRun delivered = RunTransportScript(
        "rnews", settings, {}, tree.Path("TRANSPORT/news"), tree.Path("TRANSPORT/"));
    ASSERT_EQ(delivered.exitStatus, 0) << delivered.output;
    const std::vector<std::string> spooled = SpooledNames(tree.Path("SPOOL"), "NWS");
    // This must stop the case on failure, because spooled[0] is read below.
    ASSERT_EQ(spooled.size(), 1u);
    EXPECT_EQ(AllNames(tree.Path("SPOOL")).size(), 2u) << "the batch directory, no temporary file";
    // Compressed input is compared byte for byte, so the script may not unpack or repack it. For
    // the other two forms just the outcome of the import is checked.
    if (form == "compress" || form == "gzip") {
      EXPECT_EQ(tree.ReadFile("SPOOL/" + spooled[0]), input) << "taken as it came";
    }

    const RunResult run = tree.Run(ImportWords());
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(tree.List("SPOOL"), std::vector<std::string>{}) << run.output;
    // TossedSubjects opens exactly this packet, so there is no point in going on without it.
    ASSERT_EQ(tree.List("FIDO/IN"), std::vector<std::string>{"VRK00001.PKT"}) << run.output;
    // Vectors are compared, so the order of the articles counts as well as their number.
    EXPECT_EQ(TossedSubjects(tree, "TEST"), c.subjects);
  }
}

TEST(TransportUucpIn, RmailPutsTheMessageWhereTheImportTakesIt) {
  GatewayTree tree;
  const std::string settings = PrepareTransport(tree);
  // As a remote rmail hands it on: the UUCP envelope line first.
  tree.WriteFile(
      "TRANSPORT/mail",
      "From ann Thu Dec 24 10:00:00 2026 remote from hub\n" +
          Article({"From: Ann Poster <ann@far.example>", "To: Jane Doe <jane.doe@gate.example.org>",
                   "Subject: Mail over UUCP", "Date: Thu, 24 Dec 2026 10:00:00 GMT",
                   "Message-ID: <mail.1@far.example>"},
                  {"Hello Jane,", "a letter by UUCP."}));
  // The recipients are arguments, as in a call by uuxqt, and the second one appears nowhere in the
  // message itself.
  const ScriptRun delivered =
      RunTransportScript("rmail", settings, {"jane.doe@gate.example.org", "cc@gate.example.org"},
                         tree.Path("TRANSPORT/mail"), tree.Path("TRANSPORT/"));
  ASSERT_EQ(delivered.exitStatus, 0) << delivered.output;
  const std::vector<std::string> spooled = SpooledNames(tree.Path("SPOOL"), "MAI");
  ASSERT_EQ(spooled.size(), 1u) << "one file for all recipients";
  // The spooled file equals the input to the byte, so the envelope line stays in and no recipient
  // is added.
  EXPECT_EQ(tree.ReadFile("SPOOL/" + spooled[0]), tree.ReadFile("TRANSPORT/mail"));

  const RunResult run = tree.Run(ImportWords("EMAIL"));
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  // Two recipients were given, yet a single netmail message is expected.
  ASSERT_EQ(tree.List("FIDO/NETMAIL"), std::vector<std::string>{"1.MSG"}) << run.output;
  const StoredMessage message = ParseStoredMessage(tree.ReadFile("FIDO/NETMAIL/1.MSG"));
  // The name comes from the To line, as the arguments held bare addresses.
  EXPECT_EQ(message.to, "Jane Doe");
  EXPECT_EQ(message.subject, "Mail over UUCP");
  EXPECT_EQ(tree.List("SPOOL"), std::vector<std::string>{});
}

TEST(TransportUucpIn, RefusedCallsLeaveNothingInTheSpool) {
  // In the rows below, 64 goes with wrong arguments, 65 with an empty message and 78 with settings
  // that can't be used. Rows that test arguments or settings carry input with content, so that
  // emptiness can't be the cause. In "#! rnews 2" the count fits the two bytes of "x\n".
  const struct {
    const char* name;
    const char* script;
    std::vector<std::string> args;
    std::vector<std::string> settings;  // after spool and the patterns
    const char* input;
    int exitStatus;
  } kCases[] = {
      {"rmail without a recipient", "rmail", {}, {}, "To: a@b\n\nx\n", 64},
      {"rmail with an empty message", "rmail", {"a@b"}, {}, "", 65},
      {"rnews with an argument", "rnews", {"extra"}, {}, "#! rnews 2\nx\n", 64},
      {"a setting the scripts do not know", "rnews", {}, {"spoool=/tmp"}, "#! rnews 2\nx\n", 78},
      {"a pattern that is not *.EXT", "rnews", {}, {"news_pattern=NEWS*.*"}, "#! rnews 2\nx\n", 78},
      {"a spool that is not there", "rmail", {"a@b"}, {"spool=/nonexistent/spool"}, "x\n", 78},
      // Nothing to deliver is no fault.
      {"rnews with no news", "rnews", {}, {}, "", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    GatewayTree tree;
    const std::string settings = PrepareTransport(tree, c.settings);
    tree.WriteFile("TRANSPORT/input", c.input);
    const ScriptRun run = RunTransportScript(c.script, settings, c.args,
                                             tree.Path("TRANSPORT/input"), tree.Path("TRANSPORT/"));
    EXPECT_EQ(run.exitStatus, c.exitStatus) << run.output;
    // AllNames also shows names that start with a dot, so a temporary file left behind would fail
    // this. For the missing spool case it shows that the tree's own spool wasn't used instead.
    EXPECT_EQ(AllNames(tree.Path("SPOOL")), std::vector<std::string>{"BATCH"});
  }
}

// The gateway runs while rnews is still reading a batch: it must find nothing to take, and the
// batch must arrive whole once rnews has all of it.
TEST(TransportUucpIn, TheImportNeverSeesAFileStillBeingWritten) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  GatewayTree tree;
  const std::string settings = PrepareTransport(tree);
  const std::string batch = NewsBatch({TestArticle("alt.test", 1), TestArticle("alt.test", 2)});
  const std::string fifo = tree.Path("TRANSPORT/pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Read and write, so that opening it never waits; closed on exec, so the script alone reads.
  const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  // The script is started without waiting for its end, because it has to stay blocked on the pipe
  // while the gateway runs.
  const pid_t rnews =
      StartChild({TransportScript("rnews"), "-c", settings}, {std::string("PATH=") + kToolPath},
                 tree.Path("TRANSPORT/"), fifo, tree.Path("TRANSPORT/output"));
  ASSERT_GT(rnews, 0);
  const std::size_t half = batch.size() / 2;
  // Half of two short articles fits into the pipe's buffer, so this write doesn't wait for rnews
  // to read.
  ASSERT_EQ(::write(writer, batch.data(), half), static_cast<ssize_t>(half));
  // Polls for at most 200 times 10 ms, about two seconds, until a second name stands beside BATCH.
  for (int wait = 0; wait < 200 && AllNames(tree.Path("SPOOL")).size() < 2; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));

  const std::vector<std::string> during = AllNames(tree.Path("SPOOL"));
  ASSERT_EQ(during.size(), 2u) << "the batch directory and rnews' file";
  // Takes the dot name to be the first of the two, as '.' comes before the 'B' of BATCH in ASCII.
  EXPECT_TRUE(during[0].starts_with(".")) << during[0] << ": a name the gateway lists";
  const RunResult early = tree.Run(ImportWords());
  EXPECT_TRUE(Contains(early.output, "No Newsgroup messages were found for routing"))
      << early.output;
  EXPECT_EQ(tree.List("FIDO/IN"), std::vector<std::string>{});

  // Sends the remainder by subtraction, so an odd size loses no byte: 401 bytes would go as 200
  // and 201.
  ASSERT_EQ(::write(writer, batch.data() + half, batch.size() - half),
            static_cast<ssize_t>(batch.size() - half));
  ::close(writer);
  int status = 0;
  // Closing the writer gave rnews its end of file; until then it would have waited for more and
  // never ended.
  ASSERT_TRUE(AwaitChild(rnews, std::chrono::seconds(30), &status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << tree.ReadFile("TRANSPORT/output");
  // The file now has a name with the NWS extension, which the next import can find.
  ASSERT_EQ(SpooledNames(tree.Path("SPOOL"), "NWS").size(), 1u);
  const RunResult run = tree.Run(ImportWords());
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  EXPECT_EQ(TossedSubjects(tree, "TEST"),
            (std::vector<std::string>{"Transported number 1", "Transported number 2"}));
}

TEST(TransportUucpIn, DeliveriesAtTheSameTimeGetNamesOfTheirOwn) {
  constexpr int kDeliveries = 16;
  GatewayTree tree;
  const std::string settings = PrepareTransport(tree);
  std::vector<pid_t> children;
  // The texts differ by their number, so the set keeps all 16 of them.
  std::set<std::string> sent;
  for (int i = 0; i < kDeliveries; ++i) {
    const std::string message = fmt::format("To: user{0}@gate.example.org\n\nmessage {0}\n", i);
    sent.insert(message);
    const std::string input = tree.Path(fmt::format("TRANSPORT/mail{}", i));
    ASSERT_TRUE(WriteHostFile(input, message));
    // No child is awaited inside this loop, so the deliveries can overlap and compete for names.
    children.push_back(StartChild({TransportScript("rmail"), "-c", settings, "u@gate.example.org"},
                                  {std::string("PATH=") + kToolPath}, tree.Path("TRANSPORT/"),
                                  input, input + ".out"));
  }
  // The spool is read after all children have ended, or a file still being written could be
  // missed.
  for (const pid_t child : children) {
    int status = -1;
    ASSERT_TRUE(AwaitChild(child, std::chrono::seconds(30), &status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  std::set<std::string> spooled;
  for (const std::string& name : SpooledNames(tree.Path("SPOOL"), "MAI"))
    spooled.insert(tree.ReadFile("SPOOL/" + name));
  // Comparing contents shows a message that was overwritten or mixed with another, whatever names
  // the script chose.
  EXPECT_EQ(spooled, sent);
  // The set above would hide a file stored twice, so the names are counted too: 16 messages and
  // BATCH make 17.
  EXPECT_EQ(AllNames(tree.Path("SPOOL")).size(), kDeliveries + 1u) << "the batch directory";
}

}  // namespace
}  // namespace vorkel::e2e
