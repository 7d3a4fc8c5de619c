// Sorted directory listings with a capacity, the next numbered name, and directory changes.
#pragma once
#include <string>
#include <vector>

namespace vorkel::support {

/// Lists dir + pattern ("*.*" when pattern is empty; the caller's variable is changed) into
/// listing (0-based, count names, ascending by bytes), at most Cfg.MaxDim names, the first
/// ones in that order (every name is read and the rest dropped): beyond it StatusMessage " < Too
/// many files in current directory! > " and ErrorStatus -1.  Shows "  Now loading:  " on row 24 and
/// parks the cursor at row 23.  Returns true when the capacity cut the listing.
bool LoadDirectory(const std::string& dir, std::string& pattern, std::vector<std::string>& listing,
                   int& count);
void SortDirectory(int count, std::vector<std::string>& listing);

/// pattern (one "*") becomes the name whose number is one above the highest existing match
/// in dir, zero-padded to width digits (width above 8 lowered to 8 in the caller's variable),
/// cut to 12 characters.  A pattern without "*" stays as it is.  Remembers the numbers within
/// the run instead of reading the directory each time (the design is in name_cache.h).
void NextFileName(const std::string& dir, std::string& pattern, int& width);

/// Makes path (directory form; empty: stays where it is) current.  The first failing step
/// (selecting an unmapped "X:" drive, then changing the directory) sets "< Invalid path! >",
/// a second one "< Drive not ready! >"; status is the last failure's code.
void ChangeDirectory(const std::string& path, int& status);

}  // namespace vorkel::support
