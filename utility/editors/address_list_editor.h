// The editors of the two binary address lists (F2 and F3).
#pragma once
#include <string>

#include "utility/editors/address_list_kind.h"

namespace vorkel::editors {

/// Edits the list file at path record by record in place, holding it while open: Ins, Del,
/// U, the column letters, F and A, S and P.  Returns the key that left it (F2 to F6, Esc).
int EditAddressList(const std::string& path, const AddressListKind& kind, int ownKey);

}  // namespace vorkel::editors
