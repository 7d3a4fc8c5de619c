// The delivery census against trees whose fate is known: it must see every loss, doubling and cut.
#include <filesystem>
#include <functional>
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

TEST(DeliveryCensus, CountsWhatATreeHolds) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  constexpr FaultLoad kLoad{20, 5, 2};
  constexpr int kNews = 25, kAll = 27;
  const struct {
    const char* name;
    std::function<void(GatewayTree&)> change;
    int once, duplicated, setAside, lost, deliveredAndWaiting;
    bool fault;
  } kCases[] = {
      {"as the gateway left it", [](GatewayTree&) {}, kAll, 0, 0, 0, 0, false},
      {"the bundle twice",
       [](GatewayTree& tree) {
         std::filesystem::copy_file(tree.Path(Bundle(tree)), tree.Path("FIDO/IN/00000001.SU1"));
       },
       kAll - kNews, kNews, 0, 0, 0, false},
      {"a netmail file gone",
       [](GatewayTree& tree) { std::filesystem::remove(tree.Path("FIDO/NETMAIL/1.MSG")); }, kAll - 1, 0, 0, 1, 0,
       false},
      {"a delivered article back in the spool",
       [](GatewayTree& tree) { tree.WriteFile("SPOOL/VRK99999.D", bench::MakeArticle(1, 0, 2048, 4096)); }, kAll, 0,
       0, 0, 1, false},
      {"the bundle cut short",
       [](GatewayTree& tree) {
         std::filesystem::resize_file(tree.Path(Bundle(tree)), std::filesystem::file_size(tree.Path(Bundle(tree))) / 2);
       },
       kAll - kNews, 0, 0, kNews, 0, true},
      {"the bundle gone, one article set aside",
       [](GatewayTree& tree) {
         std::filesystem::remove(tree.Path(Bundle(tree)));
         tree.WriteFile("SPOOL/VRK00001.BAD", bench::MakeArticle(1, 0, 2048, 4096));
       },
       kAll - kNews, 0, 1, kNews - 1, 0, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    GatewayTree tree;
    const std::vector<CensusInput> inputs = PrepareFaultLoad(tree, kLoad);
    ASSERT_EQ(inputs.size(), static_cast<std::size_t>(kAll));
    RunToTheEnd(tree);
    c.change(tree);
    const CensusReport report = TakeCensus(tree, inputs, true);
    EXPECT_EQ(report.once, c.once) << report.Summary();
    EXPECT_EQ(report.duplicated, c.duplicated) << report.Summary();
    EXPECT_EQ(report.setAside, c.setAside) << report.Summary();
    EXPECT_EQ(report.lost, c.lost) << report.Summary();
    EXPECT_EQ(report.deliveredAndWaiting, c.deliveredAndWaiting) << report.Summary();
    EXPECT_EQ(report.pending + report.partial + report.unknownMessages, 0) << report.Summary();
    EXPECT_EQ(!report.faults.empty(), c.fault) << report.Summary();
    EXPECT_TRUE(report.strays.empty()) << report.Summary();
  }
}

}  // namespace
}  // namespace vorkel::e2e
