// The export census against trees whose fate is known: it must see every loss, doubling,
// cut and leftover.
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/export_census.h"
#include "e2e/export_load.h"
#include "e2e/fault_load.h"

namespace vorkel::e2e {
namespace {

namespace fs = std::filesystem;

// Checks the census by altering a finished export in a known way and comparing the counts. For
// each case a fresh tree is loaded, its bundle is copied to KEEP, the gateway runs to the end, one
// change function alters the tree, and the result of TakeExportCensus is held against the expected
// counts, faults and strays. The change functions rely on that order: they use the spooled job the
// run left or the bundle saved before it.
constexpr const char* kBundle = "FIDO/OUT/0000FA00.MO0";

// The one job the run left: its base name.
std::string JobBase(const GatewayTree& tree) {
  for (const std::string& name : tree.List("SPOOL")) {
    if (name.ends_with(".CMD")) return name.substr(0, name.find('.'));
  }
  ADD_FAILURE() << "no job";
  return "NONE";
}

void Unchanged(GatewayTree&) {}
// The copy is a complete job under another base name, so the 20 messages count as duplicated and
// their repeated Message-IDs are faults.
void JobTwice(GatewayTree& tree) {
  const std::string base = JobBase(tree);
  for (const char* extension : {".DAT", ".XQT", ".CMD"})
    fs::copy_file(tree.Path("SPOOL/" + base + extension),
                  tree.Path("SPOOL/FFFF" + std::string(extension)));
}
void DataGone(GatewayTree& tree) { fs::remove(tree.Path("SPOOL/" + JobBase(tree) + ".DAT")); }
void CommandGone(GatewayTree& tree) { fs::remove(tree.Path("SPOOL/" + JobBase(tree) + ".CMD")); }
// With the count one too high, the first article also takes the # of the next batch line. It no
// longer ends in its tear line, which is a fault, and the parser finds no mark after it and stops:
// one message counts as delivered and the other 19 as lost.
void FirstArticleMiscounted(GatewayTree& tree) {
  const std::string rel = "SPOOL/" + JobBase(tree) + ".DAT";
  std::string batch = tree.ReadFile(rel);
  const std::size_t end = batch.find('\n');
  // The mark "#! rnews " is 9 characters long: in "#! rnews 512" the newline is at 12, and the
  // three characters from 9 are the count.
  const std::size_t count = std::stoul(batch.substr(9, end - 9));
  tree.WriteFile(rel, "#! rnews " + std::to_string(count + 1) + batch.substr(end));
}
void BundleBack(GatewayTree& tree) { fs::copy_file(tree.Path("KEEP/BUNDLE"), tree.Path(kBundle)); }
// The load has one packet in its bundle, so the fixed target name is used once; a second copy_file
// to it would throw.
void BundleSetAside(GatewayTree& tree) {
  RunTool({"unzip", "-qq", tree.Path("KEEP/BUNDLE")}, tree.Path("KEEP"));
  for (const std::string& name : tree.List("KEEP")) {
    if (name.ends_with(".PKT"))
      fs::copy_file(tree.Path("KEEP/" + name), tree.Path("VORKEL/SCRATCH/0000FA00.DUP"));
  }
}
void JournalLeft(GatewayTree& tree) { tree.WriteFile("VORKEL/VRKNEWS.JNL", "0 BATCH 0001.DAT\n"); }

// The census's counts, to compare in one go.
struct Counts {
  int once, duplicated, pending, setAside, lost, deliveredAndWaiting;
  bool operator==(const Counts&) const = default;
};

TEST(ExportCensus, CountsWhatATreeHolds) {
  constexpr ExportLoad kLoad{1, 1, 20};
  constexpr int kAll = 20;
  const struct {
    const char* name;
    void (*change)(GatewayTree&);
    Counts expected;
    bool fault;     // a job the transport would send broken
    bool leftover;  // a file no finished export leaves
  } kCases[] = {
      {"as the gateway left it", Unchanged, {kAll, 0, 0, 0, 0, 0}, false, false},
      {"the job twice", JobTwice, {0, kAll, 0, 0, 0, 0}, true, false},
      {"the job's data gone", DataGone, {0, 0, 0, 0, kAll, 0}, true, false},
      {"the command file gone", CommandGone, {0, 0, kAll, 0, 0, 0}, false, true},
      {"the first article miscounted",
       FirstArticleMiscounted,
       {1, 0, 0, 0, kAll - 1, 0},
       true,
       false},
      {"the bundle back in the outbound", BundleBack, {kAll, 0, 0, 0, 0, kAll}, false, true},
      {"the packet set aside", BundleSetAside, {kAll, 0, 0, 0, 0, 0}, false, true},
      {"the news journal left", JournalLeft, {kAll, 0, 0, 0, 0, 0}, false, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    GatewayTree tree;
    const ExportInputs inputs = PrepareExportLoad(tree, kLoad);
    ASSERT_EQ(inputs.census.size(), static_cast<std::size_t>(kAll));
    tree.MakeDir("KEEP");
    fs::copy_file(tree.Path(kBundle), tree.Path("KEEP/BUNDLE"));
    RunToTheEnd(tree, ExportWords());
    c.change(tree);
    const CensusReport r = TakeExportCensus(tree, inputs);
    const Counts counted{r.once,     r.duplicated, r.pending,
                         r.setAside, r.lost,       r.deliveredAndWaiting};
    EXPECT_TRUE(counted == c.expected) << r.Summary();
    EXPECT_EQ(!r.faults.empty(), c.fault) << r.Summary();
    EXPECT_EQ(!r.strays.empty(), c.leftover) << r.Summary();
  }
}

}  // namespace
}  // namespace vorkel::e2e
