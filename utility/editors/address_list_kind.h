// What differs between the two binary address lists as the editors handle them: records as
// their file bytes, the fields a key letter edits, the find and sort rules, the row layout.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace vorkel::editors {

/// A record: exactly RecordSize() bytes as they are in the file.
using RecordBytes = std::string;

/// A column the user edits with its key letter, on the current row.
struct ColumnEdit {
  char letter;     // upper case
  int column;      // of the field's first character
  int width;       // of the line editor's field
  bool keepsDate;  // the record is written without today's date (the date itself was typed)
};

/// A heading of row 4: its text ("<N>ame ..."), put with its first letter in brackets at column.
struct Heading {
  const char* text;
  int column;
};

class AddressListKind {
 public:
  virtual ~AddressListKind() = default;

  virtual std::size_t RecordSize() const = 0;
  /// "VORKEL-B.LST" or "VORKEL-B.ADR".
  virtual const char* BackupName() const = 0;
  /// The record Ins appends, before its date stamp: NUL bytes (and the new-entry flavour).
  virtual RecordBytes NewRecord() const = 0;

  /// Both lists carry the deleted mark in their first field.
  static bool IsDeleted(const RecordBytes& record) { return record.empty() || record[0] == '\0'; }
  virtual void MarkDeleted(RecordBytes& record) const = 0;
  virtual void Revive(RecordBytes& record) const = 0;
  /// Both lists end their records with the six-character date.
  static void Stamp(RecordBytes& record, const std::string& today);

  /// Does record match find (lower-cased, not empty)?
  virtual bool Matches(const RecordBytes& record, const std::string& find) const = 0;
  /// The sort order: does a come before b?
  virtual bool SortsBefore(const RecordBytes& a, const RecordBytes& b) const = 0;

  virtual const std::vector<ColumnEdit>& Edits() const = 0;
  /// The text the line editor starts from for the edit with letter.
  virtual std::string EditText(const RecordBytes& record, char letter) const = 0;
  /// Stores typed (the line editor's accepted text) as the field of letter.
  virtual void StoreEdit(RecordBytes& record, char letter, const std::string& typed) const = 0;

  virtual const std::vector<Heading>& Headings() const = 0;
  virtual int CountColumn() const = 0;
  /// The row of record from column 3: a blank, then the fields cut or padded to their widths
  /// with their gaps.
  virtual std::string RowText(const RecordBytes& record) const = 0;
};

const AddressListKind& InternetListKind();
const AddressListKind& NetworkListKind();

/// The edit of letter in kind, or nullptr when no column has that letter.
const ColumnEdit* FindEdit(const AddressListKind& kind, char letter);

}  // namespace vorkel::editors
