// Counting what a run did, and the summary line.
#include "gateway/shared/run_summary.h"

#include <fmt/format.h>

namespace vorkel::shared {

// Counts into the shared RunSummary while messages pass, then condenses the counts into one
// closing line. Nothing here sets them back to zero, so they run on until ResetGatewaySharedState
// clears the state.
void CountForwarded() { ++RunSummary.Forwarded; }

void CountSetAside(const std::string& reason) { ++RunSummary.Aside[reason]; }

void NoteOutput(const std::string& name) { RunSummary.Outputs.push_back(name); }

std::string RunSummaryLine(const std::string& unit) {
  int aside = 0;
  std::string reasons;
  for (const auto& [reason, count] : RunSummary.Aside) {
    aside += count;
    reasons += fmt::format("{}{} {}", reasons.empty() ? "" : ", ", count, reason);
  }
  // Three forwarded with DUP at 2 and TWT at 1 make 6 taken; with 0 taken, outputs alone still
  // give a line.
  const int taken = RunSummary.Forwarded + aside;
  if (taken == 0 && RunSummary.Outputs.empty()) return "";
  std::string line = fmt::format("Run summary: {} {} in, {} forwarded", taken, unit,
                                 RunSummary.Forwarded);
  if (aside > 0) line += fmt::format(", {} set aside ({})", aside, reasons);
  std::string outputs;
  for (const std::string& name : RunSummary.Outputs) outputs += (outputs.empty() ? "" : " ") + name;
  return line + "; out: " + (outputs.empty() ? "none" : outputs);
}

}  // namespace vorkel::shared
