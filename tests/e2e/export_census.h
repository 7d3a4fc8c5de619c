// Counting every exported message once across all the gateway left: in a news job the UUCP
// transport may send, waiting in a packet, bundle or unfinished batch, set aside, or lost; and
// whether the transport would find a job whose files or articles are not whole.
#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "common/fidonet/packet_parse.h"
#include "e2e/delivery_census.h"
#include "e2e/export_load.h"
#include "e2e/gateway_tree.h"
#include "e2e/import_road.h"
#include "gateway/shared/gateway_run.h"

namespace vorkel::e2e {
namespace export_census {

namespace fs = std::filesystem;

/// The articles of a batch, each behind its "#! rnews <count>" line; `whole` is false when
/// the batch does not end right after its last article (a cut or a miscounted article).
struct ParsedBatch {
  std::vector<std::string_view> articles;
  bool whole = true;
};

inline ParsedBatch ParseBatch(std::string_view batch) {
  ParsedBatch parsed;
  constexpr std::string_view kMark = "#! rnews ";
  std::size_t at = 0;
  while (at < batch.size()) {
    const std::size_t lineEnd = batch.find('\n', at);
    std::size_t count = 0;
    const std::string_view line =
        batch.substr(at, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - at);
    bool digits = line.starts_with(kMark) && line.size() > kMark.size();
    for (char c : line.substr(std::min(line.size(), kMark.size()))) {
      digits = digits && c >= '0' && c <= '9';
      count = count * 10 + static_cast<std::size_t>(c - '0');
    }
    if (lineEnd == std::string_view::npos || !digits || batch.size() - lineEnd - 1 < count) {
      parsed.whole = false;
      return parsed;
    }
    parsed.articles.push_back(batch.substr(lineEnd + 1, count));
    at = lineEnd + 1 + count;
  }
  return parsed;
}

/// The census as it walks the tree.
class ExportTally {
 public:
  ExportTally(const ExportInputs& inputs, CensusReport& report)
      : inputs_(inputs), report_(report), tally_(inputs.census) {}

  /// The articles of a job the transport may send: each must be whole, hold its message's
  /// text and have a Message-ID of its own.
  void Job(const std::string& shownName, std::string_view batch) {
    const ParsedBatch parsed = ParseBatch(batch);
    if (!parsed.whole)
      Fault(fmt::format("{}: cut or miscounted after {} whole articles", shownName,
                        parsed.articles.size()));
    for (const std::string_view article : parsed.articles) {
      const std::size_t headerEnd = article.find("\n\n");
      const std::string subject = HeaderValue(article, "Subject: ");
      const std::string messageId = HeaderValue(article, "Message-ID: ");
      const auto lastLine = inputs_.lastLines.find(CensusKey(subject));
      const std::string_view body =
          headerEnd == std::string_view::npos ? "" : article.substr(headerEnd + 2);
      if (headerEnd == std::string_view::npos ||
          !body.ends_with(std::string(shared::kTearLine) + "\n") ||
          (lastLine != inputs_.lastLines.end() &&
           body.find(lastLine->second + "\n") == std::string_view::npos)) {
        Fault(fmt::format("{}: the article \"{}\" is not whole", shownName, subject));
      }
      if (!messageIds_.insert(messageId).second)
        Fault(fmt::format("{}: Message-ID {} twice", shownName, messageId));
      tally_.Delivered(subject);
    }
  }
  /// A batch whose job is not written yet: its whole articles wait for the next run.
  void UnfinishedBatch(std::string_view batch) {
    for (const std::string_view article : ParseBatch(batch).articles)
      tally_.WaitingMessage(HeaderValue(article, "Subject: "));
  }
  /// The messages of a packet, waiting or set aside.
  void Packet(const std::string& bytes, bool setAside) {
    for (const test::ParsedMessage& message : test::ParsePacket(bytes).messages)
      tally_.WaitingMessage(message.subject, setAside);
  }

  void Count() {
    tally_.Count(report_);
    if (moreFaults_ > 0) report_.faults.push_back(fmt::format("and {} more", moreFaults_));
  }

 private:
  // The first few faults of the articles are told, the rest counted.
  void Fault(std::string text) {
    if (report_.faults.size() < 8) {
      report_.faults.push_back(std::move(text));
    } else {
      ++moreFaults_;
    }
  }

