// The gateway's operations on the InterNet address list and the network address list (their
// records: address_records.h).
#pragma once
#include <string>

namespace vorkel::lists {

/// One pass over file: the first record whose address field contains key (cut at its first
/// NUL, lower-cased; deleted records included) or whose lower-cased name equals it.  Live
/// records read before the match (all, without one) older than Cfg.DaysToKeep days are
/// marked deleted and dated today.  A match is revived, dated today and gives address,
/// name and date = today; no match (or an empty key) gives "" in all three and false.
/// Changed records are written back in place, the file opened for writing only when one
/// changed (a missing list stays missing).  ErrorStatus is cleared.
bool FindInternetEntry(const std::string& file, std::string key, std::string& address,
                       std::string& name, std::string& date);

/// Writes address (lower-cased) and name, dated today, over the first record whose address
/// field contains address or whose lower-cased name contains name lower-cased, else the
/// first deleted record, else a new record at the end, reading and writing the file in one
/// opening (a missing list is created).  ErrorStatus is cleared.
void AddInternetEntry(const std::string& file, const std::string& address, const std::string& name);

/// The gateway's learning of a sender: FindInternetEntry with address as the key and, when
/// that finds nothing and address is not empty, AddInternetEntry of address and name, with
/// the same records in the end but in one opening of the file, and none for a sender found
/// again on the day it was last used in a list unchanged since the last call.  A list that
/// cannot be opened for update is still searched.  ErrorStatus is cleared; true when the
/// address was found.
bool LearnInternetEntry(const std::string& file, const std::string& address,
                        const std::string& name);

/// One pass over file, skipping records whose first alias byte is a blank or below: the
/// first whose alias equals key (cut at its first NUL, trailing blanks dropped, lower-cased)
/// or whose lower-cased name equals it with nodeText empty or equal to its node text.  Live
/// records passed over older than twice Cfg.DaysToKeep are marked deleted and dated today.
/// A match is dated today and gives alias, name, node text and flavour (one letter); no
/// match (or an empty key) gives "" in all four and false.  Changes are written back as
/// FindInternetEntry does.  ErrorStatus is cleared.
bool FindNetworkEntry(const std::string& file, std::string key, const std::string& nodeText,
                      std::string& alias, std::string& name, std::string& node,
                      std::string& flavour);

/// Writes alias, name, the node of nodeText, flavour 'H', dated today, over the first record
/// whose upper-cased name contains name upper-cased and whose node text equals nodeText, else
/// the first deleted record, else a new record at the end, in one opening of the file as
/// AddInternetEntry.  ErrorStatus is cleared.
void AddNetworkEntry(const std::string& file, const std::string& alias, const std::string& name,
                     const std::string& nodeText);

}  // namespace vorkel::lists
