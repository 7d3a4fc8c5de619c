// A Usenet thread into FidoNet end to end: CrashMail II stores each reply with a REPLY line
// naming the MSGID of the message it answers, also when that one came from FidoNet.
#include <string>
#include <vector>

#include "e2e/import_road.h"

namespace vorkel::e2e {
namespace {

std::string Reply(int n, const std::string& references) {
  std::vector<std::string> header = {"From: Ann Lee <ann@example.com>",
                                     "Newsgroups: rec.music.folk",
                                     n == 1 ? "Subject: Tunes" : "Subject: Re: Tunes",
                                     "Date: Mon, 12 Sep 94 10:20:3" + std::to_string(n) + " GMT",
                                     "Message-ID: <thread." + std::to_string(n) + "@example.com>"};
  if (!references.empty()) header.push_back("References: " + references);
  return Article(header, {"Message " + std::to_string(n) + " of the thread."});
}

TEST(ImportThreadsRoad, RepliesNameTheMsgIdsOfWhatTheyAnswer) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  // The fourth answers a FidoNet message the gateway exported as that Message-ID.
  const std::string exported = "<00000040961.2-250-1.vk2-250-99@gate.example.org>";
  GatewayTree tree;
  PrepareImport(tree, {"Archiver: "});
  tree.WriteFile(
      "SPOOL/BATCH/BATCH01.D",
      NewsBatch({Reply(1, ""), Reply(2, "<thread.1@example.com>"),
                 Reply(3, "<thread.1@example.com>\n <thread.2@example.com>"), Reply(4, exported)}));
  const RunResult run = tree.Run(ImportWords());
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  CrashMailPeer peer(tree.Path("PEER/"), "2:250/1", {"FOLK"});
  ASSERT_EQ(peer.Toss(tree.Path("FIDO/IN/VRK00001.PKT")), 0) << peer.Output();
  const std::vector<StoredMessage> tossed = peer.Messages("FOLK");
  ASSERT_EQ(tossed.size(), 4u) << peer.Output();
  EXPECT_EQ(tossed[0].Kludge("REPLY"), "");
  EXPECT_EQ(tossed[1].Kludge("REPLY"), tossed[0].Kludge("MSGID"));
  EXPECT_EQ(tossed[2].Kludge("REPLY"), tossed[1].Kludge("MSGID"));
  EXPECT_EQ(tossed[3].Kludge("REPLY"), "2:250/1 0000a001");  // 40961 is hex a001
  for (const StoredMessage& message : tossed) EXPECT_FALSE(message.Kludge("MSGID").empty());
}

}  // namespace
}  // namespace vorkel::e2e