  const ExportInputs& inputs_;
  CensusReport& report_;
  census::Tally tally_;
  std::set<std::string> messageIds_;
  int moreFaults_ = 0;
};

/// The files of a UUCP job in InternetInDir, by their base name.
struct JobFiles {
  bool data = false, execute = false, command = false;
};

/// The jobs of the spool: complete ones (command file, execute file and data) are the
/// transport's; a command file without its data or a whole execute file is a fault; a data
/// file without its command file waits for the next run (a stray, where none may be left).
inline void TakeSpool(const GatewayTree& tree, const std::string& work, ExportTally& tally,
                      CensusReport& report) {
  std::map<std::string, JobFiles> jobs;
  for (const std::string& name : tree.List("SPOOL")) {
    const std::string upper = census::Upper(name);
    const std::string base = name.substr(0, name.find('.'));
    if (upper.ends_with(".DAT")) {
      jobs[base].data = true;
    } else if (upper.ends_with(".XQT")) {
      jobs[base].execute = true;
    } else if (upper.ends_with(".CMD")) {
      jobs[base].command = true;
    } else {
      report.strays.push_back("SPOOL/" + name);
    }
  }
  for (const auto& [base, files] : jobs) {
    const std::string data = census::PlainText(tree.Path("SPOOL/" + base + ".DAT"), work);
    if (!files.command) {
      if (files.data) tally.UnfinishedBatch(data);
      report.strays.push_back(fmt::format("SPOOL/{}: a job without its command file", base));
      continue;
    }
    const std::string execute = files.execute ? tree.ReadFile("SPOOL/" + base + ".XQT") : "";
    if (!files.data || !execute.ends_with("\nC rnews \n")) {
      report.faults.push_back(
          fmt::format("SPOOL/{}.CMD: its data or execute file is not whole", base));
    }
    tally.Job("SPOOL/" + base + ".DAT", data);
  }
}

/// Packets and bundles in dir: waiting, or set aside under their extension; each is a stray
/// as well (none may be left when every run has ended), and so is anything else.
inline void TakePackets(const GatewayTree& tree, const std::string& dir, const std::string& work,
                        ExportTally& tally, CensusReport& report, int& bundles) {
  for (const std::string& name : tree.List(dir)) {
    const std::string path = tree.Path(dir + "/" + name);
    const std::string upper = census::Upper(name);
    const bool setAside = census::IsSetAside(name);
    report.strays.push_back(dir + "/" + name);
    const std::string bytes = ReadHostFile(path);
    if (bytes.starts_with("PK\3\4")) {  // a bundle, waiting or set aside
      const std::string into = fmt::format("{}unpacked/{}/", work, ++bundles);
      std::error_code error;
      fs::create_directories(into, error);
      RunTool({"unzip", "-o", "-qq", path}, into);  // a cut bundle yields what it holds
      for (const auto& entry : fs::directory_iterator(into, error))
        tally.Packet(ReadHostFile(entry.path().string()), setAside);
    } else if (upper.ends_with(".PKT") || setAside) {
      tally.Packet(bytes, setAside);
    }
  }
}

}  // namespace export_census

/// Counts each input message where the export left it: in the complete news jobs of the
/// spool (checked whole), or still in an unfinished batch, a bundle or packet of FidoOutDir
/// or ScratchDir, or a packet set aside there.  The news journal left behind is a stray.
/// Works in CENSUS\ of drive C (made afresh, removed after).
inline CensusReport TakeExportCensus(const GatewayTree& tree, const ExportInputs& inputs) {
  namespace fs = std::filesystem;
  const std::string work = tree.Path("CENSUS/");
  std::error_code error;
  fs::remove_all(work, error);
  fs::create_directories(work, error);
  CensusReport report;
  export_census::ExportTally tally(inputs, report);
  export_census::TakeSpool(tree, work, tally, report);
  int bundles = 0;
  for (const char* dir : {"FIDO/OUT", "VORKEL/SCRATCH"})
    export_census::TakePackets(tree, dir, work, tally, report, bundles);
  if (tree.Exists("VORKEL/VRKNEWS.JNL")) report.strays.push_back("VORKEL/VRKNEWS.JNL");
  tally.Count();
  fs::remove_all(work, error);
  return report;
}

}  // namespace vorkel::e2e
