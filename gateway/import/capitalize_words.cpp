#include "gateway/import/capitalize_words.h"

#include "common/lists/list_text.h"

namespace vorkel::importing {

std::string CapitalizeWords(std::string_view text) {
  std::string result = lists::LowerCased(text);
  for (std::size_t i = 0; i < result.size(); ++i) {
    const bool wordStart = i == 0 || result[i - 1] == ' ';
    if (wordStart && result[i] >= 'a' && result[i] <= 'z')
      result[i] = static_cast<char>(result[i] - 'a' + 'A');
  }
  return result;
}

}  // namespace vorkel::importing
