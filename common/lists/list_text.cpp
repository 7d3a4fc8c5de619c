#include "common/lists/list_text.h"

#include "common/support/file_ops.h"
#include "common/support/run_state.h"

namespace vorkel::lists {

std::string LowerCased(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = Folded(c);
  return result;
}

std::string UpperCased(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::string WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

std::vector<std::string_view> SplitLines(std::string_view data) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < data.size()) {
    std::size_t end = data.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = data.size();
    lines.push_back(data.substr(start, end - start));
    start = end;
    if (start < data.size() && data[start] == '\r') ++start;
    if (start < data.size() && data[start] == '\n') ++start;
  }
  return lines;
}

int ReplaceFileContents(const std::string& file, std::string_view data) {
  std::string dir;
  std::string name;
  support::SplitPath(file, dir, name);
  const std::string temporary = dir + support::ReplaceExtension(name, "$$$");
  int status = support::WriteWholeFile(temporary, data);
  if (status == 0) {
    support::DeleteFile(file);
    status = support::RenameFile(temporary, file);
    // The old file still there (it could not be deleted): it stays as it was.
    if (status != 0 && support::FileExists(file)) support::DeleteFile(temporary);
  } else {
    support::DeleteFile(temporary);
  }
  support::Run.ErrorStatus = status;
  return status;
}

}  // namespace vorkel::lists
