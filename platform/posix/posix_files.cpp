// The real file system through POSIX calls.
#include "platform/posix/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

#include "platform/dos_status.h"
#include "platform/wildcard.h"

namespace vorkel::platform {

namespace {

std::string ParentOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool IsDir(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The status for the errno of a failed call on path.
int StatusFor(int err, const std::string& path) {
  return StatusFromErrno(err, err == ENOENT && !IsDir(ParentOf(path)));
}

// A missing source is 53 (76 without its directory); a missing target directory is 76.
int RenameStatus(int err, const std::string& source, const std::string& target) {
  struct stat info {};
  if (err == ENOENT && ::lstat(source.c_str(), &info) == 0) return StatusFor(err, target);
  return StatusFor(err, source);
}

// The entry of path's directory whose name matches path's last component case-insensitively,
// as a path; empty when there is none.
std::string OtherSpelling(const std::string& path) {
  const std::size_t cut = path.rfind('/') + 1;  // 0 without a "/"
  const std::string name = path.substr(cut);
  if (name.empty()) return {};
  DIR* dir = ::opendir(ParentOf(path).c_str());
  if (dir == nullptr) return {};
  std::string found;
  while (dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = path.substr(0, cut) + entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

// path itself when it exists; else its other spelling; else path unchanged.
std::string ExistingName(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) return path;
  std::string other = OtherSpelling(path);
  return other.empty() ? path : other;
}

// act (a POSIX call on a name: negative with errno on failure) on path and, only when path
// does not exist, on its other spelling, which `other` then holds.  The exact name costs no
// look-up of its own.  A failure leaves errno set (ENOENT when neither name exists).
template <typename Act>
int OnExistingName(const std::string& path, std::string& other, Act act) {
  other.clear();
  int result = act(path.c_str());
  if (result >= 0 || errno != ENOENT) return result;
  other = OtherSpelling(path);
  errno = ENOENT;
  return other.empty() ? -1 : act(other.c_str());
}

// 55 when another program holds fd with an exclusive flock or an fcntl write lock.  The shared
// flock of the test is kept until the file is closed (closing releases it), which saves a call
// on every opening and only keeps other programs' exclusive flocks off a file in use.
int HeldStatus(int fd) {
  if (::flock(fd, LOCK_SH | LOCK_NB) != 0) return StatusFromErrno(errno);
  struct flock probe {};
  probe.l_type = F_RDLCK;  // conflicts with write locks only
  probe.l_whence = SEEK_SET;
  if (::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
    return StatusFromErrno(EWOULDBLOCK);
  return status::kOk;
}

FileStamp StampOf(const struct stat& info) {
  FileStamp stamp;
  stamp.device = static_cast<std::uint64_t>(info.st_dev);
  stamp.inode = static_cast<std::uint64_t>(info.st_ino);
  stamp.size = static_cast<std::int64_t>(info.st_size);
  stamp.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
  stamp.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
  stamp.changedSeconds = static_cast<std::int64_t>(info.st_ctim.tv_sec);
  stamp.changedNanoseconds = static_cast<std::int64_t>(info.st_ctim.tv_nsec);
  stamp.links = static_cast<std::uint64_t>(info.st_nlink);
  return stamp;
}

// statx asked for no time: a file whose times nobody asked for keeps its cheap coarse ones.
int ReadIdentity(int dirFd, const char* path, int flags, FileStamp& stamp) {
  stamp = {};
  struct statx info {};
  if (::statx(dirFd, path, flags, STATX_INO | STATX_NLINK, &info) != 0)
    return StatusFromErrno(errno);
  stamp.device = static_cast<std::uint64_t>(makedev(info.stx_dev_major, info.stx_dev_minor));
  stamp.inode = info.stx_ino;
  stamp.links = info.stx_nlink;
  return status::kOk;
}

class PosixFile : public File {
 public:
  // length: the length a read-only opening saw (nothing done through the handle can change
  // it, so Size needs no call of its own); -1 for the other modes.
  PosixFile(int fd, std::int64_t length) : fd_(fd), length_(length) {}
  ~PosixFile() override { Close(); }

  int Read(void* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    if (fd_ < 0) return status::kBadFileNumber;
    auto* bytes = static_cast<char*>(buffer);
    while (got < size) {
      ssize_t n = ::read(fd_, bytes + got, size - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return StatusFromErrno(errno);
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    return status::kOk;
  }

  int Write(const void* data, std::size_t size) override {
    if (fd_ < 0) return status::kBadFileNumber;
    const auto* bytes = static_cast<const char*>(data);
    for (std::size_t done = 0; done < size;) {
      ssize_t n = ::write(fd_, bytes + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return StatusFromErrno(errno);
      done += static_cast<std::size_t>(n);
    }
    return status::kOk;
  }

  int Seek(std::int64_t offset) override {
    if (fd_ < 0) return status::kBadFileNumber;
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return StatusFromErrno(errno);
    return status::kOk;
  }

  std::int64_t Size() override {
    if (fd_ >= 0 && length_ >= 0) return length_;
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) return 0;
    return static_cast<std::int64_t>(info.st_size);
  }

  int Stamp(FileStamp& stamp) override {
    stamp = {};
    struct stat info {};
    if (fd_ < 0) return status::kBadFileNumber;
    if (::fstat(fd_, &info) != 0) return StatusFromErrno(errno);
    stamp = StampOf(info);
    return status::kOk;
  }

  int Identity(FileStamp& stamp) override {
    if (fd_ < 0) return status::kBadFileNumber;
    return ReadIdentity(fd_, "", AT_EMPTY_PATH, stamp);
  }

  int Truncate(std::int64_t length) override {
    if (fd_ < 0) return status::kBadFileNumber;
    if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) return StatusFromErrno(errno);
    return status::kOk;
  }

  int Sync() override {
    if (fd_ < 0) return status::kBadFileNumber;
    if (::fsync(fd_) != 0) return StatusFromErrno(errno);
    return status::kOk;
  }

  // Writes are unbuffered, so closing is the flush; no fsync (the import writes thousands).
  int Close() override {
    if (fd_ < 0) return status::kBadFileNumber;
    int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? status::kOk : StatusFromErrno(errno);
  }

 private:
  int fd_;
  std::int64_t length_;
};

// The directory entry's type when the file system gives it, else from stat (links followed).
bool IsRegular(const std::string& prefix, const dirent& entry) {
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) return false;
  struct stat info {};
  return ::stat((prefix + entry.d_name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The access of each mode; creating and truncating are decided by the caller.
int AccessFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::kRead:
      return O_RDONLY;
    case OpenMode::kWrite:
      return O_WRONLY;
    case OpenMode::kAppend:
      return O_WRONLY | O_APPEND;
    case OpenMode::kUpdate:
      return O_RDWR;
    case OpenMode::kCreateNew:
      return O_WRONLY;
  }
  return O_RDONLY;
}

// An existing file just opened as fd: refused (and closed) when it is a directory or another
// program holds it; a kWrite opening is truncated only after that test.  The write modes need
// no directory test: the kernel refuses to open a directory for writing.  A kRead opening
// sets length from its directory test.
int Admitted(int& fd, OpenMode mode, std::int64_t& length) {
  struct stat info {};
  const bool reading = mode == OpenMode::kRead && ::fstat(fd, &info) == 0;
  if (reading) length = static_cast<std::int64_t>(info.st_size);
  int status = reading && S_ISDIR(info.st_mode) ? StatusFromErrno(EISDIR) : HeldStatus(fd);
  if (status == status::kOk && mode == OpenMode::kWrite && ::ftruncate(fd, 0) != 0)
    status = StatusFromErrno(errno);
  if (status != status::kOk) {
    ::close(fd);
    fd = -1;
  }
  return status;
}

// path made anew when it does not exist: a file this call created cannot be held by anyone,
// so it needs no test.  When it exists (or another program made it meanwhile) it is opened
// and admitted as an existing file.
int CreateOrOpen(const std::string& path, OpenMode mode, int& fd, std::int64_t& length) {
  fd = ::open(path.c_str(), AccessFlags(mode) | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd >= 0) return status::kOk;
  if (errno != EEXIST) return StatusFor(errno, path);
  fd = ::open(path.c_str(), AccessFlags(mode) | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return StatusFor(errno, path);
  return Admitted(fd, mode, length);
}

// kRead, kAppend and kUpdate: the exact name, else its other spelling; the writing modes
// create the exact name when neither exists.
int OpenExisting(const std::string& path, OpenMode mode, int& fd, std::int64_t& length) {
  std::string other;
  fd = OnExistingName(path, other, [mode](const char* name) {
    return ::open(name, AccessFlags(mode) | O_CLOEXEC | O_NOFOLLOW);
  });
  if (fd >= 0) return Admitted(fd, mode, length);
  if (errno != ENOENT || mode == OpenMode::kRead)
    return StatusFor(errno, other.empty() ? path : other);
  return CreateOrOpen(path, mode, fd, length);
}

}  // namespace

int PosixFiles::Open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) {
  file.reset();
  int fd = -1;
  std::int64_t length = -1;
  int status = status::kOk;
  if (mode == OpenMode::kCreateNew) {
    fd = ::open(path.c_str(), AccessFlags(mode) | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) status = StatusFor(errno, path);
  } else if (mode == OpenMode::kWrite) {
    status = CreateOrOpen(path, mode, fd, length);
  } else {
    status = OpenExisting(path, mode, fd, length);
  }
  if (status == status::kOk) file = std::make_unique<PosixFile>(fd, length);
  return status;
}

int PosixFiles::Lock(const std::string& path, std::unique_ptr<File>& holder) {
  holder.reset();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return StatusFor(errno, path);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int status = StatusFromErrno(errno);
    ::close(fd);
    return status;
  }
  holder = std::make_unique<PosixFile>(fd, -1);
  return status::kOk;
}

int PosixFiles::Remove(const std::string& path) {
  std::string other;
  if (OnExistingName(path, other, [](const char* name) { return ::unlink(name); }) != 0)
    return StatusFor(errno, other.empty() ? path : other);
  return status::kOk;
}

int PosixFiles::Rename(const std::string& from, const std::string& to) {
  std::string source = ExistingName(from);
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return status::kOk;
  if (errno != EINVAL && errno != ENOSYS) return RenameStatus(errno, source, to);
  // A file system without RENAME_NOREPLACE: link refuses an existing target as well.
  if (::link(source.c_str(), to.c_str()) != 0) return RenameStatus(errno, source, to);
  ::unlink(source.c_str());
  return status::kOk;
}

int PosixFiles::Replace(const std::string& from, const std::string& to) {
  const std::string source = ExistingName(from);
  const std::string target = ExistingName(to);
  if (::rename(source.c_str(), target.c_str()) != 0) return RenameStatus(errno, source, target);
  return status::kOk;
}

int PosixFiles::CreateWhole(const std::string& path, std::string_view data,
                            const std::string& temporary) {
  const int fd = ::open(ParentOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
    return Files::CreateWhole(path, data, temporary);
  if (fd < 0) return StatusFor(errno, path);
  PosixFile file(fd, -1);
  int result = file.Write(data.data(), data.size());
  if (result == status::kOk) {
    // The descriptor's name under /proc links the file without the privilege AT_EMPTY_PATH
    // needs; without /proc the temporary name does it.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      if (errno == ENOENT && !IsDir("/proc/self/fd")) {
        file.Close();
        return Files::CreateWhole(path, data, temporary);
      }
      result = StatusFor(errno, path);
    }
  }
  const int closed = file.Close();
  return result == status::kOk ? closed : result;
}

int PosixFiles::MakeDirectory(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) != 0) return StatusFor(errno, path);
  return status::kOk;
}

int PosixFiles::ChangeDirectory(const std::string& path) {
  if (::chdir(path.c_str()) != 0) return StatusFromErrno(errno == ENOENT ? ENOTDIR : errno);
  return status::kOk;
}

std::string PosixFiles::CurrentDirectory() {
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return {};
  std::string dir = buffer;
  if (dir.back() != '/') dir += '/';
  return dir;
}

int PosixFiles::FileSize(const std::string& path, std::int64_t& size) {
  size = 0;
  std::string other;
  struct stat info {};
  if (OnExistingName(path, other, [&info](const char* name) { return ::stat(name, &info); }) != 0)
    return StatusFor(errno, other.empty() ? path : other);
  size = static_cast<std::int64_t>(info.st_size);
  return status::kOk;
}

bool PosixFiles::IsDirectory(const std::string& path) { return IsDir(path); }

bool PosixFiles::IsWritableDirectory(const std::string& path) {
  const std::string dir = path.empty() ? std::string(".") : path;
  return IsDir(dir) && ::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

int PosixFiles::Stamp(const std::string& path, FileStamp& stamp) {
  stamp = {};
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return StatusFor(errno, path);
  stamp = StampOf(info);
  return status::kOk;
}

int PosixFiles::Identity(const std::string& path, FileStamp& stamp) {
  const int result = ReadIdentity(AT_FDCWD, path.c_str(), 0, stamp);
  return result == status::kOk ? result : StatusFor(errno, path);
}

bool PosixFiles::ExactNameExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

int PosixFiles::List(const std::string& dir, const std::string& pattern,
                     std::vector<std::string>& names) {
  names.clear();
  std::string prefix = dir.empty() ? std::string() : dir;
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  DIR* stream = ::opendir(prefix.empty() ? "." : prefix.c_str());
  if (stream == nullptr)
    return errno == ENOENT || errno == ENOTDIR ? status::kOk : StatusFromErrno(errno);
  while (const dirent* entry = ::readdir(stream)) {
    if (entry->d_name[0] == '.' || !MatchesWildcard(entry->d_name, pattern)) continue;
    if (IsRegular(prefix, *entry)) names.emplace_back(entry->d_name);
  }
  ::closedir(stream);
  return status::kOk;
}

}  // namespace vorkel::platform
