// The InterNet address list and the network address list as their editors handle them.
#include <algorithm>
#include <cstring>

#include "common/fidonet/fixed_field.h"
#include "common/fidonet/node_address.h"
#include "common/lists/address_records.h"
#include "common/text/ascii_text.h"
#include "utility/editors/address_list_kind.h"
#include "utility/editors/row_text.h"

namespace vorkel::editors {

using fidonet::FieldText;
using fidonet::SetFullField;

// Puts two record layouts behind one interface. Callers pass raw record bytes; TypedKind decodes
// them to a struct, hands that to the kind's own hook and, for a change, encodes the result back
// over the caller's bytes. Stamp alone works on the raw bytes: it overwrites the last
// kLastUsedWidth of them, so the record must be at least that long, and a shorter date is filled
// with blanks. The kinds hold no state of any one list, so a single shared instance of each serves
// every caller.
void AddressListKind::Stamp(RecordBytes& record, const std::string& today) {
  const std::size_t at = record.size() - lists::kLastUsedWidth;
  for (std::size_t i = 0; i < lists::kLastUsedWidth; ++i)
    record[at + i] = i < today.size() ? today[i] : ' ';
}

// The comparison is exact, so a lower-case letter finds nothing in these upper-case tables. The
// pointer leads into the kind's own table and must not outlive it.
const ColumnEdit* FindEdit(const AddressListKind& kind, char letter) {
  for (const ColumnEdit& edit : kind.Edits())
    if (edit.letter == letter) return &edit;
  return nullptr;
}

namespace {

const unsigned char* Bytes(const RecordBytes& record) {
  return reinterpret_cast<const unsigned char*>(record.data());
}

template <std::size_t N>
RecordBytes AsBytes(const std::array<unsigned char, N>& encoded) {
  // The length is given because a record may contain NUL bytes; built from the pointer alone, the
  // string would end at the first one.
  return RecordBytes(reinterpret_cast<const char*>(encoded.data()), N);
}

// Only text is lower-cased here, so a capital left in find would never match. An empty find would
// match every text.
bool Holds(const std::string& text, const std::string& find) {
  return text::LowerCased(text).find(find) != std::string::npos;
}

// Byte order, as plain character codes.
template <std::size_t N>
int CompareBytes(const std::array<char, N>& a, const std::array<char, N>& b) {
  // memcmp compares unsigned bytes: 'Z' comes before 'a', codes above 127 come after the letters,
  // and bytes behind a NUL still count.
  return std::memcmp(a.data(), b.data(), N);
}

// The typed date: upper-cased, filled with blanks to its six characters.
void StoreDate(std::array<char, lists::kLastUsedWidth>& field, const std::string& typed) {
  // Characters beyond the field's width are dropped.
  const std::string upper = text::UpperCased(typed);
  for (std::size_t i = 0; i < field.size(); ++i) field[i] = i < upper.size() ? upper[i] : ' ';
}

// The date shown and edited: the six characters up to a NUL.
std::string DateText(const std::array<char, lists::kLastUsedWidth>& field) {
  return FieldText(field);
}

// A kind whose records are decoded to Record, changed and encoded again; MarkedField is the
// field that carries the deleted mark.
template <typename Record, std::size_t Size, auto MarkedField>
class TypedKind : public AddressListKind {
 public:
  std::size_t RecordSize() const override { return Size; }

  // MarkedField is a pointer to member fixed at compile time, so this one body marks the address
  // in one kind and the alias in the other.
  void MarkDeleted(RecordBytes& record) const override {
    Rewrite(record, [](Record& r) { lists::MarkDeleted(r.*MarkedField); });
  }
  void Revive(RecordBytes& record) const override {
    Rewrite(record, [](Record& r) { lists::Revive(r.*MarkedField); });
  }
  bool Matches(const RecordBytes& record, const std::string& find) const override {
    return RecordMatches(Decode(record), find);
  }
  // Both records are decoded anew for each comparison, so a sort decodes the same record many
  // times.
  bool SortsBefore(const RecordBytes& a, const RecordBytes& b) const override {
    return RecordSortsBefore(Decode(a), Decode(b));
  }
  std::string EditText(const RecordBytes& record, char letter) const override {
    return RecordEditText(Decode(record), letter);
  }
  void StoreEdit(RecordBytes& record, char letter, const std::string& typed) const override {
    // Rewrite runs the lambda before it returns, so capturing the arguments by reference is
    // enough.
    Rewrite(record, [&](Record& r) { StoreRecordEdit(r, letter, typed); });
  }
  std::string RowText(const RecordBytes& record) const override {
    return RecordRow(Decode(record));
  }

