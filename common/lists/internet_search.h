// The InterNet address list's find and add passes over its records in memory, reading only
// the records whose digests allow a match.
#pragma once
#include <string>

#include "common/lists/address_list_cache.h"

namespace vorkel::lists {

/// FindInternetEntry's pass over list (key already cut at its first NUL and lower-cased); the
/// changed records are noted in list.
bool FindInternetIn(ListFile& list, const std::string& key, std::string& address, std::string& name,
                    std::string& date);

/// AddInternetEntry's placement of the new record in list.
void AddInternetIn(ListFile& list, const std::string& address, const std::string& name);

}  // namespace vorkel::lists
