// Text fields of list records read and compared in place.
#include "common/lists/field_match.h"

#include <algorithm>

#include "common/text/ascii_text.h"

namespace vorkel::lists {

std::string_view TextAt(const unsigned char* record, FieldPlace place) {
  return text::CutAtNul(
      std::string_view(reinterpret_cast<const char*>(record) + place.offset, place.width));
}

// The text's length is right when the byte after key's length ends it.
bool FieldIs(const unsigned char* record, FieldPlace place, std::string_view key) {
  const unsigned char* field = record + place.offset;
  if (key.size() > place.width || (key.size() < place.width && field[key.size()] != '\0'))
    return false;
  return std::equal(key.begin(), key.end(), field,
                    [](char k, unsigned char f) { return static_cast<unsigned char>(k) == f; });
}

bool FieldIsFolded(const unsigned char* record, FieldPlace place, std::string_view key) {
  const unsigned char* field = record + place.offset;
  if (key.size() > place.width || (key.size() < place.width && field[key.size()] != '\0'))
    return false;
  for (std::size_t i = 0; i < key.size(); ++i)
    if (text::LowerCased(static_cast<char>(field[i])) != text::LowerCased(key[i])) return false;
  return true;
}

// A text shorter than part, told by a NUL at part's last place, is passed without looking
// for its end.
bool FieldHoldsFolded(const unsigned char* record, FieldPlace place, std::string_view part) {
  if (part.empty() || part.size() > place.width || record[place.offset + part.size() - 1] == '\0')
    return false;
  const std::string_view fieldText = TextAt(record, place);
  for (std::size_t at = 0; at + part.size() <= fieldText.size(); ++at)
    if (text::EqualIgnoringCase(fieldText.substr(at, part.size()), part)) return true;
  return false;
}

}  // namespace vorkel::lists
