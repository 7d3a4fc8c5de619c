// One journal for the bundle being unpacked: its name and the scratch directory's names before.
#include "gateway/export/unpack_journal.h"

#include <algorithm>

#include "common/support/file_ops.h"
#include "common/support/safe_files.h"
#include "common/support/settings.h"
#include "platform/platform.h"

namespace vorkel::exporting {
namespace {

using support::Cfg;

// Names hold no NUL: each ends in one, and an empty name closes the journal.
std::vector<std::string> WholeEntries(const std::string& data) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  for (std::size_t end = data.find('\0'); end != std::string::npos;
       start = end + 1, end = data.find('\0', start)) {
    if (end == start) return end + 1 == data.size() ? entries : std::vector<std::string>{};
    entries.push_back(data.substr(start, end - start));
  }
  return {};
}

}  // namespace

std::string UnpackJournalPath() { return Cfg.HomeDir + kUnpackJournalName; }

int JournalUnpacking(const std::string& bundle, const std::vector<std::string>& before) {
  std::string data = bundle + '\0';
  for (const std::string& name : before) data += name + '\0';
  data += '\0';
  // No fsync, as for the news journal: it guards against the run being stopped, and a bundle
  // costs no more than its unpacking.
  return support::WriteNewFile(UnpackJournalPath(), data);
}

void EndUnpackJournal() {
  if (support::FileExists(UnpackJournalPath())) support::DeleteFile(UnpackJournalPath());
}

void TakeUpStoppedUnpacking() {
  std::string data;
  if (!support::FileExists(UnpackJournalPath()) ||
      support::ReadWholeFile(UnpackJournalPath(), data) != 0)
    return;
  std::vector<std::string> before = WholeEntries(data);
  if (!before.empty() && support::FileExists(Cfg.ScratchDir + before.front())) {
    std::sort(before.begin() + 1, before.end());
    std::vector<std::string> now;
    platform::Use().files->List(Cfg.ScratchDir, "*.*", now);
    for (const std::string& name : now) {
      if (name != before.front() && !std::binary_search(before.begin() + 1, before.end(), name))
        support::DeleteFile(Cfg.ScratchDir + name);
    }
  }
  EndUnpackJournal();
}

}  // namespace vorkel::exporting
