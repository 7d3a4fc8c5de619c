// The I/O floor program: times only the file work an import must do for a news batch.
// Usage: io_floor [articles (10000)] [repeats (3)]; prints each repeat and the median.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "bench/io_floor.h"
#include "bench/workload_generator.h"

namespace {

// The value starts as the fallback, so a missing argument, text without a leading number and a
// number too big for int all leave it there. Zero and negative numbers are replaced by it as well,
// so both counts in main are at least 1.
int NumberArgument(int argc, char** argv, int index, int fallback) {
  int value = fallback;
  if (index < argc) std::from_chars(argv[index], argv[index] + std::strlen(argv[index]), value);
  return value > 0 ? value : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  vorkel::bench::WorkloadSpec spec;
  spec.articleCount = NumberArgument(argc, argv, 1, 10000);
  const int repeats = NumberArgument(argc, argv, 2, 3);

  std::error_code error;
  std::string root = (std::filesystem::temp_directory_path(error) / "io_floor.XXXXXX").string();
  // mkdtemp writes the real name over the six X's inside root, and they must end the string, so
  // the slash is added only afterwards.
  if (error || ::mkdtemp(root.data()) == nullptr) {
    std::fprintf(stderr, "io_floor: cannot make a work directory\n");
    return 1;
  }
  root += "/";
  const std::string batch = root + "BATCH01.D";
  if (!vorkel::bench::WriteNewsBatch(batch, spec)) {
    std::fprintf(stderr, "io_floor: cannot write %s\n", batch.c_str());
    return 1;
  }
  std::vector<double> micros;
  for (int i = 0; i < repeats; ++i) {
    const auto result = vorkel::bench::RunIoFloor(batch, root);
    // articleCount is at least 1, so past this test the divisions per article cannot divide by
    // zero.
    if (result.articles != spec.articleCount) {
      std::fprintf(stderr, "io_floor: file work failed (%d articles)\n", result.articles);
      return 1;
    }
    micros.push_back(result.MicrosPerArticle());
    fmt::print(
        "run {}: {} articles, split {:.1f} us + read back/append/delete {:.1f} us = {:.1f} us per "
        "article\n",
        i + 1, result.articles, result.splitSeconds * 1e6 / result.articles,
        result.tossSeconds * 1e6 / result.articles, micros.back());
  }
  std::sort(micros.begin(), micros.end());
  // An even number of repeats takes the upper middle value: with 4 runs, index 2, the third
  // smallest.
  fmt::print("io_floor median: {:.1f} us per article\n", micros[micros.size() / 2]);
  // With the error argument a failed removal does not throw, and the exit status stays 0.
  std::filesystem::remove_all(root, error);
  return 0;
}
