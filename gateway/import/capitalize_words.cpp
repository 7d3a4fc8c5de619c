// Capitalizing the words of a personal name.
#include "gateway/import/capitalize_words.h"

#include "common/text/ascii_text.h"

namespace vorkel::importing {

std::string CapitalizeWords(std::string_view text) {
  std::string result = text::LowerCased(text);
  for (std::size_t i = 0; i < result.size(); ++i) {
    const bool wordStart = i == 0 || result[i - 1] == ' ';
    if (wordStart) result[i] = text::UpperCased(result[i]);
  }
  return result;
}

}  // namespace vorkel::importing
