// Which newsgroups an echo area is exported to, and the log line of an area that is not.
#pragma once
#include <string>

namespace vorkel::exporting {

/// The newsgroups, comma-joined in table order, of the loaded newsgroup table's rows that
/// export areaTag (LookupNewsgroups); empty when the area is not exported (no row, or no row
/// with "YES").  An area listed twice gives both of its newsgroups: one article for both.
std::string ExportNewsgroups(const std::string& areaTag);

/// packetName + " `" + areaTag + "' Not in Newsgroup export list".
std::string NotInExportListLine(const std::string& packetName, const std::string& areaTag);

}  // namespace vorkel::exporting
