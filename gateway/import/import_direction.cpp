// The import direction in its order: intake first, then the articles.
#include "gateway/import/import_direction.h"

#include <string>
#include <vector>

#include "gateway/import/article_header.h"
#include "gateway/import/batch_unpack.h"
#include "gateway/import/left_delivery.h"

namespace vorkel::importing {

void RunImportDirection() {
  std::vector<std::string> listing;
  int count = 0;
  FinishLeftDelivery();
  UnpackInbound(listing, count);
  ProcessArticles(listing, count);
}

}  // namespace vorkel::importing
