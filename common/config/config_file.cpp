// Finding and reading VORKEL.CFG.
#include "common/config/config_file.h"

#include "common/config/config_keys.h"
#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/run_state.h"
#include "common/support/settings.h"
#include "platform/dos_status.h"
#include "platform/platform.h"

namespace vorkel::config {

namespace {

constexpr std::size_t kReadBlock = 4096;

/// The whole file; stops at the first read error, which it leaves in ErrorStatus.
std::string ReadAll(platform::File& file) {
  std::string data;
  char block[kReadBlock];
  while (true) {
    std::size_t got = 0;
    int status = file.Read(block, sizeof block, got);
    if (status != platform::status::kOk) {
      support::Run.ErrorStatus = status;
      break;
    }
    if (got == 0) break;
    data.append(block, got);
  }
  return data;
}

/// Calls apply for each line after the first; CR LF, LF and CR each end a line.
template <typename Apply>
void ForEachLineAfterFirst(std::string_view data, Apply apply) {
  bool first = true;
  while (!data.empty()) {
    std::size_t end = data.find_first_of("\r\n");
    std::string_view line = data.substr(0, end);
    std::size_t next = end == std::string_view::npos ? data.size() : end + 1;
    if (end != std::string_view::npos && data[end] == '\r' && next < data.size() &&
        data[next] == '\n')
      ++next;
    if (!first) apply(line);
    first = false;
    data.remove_prefix(next);
  }
}

void DeriveSettings() {
  support::Settings& cfg = support::Cfg;
  if (cfg.UucpFileMode.empty()) cfg.UucpFileMode = "0666";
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
  for (const std::string& dir : ConfigCandidates(configDir, platform::Use().env->Get("PATH")))
    if (support::OpenFile(dir + kConfigFileName, platform::OpenMode::kRead, file) ==
        platform::status::kOk)
      return true;
  file.reset();
  return false;
}

void ReadConfiguration(platform::File& file) {
  std::string data = ReadAll(file);
  file.Close();
  ForEachLineAfterFirst(data, ApplyConfigLine);
  DeriveSettings();
}

}  // namespace vorkel::config
