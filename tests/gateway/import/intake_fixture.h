// A gateway tree for the intake and bundling tests: its directories, settings and log.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/shared/gateway_run.h"
#include "support/gateway_test.h"

namespace vorkel::test {

class IntakeTest : public GatewayTest {
 protected:
  void SetUp() override {
    GatewayTest::SetUp();
    for (const char* dir : {"GATE/", "UUCP/IN/", "UUCP/BATCH/", "FIDO/IN/", "ARC/"}) MakeDir(dir);
    support::Settings& cfg = support::Cfg;
    cfg.HomeDir = Path("GATE/");
    cfg.LogDir = Path("GATE/");
    cfg.LogLevel = 1;
    cfg.FlashOff = true;
    cfg.InternetInDir = Path("UUCP/IN/");
    cfg.InternetBatchDir = Path("UUCP/BATCH/");
    cfg.FidoInDir = Path("FIDO/IN/");
    cfg.ArchiverPath = Path("ARC/");
    cfg.GateInPattern = "*.NWS";
    cfg.MailInPattern = "*.MAI";
    support::Status.SoundLevel = 0.0;
    shared::Gateway.RunUucp = true;
  }

  /// A new tree and fresh program state, for the next case of a table.
  void Fresh() {
    TearDown();
    SetUp();
    commandsBefore_ = shell().Commands().size();
  }

  /// The command lines run since the tree was made.
  std::vector<std::string> NewCommands() {
    const std::vector<std::string>& all = shell().Commands();
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(commandsBefore_),
                                    all.end());
  }

  /// The texts of the log lines written so far, without their date and time.
  std::vector<std::string> LogTexts() const {
    constexpr std::size_t kStampLength = 18;  // "23DEC26 10:00:00  "
    std::vector<std::string> texts;
    const std::string log = ReadFile("GATE/ERROR.LOG");
    for (std::size_t start = 0; start < log.size();) {
      std::size_t end = log.find("\r\n", start);
      if (end == std::string::npos) end = log.size();
      const std::string line = log.substr(start, end - start);
      if (!line.empty())
        texts.push_back(line.size() > kStampLength ? line.substr(kStampLength) : "");
      start = end + 2;
    }
    return texts;
  }

  /// The names of the regular files in the tree's folder rel, sorted.
  std::vector<std::string> FilesIn(std::string_view rel) const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Path(rel), error)) {
      if (entry.is_regular_file(error)) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  /// Runs a real tool on files of the tree (test set-up only).
  static int RunTool(const std::string& command) { return std::system(command.c_str()); }

 private:
  std::size_t commandsBefore_ = 0;
};

/// text with every LF made CR LF: an article file as the intake writes it.
inline std::string WithCrLf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

/// "#! rnews <bytes of article>", lineEnd and the article.
inline std::string Rnews(std::string_view article, std::string_view lineEnd = "\n") {
  return "#! rnews " + std::to_string(article.size()) + std::string(lineEnd) + std::string(article);
}

}  // namespace vorkel::test
