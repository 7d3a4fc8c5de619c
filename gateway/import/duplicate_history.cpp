/*
 * Keeps two histories of message identifiers as plain text, one per direction, and calls a message
 * a duplicate when its identifier occurs anywhere in its history. LoadDuplicateHistory fills both
 * from one file and must come first, since SaveDuplicateHistory writes nothing until it has run.
 * Export identifiers are added at the end of their history and looked up through a suffix
 * automaton that grows in step with it. Import identifiers go in front and the oldest text drops
 * off the back, so saving keeps the tail of one history and the head of the other.
 */
#include "gateway/import/duplicate_history.h"

#include <string.h>

#include <algorithm>
#include <memory>

#include "common/fidonet/stored_message.h"
#include "common/support/console.h"
#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/run_state.h"
#include "common/support/settings.h"

namespace vorkel::importing {
namespace {

using support::Cfg;
using support::Run;

// The export identifier of a message: its MSGID line's value, or the made one; no blanks.
std::string ExportIdentifier(const std::string& text, const std::string& dateField,
                             const std::string& subjectField) {
  std::string identifier;
  const std::size_t at = text.find("MSGID:");
  if (at != std::string::npos) {
    const std::size_t start = at + 7;  // after "MSGID:" and its blank
    const std::size_t end = text.find('\r', at + 6);
    if (end != std::string::npos && end > start) identifier = text.substr(start, end - start);
    if (end == std::string::npos && start < text.size()) identifier = text.substr(start);
  }
  // Blanks pad the unfilled part of the histories, so an identifier without any cannot match the
  // padding. "2:5020/1 abcd" is looked up and stored as "2:5020/1abcd".
  std::erase(identifier, ' ');
  // A line with nothing on it would match every history: make the identifier instead.
  if (identifier.empty()) identifier = fidonet::MakeMsgId(dateField, subjectField);
  std::erase(identifier, ' ');
  return identifier;
}

// The export index must cover the export history; rebuilt when they part (a new load).
void SyncExportIndex() {
  // Comparing sizes is enough during a run because IsExportDuplicate adds the same identifier to
  // both. The automaton can only grow, so a mismatch means building it afresh from the whole
  // history.
  if (Histories.ExportIndex.Size() == Histories.ExportHistory.size()) return;
  Histories.ExportIndex = SubstringIndex();
  Histories.ExportIndex.Append(Histories.ExportHistory);
}

}  // namespace

// The edges of a state form a linked list threaded through edges_ by index; -1 ends the list and
// also reports that no edge carries the byte.
std::int32_t SubstringIndex::Target(std::int32_t state, unsigned char byte) const {
  for (std::int32_t e = states_[state].firstEdge; e != -1; e = edges_[e].next) {
    if (edges_[e].byte == byte) return edges_[e].target;
  }
  return -1;
}

void SubstringIndex::SetTarget(std::int32_t state, unsigned char byte, std::int32_t target) {
  for (std::int32_t e = states_[state].firstEdge; e != -1; e = edges_[e].next) {
    if (edges_[e].byte == byte) {
      edges_[e].target = target;
      return;
    }
  }
  // A new edge goes to the head of the state's list, with the old head as its next.
  edges_.push_back({byte, target, states_[state].firstEdge});
  states_[state].firstEdge = static_cast<std::int32_t>(edges_.size() - 1);
}

// The online suffix automaton step: every suffix of the text becomes a path from state 0.
void SubstringIndex::AppendByte(unsigned char byte) {
  const auto current = static_cast<std::int32_t>(states_.size());
  states_.push_back({states_[last_].length + 1, -1, -1});
  std::int32_t p = last_;
  // Walks from the whole text to ever shorter suffixes, giving each the new byte, until one
  // already continues with it or the root is passed.
  while (p != -1 && Target(p, byte) == -1) {
    SetTarget(p, byte, current);
    p = states_[p].link;
  }
  if (p == -1) {
    states_[current].link = 0;
  } else {
    const std::int32_t q = Target(p, byte);
    // q can serve as the suffix link only if its longest string is exactly p's plus this byte;
    // otherwise q also stands for longer strings that do not end the new text.
    if (states_[p].length + 1 == states_[q].length) {
      states_[current].link = q;
    } else {
      // Splits q: the clone takes the shorter strings and q keeps the longer ones. Appending the
      // last byte of "abb" finds q = "ab" (length 2) from the root (length 0), so a clone of
      // length 1 for "b" becomes the link of both "ab" and "abb".
      const auto clone = static_cast<std::int32_t>(states_.size());
      states_.push_back({states_[p].length + 1, states_[q].link, -1});
      // Walks by index because SetTarget can reallocate edges_, which would invalidate a reference
      // or iterator.
      for (std::int32_t e = states_[q].firstEdge; e != -1; e = edges_[e].next) {
        SetTarget(clone, edges_[e].byte, edges_[e].target);
      }
      while (p != -1 && Target(p, byte) == q) {
        SetTarget(p, byte, clone);
        p = states_[p].link;
      }
      states_[q].link = clone;
      states_[current].link = clone;
    }
  }
  last_ = current;
}

void SubstringIndex::Append(std::string_view text) {
  for (char c : text) AppendByte(static_cast<unsigned char>(c));
  size_ += text.size();
}

// Follows one edge per pattern byte, so the cost does not depend on the length of the history. An
// empty pattern is always contained.
bool SubstringIndex::Contains(std::string_view pattern) const {
  std::int32_t state = 0;
  for (char c : pattern) {
    state = Target(state, static_cast<unsigned char>(c));
    if (state == -1) return false;
  }
  return true;
}

void LoadDuplicateHistory() {
  if (Cfg.DuplicateFile.empty()) Cfg.DuplicateFile = Cfg.HomeDir + "VORKEL.DUP";
  support::ShowMemory();
  // Export block first, import block second, each kHistoryLength long. Whatever a missing or short
  // file does not fill stays blank.
  std::string blocks(2 * kHistoryLength, ' ');
  std::unique_ptr<platform::File> file;
  if (support::OpenFile(Cfg.DuplicateFile, platform::OpenMode::kUpdate, file) == 0) {
    std::size_t filled = 0;
    // Starts at 1 only to enter the loop; a read that yields 0 bytes ends it.
    std::size_t got = 1;
    while (filled < blocks.size() && got != 0) {
      if (file->Read(blocks.data() + filled, blocks.size() - filled, got) != 0) break;
      filled += got;
    }
    file->Close();
  }
  Histories.ExportHistory = blocks.substr(0, kHistoryLength);
  Histories.ImportHistory = blocks.substr(kHistoryLength);
  Histories.Loaded = true;
  SyncExportIndex();
  support::ShowMemory();
}

bool IsImportDuplicate(const std::string& identifier) {
  std::string& history = Histories.ImportHistory;
  // history.find(identifier) by memmem: the plain search stops at every byte that begins the
  // identifier, and identifiers of one site share their first bytes, so it cost ~15 us here.
  if (::memmem(history.data(), history.size(), identifier.data(), identifier.size()) != nullptr)
    return true;
  // In place: the identifier, then the first 10,000 characters of the history before it.
  history.insert(0, identifier);
  // With 10,000 characters stored, a 20-character identifier leaves 10,020, so the new one never
  // costs part of the 10,000 before it.
  history.resize(std::min(history.size(), identifier.size() + kHistoryLength));
  return false;
}

// IsImportDuplicate stores an identifier as soon as it answers false; this takes its first
// occurrence out again.
void ForgetImportIdentifier(const std::string& identifier) {
  if (identifier.empty()) return;
  const std::size_t at = Histories.ImportHistory.find(identifier);
  if (at != std::string::npos) Histories.ImportHistory.erase(at, identifier.size());
}

// Asking also records: a second call for the same message answers true.
bool IsExportDuplicate(const std::string& text, const std::string& dateField,
                       const std::string& subjectField, const std::string& fileName) {
  const std::string identifier = ExportIdentifier(text, dateField, subjectField);
  SyncExportIndex();
  if (Histories.ExportIndex.Contains(identifier)) {
    Run.PendingLogLine = fileName + " Contains a duplicate message";
    return true;
  }
  Histories.ExportHistory += identifier;
  Histories.ExportIndex.Append(identifier);
  return false;
}

void SaveDuplicateHistory() {
  if (!Histories.Loaded) return;
  std::string dir;
  std::string name = Cfg.DuplicateFile;
  if (support::FindFile(dir, name) != 1 || Run.ErrorStatus == -1) return;
  const std::string& exported = Histories.ExportHistory;
  // The newest export identifiers are at the end: of 10,040 characters the first 40 are dropped.
  const std::size_t keep = std::min(exported.size(), kHistoryLength);
  const std::string blocks =
      exported.substr(exported.size() - keep) + Histories.ImportHistory.substr(0, kHistoryLength);
  std::unique_ptr<platform::File> file;
  int status = support::OpenFile(Cfg.DuplicateFile, platform::OpenMode::kUpdate, file);
  if (status == 0) {
    status = file->Seek(0);
    if (status == 0) status = file->Write(blocks.data(), blocks.size());
    const int closeStatus = file->Close();
    // The file is closed even after a failed write, and the earlier error is the one reported.
    if (status == 0) status = closeStatus;
  }
  Run.ErrorStatus = status;
}

}  // namespace vorkel::importing
