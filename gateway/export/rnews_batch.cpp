// Articles in the "#! rnews" batch form that rnews on the remote host reads.
#include "gateway/export/rnews_batch.h"

namespace vorkel::exporting {

std::string RnewsEntry(std::string_view article) {
  std::string entry = "#! rnews " + std::to_string(article.size()) + "\n";
  entry += article;
  return entry;
}

}  // namespace vorkel::exporting
