// errno to the PC status codes: the one place where errno values are read as such.
#include "platform/dos_status.h"

#include <cerrno>

namespace vorkel::platform {

int StatusFromErrno(int err, bool directoryMissing) {
  switch (err) {
    case 0:
      return status::kOk;
    case ENOENT:
      return directoryMissing ? status::kPathNotFound : status::kFileNotFound;
    case ENOTDIR:
      return status::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return status::kPermissionDenied;
    case EEXIST:
      return status::kFileExists;
    case ENOSPC:
    case EDQUOT:
      return status::kDiskFull;
    case ENAMETOOLONG:
    case EINVAL:
      return status::kBadFileName;
    case EMFILE:
    case ENFILE:
      return status::kTooManyFiles;
    case EISDIR:
    case ELOOP:
      return status::kPathFileAccess;
    case EWOULDBLOCK:
      return status::kAlreadyOpen;  // EAGAIN on Linux too
    case EBADF:
      return status::kBadFileNumber;
    default:
      return err;
  }
}

}  // namespace vorkel::platform
