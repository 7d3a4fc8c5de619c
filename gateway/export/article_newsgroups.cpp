// Which newsgroups an echo area is exported to, and the log line of an area that is not.
#include "gateway/export/article_newsgroups.h"

#include "common/lists/newsgroup_table.h"

namespace vorkel::exporting {

std::string ExportNewsgroups(const std::string& areaTag) {
  std::string newsgroups;
  int row = 0;
  lists::LookupNewsgroups(areaTag, newsgroups, row);
  return newsgroups;
}

std::string NotInExportListLine(const std::string& packetName, const std::string& areaTag) {
  return packetName + " `" + areaTag + "' Not in Newsgroup export list";
}

}  // namespace vorkel::exporting
