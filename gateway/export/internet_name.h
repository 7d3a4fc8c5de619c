// The Internet user names the gateway gives FidoNet users.
#pragma once
#include <string>
#include <string_view>

namespace vorkel::exporting {

/// text cut to the network address list's alias width (26), so that the name an article
/// shows is the one the list finds again.
std::string AliasWithinList(std::string_view text);

/// The name lower-cased, every blank made "_" and every "." removed, cut as AliasWithinList.
std::string InternetNameOf(std::string_view fullName);

}  // namespace vorkel::exporting
