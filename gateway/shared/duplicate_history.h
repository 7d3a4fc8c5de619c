// The duplicate histories: identifiers of messages passed on, per direction, kept in VORKEL.DUP.
#pragma once
#include <cstddef>
#include <string>

#include "common/support/status.h"
#include "gateway/shared/substring_index.h"

namespace vorkel::shared {

inline constexpr std::size_t kHistoryLength = 10000;

/// ExportHistory is oldest first, ImportHistory newest first; both are 10,000 blanks before
/// the file's bytes are read, and empty when never loaded in the run.  ExportIndex covers
/// ExportHistory (the export history only grows at its end during a run; the import history
/// stays near 10,000 characters, so a plain search over it costs the same for every article).
/// Change them only through the routines below.
struct DuplicateHistories {
  std::string ExportHistory;
  std::string ImportHistory;
  bool Loaded = false;
  SubstringIndex ExportIndex;
};

inline DuplicateHistories Histories;

/// Cfg.DuplicateFile becomes Cfg.HomeDir + "VORKEL.DUP" when empty.  Both histories become
/// 10,000 blanks overlaid with the file's first 10,000 and next 10,000 bytes (a missing file
/// is created empty; an unreadable one leaves the blanks).  Shows the memory figures before
/// and after.  Sets Loaded and ErrorStatus.
void LoadDuplicateHistory();

/// True when identifier occurs in the import history; otherwise the history becomes
/// identifier + its first 10,000 characters, and false.
bool IsImportDuplicate(const std::string& identifier);

/// Removes the first occurrence of a non-empty identifier from the import history.
void ForgetImportIdentifier(const std::string& identifier);

/// The message's export identifier: its MSGID line from the 7th character after "MSGID:" to
/// the next CR, else (no line, or nothing on it) MakeMsgId(origin of Fido.Header, dateField,
/// subjectField); blanks removed.
std::string ExportIdentifier(const std::string& text, const std::string& dateField,
                             const std::string& subjectField);

/// When identifier occurs in the export history: Status.PendingLogLine = fileName +
/// " Contains a duplicate message" and true (the caller sets its own flags); else false.
/// The history stays as it is: a message counts as passed only once its article or mail is
/// written (RecordExported).
bool IsExportDuplicate(const std::string& identifier, const std::string& fileName);

/// Appends identifier to the export history: its message has been passed on.
void RecordExported(const std::string& identifier);

/// RecordExported unless the export history holds identifier already: a message a stopped run
/// passed on, whose record may or may not have reached the file.
void RecordExportedOnce(const std::string& identifier);

/// The export history a run keeps in memory for its duplicate tests: at most this many
/// characters; beyond it the oldest go (only the last kHistoryLength are saved anyway).
inline constexpr std::size_t kRunExportHistoryLength = 40 * kHistoryLength;

/// Cuts the export history to its last kRunExportHistoryLength / 2 characters once it holds
/// more than kRunExportHistoryLength, so that a run's memory does not grow with its messages.
/// Call it only where no caller holds a place in the history (between whole blocks).
void BoundExportHistory();

/// When Cfg.DuplicateFile exists: writes the last 10,000 characters of the export history
/// from offset 0 and the first 10,000 of the import history after it (never shortening the
/// file).  Histories never loaded write nothing.  Sets ErrorStatus.
void SaveDuplicateHistory();

}  // namespace vorkel::shared
