// Gateway trees holding a batch of the benchmark workload, and what reached FidoNet of it.
#pragma once
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bench/workload_generator.h"
#include "e2e/import_road.h"

namespace vorkel::e2e {

inline std::vector<std::string> WorkloadTags() {
  std::vector<std::string> tags;
  for (const auto& group : bench::WorkloadGroups()) tags.push_back(group.tag);
  return tags;
}

/// A tree whose newsgroup table routes the workload, holding BATCH01.D of `articles` of it.
inline void PrepareWorkload(GatewayTree& tree, int articles,
                            const std::vector<std::string>& config) {
  PrepareImport(tree, config);
  tree.WriteFile("VORKEL/NEWSGRPS.TBL", bench::WorkloadNewsgroupTable());
  bench::WorkloadSpec spec;
  spec.articleCount = articles;
  ASSERT_TRUE(bench::WriteNewsBatch(tree.Path("SPOOL/BATCH/BATCH01.D"), spec));
}

inline int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

/// The subjects of the first `articles` workload articles as FidoNet messages carry them
/// ("Re: " dropped), one entry per article.
inline std::multiset<std::string> PostedSubjects(int articles) {
  std::multiset<std::string> posted;
  for (int i = 0; i < articles; ++i) {
    const std::string article = bench::MakeArticle(1, i, 2048, 4096);
    const std::size_t at = article.find("\nSubject: ") + 10;
    std::string subject = article.substr(at, article.find('\n', at) - at);
    if (subject.starts_with("Re: ")) subject.erase(0, 4);
    posted.insert(subject);
  }
  return posted;
}

/// The subjects of the whole messages of every "*.PKT" in the tree's FIDO\IN\.
inline std::multiset<std::string> PacketSubjects(const GatewayTree& tree) {
  std::multiset<std::string> subjects;
  for (const std::string& name : tree.List("FIDO/IN")) {
    if (!name.ends_with(".PKT")) continue;
    const std::string bytes = tree.ReadFile("FIDO/IN/" + name);
    // After the packet header: type word, six header words, 20-byte date, then the
    // NUL-ended to, from, subject and text.
    for (std::size_t at = 58; at + 34 < bytes.size() && bytes[at] == 2;) {
      std::size_t end = at + 34;
      std::string fields[4];
      bool whole = true;
      for (std::string& field : fields) {
        const std::size_t nul = bytes.find('\0', end);
        if (nul == std::string::npos) {
          whole = false;
          break;
        }
        field = bytes.substr(end, nul - end);
        end = nul + 1;
      }
      if (!whole) break;
      subjects.insert(fields[2]);
      at = end;
    }
  }
  return subjects;
}

/// How the messages that reached FidoNet differ from the posted articles: articles that never
/// came (lost) and messages beyond one per article (doubled).
struct DeliveryCount {
  std::size_t lost = 0;
  std::size_t doubled = 0;
  bool operator==(const DeliveryCount&) const = default;
};

inline DeliveryCount CompareDelivery(const std::multiset<std::string>& delivered,
                                     const std::multiset<std::string>& posted) {
  DeliveryCount count;
  for (auto it = posted.begin(); it != posted.end(); it = posted.upper_bound(*it)) {
    const std::size_t want = posted.count(*it);
    const std::size_t got = delivered.count(*it);
    if (got < want) count.lost += want - got;
    if (got > want) count.doubled += got - want;
  }
  for (const std::string& subject : delivered) count.doubled += posted.count(subject) == 0 ? 1 : 0;
  return count;
}

inline std::ostream& operator<<(std::ostream& out, const DeliveryCount& count) {
  return out << count.lost << " lost, " << count.doubled << " doubled";
}

}  // namespace vorkel::e2e
