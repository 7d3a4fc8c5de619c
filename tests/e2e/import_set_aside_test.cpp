// Inbound files the import cannot use, end to end: set aside under the extension naming the
// reason with their log line, or deleted with KillMsg and KillBad; duplicates across runs.
#include <string>
#include <vector>

#include "e2e/import_road.h"

namespace vorkel::e2e {
namespace {

// Two lines, so Article() writes "Lines: 2" for it. The "text missing" case relies on this being
// far fewer than the 40 lines its header claims.
const std::vector<std::string> kBody = {"A few words of body text.", "And a second line."};

// Starts from an article the import forwards: rec.music.folk is in kImportGroups as exported FOLK,
// and the sender does not match the blocking list's "spammer@". Each caller then changes just what
// its case is about. Message-ID has no default because a repeated one is what the duplicate cases
// test.
std::string NewsArticle(const std::string& messageId, std::vector<std::string> extraHeader = {},
                        const std::vector<std::string>& body = kBody) {
  std::vector<std::string> header = {
      "From: John Smith <john.smith@example.com>", "Newsgroups: rec.music.folk",
      "Subject: About the tunes", "Date: Mon, 12 Sep 94 10:20:30 GMT", "Message-ID: " + messageId};
  // An extra line of the same key replaces the standard one; "-Key" drops it.
  for (const std::string& extra : extraHeader) {
    // The key keeps its colon and loses the dash: "-Date:" gives substr(1, 5), "Date:", and "From:
    // Spam King ..." gives substr(0, 5), "From:". Every extra line needs a colon; without one, a
    // line with no dash would give an empty key, which matches and erases the whole header.
    const std::string key =
        extra.substr(extra[0] == '-' ? 1 : 0, extra.find(':') + (extra[0] == '-' ? 0 : 1));
    std::erase_if(header, [&](const std::string& line) { return line.starts_with(key); });
    // A replacement goes to the end of the header, not to the place of the line it replaces. A key
    // with no standard line, such as "Control:" or "Lines:", erases nothing and is simply added;
    // Article() then leaves out its own count when it sees "Lines:".
    if (extra[0] != '-') header.push_back(extra);
  }
  return Article(header, body);
}

// The NUL is appended as a single char, since a string built from one literal with a NUL inside
// would end there.
std::string WithNul() { return std::string("a NUL ") + '\0' + " in the text"; }

TEST(ImportSetAside, RejectedArticlesKeepTheirNameUnderTheReasonsExtension) {
  // Order matters: the number in each expected log line is the case's place in the batch, so a
  // case put in the middle renumbers all after it. The duplicate must also come after "accepted",
  // whose Message-ID it repeats.
  const struct {
    const char* name;
    std::string article;
    const char* logged;  // the log line; VRKnnn is the article's number in the batch
  } kCases[] = {
      {"accepted", NewsArticle("<good.1@example.com>"), "VRK001.D Forwarded to: FOLK"},
      {"control message", NewsArticle("<ctl.2@example.com>", {"Control: cancel <x@example.com>"}),
       "VRK002.CTL  InterNet Control message"},
      {"blocked sender",
       NewsArticle("<twt.3@example.com>", {"From: Spam King <spammer@junk.example>"}),
       "VRK003.TWT spammer@junk.example's Message not forwarded!"},
      {"unrouted newsgroup", NewsArticle("<rte.4@example.com>", {"Newsgroups: misc.unrouted"}),
       "VRK004.RTE Does not match echo assignments!"},
      {"no date", NewsArticle("<bad.5@example.com>", {"-Date:"}),
       "VRK005.BAD Does not have Date/Time!"},
      {"no sender", NewsArticle("<inc.6@example.com>", {"-From:"}),
       "VRK006.INC Missing part of heading!"},
      {"text missing", NewsArticle("<inc.7@example.com>", {"Lines: 40"}),
       "VRK007.INC Missing part of text!"},
      {"no text", NewsArticle("<inc.8@example.com>", {}, {}), "VRK008.INC Does not have any text!"},
      {"bad character", NewsArticle("<bad.9@example.com>", {}, {WithNul()}),
       "< The VRK009.BAD file is corrupted!  >"},
      {"duplicate in the run", NewsArticle("<good.1@example.com>"),
       "VRK010.DUP Is a duplicate message!"},
  };
  GatewayTree tree;
  PrepareImport(tree, {"Archiver: "});
  std::vector<std::string> articles;
  for (const auto& c : kCases) articles.push_back(c.article);
  tree.WriteFile("SPOOL/BATCH/BATCH01.D", NewsBatch(articles));
  const RunResult run = tree.Run(ImportWords());
  // Nine of the ten articles are rejected, yet the run still has to exit with 0: a rejected
  // article is an outcome, not a failure of the run.
  ASSERT_EQ(run.exitStatus, 0) << run.output;

  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  std::vector<std::string> setAside;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Contains(log, LoggedLine(c.logged))) << log;
    const std::string text = c.logged;
    const std::size_t vrk = text.find("VRK");
    // A name set aside is ten characters long, as in "VRK002.CTL", and is cut from wherever "VRK"
    // stands in the line, which for the corrupted article is after "< The ". The space in ".D "
    // keeps "VRK010.DUP" from being taken for a forwarded article.
    if (text.find(".D ") == std::string::npos) setAside.push_back(text.substr(vrk, 10));
  }
  // Compares the whole listing, so the forwarded VRK001 must have left no file behind.
  EXPECT_EQ(tree.List("SPOOL"), setAside);
  // The batch that held a corrupted article is kept for the operator.
  EXPECT_TRUE(Contains(log, LoggedLine("< The BATCH01.D file is corrupted!  >"))) << log;
  EXPECT_TRUE(Contains(log, LoggedLine("< BATCH01.BAD Contains the bad message(s) above! >")))
      << log;
  EXPECT_EQ(tree.List("SPOOL/BATCH"), std::vector<std::string>{"BATCH01.BAD"});
}

