// PC path values to host paths: backslashes and the drive table of VORKEL_DRIVES.
#pragma once
#include <map>
#include <string>
#include <string_view>

namespace vorkel::platform {

/// Drive letter (upper case) to host directory, from "C=/srv/fido/c;D=/mnt/d".
using DriveTable = std::map<char, std::string>;
DriveTable ParseDriveTable(std::string_view text);

/// Every "\" becomes "/"; a leading "X:" whose letter the table maps is replaced by the host
/// directory ("C:\GATE\" -> "/srv/fido/c/GATE/"); an unmapped drive stays as written.
std::string ToHostPath(std::string_view value, const DriveTable& drives);

}  // namespace vorkel::platform
