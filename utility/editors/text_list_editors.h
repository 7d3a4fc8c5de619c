// The editors of the two text lists (F4 and F5) and of the sequence number (F6).
#pragma once
#include <string>

namespace vorkel::editors {

/// The newsgroup table at path, held whole in memory: Ins, Del, U, S, N (tag), I (newsgroup),
/// O (outbound); written on leaving when changed.  Returns the key that left it (F2 to F6,
/// Esc), or 0 when the table could not be opened (StatusMessage says why).
int EditNewsgroupTable(const std::string& path, int ownKey);

/// The blocking list at path, as the newsgroup table: Ins, Del, U, S, N, F and A.
int EditBlockingList(const std::string& path, int ownKey);

/// The sequence number in path, typed on row 20 until it is hexadecimal or Esc.
void EditSequenceNumber(const std::string& path);

}  // namespace vorkel::editors
