// The sections the main menu opens with F2 to F6, on the files the configuration names.
#include "utility/editor_entries.h"

#include "common/support/settings.h"
#include "platform/keyboard.h"
#include "utility/editors/address_list_editor.h"
#include "utility/editors/text_list_editors.h"

namespace vorkel::utility {

namespace key = platform::key;
using support::Cfg;

int EditInternetList() {
  return editors::EditAddressList(Cfg.InternetListFile, editors::InternetListKind(), key::kF2);
}

int EditNetworkList() {
  return editors::EditAddressList(Cfg.AddressListFile, editors::NetworkListKind(), key::kF3);
}

int EditNewsgroupTable() { return editors::EditNewsgroupTable(Cfg.NewsgroupTableFile, key::kF4); }

int EditBlockingList() { return editors::EditBlockingList(Cfg.BlockingListFile, key::kF5); }

void EditSequenceNumber() { editors::EditSequenceNumber(Cfg.SequenceFile); }

}  // namespace vorkel::utility
