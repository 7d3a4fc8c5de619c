// The rows of the 80x25 screen that the console routines and both programs draw on.
#pragma once

namespace vorkel::support {

inline constexpr int kLogFirstRow = 3;  // the log area's first row, taken by a run's first line
inline constexpr int kLogWrapRow = 4;   // where logging goes on after the last row
inline constexpr int kLogLastRow = 20;
inline constexpr int kStatusRow = 21;  // operator messages (ShowStatus); outside programs' output
inline constexpr int kStatusAreaLastRow = 22;  // what runs on from the status row: cleared with it
inline constexpr int kBannerRow = 23;     // the start-up banner; the cursor waits here in listings
inline constexpr int kActivityRow = 24;   // what is being done: loading, sorting, writing a file
inline constexpr int kMemoryRow = 25;     // the memory figures, and the notice of a held file
inline constexpr int kNoticeColumn = 20;  // of the held-file notice
inline constexpr int kMemoryColumn = 50;  // of the memory figures

}  // namespace vorkel::support
