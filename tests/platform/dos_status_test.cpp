// errno to the PC status codes.
#include "platform/dos_status.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace vorkel::platform {
namespace {

// Runs StatusFromErrno over a table of errno values, each with the flag that says whether the
// directory was missing.
TEST(DosStatusTest, MapsErrnoValues) {
  // The flag splits ENOENT into 53 for a missing file and 76 for a missing directory. EXDEV has no
  // PC status here and comes back unchanged.
  const struct {
    int err;
    bool directoryMissing;
    int status;
  } kCases[] = {
      {0, false, 0},        {ENOENT, false, 53},      {ENOENT, true, 76},
      {ENOTDIR, false, 76}, {EACCES, false, 70},      {EPERM, false, 70},
      {EROFS, false, 70},   {EEXIST, false, 58},      {ENAMETOOLONG, false, 64},
      {EINVAL, false, 64},  {EMFILE, false, 67},      {ENFILE, false, 67},
      {EISDIR, false, 75},  {EWOULDBLOCK, false, 55}, {EAGAIN, false, 55},
      {EBADF, false, 52},   {ENOSPC, false, 61},      {EDQUOT, false, 61},
      {ELOOP, false, 75},   {EXDEV, false, EXDEV},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.err);
    EXPECT_EQ(StatusFromErrno(c.err, c.directoryMissing), c.status);
  }
}

}  // namespace
}  // namespace vorkel::platform
