// The lists loaded at start-up (newsgroup table and blocking list) and the address lists' bytes.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "common/lists/internet_digest.h"
#include "common/lists/network_digest.h"
#include "platform/files.h"

namespace vorkel::lists {

struct NewsgroupRow {
  std::string tag;        // upper case
  std::string newsgroup;  // lower case
  std::string outbound;   // upper case, "YES" when exported
};

inline constexpr int kNewsgroupCapacity = 128;
inline constexpr int kBlockingCapacity = 64;

/// An address list's bytes as the program last read or wrote them, the file's stamp then, and
/// the digests of those bytes (of the kind of list a lookup read them as).
struct CachedList {
  platform::FileStamp stamp;
  std::string bytes;
  InternetDigests internetDigests;
  NetworkDigests networkDigests;
};

struct ListState {
  std::vector<NewsgroupRow> NewsgroupTable;  // rows 1..NewsgroupCount at index 0..count-1
  int NewsgroupCount = 0;
  std::vector<std::string> BlockingList{"TWITS"};  // entry 0 is "TWITS"
  // By path: a lookup per article need not read a list nothing has changed since.
  std::unordered_map<std::string, CachedList> AddressListFiles;
};

inline ListState Lists;

void ResetListsState();

}  // namespace vorkel::lists
