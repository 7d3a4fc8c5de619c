// Keeping a converted run in the open-addressed table.
#include "common/text/converted_runs.h"

namespace vorkel::text {

void ConvertedRuns::Keep(std::string_view run, std::string_view converted) {
  if (run.empty() || run.size() > kLongestRun || kept_ >= kCapacity) return;
  if (slots_.empty()) slots_.resize(kSlots);
  std::size_t at = Home(run);
  for (; !slots_[at].run.empty(); at = (at + 1) & kMask)
    if (slots_[at].run == run) return;
  slots_[at] = {std::string(run), std::string(converted)};
  ++kept_;
}

}  // namespace vorkel::text
