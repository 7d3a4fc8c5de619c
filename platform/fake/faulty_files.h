// A file system decorator that makes chosen opens fail and chosen files fill up, for the error
// paths.
#pragma once
#include <cstdint>
#include <string>

#include "platform/files.h"

namespace vorkel::platform {

/// Forwards everything to the wrapped Files, except that the next `count` opens of a path
/// ending in `name` (any case) return `status` without touching the file, and that files
/// opened under a name given to FailWrites fill up like a full disk.
class FaultyFiles : public Files {
 public:
  explicit FaultyFiles(Files& inner) : inner_(inner) {}

  /// The first `after` of those opens still pass (a file read, then held when written).
  void FailOpens(const std::string& name, int status, int count, int after = 0);
  /// Every file opened from now on whose path ends in `name` (any case) takes `room` more
  /// bytes in all, counted over all such files; the write that would pass it writes what
  /// still fits and returns `status` (61, as a full disk).
  void FailWrites(const std::string& name, std::int64_t room, int status);
  /// From now on the directory whose path ends in `name` (any case, a final "/" ignored)
  /// counts as not writable, as for another user.
  void DenyWriting(const std::string& name) { unwritable_ = name; }
  /// Opens refused so far.
  int Refused() const { return refused_; }

  int Open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) override;
  int Lock(const std::string& path, std::unique_ptr<File>& holder) override {
    return inner_.Lock(path, holder);
  }
  int Remove(const std::string& path) override { return inner_.Remove(path); }
  int Rename(const std::string& from, const std::string& to) override {
    return inner_.Rename(from, to);
  }
  int Replace(const std::string& from, const std::string& to) override {
    return inner_.Replace(from, to);
  }
  int MakeDirectory(const std::string& path) override { return inner_.MakeDirectory(path); }
  int ChangeDirectory(const std::string& path) override { return inner_.ChangeDirectory(path); }
  std::string CurrentDirectory() override { return inner_.CurrentDirectory(); }
  int FileSize(const std::string& path, std::int64_t& size) override {
    return inner_.FileSize(path, size);
  }
  bool IsDirectory(const std::string& path) override { return inner_.IsDirectory(path); }
  bool IsWritableDirectory(const std::string& path) override;
  int Stamp(const std::string& path, FileStamp& stamp) override {
    return inner_.Stamp(path, stamp);
  }
  int Identity(const std::string& path, FileStamp& stamp) override {
    return inner_.Identity(path, stamp);
  }
  bool ExactNameExists(const std::string& path) override { return inner_.ExactNameExists(path); }
  int List(const std::string& dir, const std::string& pattern,
           std::vector<std::string>& names) override {
    return inner_.List(dir, pattern, names);
  }

 private:
  Files& inner_;
  std::string name_;
  int status_ = 0;
  int remaining_ = 0;
  int passing_ = 0;
  int refused_ = 0;
  std::string writeName_;
  std::int64_t room_ = 0;
  int writeStatus_ = 0;
  std::string unwritable_;
};

}  // namespace vorkel::platform
