// MIME and charset input that decoders trip over, end to end: each article is decoded as far
// as it goes or passed as it came, none is lost, and the run goes on to the good one.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "e2e/import_road.h"

namespace vorkel::e2e {
namespace {

// Sends six awkward articles and a good one through the import in a single batch and compares what
// CrashMail stores with what each should have become. News builds an article around its number n,
// which gives both the seconds of the date and the Message-ID, so no two are alike; n must stay
// below 60. NestedBody supplies the deep multipart. Order ties it all together: an article's place
// in the batch is also its VRK number in the log, less one, and its index among the tossed
// messages.
std::string News(int n, const std::string& subject, const std::vector<std::string>& mime,
                 const std::vector<std::string>& body) {
  std::vector<std::string> header = {"From: Test Sender <sender@example.com>",
                                     "Newsgroups: rec.music.folk", "Subject: " + subject,
                                     fmt::format("Date: Mon, 12 Sep 94 10:20:{:02} GMT", n),
                                     fmt::format("Message-ID: <bad.{}@example.com>", n)};
  header.insert(header.end(), mime.begin(), mime.end());
  return Article(header, body);
}

/// Multiparts nested depth deep, a text part at the bottom, every closing boundary in place.
std::vector<std::string> NestedBody(int depth) {
  std::vector<std::string> lines;
  // Each round opens a part of the enclosing multipart and declares the next boundary in it; b0
  // itself must be declared in the article's header. For depth 3 the lines run --b0 (declares b1),
  // --b1 (declares b2), --b2 with the text, then --b2--, --b1--, --b0--.
  for (int i = 1; i < depth; ++i) {
    lines.push_back(fmt::format("--b{}", i - 1));
    lines.push_back(fmt::format("Content-Type: multipart/mixed; boundary=\"b{}\"", i));
    // The blank line ends the part's header; without it the next boundary line would be read as
    // part of that header.
    lines.push_back("");
  }
  lines.insert(lines.end(), {fmt::format("--b{}", depth - 1), "Content-Type: text/plain", "",
                             "The bottom of the bomb."});
  for (int i = depth - 1; i >= 0; --i) lines.push_back(fmt::format("--b{}--", i));
  return lines;
}

TEST(ImportCharsetsBadInput, EachArticleIsDecodedAsFarAsItGoesAndNoneIsLost) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  std::string longWord = "=?UTF-8?Q?";
  // 1,666 times six characters, plus ten before and two after, make 10,008. They decode to 1,666
  // letters, of which 71 are expected: FidoNet's subject field has 72 bytes, the last a NUL.
  for (int i = 0; i < 1666; ++i) longWord += "=C3=BC";
  longWord += "?=";
  // Expected texts are in CP437: ü is 0x81 and ß is 0xE1. The literals are split before an "e"
  // because it would otherwise be read as another digit of the hex escape.
  const struct {
    const char* what;
    std::string article;
    std::string subject;  // as CrashMail stores it
    std::string line;     // a text line it must hold, "" for any
  } kCases[] = {
      {"a charset that does not exist: valid UTF-8, so taken as UTF-8",
       News(1, "No such charset", {"Content-Type: text/plain; charset=x-no-such-charset"},
            {"Gr\xC3\xBC\xC3\x9F"
             "e"}),
       "No such charset",
       "Gr\x81\xE1"
       "e"},
      {"invalid UTF-8 declared as UTF-8: the bad bytes become ?",
       News(2, "Bad UTF-8", {"Content-Type: text/plain; charset=utf-8"}, {"Caf\xE9 \xFF ok"}),
       "Bad UTF-8", "Caf? ? ok"},
      {"base64 with garbage: what decodes is passed",
       News(3, "Garbage base64", {"Content-Transfer-Encoding: base64"},
            {"SGVsbG8sIHdvcmxk", "!!!@@@###"}),
       "Garbage base64", "Hello, world"},
      {"an encoded word of 10,000 characters", News(4, longWord, {}, {"Long subject."}),
       std::string(71, '\x81'), "Long subject."},
      {"a multipart without its closing boundary",
       News(5, "Unclosed", {"MIME-Version: 1.0", "Content-Type: multipart/mixed; boundary=zz"},
            {"--zz", "Content-Type: text/plain", "", "Still here."}),
       "Unclosed", "Still here."},
      {"a MIME bomb of multiparts 1,000 deep",
       News(6, "Bomb", {"MIME-Version: 1.0", "Content-Type: multipart/mixed; boundary=\"b0\""},
            NestedBody(1000)),
       "Bomb", "[nested parts, not forwarded]"},
  };
  std::vector<std::string> articles;
  for (const auto& c : kCases) articles.push_back(c.article);
  // The good article comes last, so it gets through only if the run survives all the others. It is
  // not in kCases: the log lines and the message count cover it, its text is not compared.
  articles.push_back(News(7, "The good one", {}, {"Plain text."}));
  GatewayTree tree;
  // With this setting the packet lies loose in FIDO/IN, so it can be tossed by name without
  // unpacking.
  PrepareImport(tree, {"Archiver: "});
  tree.WriteFile("SPOOL/BATCH/BATCH01.D", NewsBatch(articles));
  const RunResult run = tree.Run(ImportWords());
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  for (std::size_t i = 0; i < articles.size(); ++i) {
    EXPECT_TRUE(Contains(log, LoggedLine(fmt::format("VRK{:03}.D Forwarded to: FOLK", i + 1))))
        << log;
  }
  CrashMailPeer peer(tree.Path("PEER/"), "2:250/1", {"FOLK"});
  ASSERT_EQ(peer.Toss(tree.Path("FIDO/IN/VRK00001.PKT")), 0) << peer.Output();
  const std::vector<StoredMessage> tossed = peer.Messages("FOLK");
  // This has to stop the test on a mismatch, since the loop below indexes tossed by case number.
  ASSERT_EQ(tossed.size(), articles.size()) << peer.Output();
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(kCases[i].what);
    EXPECT_EQ(tossed[i].subject, kCases[i].subject);
    const std::vector<std::string> text = tossed[i].TextLines();
    // A whole line must be equal, so leftovers of the garbage on the same line as "Hello, world"
    // would fail the case.
    EXPECT_NE(std::find(text.begin(), text.end(), kCases[i].line), text.end());
  }
}

}  // namespace
}  // namespace vorkel::e2e
