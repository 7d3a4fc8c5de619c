// The real file system through POSIX calls, with the PC conventions of files.h.
#pragma once
#include "platform/files.h"

namespace vorkel::platform {

/// Status codes come from StatusFromErrno.  Held files are detected: an open of an existing
/// file tests for another program's exclusive flock or fcntl write lock (a file the open has
/// just created needs no test).  The test's shared flock is kept until the file is closed; it
/// never stops another reader, only another program's exclusive flock while the file is in
/// use.  An exact name costs no look-up before its call; only a missing one makes the
/// directory be searched for another spelling.  A read-only file's Size is the length seen
/// at its opening.  Every open refuses a symbolic link as the file itself (75): a link in a
/// spool directory must not make the program read or write a file elsewhere.
class PosixFiles : public Files {
 public:
  int Open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) override;
  /// An exclusive flock, never waiting; the descriptor is not inherited by outside programs.
  int Lock(const std::string& path, std::unique_ptr<File>& holder) override;
  int Remove(const std::string& path) override;
  int Rename(const std::string& from, const std::string& to) override;
  /// rename(2), which replaces in one step; an existing target of another spelling is the one
  /// replaced.
  int Replace(const std::string& from, const std::string& to) override;
  /// An unnamed file (O_TMPFILE) written and then linked under path, so that no temporary
  /// name is created, renamed or left behind by a kill; a file system without unnamed files
  /// takes the default's temporary name.
  int CreateWhole(const std::string& path, std::string_view data,
                  const std::string& temporary) override;
  int MakeDirectory(const std::string& path) override;
  int ChangeDirectory(const std::string& path) override;
  /// The absolute current directory in directory form (ending "/").
  std::string CurrentDirectory() override;
  int FileSize(const std::string& path, std::int64_t& size) override;
  bool IsDirectory(const std::string& path) override;
  /// A directory that the effective user may write into and search (access(2)).
  bool IsWritableDirectory(const std::string& path) override;
  /// One stat of exactly this name.
  int Stamp(const std::string& path, FileStamp& stamp) override;
  /// One statx of exactly this name asking for no time.
  int Identity(const std::string& path, FileStamp& stamp) override;
  /// One lstat of exactly this name.
  bool ExactNameExists(const std::string& path) override;
  /// A directory that does not exist lists nothing and returns 0.
  int List(const std::string& dir, const std::string& pattern,
           std::vector<std::string>& names) override;
};

}  // namespace vorkel::platform
