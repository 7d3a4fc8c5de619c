// Address list files read and written in place, with their bytes kept between calls.
#include "common/lists/address_list_cache.h"

#include <memory>

#include "common/lists/list_state.h"
#include "common/support/console.h"
#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/run_end.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "platform/dos_status.h"
#include "platform/platform.h"

namespace vorkel::lists {
namespace {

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

// Writes each changed record in place, one write each, and stamps list anew: the file now
// holds its bytes.  A failed write leaves list unstamped.
void WriteChanged(const std::string& path, platform::File& file, ListFile& list) {
  for (std::size_t index : list.changed) {
    if (file.Seek(static_cast<std::int64_t>(index * list.recordSize)) != 0 ||
        file.Write(list.Record(index), list.recordSize) != 0) {
      list.stamped = false;
      return;
    }
  }
  if (!list.changed.empty()) StampList(path, list);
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
    list.data = std::move(entry->second.bytes);
    list.internetDigests = std::move(entry->second.internetDigests);
    list.networkDigests = std::move(entry->second.networkDigests);
  }
  cache.erase(entry);
  if (current) list.count = list.data.size() / recordSize;
  return current;
}

void KeepList(const std::string& file, ListFile& list) {
  const bool whole = list.data.size() == static_cast<std::uint64_t>(list.stamp.size);
  if (list.stamped && whole) {
    Lists.AddressListFiles[file] = {list.stamp, std::move(list.data),
                                    std::move(list.internetDigests),
                                    std::move(list.networkDigests)};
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

void WriteBack(const std::string& file, ListFile& list) {
  if (!list.changed.empty()) {
    std::unique_ptr<platform::File> handle;
    if (support::OpenFile(file, platform::OpenMode::kUpdate, handle) != 0) return;
    WriteChanged(file, *handle, list);
    handle->Close();
  }
  KeepList(file, list);
}

bool UpdateInPlace(const std::string& file, std::size_t recordSize,
                   const std::function<void(ListFile&)>& change) {
  std::unique_ptr<platform::File> handle;
  if (support::OpenFile(file, platform::OpenMode::kUpdate, handle) != 0) {
    Lists.AddressListFiles.erase(file);
    return false;
  }
  ListFile list;
  if (TakeCached(file, recordSize, list) || ReadRecords(*handle, list)) {
    change(list);
    WriteChanged(file, *handle, list);
    KeepList(file, list);
  }
  handle->Close();
  return true;
}

}  // namespace vorkel::lists
