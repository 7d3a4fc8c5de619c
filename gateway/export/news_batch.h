// Appending the run's articles to its one news batch, whole or not at all.
#pragma once
#include <string>
#include <string_view>

namespace vorkel::exporting {

/// Takes the run's batch name when it has none yet (TakeNewsBatchName) and starts its
/// journal.  False when no free name is left or the journal cannot be written (shown and
/// logged); then no article can be written.
bool OpenNewsBatch();

/// Appends RnewsEntry(article) to InternetInDir + NewsBatch.Name for message `ordinal` of
/// packetName with its export identifier, and journals it.  False when it could not be
/// written whole (the file error shown and logged): the batch is cut back to its last whole
/// article, so nothing of this one stays.
bool AppendArticle(std::string_view article, const std::string& packetName, int ordinal,
                   const std::string& identifier);

/// Makes the articles written so far durable, before the packet they came from is deleted.
/// False on a failure (shown and logged).
bool SyncNewsBatch();

/// Did a stopped run already pass on message `ordinal` of packetName (an article in the
/// adopted batch, or a mail job)?
bool PassedEarlier(const std::string& packetName, int ordinal);

}  // namespace vorkel::exporting
