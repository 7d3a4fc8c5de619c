// Trapped file operations: each stores its status in ErrorStatus and keeps the file-name cache
// true.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace vorkel::support {

/// Every file the program creates, renames or deletes goes through these, so that
/// NextFileName can remember numbers instead of rescanning the directory (name_cache.h).
/// Each stores its status (0 on success) in ErrorStatus and returns it.
int OpenFile(const std::string& path, platform::OpenMode mode,
             std::unique_ptr<platform::File>& file);
int DeleteFile(const std::string& path);
int RenameFile(const std::string& from, const std::string& to);
/// Renames from over an existing to in one step (Files::Replace).
int ReplaceFile(const std::string& from, const std::string& to);
/// Creates path whole or not at all, never replacing (Files::CreateWhole).
int CreateWhole(const std::string& path, std::string_view data, const std::string& temporary);
int MakeDirectory(const std::string& path);
/// Queries, not trapped: ErrorStatus stays as it is.
bool FileExists(const std::string& path);
/// FileExists of path exactly as written, in one look-up: no scan of its directory for
/// another spelling, so that a take-up of thousands of the program's own names (which it
/// wrote as they are) costs the same however full the directory is.
bool ExactFileExists(const std::string& path);
/// -1 when the file is absent.
std::int64_t FileLength(const std::string& path);
/// Does dir hold an entry named name as written, in lower case or in upper case?  Three
/// exact look-ups and no scan of dir, so a test costs the same however full dir is (the
/// other mixed spellings go unseen).  Not trapped.
bool NameTaken(const std::string& dir, const std::string& name);

/// Reads file from its position to its end into data: its length is asked for in one read,
/// and when it gives none, or a read gives fewer bytes, blocks follow until a read gives
/// nothing or fails; data holds what was read.  Returns the status, not trapped.
int ReadRest(platform::File& file, std::string& data);

/// Whole-file helpers for small files (lists, flags, log lines): opened, done, closed.
int ReadWholeFile(const std::string& path, std::string& data);
int WriteWholeFile(const std::string& path, std::string_view data);
int AppendToFile(const std::string& path, std::string_view data);

/// Splits a path after its last "/": "a/b/C.D" -> "a/b/", "C.D".
void SplitPath(const std::string& path, std::string& dir, std::string& name);
/// "X.PKT" with "BAD" -> "X.BAD"; a name without "." gets "." + extension.
std::string ReplaceExtension(const std::string& name, const std::string& extension);

}  // namespace vorkel::support
