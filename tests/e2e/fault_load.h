// The load of the import's fault trials: a tree holding news, compressed news and mail, runs
// taken to their end, and the trial settings a long local run can raise.
#pragma once
#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "bench/workload_generator.h"
#include "e2e/delivery_census.h"
#include "e2e/gateway_tree.h"
#include "e2e/import_road.h"

namespace vorkel::e2e {

/// What a trial tree holds: a plain batch in the batch directory, a compressed .NWS in the
/// spool and mail files beside it.
struct FaultLoad {
  int articles = 2000;
  int compressedArticles = 200;
  int mails = 5;
};

/// The value of environment variable name, or fallback when it is unset or not a number.
inline int SettingFromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  char* end = nullptr;
  const long value = text == nullptr ? 0 : std::strtol(text, &end, 10);
  return text != nullptr && *text != '\0' && *end == '\0' ? static_cast<int>(value) : fallback;
}

/// Workload articles of seed 1 whose census keys differ, count of them, from index `from` on;
/// `from` ends past the last one taken.
inline std::vector<std::string> DistinctArticles(int count, int& from,
                                                 std::set<std::string>& keys) {
  std::vector<std::string> articles;
  while (static_cast<int>(articles.size()) < count) {
    std::string article = bench::MakeArticle(1, from++, 2048, 4096);
    if (keys.insert(CensusEntry(article).key).second) articles.push_back(std::move(article));
  }
  return articles;
}

/// Writes the configuration (one run takes every article file), the workload's newsgroup
/// table and the load's files; returns the census inputs, one per article and mail.
inline std::vector<CensusInput> PrepareFaultLoad(GatewayTree& tree, const FaultLoad& load) {
  PrepareImport(tree, {"MaxDim: 32000"});
  tree.WriteFile("VORKEL/NEWSGRPS.TBL", bench::WorkloadNewsgroupTable());
  std::vector<CensusInput> inputs;
  std::set<std::string> keys;
  int next = 0;
  const std::vector<std::string> plain = DistinctArticles(load.articles, next, keys);
  const std::vector<std::string> packed = DistinctArticles(load.compressedArticles, next, keys);
  for (const auto* batch : {&plain, &packed}) {
    for (const std::string& article : *batch) inputs.push_back(CensusEntry(article));
  }
  tree.WriteFile("SPOOL/BATCH/BATCH01.D", NewsBatch(plain));
  if (!packed.empty()) {
    const std::string compressed = CompressedNews(NewsBatch(packed), tree.DriveC());
    EXPECT_FALSE(compressed.empty()) << "compress failed";
    tree.WriteFile("SPOOL/NEWS0001.NWS", compressed);
  }
  for (int i = 1; i <= load.mails; ++i) {
    const std::string mail = Article(
        {"From: John Smith <john.smith@example.com>", "To: Captain Hook <hook@gate.example.org>",
         fmt::format("Subject: Mail for the captain number {}", i),
         "Date: Mon, 12 Sep 94 10:20:30 GMT",
         fmt::format("Message-ID: <fault.mail.{}@example.com>", i)},
        {"Hello,", "", fmt::format("this is mail number {}.", i), "John"});
    inputs.push_back(CensusEntry(mail));
    tree.WriteFile(fmt::format("SPOOL/MAIL{:04}.MAI", i), mail);
  }
  return inputs;
}

/// The command line of a run taking both mail and news.
inline std::vector<std::string> MailAndNewsWords() {
  return {"C:\\VORKEL\\", "EMAIL", "UUCP", "QUIET"};
}

/// Runs the gateway (words: an import of mail and news unless told) to its end, again while
/// it leaves RUNAGAIN.FLG (at most four runs); the output of the last run.
inline std::string RunToTheEnd(GatewayTree& tree,
                               const std::vector<std::string>& words = MailAndNewsWords()) {
  RunOptions options;
  options.timeout = std::chrono::seconds(120);
  std::string output;
  for (int run = 0; run < 4 && (run == 0 || tree.Exists("VORKEL/RUNAGAIN.FLG")); ++run) {
    const RunResult result = tree.Run(words, options);
    EXPECT_FALSE(result.timedOut) << result.output;
    output = result.output;
  }
  return output;
}

}  // namespace vorkel::e2e
