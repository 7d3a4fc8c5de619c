// Crash-safe file steps: a file another program may pick up appears whole or not at all.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorkel::support {

/// Writes data as the new file dir + name, whole or not at all (Files::CreateWhole): where
/// the file system needs a temporary name, it is dir + name with the extension "TMP", removed
/// again by a failure.  Never replaces: 58 when name is taken.  Sets ErrorStatus.
int CreateWholeFile(const std::string& dir, const std::string& name, std::string_view data);

/// Writes data as the file path (replacing one of that name), whole or not at all: a write
/// that fails removes the file again.  Sets ErrorStatus.
int WriteNewFile(const std::string& path, std::string_view data);

/// WriteNewFile of a file that must not exist yet: 58, and nothing written or removed, when
/// path is there.  Sets ErrorStatus.
int WriteFreshFile(const std::string& path, std::string_view data);

/// Cuts path back to length bytes (0: the file is removed), taking back what a failed or
/// unfinished step appended.  Sets ErrorStatus.
int CutFileBack(const std::string& path, std::int64_t length);

/// Closes path when it is kept open, then deletes it when it exists: a journal whose work is
/// done.  A failed delete sets ErrorStatus; an absent file leaves it as it is.
void RemoveKeptFile(const std::string& path);

/// Makes path's contents durable (fsync) before a rename or removal that depends on them.
/// Sets ErrorStatus.
int SyncFile(const std::string& path);

/// Renames from to dir + name; when name is taken (58), to the next free name of pattern
/// (a NextFileName pattern of width `width`), which name then holds.  Sets ErrorStatus.
int RenameIntoPlace(const std::string& from, const std::string& dir, std::string& name,
                    const std::string& pattern, int width);

/// One line of a delivery journal: an input whose output was complete at `length`.
struct JournalEntry {
  std::int64_t length = 0;
  std::string name;
};

/// Appends "<length> <name>" and a line end to the journal at path, kept open (no fsync: the
/// journal guards against the run being killed, and one short append per input is cheap).
/// Sets ErrorStatus.
int JournalDelivered(const std::string& path, std::int64_t length, const std::string& name);

/// The lines of entries, in order and in one append, as JournalDelivered writes each.  When
/// it fails, any number of them may be in the journal (ReadJournal tells which).  Sets
/// ErrorStatus.
int JournalDelivered(const std::string& path, const std::vector<JournalEntry>& entries);

/// The journal's complete lines in order (a line cut by a kill is left out); empty when the
/// journal is absent.
std::vector<JournalEntry> ReadJournal(const std::string& path);

}  // namespace vorkel::support
