// The utility from start to end.
#include "utility/start_up.h"

#include <memory>

#include "common/config/config_file.h"
#include "common/support/command_words.h"
#include "common/support/console.h"
#include "common/support/date_format.h"
#include "common/support/status.h"
#include "platform/platform.h"
#include "utility/colours.h"
#include "utility/display_kinds.h"
#include "utility/main_menu.h"
#include "utility/path_check.h"
#include "utility/prompts.h"
#include "utility/utility_state.h"
#include "utility/windows.h"

namespace vorkel::utility {

namespace {

// Takes the run from the typed line to the exit status. RunUtility opens the menu only when
// StartUtility returns true, and calls ExitUtility either way. The steps report through shared
// state: StatusMessage carries the reason for ending to the exit screen, AllLocated the check's
// result to the exit status. Colours are set up before the configuration is looked for, so that a
// failure there can be shown in them.
constexpr double kBannerSeconds = 3.0;

void StartScreen() {
  using support::Console;
  Console.DisplayKind = "EGA";
  support::Status.StatusMessage.clear();
  // Copied from a fresh ConsoleState, which resets the scheme and leaves the other console values
  // alone.
  Console.ColourScheme = support::ConsoleState{}.ColourScheme;
  Console.ColourScheme[support::kColourText] = {7, 5};
  // The standard palette first: a display that refuses it counts as "CGA".
  if (!ProgramPalette(support::kStandardPalette)) Console.DisplayKind = "CGA";
}

}  // namespace

bool AsksForCheck(const std::string& typedLine) {
  return support::WordsOutsidePaths(typedLine).find("CHECK") != std::string::npos;
}

bool StartUtility(const std::string& typedLine) {
  StartScreen();
  const std::string words = support::WordsOutsidePaths(typedLine);
  support::Status.SoundLevel = words.find("QUIET") != std::string::npos ? 0.0 : 2.0;

  platform::TextScreen& screen = *platform::Use().screen;
  support::UseColour(support::kColourNormal);
  screen.Clear();
  // Skipped on a display that refused the standard palette in StartScreen.
  if (support::Console.DisplayKind == "EGA") ProgramPalette(kUtilityPalette);
  support::PrintAt(kPromptRow, 11, std::string(kUtilityName) + kUtilityVersion,
                   support::kColourPrompt);

  if (!LoadColours()) support::Console.ColourScheme[support::kColourText] = {15, 1};

  // Owns the file until this function returns, on the early returns too.
  std::unique_ptr<platform::File> file;
  if (!config::LocateConfigFile(support::ConfigDirectory(typedLine), file)) {
    support::Status.StatusMessage = kConfigNotFound;
    return false;
  }
  config::ReadConfiguration(*file);
  if (AsksForCheck(typedLine)) {
    // Stored before the returns below because RunUtility needs it. It can be false with
    // StatusMessage empty, when HomeDir could not be made current; on a terminal the menu then
    // still opens.
    Utility.AllLocated = CheckConfigurationPaths();
    if (!support::Status.StatusMessage.empty()) return false;
    // Run from a script: no one could use the menu.
    if (!platform::Use().display->IsTerminal()) return false;
  }

  support::Status.StatusMessage.clear();
  support::UtilityFormatDate(Utility.TitleDate, 7);
  Utility.Today = support::TodayYymmdd();
  support::PauseForScreen(kBannerSeconds);
  return true;
}

void ExitUtility() {
  if (!support::Status.StatusMessage.empty()) {
    ClearRowsInSlot(kPromptRow, kLastRow, support::kColourNormal);
    MessageLine(kPromptRow, support::Status.StatusMessage, support::kColourError);
  } else {
    support::UseColour(support::kColourNormal);
    platform::Use().screen->Clear();
  }
  platform::TextScreen& screen = *platform::Use().screen;
  support::UseColour(support::kColourNormal);
  screen.Locate(20, 1);
  screen.ShowCursor(true);
  support::RefreshScreen();
}

int RunUtility(const std::string& typedLine) {
  if (StartUtility(typedLine)) RunMainMenu();
  ExitUtility();
  // The || is evaluated before the ?:, so a terminal run gives 0 even when the configuration was
  // not found. Without a terminal that case gives 1, as AllLocated starts out false.
  return platform::Use().display->IsTerminal() || Utility.AllLocated ? 0 : 1;
}

}  // namespace vorkel::utility
