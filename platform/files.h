// The file system: open, read, write, rename, delete, directories, wildcard listings.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_status.h"

namespace vorkel::platform {

/// A file's identity and version as one stat sees it: two equal stamps of one path mean the
/// file was not replaced, resized or written in between (to the file system's time grain).
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  std::int64_t changedSeconds = 0;
  std::int64_t changedNanoseconds = 0;
  std::uint64_t links = 0;  // names the file has; 0 once it is deleted while open
  bool operator==(const FileStamp&) const = default;
  /// The same file, whatever was written to it since.
  bool SameFile(const FileStamp& other) const {
    return device == other.device && inode == other.inode;
  }
};

/// Every call returns a status code: 0 success, else the codes of dos_status.h (53 not found,
/// 55 held by another program, 70 denied, 76 path not found, ...).  Paths are host paths
/// with "/" (converted where they entered the program, see paths.h).
class File {
 public:
  virtual ~File() = default;
  /// Reads up to `size` bytes at the current position, fewer only when the end of the file
  /// comes first; `got` is 0 at the end of the file.
  virtual int Read(void* buffer, std::size_t size, std::size_t& got) = 0;
  /// Writes all bytes at the current position (append mode: at the end) in one step.
  virtual int Write(const void* data, std::size_t size) = 0;
  virtual int Seek(std::int64_t offset) = 0;
  virtual std::int64_t Size() = 0;
  /// The open file's own stamp (what Files::Stamp gives for a path naming it).  The default
  /// has none and gives 53: callers then treat the file as one they cannot recognise again.
  virtual int Stamp(FileStamp& stamp) {
    stamp = {};
    return status::kFileNotFound;
  }
  /// The open file's device, inode and links only (the rest of stamp 0): a look that, unlike
  /// Stamp, does not make the next write update the file's times to the nanosecond, which
  /// costs a write of the inode.  The default asks Stamp.
  virtual int Identity(FileStamp& stamp) { return Stamp(stamp); }
  /// Cuts the file to `length` bytes, so that an append that failed half-way is taken back.
  /// The default cannot: 75.
  virtual int Truncate(std::int64_t length) {
    (void)length;
    return status::kPathFileAccess;
  }
  /// Makes what was written durable (fsync): called only where a later rename or removal of a
  /// whole file depends on it.  The default has nothing to make durable.
  virtual int Sync() { return status::kOk; }
  /// Flushes to the disk and closes; further calls fail with 52.
  virtual int Close() = 0;
};

enum class OpenMode {
  kRead,      // existing file, read only
  kWrite,     // created or truncated, write only
  kAppend,    // created when missing, writes go to the end
  kUpdate,    // byte-addressed read and write; created empty when missing, never truncated
  kCreateNew  // created; fails with 58 when the name exists
};

class Files {
 public:
  virtual ~Files() = default;
  /// An existing file whose exact name is absent is found by a case-insensitive match in its
  /// directory.  A file another program holds with an exclusive flock/fcntl lock gives 55.
  virtual int Open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) = 0;
  /// Opens path (created when missing) and holds an exclusive lock on it until holder is
  /// closed or destroyed, or the process ends in any way; 55 when another program holds it.
  /// The default locks nothing and only opens the file.
  virtual int Lock(const std::string& path, std::unique_ptr<File>& holder) {
    return Open(path, OpenMode::kAppend, holder);
  }
  virtual int Remove(const std::string& path) = 0;
  /// Never replaces an existing target (58).  Across file systems it fails (the callers copy).
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  /// Renames from over to in one step: there is no instant at which neither file is there.
  /// The default removes to first, so a stop in between leaves only from.
  virtual int Replace(const std::string& from, const std::string& to);
  /// Creates path holding exactly data: another program sees it whole or not at all, and it
  /// never replaces an existing file (58).  The default writes the free name temporary
  /// beside path first and renames it; what a failure leaves of it is removed.
  virtual int CreateWhole(const std::string& path, std::string_view data,
                          const std::string& temporary);
  virtual int MakeDirectory(const std::string& path) = 0;
  virtual int ChangeDirectory(const std::string& path) = 0;
  virtual std::string CurrentDirectory() = 0;
  /// Size of an existing file (case-insensitive fallback as Open); 53/76 when absent.
  virtual int FileSize(const std::string& path, std::int64_t& size) = 0;
  virtual bool IsDirectory(const std::string& path) = 0;
  /// True when path (empty: the current directory) is a directory in which this program may
  /// create, rename and delete files; nothing is written to find out.  The default cannot
  /// tell and counts every directory as writable.
  virtual bool IsWritableDirectory(const std::string& path) {
    return IsDirectory(path.empty() ? std::string(".") : path);
  }
  /// The stamp of exactly this name (links followed), without the case-insensitive search.
  /// The default has no stamps and gives 53: callers then read the file as usual.
  virtual int Stamp(const std::string& path, FileStamp& stamp) {
    (void)path;
    stamp = {};
    return status::kFileNotFound;
  }
  /// Stamp's device, inode and links of exactly this name only, as File::Identity.  The
  /// default asks Stamp.
  virtual int Identity(const std::string& path, FileStamp& stamp) { return Stamp(path, stamp); }
  /// True when an entry of exactly this name exists: one look-up, without the
  /// case-insensitive search of the directory (NextFileName checks a candidate name on every
  /// call).  The default asks FileSize, which also finds other spellings, only slower.
  virtual bool ExactNameExists(const std::string& path) {
    std::int64_t size = 0;
    return FileSize(path, size) == 0;
  }
  /// Regular files of dir (empty: the current directory) matching the PC wildcard pattern
  /// case-insensitively, no names beginning with ".", in the order the file system gives
  /// them, named as the file system has them.  A missing directory gives an empty list.
  virtual int List(const std::string& dir, const std::string& pattern,
                   std::vector<std::string>& names) = 0;
};

}  // namespace vorkel::platform
