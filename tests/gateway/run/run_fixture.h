// A gateway tree on drive C with its VORKEL.CFG, for running whole runs in-process.
#pragma once
#include <string>
#include <vector>

#include "gateway/run/run_sequence.h"
#include "support/gateway_test.h"

namespace vorkel::run {

/// The tree holds C:\GATE\ (HomeDir, VORKEL.CFG) and C:\GATE\LOG\; the lists and the
/// duplicate file are named in GATE\ but not made.
class RunTest : public test::GatewayTest {
 protected:
  static constexpr const char* kCommonConfig[] = {
      "Vorkel test gateway",
      "VORKEL directory    : C:\\GATE\\",
      "LogDrive            : C:\\GATE\\LOG\\",
      "LogFile             : ERROR.LOG",
      "Logging level       : 1",
      "News/Table file     : C:\\GATE\\NEWSGRP.TBL",
      "Blocking list file  : C:\\GATE\\BLOCKED.LST",
      "Duplicate file      : C:\\GATE\\VORKEL.DUP",
  };

  void SetUp() override {
    test::GatewayTest::SetUp();
    MakeDir("GATE/LOG");
    WriteConfig({});
  }

  /// The common lines followed by extra (later lines win), CR LF line ends.
  void WriteConfig(const std::vector<std::string>& extra) {
    std::string text;
    for (const char* line : kCommonConfig) text += std::string(line) + "\r\n";
    for (const std::string& line : extra) text += line + "\r\n";
    WriteFile("GATE/VORKEL.CFG", text);
  }

  /// A run with the configuration directory first, as the operator types it.
  void RunWith(const std::string& words) { RunGateway("C:\\GATE\\ " + words); }

  std::string Log() const { return ReadFile("GATE/LOG/ERROR.LOG"); }
};

}  // namespace vorkel::run
