// The lists loaded at start-up (newsgroup table and blocking list) and the address lists' bytes.
#pragma once
#include <cstddef>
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
/// the digests of those bytes (of the kind of list a lookup read them as).  Under write-behind
/// the bytes also hold changed records not yet written to the file (by index, oldest change
/// made unwrittenSince, in seconds since midnight).
struct CachedList {
  platform::FileStamp stamp;
  std::string bytes;
  InternetDigests internetDigests;
  NetworkDigests networkDigests;
  std::size_t recordSize = 0;
  std::vector<std::size_t> unwritten;
  double unwrittenSince = 0;
};

struct ListState {
  std::vector<NewsgroupRow> NewsgroupTable;  // rows 1..NewsgroupCount at index 0..count-1
  int NewsgroupCount = 0;
  std::vector<std::string> BlockingList{"TWITS"};  // entry 0 is "TWITS"
  // By path: a lookup per article need not read a list nothing has changed since.
  std::unordered_map<std::string, CachedList> AddressListFiles;
  // The gateway's runs let changed records wait in AddressListFiles (a few, briefly; see
  // address_list_cache.h); elsewhere every change is written before the call returns.
  bool WriteBehind = false;
};

inline ListState Lists;

void ResetListsState();

}  // namespace vorkel::lists
