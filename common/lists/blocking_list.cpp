// The blocking list: loading, testing a name or address, writing.
#include "common/lists/blocking_list.h"

#include "common/lists/list_state.h"
#include "common/lists/list_text.h"
#include "common/support/file_ops.h"
#include "common/support/status.h"
#include "common/text/ascii_text.h"

namespace vorkel::lists {

// Keeps the blocked names and addresses in the shared Lists.BlockingList. Loading fills it with
// lower-cased lines and the test searches a lower-cased text for them, so a load must come first.
// Writing changes only the file; new entries count after the next load.
void LoadBlockingList(const std::string& file) {
  Lists.BlockingList = ListState{}.BlockingList;
  std::string data;
  if (support::ReadWholeFile(file, data) == 0) {
    for (std::string_view line : text::SplitLines(data)) {
      if (Lists.BlockingList.size() > static_cast<std::size_t>(kBlockingCapacity)) break;
      Lists.BlockingList.push_back(text::LowerCased(text::WithoutTrailingBlanks(line)));
    }
  }
  support::Status.ErrorStatus = 0;
}

std::optional<std::string> IsBlocked(const std::string& text) {
  const std::string lowered = text::LowerCased(text);
  for (std::size_t i = 1; i < Lists.BlockingList.size(); ++i) {
    const std::string& entry = Lists.BlockingList[i];
    // A blank line ends the list, since an empty entry would be found in any text and block
    // everything.
    if (entry.empty()) break;
    if (lowered.find(entry) != std::string::npos) return text + "'s Message not forwarded!";
  }
  return std::nullopt;
}

void WriteBlockingList(const std::string& file, const std::vector<std::string>& entries) {
  std::string data;
  for (const std::string& entry : entries) data += entry + "\r\n";
  ReplaceFileContents(file, data);
}

}  // namespace vorkel::lists
