// The export tests' gateway: its domain, node, spool directory, sequence file and log.
#pragma once
#include "common/support/settings.h"
#include "common/support/status.h"
#include "support/gateway_test.h"

namespace vorkel::test {

class ExportTest : public GatewayTest {
 protected:
  void SetUp() override {
    GatewayTest::SetUp();
    for (const char* dir : {"GATE/", "UUCP/OUT/"}) MakeDir(dir);
    Configure();
  }

  /// The settings of the tree (after a reset of the program state too: the next run).
  virtual void Configure() {
    support::Settings& cfg = support::Cfg;
    cfg.HomeDir = Path("GATE/");
    cfg.LogDir = Path("GATE/");
    cfg.LogLevel = 1;
    cfg.FlashOff = true;
    cfg.InternetInDir = Path("UUCP/OUT/");
    cfg.SequenceFile = Path("GATE/VORKEL.SEQ");
    cfg.GateOutName = "*.DAT";
    cfg.UucpFileMode = "0666";
    cfg.InternetDomain = "@gate.example.org";
    cfg.UucpNode = "2:250/99";
    cfg.OriginText = "The Gate BBS";
    support::Status.SoundLevel = 0.0;
  }
};

}  // namespace vorkel::test
