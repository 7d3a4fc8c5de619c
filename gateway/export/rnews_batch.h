// Articles in the "#! rnews" batch form that rnews on the remote host reads.
#pragma once
#include <string>
#include <string_view>

namespace vorkel::exporting {

/// "#! rnews " + the article's byte count in decimal + LF, then the article: rnews reads
/// exactly that many bytes after the line, so the count must be the article's true length
/// (a wrong one cuts or merges articles and loses the rest of the batch).
std::string RnewsEntry(std::string_view article);

}  // namespace vorkel::exporting
