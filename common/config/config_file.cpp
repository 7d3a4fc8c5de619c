// Finding and reading VORKEL.CFG.
#include "common/config/config_file.h"

#include "common/config/config_keys.h"
#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "common/text/ascii_text.h"
#include "platform/dos_status.h"
#include "platform/platform.h"

namespace vorkel::config {

namespace {

// This works from the final settings, so it has to run after the last line is applied: a later
// line may still change the home directory or the domain.
void DeriveSettings() {
  support::Settings& cfg = support::Cfg;
  if (cfg.UucpFileMode.empty()) cfg.UucpFileMode = "0666";
  // The first character is dropped whatever it is: ".example.org" gives "example.org". The test
  // for empty is needed because substr(1) throws on an empty string.
  cfg.BareDomain = cfg.InternetDomain.empty() ? std::string() : cfg.InternetDomain.substr(1);
  cfg.ScratchDir = cfg.HomeDir + "SCRATCH/";
}

}  // namespace

std::vector<std::string> ConfigCandidates(const std::string& configDir,
                                          std::string_view pathVariable) {
  std::vector<std::string> candidates{configDir};
  const std::vector<std::string> pathDirs = support::PathDirectories(pathVariable);
  candidates.insert(candidates.end(), pathDirs.begin(), pathDirs.end());
  return candidates;
}

bool LocateConfigFile(const std::string& configDir, std::unique_ptr<platform::File>& file) {
  // The search stops at the first directory whose file opens, so configDir wins over every PATH
  // entry.
  for (const std::string& dir : ConfigCandidates(configDir, platform::Use().env->Get("PATH")))
    if (support::OpenFile(dir + kConfigFileName, platform::OpenMode::kRead, file) ==
        platform::status::kOk)
      return true;
  file.reset();
  return false;
}

void ReadConfiguration(platform::File& file) {
  std::string data;
  if (const int status = support::ReadRest(file, data); status != platform::status::kOk)
    support::Status.ErrorStatus = status;
  file.Close();
  // The lines are views, so data must stay alive and unchanged until the loop is done.
  const std::vector<std::string_view> lines = text::SplitLines(data);
  // The first line holds no setting.
  for (std::size_t i = 1; i < lines.size(); ++i) ApplyConfigLine(lines[i]);
  DeriveSettings();
}

}  // namespace vorkel::config
