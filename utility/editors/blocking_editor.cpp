// The blocking list editor.
#include "common/text/ascii_text.h"
#include "utility/editors/blocking_rows.h"
#include "utility/editors/text_list_editor.h"
#include "utility/editors/text_list_editors.h"
#include "utility/utility_state.h"

namespace vorkel::editors {
namespace {

// Supplies the shared text list editor with what is particular to blocking entries: how they are
// read, shown, sorted, searched, typed and written. Load fills rows_ from the file's text, the key
// letters search or change rows_, and FileText turns it back into text. Entry 0 is the header, so
// the user's entries run from 1 to rows_.count.
class BlockingSection : public TextListSection<std::string> {
 public:
  BlockingSection(const std::string& path, int ownKey) : TextListSection(path), ownKey_(ownKey) {}

  int OwnKey() const override { return ownKey_; }
  const std::vector<Heading>& Headings() const override {
    static const std::vector<Heading> headings{{"<N>ame and/or InterNet address to block", 4}};
    return headings;
  }
  int CountColumn() const override { return 53; }
  std::string Prompt() const override {
    return " <Cursor> to select, <F>ind, <A>gain, <S>ort, or <U>ndelete: ";
  }

 protected:
  bool Load(const std::string& data, std::string& refusal) override {
    return ReadBlockingRows(data, Path(), rows_, refusal);
  }
  std::string RowOf(const std::string& entry) const override { return BlockingRowText(entry); }
  void Ready(std::string& entry) const override { entry.clear(); }
  bool Filled(const std::string& entry) const override { return HasText(entry); }
  void SortRows() override {
    rows_.Sort([](const std::string& a, const std::string& b) {
      // Case is ignored, so entries that differ only in case count as equal.
      return text::UpperCased(a) < text::UpperCased(b);
    });
  }
  std::string FileText() const override {
    std::string data;
    // Starting at 0 writes the header first. Each entry gets its own line, even if the file had
    // several on one line separated by commas.
    for (int n = 0; n <= rows_.count; ++n) data += rows_.entries[n] + "\r\n";
    return data;
  }

  void HandleLetter(int letter, ListPosition& at) override {
    if (letter == 'F' || letter == 'A') {
      // F asks for the text first; A goes straight on with the one kept in Utility.FindText.
      if (letter == 'F') AskFindText();
      Find(at);
    } else if (letter == 'N' && at.current <= rows_.count) {
      std::string text = rows_.entries[at.current].substr(0, 58);
      // The edit works on a copy, so the entry changes only when EditCurrent returns true.
      if (EditCurrent(at, text, 58, 4)) rows_.entries[at.current] = TypedBlockingEntry(text);
    }
  }

 private:
  void Find(ListPosition& at) {
    const std::string find = text::LowerCased(utility::Utility.FindText);
    // With current = 3 and count = 5, entries 4 and 5 are tested. An empty find text skips the
    // loop and reaches ReportNotFound, which has its own wording for that case.
    for (int n = at.current + 1; !find.empty() && n <= rows_.count; ++n) {
      if (text::LowerCased(rows_.entries[n]).find(find) != std::string::npos) {
        at.current = n;
        return;
      }
    }
    ReportNotFound();
  }

  int ownKey_;
};

}  // namespace

int EditBlockingList(const std::string& path, int ownKey) {
  BlockingSection section(path, ownKey);
  return RunTextListEditor(section);
}

}  // namespace vorkel::editors
