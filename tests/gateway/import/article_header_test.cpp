// Reading and checking article headers: the values kept, and articles set aside with their reason.
#include "gateway/import/article_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "article_fixture.h"
#include "common/support/status.h"
#include "gateway/import/article_state.h"
#include "gateway/shared/gateway_run.h"

namespace vorkel::test {
namespace {

using Log = std::vector<std::string>;

// Feeds articles with chosen headers through Process and checks what becomes of them: forwarded
// into the packet, renamed or deleted with a logged reason, or left for the next run. Most tests
// compare the whole log, so an extra line fails them as surely as a missing one. Settings, lists
// and memory readings are shared with the importer, and expected file names are fixed, so
// table-driven tests call Fresh before each case and change the shared values only after it.
class ArticleHeaderTest : public ArticleTest {
 protected:
  void SetUp() override {
    ArticleTest::SetUp();
    lists::Lists.BlockingList = {"TWITS", "spammer"};
  }
};

// The extension tells the kind of failure, and with several failures the one found last decides. A
// control line followed by a blocked sender ends as .TWT, the reverse order as .CTL, and an
// article lacking both date and sender as .INC, not .BAD.
TEST_F(ArticleHeaderTest, RejectedArticlesAreSetAsideWithTheirReason) {
  const ArticleText news;
  // The NUL case gives its length, 9, because a std::string made from the bare literal would end
  // at "Folk".
  const struct {
    const char* what;
    ArticleText article;
    const char* setAside;  // the file's new name
    const char* message;
  } kCases[] = {
      {"control message", ArticleText(news).Add("Control", "cancel <1@x>"), "VRK001.CTL",
       " InterNet Control message"},
      {"blocked sender", ArticleText(news).Set("From", "Spammer <s@bad.example>"), "VRK001.TWT",
       "Spammer's Message not forwarded!"},
      {"blocked address", ArticleText(news).Set("From", "s@spammer.example"), "VRK001.TWT",
       "s@spammer.example's Message not forwarded!"},
      {"a blocked sender after a control line: the later failure decides",
       ArticleText(news).Drop("From").Add("Control", "cancel").Add("From", "Spammer <s@x>"),
       "VRK001.TWT", "Spammer's Message not forwarded!"},
      {"a control line after a blocked sender",
       ArticleText(news).Set("From", "Spammer <s@x>").Add("Control", "cancel"), "VRK001.CTL",
       " InterNet Control message"},
      {"newsgroup not in the table", ArticleText(news).Set("Newsgroups", "comp.lang.c"),
       "VRK001.RTE", "Does not match echo assignments!"},
      {"a group named inside another", ArticleText(news).Set("Newsgroups", "de.rec.music.folk"),
       "VRK001.RTE", "Does not match echo assignments!"},
      {"no date", ArticleText(news).Drop("Date"), "VRK001.BAD", "Does not have Date/Time!"},
      {"no sender", ArticleText(news).Drop("From"), "VRK001.INC", "Missing part of heading!"},
      {"mail without TO or IN-REPLY-TO", ArticleText(news).Drop("Newsgroups"), "VRK001.INC",
       "Missing part of heading!"},
      {"no date and no sender: the last check decides", ArticleText(news).Drop("Date").Drop("From"),
       "VRK001.INC", "Missing part of heading!"},
      {"a NUL in a header line",
       ArticleText(news).Set("Organization", std::string("Folk\0Club", 9)), "VRK001.BAD",
       "Contains bad characters!"},
      {"an empty body", ArticleText(news).Body(""), "VRK001.INC", "Does not have any text!"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Numbering has to start again, as each case expects its article to be VRK001.
    Fresh();
    AddArticle(c.article.Text());
    Process();
    // The control message text begins with a space of its own, so that log line has two spaces
    // after the file name.
    const std::string message = std::string(c.setAside) + " " + c.message;
    EXPECT_EQ(LogTexts(), Log{message});
    EXPECT_TRUE(Exists(std::string("UUCP/IN/") + c.setAside));
    EXPECT_FALSE(Exists("UUCP/IN/VRK001.D"));
    EXPECT_NE(screen().RowText(21).find("< " + message + " >"), std::string::npos);
    EXPECT_TRUE(support::Status.StatusMessage.empty())
        << "a set-aside article must not end the run";
  }
}

// A held article, or one that cannot be read now, was set aside as bad.
TEST_F(ArticleHeaderTest, ArticleThatCannotBeReadWaitsForTheNextRun) {
  const struct {
    const char* what;
    int status;
    const char* text;
  } kCases[] = {
      {"held by another program", 55, " is held by another program"},
      {"no file handle", 67, " Too many files"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    const std::string name = AddArticle(ArticleText().Text());
    files().FailOpens(name, c.status, 1);
    Process();
    // The article must be the only file and still bear its own name: neither renamed, nor deleted,
    // nor copied.
    EXPECT_EQ(FilesIn("UUCP/IN/"), std::vector<std::string>{name});
    const Log log = LogTexts();
    // Searched for rather than compared with the whole log, so other lines may stand beside it.
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "< " + Path("UUCP/IN/" + name) + c.text + "!  Left for the next run. >"),
              log.end());
  }
}

// With no header lines at all, date and sender are both missing. The sender check comes last,
// hence .INC and not .BAD.
TEST_F(ArticleHeaderTest, EmptyFileIsSetAside) {
  AddArticleBytes("");
  Process();
  EXPECT_EQ(LogTexts(), Log{"VRK001.INC Missing part of heading!"});
}

// Catches a log line that named a set-aside file which the rename could not make.
TEST_F(ArticleHeaderTest, ATakenSetAsideNameKeepsTheArticle) {
  // The name that the failed article would get is already in use. The older file must keep its
  // content, the article its .D name, and the log must give the name the file really has.
  WriteFile("UUCP/IN/VRK001.BAD", "an older article");
  AddArticle(ArticleText().Drop("Date").Text());
  Process();
  EXPECT_EQ(LogTexts(), Log{"VRK001.D Does not have Date/Time!"});
  EXPECT_TRUE(Exists("UUCP/IN/VRK001.D"));
  EXPECT_EQ(ReadFile("UUCP/IN/VRK001.BAD"), "an older article");
}

TEST_F(ArticleHeaderTest, KillMsgDeletesInsteadOfRenaming) {
  support::Cfg.KillMsg = true;
  AddArticle(ArticleText().Drop("Date").Text());
  Process();
  // With KillMsg the reason comes first and the file name after it, the other way round from a
  // rename.
  EXPECT_EQ(LogTexts(), Log{"Does not have Date/Time!  VRK001.D file deleted!"});
  EXPECT_EQ(FilesIn("UUCP/IN/"), std::vector<std::string>{});
}

TEST_F(ArticleHeaderTest, ASecondCopyIsADuplicate) {
  // Without a Message-ID both get the identifier made of UucpNode, subject and time.
  AddArticle(ArticleText().Text());
  // Only the body differs, and it has no part in the identifier, so the second article still
  // counts as a copy.
  AddArticle(ArticleText().Body("Same article again.\n").Text());
  Process();
  // The extra parentheses keep the macro from splitting its argument at the comma, which braces
  // alone do not prevent.
  EXPECT_EQ(LogTexts(), (Log{"VRK001.D Forwarded to: FOLK", "VRK002.DUP Is a duplicate message!"}));
  EXPECT_EQ(Echomail().size(), 1u);
}

// The first article fails for want of a sender, so its identifier must not block the second. The
// third differs from the second only in the case of its Message-ID and must still be found a
// duplicate.
TEST_F(ArticleHeaderTest, AnArticleSetAsideMayComeAgain) {
  AddArticle(ArticleText().Drop("From").Set("Message-ID", "<Again@Example.com>").Text());
  AddArticle(ArticleText().Set("Message-ID", "<Again@Example.com>").Text());
  AddArticle(ArticleText().Set("Message-ID", "<again@example.com>").Text());
  Process();
  EXPECT_EQ(LogTexts(), (Log{"VRK001.INC Missing part of heading!", "VRK002.D Forwarded to: FOLK",
                             "VRK003.DUP Is a duplicate message!"}));
}

// Catches forgetting an identifier the failed article never recorded: that removed the
// record of the earlier copy and let a third copy through.
TEST_F(ArticleHeaderTest, ABlockedCopyDoesNotForgetTheFirstCopy) {
  const ArticleText article = ArticleText().Set("Message-ID", "<once@example.com>");
  AddArticle(article.Text());
  // Changes a copy, so that the third article is again identical to the first.
  AddArticle(ArticleText(article).Set("From", "Spammer <s@x>").Text());
  AddArticle(article.Text());
  Process();
  EXPECT_EQ(LogTexts(),
            (Log{"VRK001.D Forwarded to: FOLK", "VRK002.TWT Spammer's Message not forwarded!",
                 "VRK003.DUP Is a duplicate message!"}));
}

TEST_F(ArticleHeaderTest, SubjectLosesOneReply) {
  // One "Re:" goes, in any case, with all spaces after it; "Reply" has no colon and stays whole.
  // Cutting leaves 71 characters: 100 Latin-1 ü become 71 bytes \x81.
  const struct {
    std::string value;
    std::string subject;
  } kCases[] = {
      {"Re: Re: test", "Re: test"},
      {"RE:x", "x"},
      {"re:    spaced", "spaced"},
      {"Reply", "Reply"},
      {std::string(100, 'S'), std::string(71, 'S')},
      {std::string(100, '\xFC'), std::string(71, '\x81')},  // Latin-1 ü, CP437's ü
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    Fresh();
    AddArticle(ArticleText().Set("Subject", c.value).Text());
    Process();
    const auto messages = Echomail();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].subject, c.subject);
  }
}

