// Counting each article of an import where it ended: still in the spool, or tossed by CrashMail II.
#pragma once
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "e2e/import_road.h"

namespace vorkel::e2e {

/// count news articles for the area FOLK, subjects "Delivery n", each about 1 KB.
inline std::vector<std::string> NumberedArticles(int count) {
  std::vector<std::string> articles;
  for (int i = 1; i <= count; ++i) {
    std::vector<std::string> body;
    for (int line = 0; line < 16; ++line)
      body.push_back(fmt::format("Line {} of article {}, to fill some room.", line, i));
    articles.push_back(
        Article({"From: John Smith <john.smith@example.com>", "Newsgroups: rec.music.folk",
                 fmt::format("Subject: Delivery {}", i),
                 // A time of its own: the MSGID is made from it.
                 fmt::format("Date: Mon, 12 Sep 94 {:02}:{:02}:{:02} GMT", 8 + i / 3600,
                             i / 60 % 60, i % 60),
                 fmt::format("Message-ID: <delivery.{}@example.com>", i)},
                body));
  }
  return articles;
}

/// The same articles as mail to the gateway node (in no list), one mail file each.
inline std::vector<std::string> NumberedMail(int count) {
  std::vector<std::string> mail = NumberedArticles(count);
  for (std::string& text : mail) {
    const std::size_t at = text.find("Newsgroups: rec.music.folk");
    text.replace(at, 26, "To: Captain Hook <hook@gate.example.org>");
  }
  return mail;
}

/// The subjects of the netmail files in FIDO/NETMAIL, added to `subjects`; false when one
/// of them is not a whole stored message (the import's netmail text ends with its last line's
/// CR).
inline bool NetmailSubjects(const GatewayTree& tree, std::map<std::string, int>& subjects) {
  bool whole = true;
  for (const std::string& name : tree.List("FIDO/NETMAIL")) {
    const std::string bytes = tree.ReadFile("FIDO/NETMAIL/" + name);
    whole = whole && name.ends_with(".MSG") && bytes.size() > fidonet::kMsgHeaderSize &&
            bytes.back() == '\r';
    ++subjects[ParseStoredMessage(bytes).subject];
  }
  return whole;
}

/// The subject of each article file still waiting in the spool folder, and how often.
inline std::map<std::string, int> WaitingSubjects(const GatewayTree& tree,
                                                  const std::string& spool = "SPOOL") {
  std::map<std::string, int> subjects;
  for (const std::string& name : tree.List(spool)) {
    const std::string text = tree.ReadFile(spool + "/" + name);
    const std::size_t at = text.find("Subject: ");
    if (at == std::string::npos) continue;
    ++subjects[text.substr(at + 9, text.find_first_of("\r\n", at) - at - 9)];
  }
  return subjects;
}

/// Tosses every packet and bundle the gateway left in FIDO/IN with one CrashMail II (echo
/// FOLK) and adds the subjects it stored to `subjects`.  Returns the messages CrashMail
/// filed as bad (duplicates included).
inline std::size_t TossEverything(const GatewayTree& tree, std::map<std::string, int>& subjects,
                                  const std::string& peerDir) {
  CrashMailPeer peer(tree.Path(peerDir), "2:250/1", {"FOLK"});
  for (const std::string& name : tree.List("FIDO/IN")) {
    const std::string path = tree.Path("FIDO/IN/" + name);
    EXPECT_EQ(name.ends_with(".PKT") ? peer.Toss(path) : peer.TossBundle(path), 0) << peer.Output();
  }
  for (const StoredMessage& message : peer.Messages("FOLK")) ++subjects[message.subject];
  return peer.Messages("BAD").size();
}

/// Articles of 1..count not exactly once in `subjects`: "Delivery n x times".
inline std::vector<std::string> NotExactlyOnce(const std::map<std::string, int>& subjects,
                                               int count) {
  std::vector<std::string> wrong;
  for (int i = 1; i <= count; ++i) {
    const auto found = subjects.find(fmt::format("Delivery {}", i));
    const int times = found == subjects.end() ? 0 : found->second;
    if (times != 1) wrong.push_back(fmt::format("Delivery {} {} times", i, times));
  }
  return wrong;
}

/// How long a whole run of `words` takes on a tree that prepare lays out: the shorter of two,
/// since other work on the machine only makes a run longer.
template <typename Prepare>
std::chrono::microseconds TimeWholeRun(Prepare prepare, const std::vector<std::string>& words) {
  std::chrono::microseconds shortest = std::chrono::microseconds::max();
  for (int i = 0; i < 2; ++i) {
    GatewayTree timing;
    prepare(timing);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(timing.Run(words).exitStatus, 0);
    shortest = std::min(shortest, std::chrono::duration_cast<std::chrono::microseconds>(
                                      std::chrono::steady_clock::now() - started));
  }
  return shortest;
}

/// Starts runs of `words` on tree and kills each (SIGKILL) at a random instant within the first
/// third of wholeRun, up to `kills` times, while `pending` says something is left to deliver; a run
/// that ended before its instant halves the span for the next.  after(tree) is called after
/// each killed run.  Returns how many runs were cut.
template <typename Pending, typename After>
int KillRunsAtRandom(GatewayTree& tree, const std::vector<std::string>& words,
                     std::chrono::microseconds wholeRun, int kills, unsigned seed, Pending pending,
                     After after) {
  std::mt19937 random(seed);
  long span = std::max<long>(wholeRun.count() / 3, 1000);
  int killed = 0;
  for (int k = 0; k < kills && pending(tree); ++k) {
    RunningGateway running = tree.Start(words);
    EXPECT_TRUE(running.Started());
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<long>(0, span)(random)));
    running.Signal(SIGKILL);
    if (running.Wait().signal == SIGKILL) {
      ++killed;
    } else {
      span = std::max<long>(span / 2, 1000);
    }
    after(tree);
  }
  return killed;
}

}  // namespace vorkel::e2e
