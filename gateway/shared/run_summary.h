// What a run did, counted as it happens, for the one line that sums it up at its end.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace vorkel::shared {

struct RunSummaryState {
  int Forwarded = 0;                  // articles or messages sent on
  std::map<std::string, int> Aside;   // not sent on, by reason ("DUP", "TWT", "local", ...)
  std::vector<std::string> Outputs;   // packets, bundles and jobs made for the other side
};

inline RunSummaryState RunSummary;

void CountForwarded();
void CountSetAside(const std::string& reason);
void NoteOutput(const std::string& name);

/// Empty when the run took nothing in and made nothing.  Otherwise, with unit "articles" or
/// "messages": "Run summary: 5 articles in, 4 forwarded, 1 set aside (1 DUP); out: 00FA0063.MO0"
/// (the set-aside part only when there were such, reasons in name order, "out: none" when the
/// run made nothing).
std::string RunSummaryLine(const std::string& unit);

}  // namespace vorkel::shared
