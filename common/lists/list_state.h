// The lists loaded at start-up: newsgroup table and blocking list.
#pragma once
#include <string>
#include <vector>

namespace vorkel::lists {

struct NewsgroupRow {
  std::string tag;        // upper case
  std::string newsgroup;  // lower case
  std::string outbound;   // upper case, "YES" when exported
};

inline constexpr int kNewsgroupCapacity = 128;
inline constexpr int kBlockingCapacity = 64;

struct ListState {
  std::vector<NewsgroupRow> NewsgroupTable;  // rows 1..NewsgroupCount at index 0..count-1
  int NewsgroupCount = 0;
  std::vector<std::string> BlockingList{"TWITS"};  // entry 0 is "TWITS"
};

inline ListState Lists;

void ResetListsState();

}  // namespace vorkel::lists
