// Finding or opening a kept converter, and converting with one.
#include "common/text/converter_cache.h"

#include "common/text/ascii_text.h"

namespace vorkel::text {

CharsetConverter* ConverterCache::Find(std::string_view from, std::string_view to) {
  for (Entry& entry : entries_)
    if (EqualIgnoringCase(entry.from, from) && EqualIgnoringCase(entry.to, to))
      return entry.converter.get();
  // Tested after the search, so a full cache still hands out the pairs it holds.
  if (Full()) return nullptr;
  // The entry owns its converter through a pointer, so those handed out earlier stay valid when
  // the vector grows.
  entries_.push_back(
      {std::string(from), std::string(to), std::make_unique<CharsetConverter>(from, to)});
  return entries_.back().converter.get();
}

std::string ConverterCache::Convert(std::string_view text, std::string_view from,
                                    std::string_view to) {
  CharsetConverter* converter = Find(from, to);
  if (converter == nullptr) return ConvertCharset(text, from, to);
  if (converter->Usable()) return converter->Convert(text);
  // An unknown source name is guessed anew for each text, and the guessed pair takes a place in
  // the cache too.
  converter = Find(GuessedCharset(text), to);
  return converter != nullptr ? converter->Convert(text) : ConvertCharset(text, from, to);
}

}  // namespace vorkel::text
