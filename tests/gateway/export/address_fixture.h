// The address mapping tests' fixture: both address lists in the temp tree, a gateway domain
// and a current header with its names and addresses.
#pragma once
#include <filesystem>
#include <string>
#include <system_error>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/node_address.h"
#include "common/lists/address_lists.h"
#include "common/support/settings.h"
#include "support/gateway_test.h"

namespace vorkel::test {

class AddressFixture : public GatewayTest {
 protected:
  void SetUp() override {
    GatewayTest::SetUp();
    UseSettings();
  }

  /// A case of a table starts afresh: program state reset, no lists.
  void StartCase() {
    run::ResetProgramState();
    std::error_code ignored;
    std::filesystem::remove(Path("ADDRESS.LST"), ignored);
    std::filesystem::remove(Path("INTERNET.LST"), ignored);
    UseSettings();
  }

  void UseSettings() {
    support::Cfg.AddressListFile = Path("ADDRESS.LST");
    support::Cfg.InternetListFile = Path("INTERNET.LST");
    support::Cfg.InternetDomain = "@gate.example.org";
    support::Cfg.GateNode = "2:250/99";
    support::Cfg.DaysToKeep = 30;
  }

  /// The current header: from and to names, origin node text and destination zone.
  static void SetHeader(const std::string& from, const std::string& to, const std::string& origin,
                        int destZone) {
    fidonet::MsgHeader& h = fidonet::Fido.Header;
    fidonet::SetField(h.fromName, from);
    fidonet::SetField(h.toName, to);
    fidonet::ParseAddress(origin, h.origZone, h.origNet, h.origNode, h.origPoint);
    h.destZone = destZone;
  }

  static std::string Origin() {
    const fidonet::MsgHeader& h = fidonet::Fido.Header;
    return fidonet::FormatAddress(h.origZone, h.origNet, h.origNode, h.origPoint);
  }

  /// The network list's name and node for key ("" when it holds none).
  static std::string NetworkEntry(const std::string& key) {
    std::string alias, name, node, flavour;
    lists::FindNetworkEntry(support::Cfg.AddressListFile, key, "", alias, name, node, flavour);
    return alias.empty() ? "" : alias + "|" + name + "|" + node;
  }

  /// The InterNet list's address and name for key ("" when it holds none).
  static std::string InternetEntry(const std::string& key) {
    std::string address, name, date;
    lists::FindInternetEntry(support::Cfg.InternetListFile, key, address, name, date);
    return address.empty() ? "" : address + "|" + name;
  }
};

}  // namespace vorkel::test
