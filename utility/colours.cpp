// Loading and saving the colour pairs.
#include "utility/colours.h"

#include <memory>
#include <string>

#include "common/support/console.h"
#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/status.h"
#include "platform/platform.h"
#include "utility/colour_file.h"
#include "utility/display_kinds.h"

namespace vorkel::utility {

namespace {

// Eleven short lines; a larger file is garbage, and its start is as good as any.
constexpr std::size_t kMostBytesRead = 4096;

// A file that cannot be opened and one that cannot be read both give false, and after a failed
// read text is empty.
bool ReadStart(const std::string& path, std::string& text) {
  std::unique_ptr<platform::File> file;
  if (platform::Use().files->Open(path, platform::OpenMode::kRead, file) != 0) return false;
  // The string is given its full size first because the read fills it in place; it is cut to the
  // bytes received afterwards.
  text.assign(kMostBytesRead, '\0');
  std::size_t got = 0;
  const bool read = file->Read(text.data(), text.size(), got) == 0;
  file->Close();
  text.resize(read ? got : 0);
  return read;
}

}  // namespace

bool LoadColours() {
  DetectDisplayKind();
  std::string dir;
  std::string name = kColourFileName;
  const bool found = support::UtilityFindFile(dir, name) == 1;
  // With -1 the directory is handed over in StatusMessage, so it must be copied before the next
  // lines clear the status.
  if (found && support::Status.ErrorStatus == -1) dir = support::Status.StatusMessage;
  support::Status.StatusMessage.clear();
  support::Status.ErrorStatus = 0;
  std::string text;
  if (!found || !ReadStart(dir + name, text)) return false;
  // The file's pairs go over a copy of the defaults, so skipped lines keep defaults rather than
  // the colours now in force.
  ColourSlots slots = DefaultColours(support::Console.DisplayKind);
  ReadColourText(text, slots);
  support::Console.ColourScheme = slots;
  return true;
}

void SaveColours() {
  support::WriteWholeFile(kColourFileName, ColourFileText(support::Console.ColourScheme));
  support::Status.ErrorStatus = 0;
}

}  // namespace vorkel::utility
