// The address list editors: records shown from, and written to, the held list file.
#include "utility/editors/address_list_editor.h"

#include <fmt/format.h>

#include "common/support/console.h"
#include "common/support/file_access.h"
#include "common/support/status.h"
#include "platform/keyboard.h"
#include "utility/editors/address_list_edits.h"
#include "utility/editors/address_list_file.h"
#include "utility/editors/address_list_pack.h"
#include "utility/editors/list_editor_loop.h"
#include "utility/prompts.h"
#include "utility/utility_state.h"
#include "utility/windows.h"

namespace vorkel::editors {
namespace {

namespace key = platform::key;
using utility::Utility;

// A list file is edited record by record, with no copy of the whole list kept for the screen.
// AddressListSection gives RunListEditor what it needs to draw and takes the keys that act on
// records, passing them on to the functions that change, search, sort or pack the held file.
// Records are numbered from 1; ListPosition holds the selected number and how many records lie
// above the first row. Failures travel through the shared support::Status, which is cleared before
// each key and turned into a message after it.
constexpr const char* kPrompt =
    " <Cursor> to select, <F>ind, <A>gain, <S>ort, <P>ack, or <U>ndelete: ";
constexpr const char* kSortingNotice = " Sorting Address List files ";

// A failed file step says so on the next drawing.
void ReportFailure(const std::string& path) {
  // A message already set is kept, since the step that failed may have described the trouble more
  // exactly.
  const int status = support::Status.ErrorStatus;
  if (status != 0 && support::Status.StatusMessage.empty())
    support::Status.StatusMessage = "< " + path + support::UtilityFileErrorText(status) + "! >";
}

// Puts the questions and the notice of PackAddressList on the prompt row and hands the answers
// back to it.
class PackQuestions : public PackDialogue {
 public:
  PackQuestions(const std::string& path, const char* backupName)
      : path_(path), backupName_(backupName) {}
  bool RestoreExistingBackup() override {
    return AskAt(utility::kPromptRow, 10,
                 fmt::format(" Restore the existing `{}' backup file", backupName_), "N")
        .yes;
  }
  void ShowPacking() override {
    ShowNotice(utility::kPromptRow, " Packing " + path_ + " file ", support::kColourFooter);
  }
  bool RetainBackup(bool defaultYes) override {
    return AskAt(utility::kPromptRow, 18, fmt::format(" Retain the `{}' backup file", backupName_),
                 defaultYes ? "Y" : "N")
        .yes;
  }

 private:
  std::string path_;
  // Only the pointer is kept, so the name must outlive this object, which HandleKey creates for a
  // single pack.
  const char* backupName_;
};

class AddressListSection : public ListSection {
 public:
  AddressListSection(const std::string& path, const AddressListKind& kind, int ownKey)
      : path_(path), list_(path, kind), ownKey_(ownKey) {}

  // A failed open leaves a message and nothing more; EditAddressList starts the loop all the same,
  // so the user sees it in the editor.
  void Open() {
    if (list_.Open() != 0) {
      ReportFailure(path_);
      return;
    }
    if (const std::int64_t stray = list_.StrayBytes(); stray != 0)
      support::Status.StatusMessage = fmt::format(
          "< {} ends in {} bytes of no whole record: Ins writes over them, Pack drops them >",
          path_, stray);
  }

  int OwnKey() const override { return ownKey_; }
  int Count() override { return list_.Count(); }
  // The selection is not held within the records, which is why the handlers below compare it with
  // Count before they read.
  bool KeepsWithinCount() const override { return false; }
  const std::vector<Heading>& Headings() const override { return list_.Kind().Headings(); }
  int CountColumn() const override { return list_.Kind().CountColumn(); }
  std::string Prompt() const override { return kPrompt; }

  void DrawRows(const ListPosition& at) override {
    // Only the records on the screen are read, however long the list is.
    const std::vector<RecordBytes> shown = list_.ReadRange(at.offset + 1, kVisibleRows);
    // With an offset of 20 the first row shows record 21. Rows past the end of the list are drawn
    // empty, which removes what stood there.
    for (int i = 0; i < kVisibleRows; ++i) {
      const int row = kFirstListRow + i;
      const bool present = i < static_cast<int>(shown.size());
      const bool current = at.offset + 1 + i == at.current;
      DrawListRow(row, present ? list_.Kind().RowText(shown[i]) : "", current && present);
      if (present && AddressListKind::IsDeleted(shown[i])) DrawDeletedMark(row);
    }
  }

  void HandleKey(const utility::KeyPress& pressed, ListPosition& at) override {
    // An error left by an earlier key would otherwise be reported again at the end of this one.
    support::Status.ErrorStatus = 0;
    const std::string& today = Utility.Today;
    // A result of 0 means that nothing was added, and the selection then stays where it was.
    if (pressed.code == key::kIns) {
      if (const int n = InsertRecord(list_, today); n != 0) at.current = n;
    } else if (pressed.code == key::kDel) {
      if (at.current <= list_.Count()) DeleteRecord(list_, at.current, today);
    } else if (pressed.letter == 'U') {
      if (at.current <= list_.Count()) UndeleteRecord(list_, at.current, today);
    } else if (pressed.letter == 'F' || pressed.letter == 'A') {
      // F asks for a text first, while A goes straight on with the one in Utility.FindText; both
      // search from the record after the selected one.
      if (pressed.letter == 'F') AskFindText();
      Find(at);
    } else if (pressed.letter == 'S') {
      ShowNotice(utility::kPromptRow, kSortingNotice, support::kColourFooter);
      SortRecords(list_);
    } else if (pressed.letter == 'P') {
      PackQuestions questions(path_, list_.Kind().BackupName());
      PackAddressList(list_, questions);
      // Packing can renumber the records, so the old selection may no longer mean the same one.
      at.current = 1;
    } else if (pressed.code < key::kSpecial && pressed.letter < 128) {
      // A letter that belongs to no column of this kind finds no edit and is ignored.
      if (const ColumnEdit* edit = FindEdit(list_.Kind(), static_cast<char>(pressed.letter)))
        Edit(*edit, at);
    }
    ReportFailure(path_);
  }

 private:
  void Find(ListPosition& at) {
    // An empty search text is not looked for and is reported as not found.
    const int found =
        Utility.FindText.empty() ? 0 : FindRecordAfter(list_, at.current, Utility.FindText);
    if (found != 0)
      at.current = found;
    else
      ReportNotFound();
  }

  void Edit(const ColumnEdit& edit, ListPosition& at) {
    if (at.current > list_.Count()) return;
    std::string text = list_.Kind().EditText(list_.Read(at.current), edit.letter);
    // This reverses the numbering of DrawRows: with offset 20, record 23 is on the third row,
    // kFirstListRow + 2.
    const int row = kFirstListRow + at.current - at.offset - 1;
    // The record is written only when the field editor returns true; the prompt rows are cleared
    // either way.
    if (EditField(text, edit.width, row, edit.column, utility::kPromptRow))
      StoreRecordField(list_, at.current, edit, text, Utility.Today);
    utility::ClearRowsInSlot(utility::kPromptRow, utility::kLastRow, support::kColourNormal);
  }

  std::string path_;
  AddressListFile list_;
  int ownKey_;
};

}  // namespace

int EditAddressList(const std::string& path, const AddressListKind& kind, int ownKey) {
  AddressListSection section(path, kind, ownKey);
  // Opening comes before the loop, so that its message is there for the first drawing.
  section.Open();
  return RunListEditor(section);
}

}  // namespace vorkel::editors
