// Address list files read and written in place, with their bytes kept between calls.
#include "common/lists/address_list_cache.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "common/lists/list_state.h"
#include "common/support/console.h"
#include "common/support/day_span.h"
#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/run_end.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "platform/dos_status.h"
#include "platform/platform.h"

namespace vorkel::lists {
namespace {

constexpr std::size_t kMostWaiting = 64;
constexpr double kLongestWait = 1.0;  // seconds

// Sets list.stamp from the file; stamped false when it has none.
void StampList(const std::string& file, ListFile& list) {
  list.stamped = platform::Use().files->Stamp(file, list.stamp) == platform::status::kOk;
}

// The whole records of an open list; a trailing partial record is not one.  False (and no
// stamp) when the file cannot be read.
bool ReadRecords(platform::File& file, ListFile& list) {
  const bool readable = support::ReadRest(file, list.data) == 0;
  if (!readable) {
    list.data.clear();
    list.stamped = false;
  }
  list.count = list.data.size() / list.recordSize;
  return readable;
}

// The records to write: those left waiting and those changed now, each once and in file
// order, so that records added one after another extend the file without a gap.
std::vector<std::size_t> Pending(const ListFile& list) {
  std::vector<std::size_t> pending = list.unwritten;
  pending.insert(pending.end(), list.changed.begin(), list.changed.end());
  std::sort(pending.begin(), pending.end());
  pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
  return pending;
}

// Writes the pending records in place, one write each, and stamps list anew: the file now
// holds its bytes.  A failed write leaves list unstamped.
void WritePending(const std::string& path, platform::File& file, ListFile& list) {
  const std::vector<std::size_t> pending = Pending(list);
  list.changed.clear();
  list.unwritten.clear();
  for (std::size_t index : pending) {
    if (file.Seek(static_cast<std::int64_t>(index * list.recordSize)) != 0 ||
        file.Write(list.Record(index), list.recordSize) != 0) {
      list.stamped = false;
      return;
    }
  }
  if (!pending.empty()) StampList(path, list);
}

// Write-behind lets list's changes wait when its bytes are the kept ones, few wait, and none
// has waited a second (midnight ends every wait).
bool MayWait(ListFile& list) {
  if (!Lists.WriteBehind || !list.fromCache || !list.stamped) return false;
  const double now = platform::Use().clock->SecondsSinceMidnight();
  if (list.unwritten.empty()) list.unwrittenSince = now;
  return support::WithinSpan(list.unwrittenSince, now, kLongestWait) &&
         Pending(list).size() < kMostWaiting;
}

// The pending records written in one opening, then the bytes kept.  False when the file
// cannot be opened for update: the bytes are not kept, and what waited is lost as a change
// to an unwritable list is.
bool WriteNow(const std::string& file, ListFile& list) {
  std::unique_ptr<platform::File> handle;
  if (support::OpenFile(file, platform::OpenMode::kUpdate, handle) != 0) return false;
  WritePending(file, *handle, list);
  handle->Close();
  KeepList(file, list);
  return true;
}

// A list another program holds (the utility's editor) cannot answer: an answer from no
// records would send notices for, and mis-map, every name it knows.  The run ends instead and
// leaves its messages for the next one.
[[noreturn]] void EndRunOnHeldList(const std::string& file) {
  const std::string message = "< " + file + " is held by another program!  This run ends. >";
  std::string line = message;
  support::LogLine(line, support::Cfg.LogLevel);
  support::Status.StatusMessage = message;  // logging clears it
  support::EndRun();
}

}  // namespace

bool TakeCached(const std::string& file, std::size_t recordSize, ListFile& list) {
  list.recordSize = recordSize;
  StampList(file, list);
  auto& cache = Lists.AddressListFiles;
  const auto entry = cache.find(file);
  if (entry == cache.end()) return false;
  const bool current = list.stamped && entry->second.stamp == list.stamp;
  if (current) {
    CachedList& kept = entry->second;
    list.data = std::move(kept.bytes);
    list.internetDigests = std::move(kept.internetDigests);
    list.networkDigests = std::move(kept.networkDigests);
    list.unwritten = std::move(kept.unwritten);
    list.unwrittenSince = kept.unwrittenSince;
    list.count = list.data.size() / recordSize;
    list.fromCache = true;
  }
  cache.erase(entry);
  return current;
}

void KeepList(const std::string& file, ListFile& list) {
  // Waiting records may lie past the file's end; they are only ever kept with bytes that were.
  const bool whole =
      !list.unwritten.empty() || list.data.size() == static_cast<std::uint64_t>(list.stamp.size);
  if (list.stamped && whole) {
    Lists.AddressListFiles[file] = {list.stamp,
                                    std::move(list.data),
                                    std::move(list.internetDigests),
                                    std::move(list.networkDigests),
                                    list.recordSize,
                                    std::move(list.unwritten),
                                    list.unwrittenSince};
  }
}

ListFile ReadList(const std::string& file, std::size_t recordSize) {
  ListFile list;
  if (TakeCached(file, recordSize, list)) return list;
  std::unique_ptr<platform::File> handle;
  const int status = support::OpenWhileHeld(file, platform::OpenMode::kRead, handle);
  if (status == platform::status::kAlreadyOpen) EndRunOnHeldList(file);
  if (status != 0) {
    list.stamped = false;
    return list;
  }
  ReadRecords(*handle, list);
  handle->Close();
  return list;
}

bool WriteBack(const std::string& file, ListFile& list) {
  if (!list.changed.empty() || !list.unwritten.empty()) {
    if (!MayWait(list)) return WriteNow(file, list);
    list.unwritten = Pending(list);
    list.changed.clear();
  }
  KeepList(file, list);
  return true;
}

bool UpdateInPlace(const std::string& file, std::size_t recordSize,
                   const std::function<void(ListFile&)>& change) {
  ListFile list;
  // Under write-behind the kept bytes are changed first: the file need not be opened at all.
  const bool behind = Lists.WriteBehind;
  if (behind && TakeCached(file, recordSize, list)) {
    change(list);
    return WriteBack(file, list);
  }
  std::unique_ptr<platform::File> handle;
  if (support::OpenFile(file, platform::OpenMode::kUpdate, handle) != 0) {
    Lists.AddressListFiles.erase(file);
    return false;
  }
  list.recordSize = recordSize;
  if ((!behind && TakeCached(file, recordSize, list)) || ReadRecords(*handle, list)) {
    change(list);
    WritePending(file, *handle, list);
    KeepList(file, list);
  }
  handle->Close();
  return true;
}

void FlushAddressLists() {
  std::vector<std::pair<std::string, std::size_t>> waiting;
  for (const auto& [file, kept] : Lists.AddressListFiles) {
    if (!kept.unwritten.empty()) waiting.emplace_back(file, kept.recordSize);
  }
  for (const auto& [file, recordSize] : waiting) {
    ListFile list;
    if (TakeCached(file, recordSize, list)) WriteNow(file, list);
  }
  // As after every list operation: a list that cannot be written is no error of the run.
  support::Status.ErrorStatus = 0;
}

}  // namespace vorkel::lists
