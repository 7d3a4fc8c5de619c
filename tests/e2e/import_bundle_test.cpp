// The import's bundle end to end: each Archiver value packs the packet with the real tool,
// which lists it and unpacks it again; CrashMail II tosses what came out.
#include <cctype>
#include <string>
#include <vector>

#include "common/fidonet/packet_parse.h"
#include "e2e/import_road.h"

namespace vorkel::e2e {
namespace {

// Runs one article through the import and follows its packet out of the bundle left in FIDO/IN.
// The first test repeats this for each archiver: the format's own tool lists and extracts the
// bundle, then the packet is parsed and tossed by CrashMail. The second leaves the unpacking to
// CrashMail and hands it the bundle untouched. In both, the tree is prepared and the batch written
// before the run, and the files the run leaves are the input of the steps after it.
TEST(ImportBundleRoad, EachArchiverMakesABundleItsToolReadsBack) {
  if (!CrashMailPeer::Available() || !HaveTool("faketime"))
    GTEST_SKIP() << "crashmail or faketime is not installed";
  const struct {
    const char* archiver;
    std::vector<std::string> list, extract;  // the bundle's name follows these words
  } kCases[] = {
      {"ZIP", {"unzip", "-l"}, {"unzip", "-o"}}, {"ARJ", {"arj", "l"}, {"arj", "e", "-y"}},
      {"LHA", {"lha", "l"}, {"lha", "ef"}},      {"LZH", {"lha", "l"}, {"lha", "ef"}},
      {"ARC", {"arc", "l"}, {"arc", "x"}},       {"PAK", {"arc", "l"}, {"arc", "x"}},
  };
  const std::string article =
      Article({"From: John Smith <john.smith@example.com>", "Newsgroups: rec.music.folk",
               "Subject: Bundled tune", "Date: Mon, 12 Sep 94 10:20:30 GMT",
               "Message-ID: <bundle.1@example.com>"},
              {"A tune in a bundle."});
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.archiver);
    // A missing unpacker counts as a failure, not a skip, so an untested format can't go
    // unnoticed; the loop still tries the remaining archivers.
    if (!HaveTool(c.list[0])) {
      ADD_FAILURE() << c.list[0] << " is not installed";
      continue;
    }
    // A fresh tree for each archiver keeps FIDO/IN empty at the start, so the same bundle and
    // packet names can be expected every round.
    GatewayTree tree;
    PrepareImport(tree, {std::string("Archiver: ") + c.archiver});
    // A .D file in the batch directory is a batch already unpacked, so this test needs no
    // decompressor.
    tree.WriteFile("SPOOL/BATCH/BATCH01.D", NewsBatch({article}));
    RunOptions options;
    // The bundle's extension carries the weekday, so the clock is pinned: on any other day the
    // .MO1 expected below would not match.
    options.prefix = {"faketime", "2026-12-21 10:00:00"};  // a Monday
    const RunResult run = tree.Run(ImportWords(), options);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    // Destination 2:250/1: net 250 = 00FA, node 1 = 0001; the packet went into the bundle.
    ASSERT_EQ(tree.List("FIDO/IN"), std::vector<std::string>{"00FA0001.MO1"}) << run.output;

    const std::string bundle = tree.Path("FIDO/IN/00FA0001.MO1");
    // The case's words are const and shared, so copies take the bundle's path as their last
    // argument, e.g. unzip -l <bundle>.
    std::vector<std::string> list = c.list, extract = c.extract;
    list.push_back(bundle);
    extract.push_back(bundle);
    tree.MakeDir("UNPACKED");
    ASSERT_EQ(RunTool(list, tree.DriveC(), tree.Path("LISTING.TXT")), 0)
        << tree.ReadFile("LISTING.TXT");
    std::string listing = tree.ReadFile("LISTING.TXT");
    // Listings may show the name in either case, so both sides are compared in capitals. The cast
    // to unsigned char is needed because toupper is undefined for negative values, which a byte
    // above 0x7F can be.
    for (char& ch : listing) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(Contains(listing, "VRK00001.PKT")) << listing;
    // The extract commands name no target directory, so they are run inside UNPACKED, which then
    // holds nothing but what came out of the bundle.
    ASSERT_EQ(RunTool(extract, tree.Path("UNPACKED"), tree.Path("EXTRACT.TXT")), 0)
        << tree.ReadFile("EXTRACT.TXT");
    // The packet's name is read back from the directory, since an unpacker may write it in another
    // case than the bundle has it.
    const std::vector<std::string> unpacked = tree.List("UNPACKED");
    ASSERT_EQ(unpacked.size(), 1u);
    const test::ParsedPacket packet = test::ParsePacket(tree.ReadFile("UNPACKED/" + unpacked[0]));
    EXPECT_EQ(packet.messages.size(), 1u);
    EXPECT_TRUE(packet.complete);

    CrashMailPeer peer(tree.Path("PEER/"), "2:250/1", {"FOLK"});
    ASSERT_EQ(peer.Toss(tree.Path("UNPACKED/" + unpacked[0])), 0) << peer.Output();
    const std::vector<StoredMessage> tossed = peer.Messages("FOLK");
    ASSERT_EQ(tossed.size(), 1u) << peer.Output();
    EXPECT_EQ(tossed[0].subject, "Bundled tune");
  }
}

// CrashMail II reads only packets with eight characters before ".pkt" out of a bundle: the
// bundle is tossed exactly as the gateway left it.
TEST(ImportBundleRoad, CrashMailTossesTheBundleAsTheGatewayLeftIt) {
  if (!CrashMailPeer::Available() || !HaveTool("unzip"))
    GTEST_SKIP() << "crashmail or unzip is not installed";
  GatewayTree tree;
  PrepareImport(tree, {"Archiver: ZIP"});
  tree.WriteFile(
      "SPOOL/BATCH/BATCH01.D",
      NewsBatch({Article({"From: John Smith <john.smith@example.com>", "Newsgroups: rec.music.folk",
                          "Subject: Tossed from the bundle", "Date: Mon, 12 Sep 94 10:20:30 GMT",
                          "Message-ID: <bundle.2@example.com>"},
                         {"A tune in a bundle."})}));
  const RunResult run = tree.Run(ImportWords());
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  // The clock is not pinned here, so the bundle's extension depends on the day and its name is
  // taken from the directory. Exactly one file also means that no loose packet was left beside the
  // bundle.
  const std::vector<std::string> left = tree.List("FIDO/IN");
  ASSERT_EQ(left.size(), 1u) << run.output;

  CrashMailPeer peer(tree.Path("PEER/"), "2:250/1", {"FOLK"});
  ASSERT_EQ(peer.TossBundle(tree.Path("FIDO/IN/" + left[0])), 0) << peer.Output();
  const std::vector<StoredMessage> tossed = peer.Messages("FOLK");
  ASSERT_EQ(tossed.size(), 1u) << peer.Output();
  EXPECT_EQ(tossed[0].subject, "Tossed from the bundle");
}

}  // namespace
}  // namespace vorkel::e2e