TEST(ImportSetAside, KillMsgAndKillBadDeleteWhatWouldBeSetAside) {
  // Has the first line of compressed news but no packed data after it, so these cases need no
  // compress program.
  const std::string garbage = "#! cunbatch\nthis is not compressed data at all\n";
  // The last two cases feed the same garbage with and without KillBad, so the setting alone
  // accounts for the files that remain.
  const struct {
    const char* name;
    std::vector<std::string> config;
    const char* file;  // below drive C
    std::string content;
    std::vector<std::string> logged;
    std::vector<std::string> left;  // files left in SPOOL and SPOOL/BATCH
  } kCases[] = {
      {"KillMsg: a rejected article",
       {"KillMsg: YES"},
       "SPOOL/BATCH/BATCH01.D",
       NewsBatch({NewsArticle("<rte.1@example.com>", {"Newsgroups: misc.unrouted"})}),
       {"Does not match echo assignments!  VRK001.D file deleted!"},
       {}},
      {"KillBad: a corrupted last article",
       {"KillBad: YES"},
       "SPOOL/BATCH/BATCH01.D",
       NewsBatch({NewsArticle("<good.1@example.com>"),
                  NewsArticle("<bad.2@example.com>", {}, {WithNul()})}),
       {"VRK001.D Forwarded to: FOLK", "< The VRK002.BAD file is corrupted!  >",
        "< BATCH01.D Contained bad message(s) above! >"},
       {}},
      {"KillBad: compressed news that does not decompress",
       {"KillBad: YES"},
       "SPOOL/NEWS0001.NWS",
       garbage,
       {"< Corrupted `BATCH01.Z' file deleted! >", "< Corrupted `NEWS0001.NWS' file deleted! >"},
       {}},
      {"without KillBad the same news is set aside",
       {},
       "SPOOL/NEWS0001.NWS",
       garbage,
       {"< Renamed corrupted BATCH01.Z file as BATCH01.BAD! >",
        "< NEWS0001.BAD Contains one or more bad archives! >"},
       {"NEWS0001.BAD", "BATCH01.BAD"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new tree for each case keeps log lines, article numbers and duplicate histories from
    // reaching the next one.
    GatewayTree tree;
    std::vector<std::string> config = c.config;
    config.push_back("Archiver: ");
    PrepareImport(tree, config);
    tree.WriteFile(c.file, c.content);
    const RunResult run = tree.Run(ImportWords());
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
    for (const std::string& line : c.logged)
      EXPECT_TRUE(Contains(log, LoggedLine(line))) << line << "\n" << log;
    std::vector<std::string> left = tree.List("SPOOL");
    // Names are joined without their directory, SPOOL's first, so the expected list must have
    // NEWS0001.BAD before BATCH01.BAD.
    for (const std::string& name : tree.List("SPOOL/BATCH")) left.push_back(name);
    EXPECT_EQ(left, c.left);
  }
}

TEST(ImportSetAside, ArticleAlreadyImportedByAnEarlierRunIsADuplicate) {
  GatewayTree tree;
  PrepareImport(tree, {"Archiver: "});
  const std::string article = NewsArticle("<again.1@example.com>");
  tree.WriteFile("SPOOL/BATCH/BATCH01.D", NewsBatch({article}));
  RunResult run = tree.Run(ImportWords());
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  // The histories outlive the run in the duplicate file: two blocks of 10,000 bytes.
  EXPECT_EQ(tree.ReadFile("VORKEL/VORKEL.DUP").size(), 20000u);

  // The second article shares sender, date and body with the first and differs in Message-ID and
  // subject, so forwarding it shows that the shared parts alone do not make a duplicate.
  tree.WriteFile(
      "SPOOL/BATCH/BATCH01.D",
      NewsBatch({article, NewsArticle("<new.2@example.com>", {"Subject: Something new"})}));
  run = tree.Run(ImportWords());
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_TRUE(Contains(log, LoggedLine("VRK001.DUP Is a duplicate message!"))) << log;
  // The log holds both runs, but the first had one article, so a VRK002 line can only come from
  // the second.
  EXPECT_TRUE(Contains(log, LoggedLine("VRK002.D Forwarded to: FOLK"))) << log;
  EXPECT_EQ(tree.List("SPOOL"), std::vector<std::string>{"VRK001.DUP"});
  // The first packet is still there because nothing tosses it in this test; the second run adds
  // its own under the next number.
  EXPECT_EQ(tree.List("FIDO/IN"), (std::vector<std::string>{"VRK00001.PKT", "VRK00002.PKT"}));
}

}  // namespace
}  // namespace vorkel::e2e
