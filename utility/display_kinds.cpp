// Display kinds: defaults, palettes, detection and the change of kind on the colour screen.
#include "utility/display_kinds.h"

#include <cstdint>

#include "platform/platform.h"
#include "utility/utility_state.h"

namespace vorkel::utility {

namespace {

// The display kind, a string in Console, selects one of these tables of pairs in slot order and
// decides which palette is programmed. Detection settles it once, and ChangeDisplayKind later
// steps it by hand. Both the tables and the palette are applied through ResetColours, except that
// detection programs the palette but leaves the pairs alone.
constexpr ColourSlots kEgaColours{
    {{7, 0}, {11, 1}, {0, 3}, {0, 2}, {7, 5}, {14, 4}, {0, 6}, {14, 1}, {5, 6}, {13, 5}, {15, 0}}};
constexpr ColourSlots kCgaColours{
    {{7, 0}, {11, 1}, {0, 3}, {0, 2}, {7, 1}, {14, 4}, {0, 6}, {14, 1}, {1, 6}, {14, 1}, {7, 0}}};
constexpr ColourSlots kMonoColours{
    {{7, 0}, {7, 0}, {0, 7}, {0, 7}, {7, 0}, {15, 7}, {15, 7}, {15, 0}, {15, 7}, {0, 7}, {15, 0}}};

}  // namespace

const ColourSlots& DefaultColours(const std::string& kind) {
  if (kind == "CGA") return kCgaColours;
  if (kind == "MONO") return kMonoColours;
  return kEgaColours;
}

bool ProgramPalette(const std::array<int, 16>& entries) {
  std::array<std::uint8_t, 16> palette{};
  for (std::size_t i = 0; i < palette.size(); ++i)
    palette[i] = static_cast<std::uint8_t>(entries[i]);
  return platform::Use().display->SetPalette(palette);
}

void DetectDisplayKind() {
  if (Utility.DisplayKindKnown) return;
  // Once this is set, later calls return at once and cannot overwrite a kind the user has chosen
  // since.
  Utility.DisplayKindKnown = true;
  std::string& kind = support::Console.DisplayKind;
  if (!platform::Use().display->ShowsColour()) {
    kind = "MONO";
  } else if (ProgramPalette(support::kStandardPalette)) {
    // The standard palette served only as the probe, so it is replaced directly afterwards.
    kind = "EGA";
    ProgramPalette(kUtilityPalette);
  } else {
    kind = "CGA";
  }
}

void ResetColours() {
  support::Console.ColourScheme = DefaultColours(support::Console.DisplayKind);
  if (support::Console.DisplayKind == "EGA") ProgramPalette(kUtilityPalette);
}

void ChangeDisplayKind() {
  std::string& kind = support::Console.DisplayKind;
  if (kind == "EGA") {
    kind = "CGA";
    ProgramPalette(support::kStandardPalette);
  } else if (kind == "CGA") {
    kind = "MONO";
  } else {
    kind = ProgramPalette(kUtilityPalette) ? "EGA" : "CGA";
  }
  // The kind must be final here, because ResetColours chooses both the pairs and the palette by
  // it.
  ResetColours();
}

}  // namespace vorkel::utility
