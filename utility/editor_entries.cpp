// Placeholders until the list editors land: each says so and goes back to the menu prompt.
#include "utility/editor_entries.h"

#include <string>

#include "common/support/console.h"
#include "utility/prompts.h"

namespace vorkel::utility {

namespace {

int NotBuiltYet(const std::string& section) {
  MessageLine(kPromptRow, "< The " + section + " editor is not built yet >",
              support::kColourError);
  return 0;
}

}  // namespace

int EditInternetList() { return NotBuiltYet("InterNet address list"); }
int EditNetworkList() { return NotBuiltYet("network address list"); }
int EditNewsgroupTable() { return NotBuiltYet("newsgroup table"); }
int EditBlockingList() { return NotBuiltYet("blocking list"); }
void EditSequenceNumber() { NotBuiltYet("sequence number"); }

}  // namespace vorkel::utility
