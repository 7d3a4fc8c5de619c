// News into FidoNet end to end: compressed and plain batches through the built vorkel, the
// packet tossed by CrashMail II and its messages read back.
#include <string>
#include <vector>

#include "common/fidonet/stored_message.h"
#include "e2e/import_road.h"

namespace vorkel::e2e {
namespace {

// The Message-ID in its angle brackets, blank, the serial hashed from it (in lower case,
// without its angle brackets; a later part adds its number).
std::string ExpectedMsgId(const std::string& messageId, int part = 1) {
  return fidonet::HashMsgId("<" + messageId + ">",
                            part == 1 ? messageId : fmt::format("{} {}", messageId, part));
}

// PostedArticles fills this by position. Nearly all the members are strings, so a changed order
// would still compile and only show as failing comparisons.
struct PostedArticle {
  std::string text;  // as it stands in the batch
  std::string area;  // where CrashMail must file it
  // The values as CrashMail stores them, not as posted: the subject without its "Re: ", the date
  // in FidoNet form, and the ID without angle brackets.
  std::string from, subject, date, messageId;
  std::vector<std::string> lines;  // the text lines CrashMail stores, through the origin line
};

// Three articles that between them use the three sender forms, both date forms, a tab in the
// organisation, a missing organisation, a cross-post, an area that is not exported, and a
// body line beginning with "#!" (a posted shell script).
std::vector<PostedArticle> PostedArticles() {
  // "#!/bin/sh" begins like the "#!" lines that divide a batch. If the split took it for one, the
  // article would end there and its later lines would be missing from the message.
  const std::vector<std::string> script = {"Here is the little script I use to fetch the tunes:",
                                           "",
                                           "#!/bin/sh",
                                           "for tune in *.abc; do abc2ps \"$tune\"; done",
                                           "",
                                           "Enjoy,",
                                           "John"};
  std::vector<std::string> lines1 = {"Fm IntrNet:  john.smith@example.com  [rec.music.folk]", ""};
  lines1.insert(lines1.end(), script.begin(), script.end());
  // The origin line carries the article's Organization, with the tab in "Folk\tSociety" turned
  // into a blank.
  lines1.insert(lines1.end(), {"--- Vorkel 2.6", " * Origin: Folk Society (2:250/99)"});
  const std::vector<std::string> body2 = {"Which mode should the spool directory have?",
                                          "Mine is 0755 and rmail complains."};
  // This sender gives an address and no name, so the name is made from the part before the @:
  // mary_jones becomes "Mary Jones".
  std::vector<std::string> lines2 = {"Fm IntrNet:  mary_jones@news.example.net  [comp.mail.uucp]",
                                     ""};
  lines2.insert(lines2.end(), body2.begin(), body2.end());
  // Without an Organization line the origin falls back on the gateway's own text. The request to
  // use NetMail is expected in this area only, not in FOLK.
  lines2.insert(lines2.end(),
                {"--- Vorkel 2.6     [ Please use NetMail if responding to the above ]",
                 " * Origin: Example Gate BBS, FidoNet and UUCP (2:250/99)"});
  const std::vector<std::string> body3 = {"Just testing the feed.", "Please ignore."};
  // Posted to alt.test and rec.music.folk, the article names in brackets the group whose area took
  // it, not the first one listed.
  std::vector<std::string> lines3 = {"Fm IntrNet:  bob@site.example.org  [rec.music.folk]", ""};
  lines3.insert(lines3.end(), body3.begin(), body3.end());
  lines3.insert(lines3.end(), {"--- Vorkel 2.6", " * Origin: Site Example, Inc. (2:250/99)"});
  // The dates keep the clock time of the article and drop the zone: "Tue, 5 Sep 1995 08:01:02
  // -0400" becomes "05 Sep 95  08:01:02", with the day padded, the year cut to two digits and two
  // blanks before the time.
  return {
      {Article({"Path: news.example.com!not-for-mail", "From: John Smith <John.Smith@Example.COM>",
                "Newsgroups: rec.music.folk", "Subject: Re: Fiddle tunes for beginners",
                "Date: Mon, 12 Sep 94 10:20:30 GMT", "Message-ID: <fiddle.1@example.com>",
                "Organization: Folk\tSociety"},
               script),
       "FOLK", "John Smith", "Fiddle tunes for beginners", "12 Sep 94  10:20:30",
       "fiddle.1@example.com", lines1},
      {Article({"Path: news.example.net!not-for-mail", "From: mary_jones@news.example.net",
                "Newsgroups: comp.mail.uucp", "Subject: Spool directory permissions",
                "Date: Tue, 5 Sep 1995 08:01:02 -0400", "Message-ID: <spool.2@news.example.net>"},
               body2),
       "UUCP_MAIL", "Mary Jones", "Spool directory permissions", "05 Sep 95  08:01:02",
       "spool.2@news.example.net", lines2},
      {Article({"Path: site.example.org!not-for-mail", "From: bob@site.example.org (Bob Brown)",
                "Newsgroups: alt.test,rec.music.folk", "Subject: Test posting please ignore",
                "Date: Thu, 15 Sep 94 07:08:09 GMT", "Message-ID: <test.3@site.example.org>",
                "Organization: Site Example, Inc."},
               body3),
       "FOLK", "Bob Brown", "Test posting please ignore", "15 Sep 94  07:08:09",
       "test.3@site.example.org", lines3},
  };
}

// An ASSERT in here leaves only this function. The calling test goes on to its next message with
// the failure recorded.
void ExpectTossed(const StoredMessage& got, const PostedArticle& want) {
  EXPECT_EQ(got.from, want.from);
  EXPECT_EQ(got.to, "All");
  EXPECT_EQ(got.subject, want.subject);
  EXPECT_EQ(got.date, want.date);
  EXPECT_EQ(got.Kludge("MSGID"), ExpectedMsgId(want.messageId));
  const std::vector<std::string> text = got.TextLines();
  // Only the start of the text is compared, because the SEEN-BY line follows the origin line. The
  // size must be checked first, or the end of the range could lie past the end of the text.
  ASSERT_GE(text.size(), want.lines.size());
  EXPECT_EQ(
      std::vector<std::string>(text.begin(), text.begin() + static_cast<long>(want.lines.size())),
      want.lines);
  // CrashMail adds its own node to the gateway's SEEN-BY and PATH.
  EXPECT_EQ(text.back(), "SEEN-BY: 250/1 99");
  EXPECT_TRUE(Contains(got.Kludge("PATH"), "250/99"));
}

TEST(ImportNewsRoad, EveryBatchFormBecomesEchomailThatCrashMailTosses) {
  if (!CrashMailPeer::Available() || !HaveTool("compress") || !HaveTool("gzip")) {
    GTEST_SKIP() << "crashmail, compress or gzip is not installed";
  }
  const std::vector<PostedArticle> articles = PostedArticles();
  std::vector<std::string> texts;
  for (const PostedArticle& article : articles) texts.push_back(article.text);
  const std::string batch = NewsBatch(texts);

  // All four forms carry the same three articles and meet the same expectations, so a difference
  // in the result can only come from how the batch was packed.
  const struct {
    const char* name;
    const char* file;  // below drive C
    const char* form;  // "compress", "gzip", "LF" or "CR LF"
  } kCases[] = {
      {"compressed news behind #! cunbatch", "SPOOL/NEWS0001.NWS", "compress"},
      {"gzip news behind #! gunbatch", "SPOOL/NEWS0001.NWS", "gzip"},
      {"plain batch with LF line ends", "SPOOL/BATCH/BATCH01.D", "LF"},
      {"plain batch with CR LF line ends", "SPOOL/BATCH/BATCH01.D", "CR LF"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    GatewayTree tree;
    // With no archiver named, the output is a plain packet that the peer can toss without
    // unpacking it first.
    PrepareImport(tree, {"Archiver: "});
    // As a std::string the form is compared by its text. Comparing the const char* members with ==
    // would compare addresses.
    const std::string form = c.form;
    const std::string input = form == "LF" ? batch
                              : form == "CR LF"
                                  ? WithCrLf(batch)
                                  : CompressedNews(batch, tree.DriveC(), form == "gzip");
    // An empty result means that the compressing tool failed, and the import would then have
    // nothing to work on.
    ASSERT_FALSE(input.empty()) << form << " failed";
    tree.WriteFile(c.file, input);

    const RunResult run = tree.Run(ImportWords());
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
    // The split numbers its files in batch order, so article i becomes VRK001.D for i = 0 and so
    // on, each with the area it went to.
    for (std::size_t i = 0; i < articles.size(); ++i) {
      EXPECT_TRUE(Contains(
          log, LoggedLine(fmt::format("VRK{:03}.D Forwarded to: {}", i + 1, articles[i].area))))
          << log;
    }
    EXPECT_EQ(tree.List("SPOOL"), std::vector<std::string>{});
    EXPECT_EQ(tree.List("SPOOL/BATCH"), std::vector<std::string>{});
    ASSERT_EQ(tree.List("FIDO/IN"), std::vector<std::string>{"VRK00001.PKT"});

    // The peer knows TEST as well, so a message wrongly exported from alt.test would be filed
    // there and be counted below.
    CrashMailPeer peer(tree.Path("PEER/"), "2:250/1", {"FOLK", "UUCP_MAIL", "TEST"});
    ASSERT_EQ(peer.Toss(tree.Path("FIDO/IN/VRK00001.PKT")), 0) << peer.Output();
    const std::vector<StoredMessage> folk = peer.Messages("FOLK");
    const std::vector<StoredMessage> uucp = peer.Messages("UUCP_MAIL");
    // The counts are asserted before the indexing below, which would otherwise read past the end
    // of a short list.
    ASSERT_EQ(folk.size(), 2u) << peer.Output();
    ASSERT_EQ(uucp.size(), 1u) << peer.Output();
    EXPECT_EQ(peer.Messages("TEST").size() + peer.Messages("BAD").size(), 0u) << peer.Output();
    ExpectTossed(folk[0], articles[0]);
    ExpectTossed(uucp[0], articles[1]);
    // FOLK keeps the batch order, and the second article went to UUCP_MAIL, so its second message
    // is the third article.
    ExpectTossed(folk[1], articles[2]);
  }
}

// A body of 120 short lines with MaxMsgLines 50: three parts of 50, 50 and 20 lines.
TEST(ImportNewsRoad, LongArticleBecomesNumberedPartsThatKeepEveryLine) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  // Each line has its own number, so a line that is lost, doubled or out of place shows when the
  // joined parts are compared with the body.
  std::vector<std::string> body;
  for (int i = 1; i <= 120; ++i)
    body.push_back(fmt::format("Line {:03} of the long weekly report.", i));
  GatewayTree tree;
  PrepareImport(tree, {"Archiver: ", "Max Msg Lines: 50"});
  tree.WriteFile(
      "SPOOL/BATCH/BATCH01.D",
      NewsBatch({Article({"From: Ann Long <ann@example.com>", "Newsgroups: rec.music.folk",
                          "Subject: Weekly report", "Date: Mon, 12 Sep 94 10:20:30 GMT",
                          "Message-ID: <long.1@example.com>"},
                         body)}));
  const RunResult run = tree.Run(ImportWords());
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  EXPECT_TRUE(
      Contains(tree.ReadFile("VORKEL/ERROR.LOG"), LoggedLine("VRK001.D Forwarded to: FOLK")));

  CrashMailPeer peer(tree.Path("PEER/"), "2:250/1", {"FOLK"});
  ASSERT_EQ(peer.Toss(tree.Path("FIDO/IN/VRK00001.PKT")), 0) << peer.Output();
  const std::vector<StoredMessage> parts = peer.Messages("FOLK");
  ASSERT_EQ(parts.size(), 3u) << peer.Output();
  std::vector<std::string> joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(fmt::format("part {}", i + 1));
    const std::string subject = fmt::format("Weekly report  ({}/3)", i + 1);
    EXPECT_EQ(parts[i].subject, subject);
    // Parts count from 1 while i counts from 0, so the first part is expected with the serial of
    // the bare ID.
    EXPECT_EQ(parts[i].Kludge("MSGID"),
              ExpectedMsgId("long.1@example.com", static_cast<int>(i) + 1));
    std::vector<std::string> text = parts[i].TextLines();
    // Five lines are enough for the fixed positions used next: the sender line, the blank after it
    // and the step back from the tear line.
    ASSERT_GE(text.size(), 5u);
    EXPECT_EQ(text[0], "Fm IntrNet:  ann@example.com  [rec.music.folk]");
    // Skips the "Fm IntrNet" line and the blank line, which every part repeats and which are not
    // part of the body.
    auto first = text.begin() + 2;
    auto tear = std::find(text.begin(), text.end(), "--- Vorkel 2.6");
    // Has to hold before the step back to tear - 1 and before the range up to tear is copied.
    ASSERT_NE(tear, text.end());
    // The first part has only the closing notice, the last only the opening one, and the middle
    // part both. Moving first and tear past them leaves the body lines alone: 50, 50 and 20.
    if (i > 0) {
      EXPECT_EQ(*first, "       [  Text Continued  ]");
      ++first;
    }
    if (i < 2) {
      EXPECT_EQ(*(tear - 1), "       [  Text continued in next part  ]");
      --tear;
    }
    joined.insert(joined.end(), first, tear);
  }
  // 50 + 50 + 20 gives back the 120 lines in order, so nothing was dropped or repeated where the
  // parts meet.
  EXPECT_EQ(joined, body);
}

}  // namespace
}  // namespace vorkel::e2e
