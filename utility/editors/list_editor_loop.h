// The frame every list editor runs in: drawing its headings and rows, the pending message and
// its prompt, and the keys all four share.
#pragma once
#include <string>
#include <vector>

#include "utility/editors/address_list_kind.h"
#include "utility/editors/list_position.h"
#include "utility/key_reading.h"
#include "utility/prompts.h"

namespace vorkel::editors {

inline constexpr int kHeadingRow = 4;
inline constexpr int kFirstListRow = 5;
inline constexpr int kRowColumn = 3;  // where a row's text starts
inline constexpr int kRowWidth = 76;  // columns 3 to 78: the highlight bar
inline constexpr int kDeletedColumn = 34;
inline constexpr const char* kDeletedMark = " Deleted ";

/// What one list editor adds to the shared frame.
class ListSection {
 public:
  virtual ~ListSection() = default;
  /// The F-key that opened it.
  virtual int OwnKey() const = 0;
  virtual int Count() = 0;
  /// The text lists keep the current entry within the count; the address lists only above 0.
  virtual bool KeepsWithinCount() const = 0;
  virtual const std::vector<Heading>& Headings() const = 0;
  virtual int CountColumn() const = 0;
  virtual std::string Prompt() const = 0;
  /// Draws rows 5 to 20 from the entry after the scroll offset.
  virtual void DrawRows(const ListPosition& at) = 0;
  /// A key the shared frame leaves to the editor.
  virtual void HandleKey(const utility::KeyPress& key, ListPosition& at) = 0;
};

/// Runs section until a key leaves it (another editor's F-key, or Esc) and returns that key.
/// Before each key: the position settled, row 4's headings (slot 4, key letters again in
/// slot 7) and count "[ n ]", the rows, a pending StatusMessage on row 24 in slot 5 (then
/// cleared), the prompt line on row 24 in slot 2, and the clock while waiting.  Arrows, PgUp,
/// PgDn, Home and End move; F1 shows help and Shift-Tab the colour screen, after which the
/// screen is drawn again; the own F-key does nothing.
int RunListEditor(ListSection& section);

/// A list row at its place: text from column 3 over the 76-column bar, in slot 2 for the
/// current entry and slot 1 for the others (an empty text gives a blank row).
void DrawListRow(int screenRow, const std::string& text, bool current);
/// " Deleted " at column 34 of screenRow, in colour 12 on slot 1's background.
void DrawDeletedMark(int screenRow);

/// A notice on row (cleared in slot 10 first), centred, in slot: packing, sorting.
void ShowNotice(int row, const std::string& text, int slot);

/// Asks question at row, column in slot 2 (rows 24 and 25 cleared first) with the default
/// "N" or "Y".
utility::YesNoAnswer AskAt(int row, int column, const std::string& question,
                           const char* defaultAnswer);

/// The line editor on the current entry's row at column in slot 3, the help line on helpRow;
/// true with the typed text in text when it was accepted.
bool EditField(std::string& text, int width, int row, int column, int helpRow);

/// F's question: the find text edited on row 24 from its last value (Esc keeps that value).
void AskFindText();
/// The message for a search that found nothing ("< Nothing defined to locate! >" for an
/// empty find text).
void ReportNotFound();

}  // namespace vorkel::editors
