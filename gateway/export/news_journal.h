// The journal of the run's news batch: what a stopped run had written, for the next run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gateway/export/export_state.h"

namespace vorkel::exporting {

inline constexpr const char* kNewsJournalName = "VRKNEWS.JNL";

/// HomeDir + kNewsJournalName.
std::string NewsJournalPath();

/// The journal's first line: batchName was taken for the run's articles.  Sets ErrorStatus.
int JournalBatchStarted(const std::string& batchName);

/// Each of articles (message `ordinal`, from 1, of its packetName, with its export
/// identifier) is whole in the batch, which is `length` bytes long with it: one line each, in
/// one append.  When it fails, some of the lines may be in the journal (ReadNewsJournal tells
/// up to which length).  Sets ErrorStatus.
int JournalArticles(const std::vector<PendingArticle>& articles);

/// The batch is whole and durable at `length`: from here on it is only finished (compressed,
/// its job written), never cut back or appended to.  Sets ErrorStatus.
int JournalBatchComplete(std::int64_t length);

/// One article a stopped run wrote.
struct JournaledArticle {
  std::string passedKey;  // PassedKey(packet, ordinal)
  std::string identifier;
};

/// What the journal says; an empty batch name when there is none.
struct LeftNewsBatch {
  std::string batchName;
  std::int64_t length = 0;  // of its whole articles
  bool complete = false;
  std::vector<JournaledArticle> articles;
};

/// The journal's complete lines (a line cut by a kill is left out).
LeftNewsBatch ReadNewsJournal();

/// Closes and removes the journal: the batch's job is written, or nothing is left of it.
void EndNewsJournal();

/// "packet/ordinal": a packet's name holds no "/".
std::string PassedKey(const std::string& packetName, int ordinal);

}  // namespace vorkel::exporting
