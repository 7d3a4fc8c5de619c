// A record's NUL-padded text fields read and compared in place, without copies (the lists
// are read per message).
#pragma once
#include <string_view>

#include "common/lists/address_records.h"

namespace vorkel::lists {

/// The text (up to its first NUL) of the record's field at place.
std::string_view TextAt(const unsigned char* record, FieldPlace place);

/// Is the text of the record's field at place exactly key?  key holds no NUL.
bool FieldIs(const unsigned char* record, FieldPlace place, std::string_view key);

/// Is the text of the record's field at place key, ASCII case folded?  key holds no NUL.
bool FieldIsFolded(const unsigned char* record, FieldPlace place, std::string_view key);

/// Does the text of the record's field at place contain part, ASCII case folded?  An empty
/// part is contained nowhere.
bool FieldHoldsFolded(const unsigned char* record, FieldPlace place, std::string_view part);

}  // namespace vorkel::lists
