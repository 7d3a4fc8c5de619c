// The private INN the export and transport tests feed: a batch goes in through rnews and every
// article comes back out of the spool as it was sent.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/import_road.h"
#include "e2e/private_inn.h"

namespace vorkel::e2e {
namespace {

// Two tests drive a throwaway INN server, and both skip where INN is not installed. The first
// creates groups, starts the server, feeds it one batch file and compares what the groups then
// hold with the table the batch was built from. The second keeps only the directory and port of a
// server that has gone out of scope and checks that neither is still in use. Start comes before
// the feed and before the port check.
TEST(PrivateInn, StoresEveryArticleOfABatchAsSent) {
  if (!PrivateInn::Available())
    GTEST_SKIP() << "INN (inn2) is not installed: scripts/install-deps.sh";
  PrivateInn inn;
  ASSERT_TRUE(inn.CreateGroup("alt.test"));
  ASSERT_TRUE(inn.Start()) << inn.Problem();
  // One group is made before the server starts and one while it runs, so CreateGroup is exercised
  // both ways.
  ASSERT_TRUE(inn.CreateGroup("rec.music.folk")) << inn.Problem();

  struct Case {
    std::string group, messageId, subject;
    std::vector<std::string> body;
  };
  const std::vector<Case> cases = {
      {"alt.test", "<one@example.com>", "Plain", {"First line.", "Second line."}},
      // Lines the server has to escape or that look like batch lines must come back unchanged.
      {"alt.test", "<two@example.com>", "Dots", {".", "..two dots", "#! rnews 12", ""}},
      {"rec.music.folk", "<three@example.com>", "Folk", {"A tune."}},
  };
  std::vector<std::string> articles;
  for (const Case& c : cases) {
    articles.push_back(
        Article({"Path: far.example!not-for-mail", "From: Ann Poster <ann@far.example>",
                 "Newsgroups: " + c.group, "Subject: " + c.subject,
                 "Date: Thu, 24 Dec 2026 10:00:00 +0000", "Message-ID: " + c.messageId},
                c.body));
  }
  const std::string batchPath = inn.Dir() + "feeds/batch";
  ASSERT_TRUE(WriteHostFile(batchPath, NewsBatch(articles)));
  ASSERT_EQ(inn.FeedBatch(batchPath), 0) << inn.FeedOutput();
  EXPECT_TRUE(inn.Rejected().empty());

  std::vector<StoredArticle> stored = inn.Articles("alt.test");
  const std::vector<StoredArticle> folk = inn.Articles("rec.music.folk");
  // The joined list lines up with cases by index only because cases lists the alt.test articles
  // first, in feeding order; a new alt.test case belongs before the folk one.
  stored.insert(stored.end(), folk.begin(), folk.end());
  ASSERT_EQ(stored.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].messageId);
    EXPECT_EQ(stored[i].Header("message-id"), cases[i].messageId);
    EXPECT_EQ(stored[i].Header("Subject"), cases[i].subject);
    // The server puts its own name in front of the Path it was sent, far.example!not-for-mail; the
    // other compared headers come back unchanged.
    EXPECT_EQ(stored[i].Header("Path"), "vorkel-test-inn!far.example!not-for-mail");
    std::string body;
    for (const std::string& line : cases[i].body) body += line + "\n";
    EXPECT_EQ(stored[i].body, body);
  }
  EXPECT_EQ(stored[0].number, 1);
  EXPECT_EQ(stored[1].number, 2);
}

// Whether anything accepts a connection on 127.0.0.1 at port.
bool Listening(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A failed socket also gives false, so a false result means something only after a true one for
  // the same port.
  const bool connected =
      fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) ::close(fd);
  return connected;
}

TEST(PrivateInn, StopsItsServerAndRemovesItsTreeWhenItGoes) {
  if (!PrivateInn::Available())
    GTEST_SKIP() << "INN (inn2) is not installed: scripts/install-deps.sh";
  std::string dir;
  int port = 0;
  {
    PrivateInn inn;
    ASSERT_TRUE(inn.Start()) << inn.Problem();
    dir = inn.Dir();
    port = inn.Port();
    ASSERT_TRUE(Listening(port));
  }
  EXPECT_FALSE(Listening(port));
  EXPECT_FALSE(std::filesystem::exists(dir));
}

}  // namespace
}  // namespace vorkel::e2e
