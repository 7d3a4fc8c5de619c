// The delivery census against trees whose fate is known: it must see every loss, doubling and cut.
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/delivery_census.h"
#include "e2e/fault_load.h"

namespace vorkel::e2e {
namespace {

// The one bundle the run left in FidoInDir.
std::string Bundle(const GatewayTree& tree) {
  const std::vector<std::string> names = tree.List("FIDO/IN");
  EXPECT_EQ(names.size(), 1u);
  return names.empty() ? std::string() : "FIDO/IN/" + names[0];
}

// The bundle's packet unpacked into FidoInDir in its place; its name there.
std::string UnpackBundle(GatewayTree& tree) {
  const std::string bundle = Bundle(tree);
  EXPECT_EQ(RunTool({"unzip", "-o", "-qq", tree.Path(bundle)}, tree.Path("FIDO/IN")), 0);
  std::filesystem::remove(tree.Path(bundle));
  const std::vector<std::string> names = tree.List("FIDO/IN");
  return names.size() == 1 ? "FIDO/IN/" + names[0] : std::string();
}

// Where each message of a packet begins, and where the last one ends.
std::vector<std::size_t> MessageStarts(const test::ParsedPacket& packet) {
  std::vector<std::size_t> starts{fidonet::kPacketHeaderSize};
  for (const test::ParsedMessage& m : packet.messages) {
    starts.push_back(starts.back() + fidonet::kPackedMessageHeaderSize +
                     fidonet::kPacketDateFieldSize + m.to.size() + m.from.size() +
                     m.subject.size() + m.text.size() + 4);
  }
  return starts;
}

// Rewrites the unpacked packet: drops the first message whose subject has a part number, or
// (renamed) gives the first one without a part number a subject no input has.
void ChangeMessage(GatewayTree& tree, bool drop) {
  const std::string rel = UnpackBundle(tree);
  std::string bytes = tree.ReadFile(rel);
  const test::ParsedPacket packet = test::ParsePacket(bytes);
  const std::vector<std::size_t> starts = MessageStarts(packet);
  for (std::size_t i = 0; i < packet.messages.size(); ++i) {
    const test::ParsedMessage& m = packet.messages[i];
    if (m.subject.ends_with(")") != drop) continue;
    if (drop) {
      bytes.erase(starts[i], starts[i + 1] - starts[i]);
    } else {
      bytes[starts[i] + fidonet::kPackedMessageHeaderSize + fidonet::kPacketDateFieldSize +
            m.to.size() + m.from.size() + 2] = '#';
    }
    tree.WriteFile(rel, bytes);
    return;
  }
  ADD_FAILURE() << "no message to change";
}

void Unchanged(GatewayTree&) {}
void BundleTwice(GatewayTree& tree) {
  std::filesystem::copy_file(tree.Path(Bundle(tree)), tree.Path("FIDO/IN/00000001.SU1"));
}
void NetmailGone(GatewayTree& tree) { std::filesystem::remove(tree.Path("FIDO/NETMAIL/1.MSG")); }
void ArticleBackInSpool(GatewayTree& tree) {
  tree.WriteFile("SPOOL/VRK99999.D", bench::MakeArticle(1, 0, 2048, 4096));
}
void BundleCutShort(GatewayTree& tree) {
  const std::string path = tree.Path(Bundle(tree));
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}
void BundleGoneOneArticleSetAside(GatewayTree& tree) {
  std::filesystem::remove(tree.Path(Bundle(tree)));
  tree.WriteFile("SPOOL/VRK00001.BAD", bench::MakeArticle(1, 0, 2048, 4096));
}
void PartGone(GatewayTree& tree) { ChangeMessage(tree, true); }
void SubjectNoInputHas(GatewayTree& tree) { ChangeMessage(tree, false); }

// The census's counts, to compare in one go.
struct Counts {
  int once, duplicated, partial, pending, setAside, lost, deliveredAndWaiting, unknownMessages;
  bool operator==(const Counts&) const = default;
};

TEST(DeliveryCensus, CountsWhatATreeHolds) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  constexpr FaultLoad kLoad{20, 5, 2};
  constexpr int kNews = 25, kAll = 27;
  const struct {
    const char* name;
    void (*change)(GatewayTree&);
    Counts expected;
    bool fault;  // a packet, bundle or netmail a tosser would refuse
  } kCases[] = {
      {"as the gateway left it", Unchanged, {kAll, 0, 0, 0, 0, 0, 0, 0}, false},
      {"the bundle twice", BundleTwice, {kAll - kNews, kNews, 0, 0, 0, 0, 0, 0}, false},
      {"a netmail file gone", NetmailGone, {kAll - 1, 0, 0, 0, 0, 1, 0, 0}, false},
      {"a delivered article back in the spool",
       ArticleBackInSpool,
       {kAll, 0, 0, 0, 0, 0, 1, 0},
       false},
      {"the bundle cut short", BundleCutShort, {kAll - kNews, 0, 0, 0, 0, kNews, 0, 0}, true},
      {"the bundle gone, one article set aside",
       BundleGoneOneArticleSetAside,
       {kAll - kNews, 0, 0, 0, 1, kNews - 1, 0, 0},
       false},
      {"one part of a split article gone", PartGone, {kAll - 1, 0, 1, 0, 0, 0, 0, 0}, false},
      {"a message no input wrote", SubjectNoInputHas, {kAll - 1, 0, 0, 0, 0, 1, 0, 1}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    GatewayTree tree;
    const std::vector<CensusInput> inputs = PrepareFaultLoad(tree, kLoad);
    ASSERT_EQ(inputs.size(), static_cast<std::size_t>(kAll));
    RunToTheEnd(tree);
    c.change(tree);
    const CensusReport r = TakeCensus(tree, inputs, true);
    const Counts counted{r.once, r.duplicated,          r.partial,        r.pending, r.setAside,
                         r.lost, r.deliveredAndWaiting, r.unknownMessages};
    EXPECT_TRUE(counted == c.expected) << r.Summary();
    EXPECT_EQ(!r.faults.empty(), c.fault) << r.Summary();
    EXPECT_TRUE(r.strays.empty()) << r.Summary();
  }
}

}  // namespace
}  // namespace vorkel::e2e
