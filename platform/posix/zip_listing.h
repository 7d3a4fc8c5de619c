// The archive listing of "PKUNZIP -vbn": entries between two "---" lines, names at column 47.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorkel::platform {

struct ZipEntry {
  std::string length;
  std::string method;
  std::string size;
  std::string ratio;
  std::string date;  // "yyyy-mm-dd" as unzip gives it
  std::string time;
  std::string name;
};

/// The entries of an `unzip -v` listing (the lines between its two dash lines).
std::vector<ZipEntry> ParseUnzipListing(std::string_view text);

/// The listing text: a header, a dash line, one line per entry with the name from character
/// 47 on, a dash line and the totals; lines end with CR LF.
std::string FormatZipListing(const std::vector<ZipEntry>& entries);

/// Lists archive with unzip and writes the listing to out.  Returns unzip's status; nothing
/// is written when it fails.
int WriteZipListing(const std::string& archive, int out, int err);

}  // namespace vorkel::platform