// The fixture's table has FOLK for rec.music, exported, then TEST for alt.test, not exported. For
// "alt.test.more,rec.music" both rows match, and FOLK wins because the table's order counts, not
// the article's.
TEST_F(ArticleHeaderTest, NewsgroupsFindTheirArea) {
  const struct {
    std::string newsgroups;
    std::string areaLine;
    bool exportNote;
  } kCases[] = {
      {"rec.music.folk,alt.test", "AREA:FOLK", false},  // a group below the row's
      {"REC.MUSIC.FOLK", "AREA:FOLK", false},           // in any case
      {"alt.test", "AREA:TEST", true},                  // not exported: the note follows
      {"alt.test.more,rec.music", "AREA:FOLK", false},  // the first row in table order
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.newsgroups);
    Fresh();
    AddArticle(ArticleText().Set("Newsgroups", c.newsgroups).Text());
    Process();
    const auto messages = Echomail();
    ASSERT_EQ(messages.size(), 1u);
    const auto lines = TextLines(messages[0].text);
    EXPECT_EQ(lines.front(), c.areaLine);
    // Tear line and note are searched for as one string, so the note has to follow the tear line
    // directly.
    const bool noted = messages[0].text.find(std::string(shared::kTearLine) +
                                             importing::kExportNote) != std::string::npos;
    EXPECT_EQ(noted, c.exportNote);
  }
}

