// The MIME library of both directions: started once, with the parser options of the import.
#pragma once

#include <gmime/gmime.h>

#include <memory>
#include <string>
#include <string_view>

namespace vorkel::shared {

/// Starts the library (once per process; later calls do nothing).
void StartMimeLibrary();

/// The library started and the parser options of the import: text
/// outside encoded words and parts without a usable charset are read as UTF-8 when they are
/// valid UTF-8, else as Latin-1.
GMimeParserOptions* MimeParserOptions();

/// Releases a GObject reference when it goes.
struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

/// Copies and frees a string the library allocated ("" for nullptr).
std::string TakeLibraryString(char* text);

}  // namespace vorkel::shared
