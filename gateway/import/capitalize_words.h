// Personal names in the capitals FidoNet users expect.
#pragma once
#include <string>
#include <string_view>

namespace vorkel::importing {

/// The text lower-cased, then its first character and every character after a blank made
/// upper case when it is a letter "a"-"z": "john  smith" gives "John  Smith".  Other bytes
/// (digits, punctuation, high bytes) stay as they are.
std::string CapitalizeWords(std::string_view text);

}  // namespace vorkel::importing
