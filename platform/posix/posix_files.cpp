// The real file system through POSIX calls.
#include "platform/posix/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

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

// path itself when it exists; else the entry of its directory whose name matches the last
// component case-insensitively; else path unchanged.
std::string ExistingName(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) return path;
  std::size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return path;
  DIR* dir = ::opendir(ParentOf(path).c_str());
  if (dir == nullptr) return path;
  std::string found = path;
  while (dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

// 55 when another program holds fd with an exclusive flock or an fcntl write lock.
int HeldStatus(int fd) {
  if (::flock(fd, LOCK_SH | LOCK_NB) != 0) return StatusFromErrno(errno);
  ::flock(fd, LOCK_UN);
  struct flock probe {};
  probe.l_type = F_RDLCK;  // conflicts with write locks only
  probe.l_whence = SEEK_SET;
  if (::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
    return StatusFromErrno(EWOULDBLOCK);
  return status::kOk;
}

class PosixFile : public File {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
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
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) return 0;
    return static_cast<std::int64_t>(info.st_size);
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
};

// The directory entry's type when the file system gives it, else from stat (links followed).
bool IsRegular(const std::string& prefix, const dirent& entry) {
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) return false;
  struct stat info {};
  return ::stat((prefix + entry.d_name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int OpenFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::kRead: return O_RDONLY;
    case OpenMode::kWrite: return O_WRONLY | O_CREAT;  // truncated after the lock test
    case OpenMode::kAppend: return O_WRONLY | O_APPEND | O_CREAT;
    case OpenMode::kUpdate: return O_RDWR | O_CREAT;
    case OpenMode::kCreateNew: return O_WRONLY | O_CREAT | O_EXCL;
  }
  return O_RDONLY;
}

}  // namespace

int PosixFiles::Open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) {
  file.reset();
  bool existing = mode == OpenMode::kRead || mode == OpenMode::kAppend || mode == OpenMode::kUpdate;
  std::string name = existing ? ExistingName(path) : path;
  int fd = ::open(name.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666);
  if (fd < 0) return StatusFor(errno, name);
  struct stat info {};
  int held = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) ? StatusFromErrno(EISDIR)
                                                              : HeldStatus(fd);
  if (held == status::kOk && mode == OpenMode::kWrite && ::ftruncate(fd, 0) != 0)
    held = StatusFromErrno(errno);
  if (held != status::kOk) {
    ::close(fd);
    return held;
  }
  file = std::make_unique<PosixFile>(fd);
  return status::kOk;
}

int PosixFiles::Remove(const std::string& path) {
  std::string name = ExistingName(path);
  if (::unlink(name.c_str()) != 0) return StatusFor(errno, name);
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
  std::string name = ExistingName(path);
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return StatusFor(errno, name);
  size = static_cast<std::int64_t>(info.st_size);
  return status::kOk;
}

bool PosixFiles::IsDirectory(const std::string& path) { return IsDir(path); }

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
  if (stream == nullptr) return errno == ENOENT || errno == ENOTDIR ? status::kOk : StatusFromErrno(errno);
  while (dirent* entry = ::readdir(stream)) {
    if (entry->d_name[0] == '.' || !MatchesWildcard(entry->d_name, pattern)) continue;
    if (IsRegular(prefix, *entry)) names.emplace_back(entry->d_name);
  }
  ::closedir(stream);
  return status::kOk;
}

}  // namespace vorkel::platform
