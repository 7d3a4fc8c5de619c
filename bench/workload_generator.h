// Deterministic, realistic news batches for the import benchmarks and end-to-end tests.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorkel::bench {

/// One row of the workload's newsgroup table: every generated article is posted to
/// newsgroups of these rows, so each one is routed.
struct WorkloadGroup {
  const char* tag;
  const char* newsgroup;
};

/// The newsgroups the workload posts to, in table order.
std::span<const WorkloadGroup> WorkloadGroups();

/// The newsgroup table routing every workload group (all exported).
std::string WorkloadNewsgroupTable();

struct WorkloadSpec {
  int articleCount = 10000;
  std::uint32_t seed = 1;
  int minArticleBytes = 2048;  // whole article: header lines, empty line, body
  int maxArticleBytes = 4096;
  int firstIndex = 0;        // index of the first article; batches with other ranges
                             // of the same seed hold other articles
  bool foreignText = false;  // every article as ForeignArticle makes it
};

/// Article `index` of the workload of `seed`: the header lines Path, From, Newsgroups,
/// Subject, Date, Message-ID, Lines (the exact body line count) and, for most articles,
/// Organization; an empty line; a body of varied line lengths (quotes, paragraphs, a few
/// lines over 79 characters, a signature). LF line ends; between minBytes and maxBytes
/// long (maxBytes is a soft bound: the last body line may pass it by one line).
/// The same arguments always give the same bytes; different indexes give different
/// Message-IDs, none a substring of another.
std::string MakeArticle(std::uint32_t seed, int index, int minBytes, int maxBytes);

/// article (as MakeArticle makes it) in the form that keeps the import's charset work busy:
/// its subject as a UTF-8 encoded word, "Content-Type: text/plain; charset=utf-8", every
/// fourth body line ending in umlauts, a long dash and a euro sign, and, for an odd index,
/// the body quoted-printable (with its "Lines:" value counting the encoded lines).
std::string ForeignArticle(std::string_view article, int index);

/// The Message-ID value (with its angle brackets) of article `index` of `seed`.
std::string ArticleMessageId(std::uint32_t seed, int index);

/// The name of poster `number` (0..999) of the workload's senders, "Mary Smith": first
/// names and last names combined, all 1,000 different.
std::string PosterName(int number);

/// The batch entry of one article: "#! rnews " + its exact byte count + LF + the article.
std::string RnewsEntry(std::string_view article);

/// Writes the batch of `spec` (one RnewsEntry per article) to `path`, creating or
/// replacing it; holds one article in memory at a time. Returns false when the file
/// cannot be written.
bool WriteNewsBatch(const std::string& path, const WorkloadSpec& spec);

}  // namespace vorkel::bench
