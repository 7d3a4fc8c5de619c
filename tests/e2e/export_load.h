// The load of the export's fault trials: a tree whose FidoOutDir holds ZIP bundles of
// echomail packets, and the census inputs of their messages.
#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "bench/echomail_workload.h"
#include "bench/workload_generator.h"
#include "common/fidonet/packet_format.h"
#include "e2e/delivery_census.h"
#include "e2e/gateway_tree.h"
#include "e2e/import_road.h"

namespace vorkel::e2e {

/// What a trial tree's FidoOutDir holds.
struct ExportLoad {
  int bundles = 3;
  int packetsPerBundle = 2;
  int messagesPerPacket = 400;
};

/// The messages put in: one census input each (its subject's key), and the last line of its
/// text by that key, which its article must hold.
struct ExportInputs {
  std::vector<CensusInput> census;
  std::map<std::string, std::string> lastLines;
};

/// Writes the configuration (bundles are *.MO? in FidoOutDir), the workload's newsgroup
/// table and load.bundles ZIP bundles, each of load.packetsPerBundle packets of
/// load.messagesPerPacket workload messages whose census keys differ.
inline ExportInputs PrepareExportLoad(GatewayTree& tree, const ExportLoad& load) {
  tree.WriteConfig({"Packet pattern: *.MO?"});
  tree.WriteFile("VORKEL/NEWSGRPS.TBL", bench::WorkloadNewsgroupTable());
  tree.MakeDir("LOAD");
  ExportInputs inputs;
  const bench::EchomailSpec spec;
  int index = 0, packets = 0;
  for (int b = 0; b < load.bundles; ++b) {
    std::vector<std::string> words{"zip", "-j", "-q",
                                   tree.Path(fmt::format("FIDO/OUT/0000FA{:02X}.MO0", b))};
    for (int p = 0; p < load.packetsPerBundle; ++p) {
      std::string packet = bench::EchomailPacketHeader();
      for (int m = 0; m < load.messagesPerPacket;) {
        const bench::EchomailMessage message = bench::MakeEchomail(spec, index++);
        const std::string key = CensusKey(message.subject);
        if (!inputs.lastLines.emplace(key, message.lastLine).second) continue;
        inputs.census.push_back({key, ""});
        packet += bench::PackedEchomail(message);
        ++m;
      }
      packet.append(fidonet::kPacketEndMarkerSize, '\0');
      const std::string name = fmt::format("LOAD/{:08X}.PKT", 0x1A2B0000 + ++packets);
      tree.WriteFile(name, packet);
      words.push_back(tree.Path(name));
    }
    EXPECT_EQ(RunTool(words, tree.DriveC()), 0) << "zip failed";
  }
  std::error_code error;
  std::filesystem::remove_all(tree.Path("LOAD"), error);
  return inputs;
}

}  // namespace vorkel::e2e
