// The sequence number editor (F6).
#include "common/lists/sequence_number.h"
#include "common/support/console.h"
#include "common/support/file_access.h"
#include "common/support/status.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "utility/editors/list_editor_loop.h"
#include "utility/editors/sequence_field.h"
#include "utility/editors/text_list_editors.h"
#include "utility/main_screen.h"
#include "utility/prompts.h"
#include "utility/windows.h"

namespace vorkel::editors {
namespace {

// Lets the user retype the sequence number on the main screen and saves it once it is acceptable.
// The stored value is read first, then a loop edits a copy, checks it and either writes the file
// and ends or shows the error and asks again. Esc ends it without writing.
constexpr int kSequenceRow = 20;
// The prompt starts at column 15 and is 43 characters long, so the field begins right behind it at
// 58.
constexpr int kFieldColumn = 58;
constexpr int kFieldWidth = 5;
constexpr const char* kNotHexadecimal =
    "< Sequence Number must be Hexidecimal:  `0123456789ABCDEF' >";

}  // namespace

void EditSequenceNumber(const std::string& path) {
  const std::string stored = ReadSequenceField(path);
  utility::DrawMainScreen(platform::key::kF6);
  utility::ClearRowsInSlot(utility::kPromptRow, utility::kLastRow, support::kColourNormal);
  support::PrintAt(kSequenceRow, 15,
                   " The current InterNet Sequence Number is:  ", support::kColourPrompt);
  for (;;) {
    // Each round starts again from the stored number, so a refused entry is not offered for
    // correction.
    std::string typed = stored;
    if (!EditField(typed, kFieldWidth, kSequenceRow, kFieldColumn, utility::kPromptRow)) return;
    if (const std::optional<std::string> number = AcceptedSequenceNumber(typed)) {
      if (lists::WriteSequenceNumber(path, *number) != 0)
        support::Status.StatusMessage =
            "< " + path +
            " not saved:" + support::UtilityFileErrorText(support::Status.ErrorStatus) + "! >";
      return;
    }
    utility::MessageLine(utility::kLastRow, kNotHexadecimal, support::kColourError);
  }
}

}  // namespace vorkel::editors