TEST_F(ArticleHeaderTest, LowMemorySetsTheArticleAside) {
  const struct {
    const char* what;
    std::int64_t freeBytes;
    // In each case one reading is low and the other ample, so either shortage alone must be enough
    // to refuse the article.
    std::int64_t freeText;
  } kCases[] = {
      {"free memory", 74'999, 500'000},
      {"string space", 900'000, 1'999},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    // Set after Fresh, which puts the memory readings back.
    memory().SetFreeBytes(c.freeBytes);
    memory().SetFreeStringSpace(c.freeText);
    AddArticle(ArticleText().Text());
    Process();
    EXPECT_EQ(LogTexts(), Log{"VRK001.BAD Insufficient memory available!"});
  }
}

TEST_F(ArticleHeaderTest, MemoryIsNotReadPerLine) {
  constexpr int kArticles = 40;
  for (int n = 1; n <= kArticles; ++n) {
    // Each article needs its own Message-ID; otherwise the identifier would be made of node,
    // subject and time, equal for all, and the later ones would be duplicates.
    AddArticle(ArticleText()
                   .Set("Message-ID", "<" + std::to_string(n) + "@x>")
                   .Body(BodyLines(120))
                   .Text());
  }
  const int before = memory().Reads();
  Process();
  // With MaxMsgLines at 50, a body of 120 lines is split into three messages, so 40 articles make
  // 120.
  EXPECT_EQ(Echomail().size(), 3u * kArticles);
  EXPECT_GE(memory().Reads() - before, 1);
  // The bodies alone hold 4,800 lines, so a reading per line would go far beyond the 40 allowed.
  EXPECT_LE(memory().Reads() - before, kArticles) << "at most once per article file";
}

