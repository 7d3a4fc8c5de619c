// Starting the MIME library once.
#include "gateway/shared/mime_library.h"

namespace vorkel::shared {

void StartMimeLibrary() {
  static const bool started = [] {
    g_mime_init();
    return true;
  }();
  (void)started;
}

GMimeParserOptions* MimeParserOptions() {
  // Made once and never changed after: the library has one start per process.
  static GMimeParserOptions* const options = [] {
    StartMimeLibrary();
    GMimeParserOptions* made = g_mime_parser_options_new();
    const char* fallback[] = {"UTF-8", "ISO-8859-1", nullptr};
    g_mime_parser_options_set_fallback_charsets(made, fallback);
    return made;
  }();
  return options;
}

std::string TakeLibraryString(char* text) {
  if (text == nullptr) return {};
  std::string taken(text);
  g_free(text);
  return taken;
}

}  // namespace vorkel::shared
