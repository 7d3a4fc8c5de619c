// Taking the distribution marker out of an echomail text.
#include "gateway/export/distribution_marker.h"

#include <algorithm>

#include "common/text/ascii_text.h"
#include "gateway/export/text_trim.h"

namespace vorkel::exporting {

std::string TakeDistributionMarker(std::string& text) {
  constexpr std::string_view kMarker = "dist: ";
  // Positions found in this copy are used on text itself, which works because lower-casing ASCII
  // letters keeps the length.
  const std::string head = text::LowerCased(std::string_view(text).substr(0, 200));
  const std::size_t at = head.find(kMarker);
  std::string marker;
  if (at != std::string::npos) {
    const std::size_t valueStart = at + kMarker.size();
    const std::size_t lineEnd = text.find('\n', valueStart);
    const std::size_t valueEnd = lineEnd == std::string::npos ? text.size() : lineEnd;
    // Counted before trimming: 29 characters are still a marker, while a longer rest of line stays
    // in the text.
    if (valueEnd - valueStart < 30) {
      marker = text::UpperCased(text::TrimmedBlanks(std::string_view(text).substr(valueStart, valueEnd - valueStart)));
      // The LF goes too; the min covers a last line without one.
      text.erase(at, std::min(valueEnd + 1, text.size()) - at);
    }
  }
  TrimMessageText(text);
  // These two are removed from the text but reported like no marker.
  if (marker == "ALL" || marker == "INTERNET") marker.clear();
  return marker;
}

}  // namespace vorkel::exporting
