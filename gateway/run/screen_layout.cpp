// The gateway's screen at start-up.
#include "gateway/run/screen_layout.h"

#include <string>

#include "common/support/console.h"
#include "common/support/screen_rows.h"
#include "common/support/version.h"
#include "platform/platform.h"

namespace vorkel::run {

// Sets up the text screen for start-up. This step changes only the grid's palette, so ApplyPalette
// has to follow before the display uses the colours.
void LoadStandardPalette() {
  auto& palette = platform::Use().screen->Palette();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = static_cast<std::uint8_t>(support::kStandardPalette[i]);
  }
}

void ApplyPalette() {
  const platform::Services& services = platform::Use();
  // A refusal is not returned to the caller; it shows only in DisplayKind, which start-up tests
  // before applying the palette again.
  if (!services.display->SetPalette(services.screen->Palette()))
    support::Console.DisplayKind = "CGA";
}

void ClearScreen(int colourEntry) {
  // The colour is chosen first because the clearing uses it.
  support::UseColour(colourEntry);
  platform::Use().screen->Clear();
}

void ShowBanner() {
  support::PrintAt(support::kBannerRow, kBannerColumn,
                   std::string(" VORKEL  ") + support::kVersionText + kBannerNotice,
                   support::kColourPrompt);
  platform::Use().screen->NewLine();
}

}  // namespace vorkel::run
