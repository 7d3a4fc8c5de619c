// What the newsgroup table and blocking list editors share: the list held whole in memory
// while its file is held, Del, U, Ins and S on it, and the file written on leaving.
#pragma once
#include <string>

#include "common/support/console.h"
#include "common/support/file_access.h"
#include "common/support/status.h"
#include "platform/keyboard.h"
#include "utility/editors/list_editor_loop.h"
#include "utility/editors/list_hold.h"
#include "utility/editors/text_list_rows.h"
#include "utility/prompts.h"
#include "utility/windows.h"

namespace vorkel::editors {

/// A text list editor over Rows (a TextListRows).  The derived editor reads the file into
/// rows_ (Load), draws an entry's row (RowOf), fills an inserted entry (Ready), tells which
/// entries Undelete brings back (Filled), sorts (SortRows), writes (FileText) and handles
/// its own letters (HandleLetter).
template <typename Entry>
class TextListSection : public ListSection {
 public:
  explicit TextListSection(const std::string& path) : path_(path) {}

  /// Reads the file under a hold taken only for the read; false (the editor does not open)
  /// when it cannot be held or read whole, with StatusMessage saying why.  The gateway only
  /// reads these lists and would take a held one for an empty list, not wait: the file is
  /// held just while it is read and while it is replaced (whole, by a rename).
  bool Open() {
    std::string data;
    const bool read = hold_.Take(path_) == 0 && hold_.ReadWhole(data) == 0;
    hold_.Release();
    if (!read) {
      support::Status.StatusMessage =
          "< " + path_ + support::UtilityFileErrorText(support::Status.ErrorStatus) + "! >";
      return false;
    }
    std::string refusal;
    if (!Load(data, refusal)) {
      support::Status.StatusMessage = refusal;
      return false;
    }
    return true;
  }

  /// Writes the list when it was changed.
  void Close() {
    if (rows_.changes > 0 && hold_.Take(path_) == 0) hold_.ReplaceAndRelease(FileText());
  }

  int Count() override { return rows_.count; }
  bool KeepsWithinCount() const override { return true; }

  void DrawRows(const ListPosition& at) override {
    for (int i = 0; i < kVisibleRows; ++i) {
      const int n = at.offset + 1 + i;
      const bool present = n <= rows_.count;
      DrawListRow(kFirstListRow + i, present ? RowOf(rows_.entries[n]) : "",
                  present && n == at.current);
    }
  }

  void HandleKey(const utility::KeyPress& pressed, ListPosition& at) override {
    namespace key = platform::key;
    if (pressed.code == key::kIns) {
      if (!rows_.Insert(at, [this](Entry& entry) { Ready(entry); }))
        support::Status.StatusMessage = "< The list is full: it holds 750 entries >";
    } else if (pressed.code == key::kDel) {
      rows_.Delete(at);
    } else if (pressed.letter == 'U') {
      rows_.Undelete(at, [this](const Entry& entry) { return Filled(entry); });
    } else if (pressed.letter == 'S') {
      ShowNotice(utility::kPromptRow, " Sorting Address List files ", support::kColourFooter);
      SortRows();
    } else if (pressed.code < key::kSpecial) {
      HandleLetter(pressed.letter, at);
    }
  }

 protected:
  virtual bool Load(const std::string& data, std::string& refusal) = 0;
  virtual std::string RowOf(const Entry& entry) const = 0;
  virtual void Ready(Entry& entry) const = 0;
  virtual bool Filled(const Entry& entry) const = 0;
  virtual void SortRows() = 0;
  virtual std::string FileText() const = 0;
  virtual void HandleLetter(int letter, ListPosition& at) = 0;

  /// The current entry's field edited at column (width characters) from start; true with
  /// the accepted text.
  bool EditCurrent(const ListPosition& at, std::string& text, int width, int column) {
    if (at.current < 1 || at.current > rows_.count) return false;
    const int row = kFirstListRow + at.current - at.offset - 1;
    const bool accepted = EditField(text, width, row, column, utility::kPromptRow);
    utility::ClearRowsInSlot(utility::kPromptRow, utility::kLastRow, support::kColourNormal);
    if (accepted) ++rows_.changes;
    return accepted;
  }

  const std::string& Path() const { return path_; }
  TextListRows<Entry> rows_;

 private:
  std::string path_;
  ListHold hold_;
};

/// Runs an opened section and closes it: the key that left it; 0 when it did not open.
template <typename Section>
int RunTextListEditor(Section& section) {
  if (!section.Open()) return 0;
  const int key = RunListEditor(section);
  section.Close();
  return key;
}

}  // namespace vorkel::editors
