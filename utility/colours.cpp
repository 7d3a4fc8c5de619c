// Placeholders until the colour settings land: no colour file is read, the screen says so.
#include "utility/colours.h"

#include "common/support/console.h"
#include "utility/prompts.h"

namespace vorkel::utility {

bool LoadColours() { return false; }

void ColourScreen() {
  MessageLine(kPromptRow, "< The colour screen is not built yet >", support::kColourError);
}

}  // namespace vorkel::utility