 protected:
  // The public methods above do the conversion, so the hooks below deal in Record and leave the
  // file bytes to Decode and Encode.
  virtual Record Decode(const RecordBytes& record) const = 0;
  virtual RecordBytes Encode(const Record& record) const = 0;
  virtual bool RecordMatches(const Record& record, const std::string& find) const = 0;
  virtual bool RecordSortsBefore(const Record& a, const Record& b) const = 0;
  virtual std::string RecordEditText(const Record& record, char letter) const = 0;
  virtual void StoreRecordEdit(Record& record, char letter, const std::string& typed) const = 0;
  virtual std::string RecordRow(const Record& record) const = 0;

 private:
  // The whole record passes through Decode and Encode, not just the changed field. Anything Decode
  // did not carry into Record would therefore be lost from the file on the next edit, mark or
  // revival.
  template <typename Edit>
  void Rewrite(RecordBytes& record, Edit change) const {
    Record decoded = Decode(record);
    change(decoded);
    record = Encode(decoded);
  }
};

// The address carries the deleted mark. IsDeleted looks only at byte 0 of the raw record, so the
// address must stay the first field of the encoded form.
class InternetKind : public TypedKind<lists::InternetRecord, lists::kInternetRecordSize,
                                      &lists::InternetRecord::address> {
 public:
  const char* BackupName() const override { return lists::kInternetBackupName; }
  // Byte 0 is NUL, so IsDeleted holds for a new record until its address field gets a first
  // character.
  RecordBytes NewRecord() const override { return RecordBytes(RecordSize(), '\0'); }
  const std::vector<ColumnEdit>& Edits() const override {
    // The edit widths are those of the line editor, not of the row: a name is edited in 32 columns
    // but shown in 25. Only the date has keepsDate set, since today's stamp would overwrite what
    // was just typed.
    static const std::vector<ColumnEdit> edits{
        {'I', 31, 42, false}, {'N', 4, 32, false}, {'L', 72, 6, true}};
    return edits;
  }
  const std::vector<Heading>& Headings() const override {
    static const std::vector<Heading> headings{
        {"<N>ame on InterNet", 4}, {"<I>nterNet Addresses", 31}, {"<L>ast", 72}};
    return headings;
  }
  int CountColumn() const override { return 53; }

 protected:
  lists::InternetRecord Decode(const RecordBytes& record) const override {
    return lists::DecodeInternetRecord(Bytes(record), record.size());
  }
  RecordBytes Encode(const lists::InternetRecord& record) const override {
    return AsBytes(lists::EncodeInternetRecord(record));
  }
  // Either field may contain the text; the date is not searched.
  bool RecordMatches(const lists::InternetRecord& record, const std::string& find) const override {
    return Holds(FieldText(record.name), find) || Holds(FieldText(record.address), find);
  }
  bool RecordSortsBefore(const lists::InternetRecord& a,
                         const lists::InternetRecord& b) const override {
    // Records with equal names come before each other in neither direction, so a stable sort
    // leaves them in file order.
    return CompareBytes(a.name, b.name) < 0;
  }
  std::string RecordEditText(const lists::InternetRecord& record, char letter) const override {
    if (letter == 'I') return FieldText(record.address);
    if (letter == 'N') return FieldText(record.name);
    return DateText(record.lastUsed);
  }
  void StoreRecordEdit(lists::InternetRecord& record, char letter,
                       const std::string& typed) const override {
    // The address is stored in lower case, while the name keeps its case as typed.
    if (letter == 'I') SetFullField(record.address, text::LowerCased(typed));
    if (letter == 'N') SetFullField(record.name, typed);
    if (letter == 'L') StoreDate(record.lastUsed, typed);
  }
  // The row's leading blank is column 3, so the name starts at 4, the address at 4 + 25 + 2 = 31
  // and the date at 31 + 35 + 6 = 72. Edits and Headings use these same columns; a changed width
  // or gap here must be carried over to them.
  std::string RecordRow(const lists::InternetRecord& record) const override {
    return FieldRow({{FieldText(record.name), 25, 2},
                     {FieldText(record.address), 35, 6},
                     {DateText(record.lastUsed), 7, 0}});
  }
};

// Here the alias carries the deleted mark and so has to be the first field of the encoded record.
class NetworkKind : public TypedKind<lists::NetworkRecord, lists::kNetworkRecordSize,
                                     &lists::NetworkRecord::alias> {
 public:
  const char* BackupName() const override { return lists::kNetworkBackupName; }
  // Going through Encode puts the flavour at its place in the layout without naming a byte offset
  // here.
  RecordBytes NewRecord() const override {
    lists::NetworkRecord record;
    record.flavour = 'H';
    return Encode(record);
  }
  const std::vector<ColumnEdit>& Edits() const override {
    // The flavour is edited at column 56 although its heading starts at 55: the bracket takes 55,
    // which sets the C right above the character.
    static const std::vector<ColumnEdit> edits{{'N', 4, 32, false},
                                               {'I', 32, 26, false},
                                               {'C', 56, 1, false},
                                               {'B', 59, 18, false},
                                               {'L', 72, 6, true}};
    return edits;
  }
  const std::vector<Heading>& Headings() const override {
    static const std::vector<Heading> headings{{"<N>ames on BBS", 4},
                                               {"<I>nterNet Address", 32},
                                               {"<C>", 55},
                                               {"<B>BS Node", 59},
                                               {"<L>ast", 72}};
    return headings;
  }
  int CountColumn() const override { return 20; }

 protected:
  lists::NetworkRecord Decode(const RecordBytes& record) const override {
    return lists::DecodeNetworkRecord(Bytes(record), record.size());
  }
  RecordBytes Encode(const lists::NetworkRecord& record) const override {
    return AsBytes(lists::EncodeNetworkRecord(record));
  }
  bool RecordMatches(const lists::NetworkRecord& record, const std::string& find) const override {
    // Name and alias need only contain the text, but the node must equal it as a whole, so the
    // beginning of a node address does not find the record.
    return Holds(FieldText(record.name), find) || Holds(FieldText(record.alias), find) ||
           find == lists::NodeText(record);
  }
  bool RecordSortsBefore(const lists::NetworkRecord& a,
                         const lists::NetworkRecord& b) const override {
    const int byName = CompareBytes(a.name, b.name);
    if (byName != 0) return byName < 0;
    // Nodes break ties between equal names and are compared as text, not as numbers: where two
    // addresses first differ, 10 sorts before 2.
    return lists::NodeText(a) < lists::NodeText(b);
  }
  std::string RecordEditText(const lists::NetworkRecord& record, char letter) const override {
    switch (letter) {
      case 'N':
        return FieldText(record.name);
      case 'I':
        return FieldText(record.alias);
      case 'C':
        return FlavourText(record);
      case 'B':
        return lists::NodeText(record);
      default:
        return DateText(record.lastUsed);
    }
  }
  void StoreRecordEdit(lists::NetworkRecord& record, char letter,
                       const std::string& typed) const override {
    switch (letter) {
      case 'N':
        SetFullField(record.name, typed);
        break;
      case 'I':
        // Only the part before an "@" is kept: "AB@CD" is stored as "ab". Without an "@", find
        // gives npos and substr takes the whole text.
        SetFullField(record.alias, text::LowerCased(typed.substr(0, typed.find('@'))));
        break;
      case 'C':
        // An empty text clears the flavour to NUL; testing for it first also keeps typed[0] from
        // being read as a character.
        record.flavour = typed.empty() ? '\0' : text::UpperCased(typed[0]);
        break;
      case 'B':
        fidonet::ParseAddress(typed, record.zone, record.net, record.node, record.point);
        break;
      case 'L':
        StoreDate(record.lastUsed, typed);
        break;
    }
  }
  // From column 4 the fields start at 4 + 26 + 2 = 32, 32 + 22 + 1 = 55, 55 + 3 + 1 = 59 and 59 +
  // 11 + 2 = 72, in step with Edits and Headings. The blank put before the flavour moves its
  // character from 55 to 56, where it is edited.
  std::string RecordRow(const lists::NetworkRecord& record) const override {
    const std::string flavour = " " + FlavourText(record);
    return FieldRow({{FieldText(record.name), 26, 2},
                     {FieldText(record.alias), 22, 1},
                     {flavour, 3, 1},
                     {lists::NodeText(record), 11, 2},
                     {DateText(record.lastUsed), 7, 0}});
  }

 private:
  // A NUL flavour becomes an empty text, since a string of one NUL would carry that byte into the
  // row and the edit field.
  static std::string FlavourText(const lists::NetworkRecord& record) {
    return record.flavour == '\0' ? "" : std::string(1, record.flavour);
  }
};

}  // namespace

// The instance is built at the first call and lasts until the program ends, so an AddressListFile
// can keep a plain reference to it.
const AddressListKind& InternetListKind() {
  static const InternetKind kind;
  return kind;
}

const AddressListKind& NetworkListKind() {
  static const NetworkKind kind;
  return kind;
}

}  // namespace vorkel::editors
