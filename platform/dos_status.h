// errno to the PC status codes, and the codes themselves.
#pragma once

namespace vorkel::platform {

namespace status {
constexpr int kOk = 0;
constexpr int kBadFileNumber = 52;
constexpr int kFileNotFound = 53;
constexpr int kAlreadyOpen = 55;
constexpr int kFileExists = 58;
constexpr int kDiskFull = 61;
constexpr int kPastEnd = 62;
constexpr int kBadFileName = 64;
constexpr int kTooManyFiles = 67;
constexpr int kPermissionDenied = 70;
constexpr int kPathFileAccess = 75;
constexpr int kPathNotFound = 76;
}  // namespace status

/// ENOENT -> 53 (76 when directoryMissing), ENOTDIR -> 76, EACCES/EPERM/EROFS -> 70,
/// EEXIST -> 58, ENOSPC/EDQUOT -> 61, ENAMETOOLONG/EINVAL -> 64, EMFILE/ENFILE -> 67,
/// EISDIR and ELOOP (a symbolic link where a file was to be opened) -> 75,
/// EWOULDBLOCK/EAGAIN (a lock) -> 55; anything else keeps its own errno value.
int StatusFromErrno(int err, bool directoryMissing = false);

}  // namespace vorkel::platform