TEST_F(ArticleHeaderTest, AMegabyteHeaderLine) {
  const std::string article = ArticleText().Add("X-Junk", std::string(1 << 20, 'j')).Text();
  memory().SetFreeBytes(1'000'000'000);
  memory().SetFreeStringSpace(1'000'000'000);
  AddArticle(article);
  Process();
  EXPECT_EQ(LogTexts(), Log{"VRK001.D Forwarded to: FOLK"});

  // With less memory than the line takes, the article is refused instead.
  Fresh();
  // The same article again, now with the readings that Fresh restored in place of the billion
  // bytes set above.
  AddArticle(article);
  Process();
  EXPECT_EQ(LogTexts(), Log{"VRK001.BAD Insufficient memory available!"});
}

// A 2 GB line was held whole in memory (std::bad_alloc under a memory limit): an article
// file over 8 MB is set aside before a line of it is read.
TEST_F(ArticleHeaderTest, AnArticleOverEightMegabytesIsSetAsideUnread) {
  constexpr std::uintmax_t kLimit = 8 * 1024 * 1024;
  const std::string header = ArticleText().Body("").Text();
  const struct {
    const char* what;
    std::uintmax_t size;  // the file's, zeros after the header (sparse)
  } kCases[] = {{"a byte over", kLimit + 1}, {"a 2 GB line", std::uintmax_t{2} << 30}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    // AddArticleBytes writes the file and returns its name, and resize_file then extends it with
    // zeros, so the test itself never holds 2 GB.
    std::filesystem::resize_file(Path("UUCP/IN/") + AddArticleBytes(header), c.size);
    Process();
    EXPECT_EQ(LogTexts(), Log{"VRK001.BAD Is larger than 8 MB!"});
    EXPECT_EQ(FilesIn("UUCP/IN/"), std::vector<std::string>{"VRK001.BAD"});
    // The reader keeps its state after Process, which lets the test see that two blocks at most
    // were buffered, whatever the file's size.
    EXPECT_LE(importing::Article.Reader.Cursor().BufferedBytes(), 2 * importing::kArticleBlockSize);
  }
}

TEST_F(ArticleHeaderTest, AFromLineOfFiveThousandCharacters) {
  // There is no display name, so the sender's name is taken from the part before the "@": 4,990
  // letters, cut to "A" and 34 "a".
  AddArticle(ArticleText().Set("From", std::string(4990, 'a') + "@example.com").Text());
  Process();
  EXPECT_EQ(LogTexts(), Log{"VRK001.D Forwarded to: FOLK"});
  const auto messages = Echomail();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].from, "A" + std::string(34, 'a'))
      << "the name is given its capital and cut to 35 characters";
}

}  // namespace
}  // namespace vorkel::test
