// The newsgroup table editor.
#include "common/lists/newsgroup_table.h"
#include "common/text/ascii_text.h"
#include "utility/editors/newsgroup_rows.h"
#include "utility/editors/text_list_editor.h"
#include "utility/editors/text_list_editors.h"

namespace vorkel::editors {
namespace {

using lists::NewsgroupRow;

// Edits the newsgroup table in memory on top of the shared text list editor. Opening fills rows_
// through Load, the frame's loop draws rows and passes on the letters it does not handle itself,
// and closing writes FileText back only when rows_.changes is above 0. Whatever alters a row must
// therefore also raise that counter.
class NewsgroupSection : public TextListSection<NewsgroupRow> {
 public:
  NewsgroupSection(const std::string& path, int ownKey) : TextListSection(path), ownKey_(ownKey) {}

  int OwnKey() const override { return ownKey_; }
  const std::vector<Heading>& Headings() const override {
    static const std::vector<Heading> headings{
        {"<N>et's Tag Names", 4}, {"<I>nterNet Newsgroups", 27}, {"<O>utbound?", 67}};
    return headings;
  }
  int CountColumn() const override { return 53; }
  std::string Prompt() const override { return " <Cursor> to select, <S>ort, or <U>ndelete: "; }

 protected:
  bool Load(const std::string& data, std::string& refusal) override {
    return ReadNewsgroupRows(data, Path(), rows_, refusal);
  }
  std::string RowOf(const NewsgroupRow& row) const override { return NewsgroupRowText(row); }
  void Ready(NewsgroupRow& row) const override { row.outbound = " NO"; }
  bool Filled(const NewsgroupRow& row) const override { return HasTag(row); }
  void SortRows() override {
    // Tags are upper-cased both on loading and on typing, so a plain comparison is enough; rows
    // with an empty tag come first.
    rows_.Sort([](const NewsgroupRow& a, const NewsgroupRow& b) { return a.tag < b.tag; });
  }
  std::string FileText() const override {
    // Leaves out the header at 0 and the slot past the last entry: with a count of 2, entries 1
    // and 2 are written.
    return lists::NewsgroupTableText(std::vector<NewsgroupRow>(
        rows_.entries.begin() + 1, rows_.entries.begin() + rows_.count + 1));
  }

  void HandleLetter(int letter, ListPosition& at) override {
    // In an empty list current is still 1, which is the slot of the deleted entry; without this
    // test O would change that entry.
    if (at.current > rows_.count) return;
    NewsgroupRow& row = rows_.entries[at.current];
    if (letter == 'N') {
      // Works on a copy, so Esc leaves the row as it was; an accepted text replaces the whole tag,
      // including anything past 20 characters.
      std::string text = row.tag.substr(0, 20);
      if (EditCurrent(at, text, 20, 4)) row.tag = TypedTag(text);
    } else if (letter == 'I') {
      std::string text = row.newsgroup.substr(0, 40);
      if (EditCurrent(at, text, 40, 27)) row.newsgroup = text::LowerCased(text);
    } else if (letter == 'O') {
      const utility::YesNoAnswer answer = AskAt(
          utility::kPromptRow, 10, "  Is highlighted newsgroup to be exported to InterNet", "N");
      if (answer.key == platform::key::kEscape) return;
      row.outbound = answer.yes ? " YES" : " NO";
      // EditCurrent counts the changes for N and I; this answer does not pass through it, so it is
      // counted here.
      ++rows_.changes;
    }
  }

 private:
  int ownKey_;
};

}  // namespace

int EditNewsgroupTable(const std::string& path, int ownKey) {
  NewsgroupSection section(path, ownKey);
  return RunTextListEditor(section);
}

}  // namespace vorkel::editors
