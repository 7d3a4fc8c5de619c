// The spool's names: listed at the first question of a run, then kept up to date by the run.
#include "gateway/export/spool_names.h"

#include <vector>

#include "common/support/settings.h"
#include "common/text/ascii_text.h"
#include "gateway/export/export_state.h"
#include "platform/platform.h"

namespace vorkel::exporting {
namespace {

void ListSpool() {
  std::vector<std::string> names;
  platform::Use().files->List(support::Cfg.InternetInDir, "*.*", names);
  for (const std::string& name : names) SpoolNames.Taken.insert(text::UpperCased(name));
  SpoolNames.Listed = true;
}

}  // namespace

bool SpoolNameTaken(const std::string& name) {
  if (!SpoolNames.Listed) ListSpool();
  return SpoolNames.Taken.contains(text::UpperCased(name));
}

void NoteSpoolNameTaken(const std::string& name) {
  if (!SpoolNames.Listed) ListSpool();
  SpoolNames.Taken.insert(text::UpperCased(name));
}

}  // namespace vorkel::exporting
