// Internet user names made from FidoNet names.
#include "gateway/export/internet_name.h"

#include "common/lists/address_records.h"
#include "common/text/ascii_text.h"

namespace vorkel::exporting {

std::string AliasWithinList(std::string_view text) {
  return std::string(text.substr(0, lists::kNetworkAlias.width));
}

// "J. R. Smith" gives "j_r_smith". The cut comes after the mapping, so removed dots do not use up
// any of the alias width.
std::string InternetNameOf(std::string_view fullName) {
  std::string name;
  for (const char c : fullName) {
    if (c == ' ') {
      name += '_';
    } else if (c != '.') {
      name += text::LowerCased(c);
    }
  }
  return AliasWithinList(name);
}

}  // namespace vorkel::exporting
