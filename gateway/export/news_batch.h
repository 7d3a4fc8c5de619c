// Appending the run's articles to its one news batch, whole or not at all.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace vorkel::exporting {

/// Takes the run's batch name when it has none yet (TakeNewsBatchName) and starts its
/// journal.  False when no free name is left or the journal cannot be written (shown and
/// logged); then no article can be written.
bool OpenNewsBatch();

/// The pending articles are written to the batch file when they reach this size.
inline constexpr std::size_t kNewsBlockBytes = 64 * 1024;

/// Appends RnewsEntry(article) for message `ordinal` of packetName to the run's batch and
/// records identifier as exported (shared::RecordExported).  The articles are written to
/// InternetInDir + NewsBatch.Name in blocks of about kNewsBlockBytes (one write per block,
/// not per article) and journaled (one append per block) once their block is in the file,
/// so the journal never names an article the file does not hold whole.  False when a block could
/// not be written or journaled whole (the file error shown and logged): the batch is cut back to
/// its last whole article written and journaled, and the articles after it leave the export history
/// again, this one included.
bool AppendArticle(std::string_view article, const std::string& packetName, int ordinal,
                   const std::string& identifier);

/// Writes the pending articles and makes the batch durable, before the packet they came from
/// is deleted.  False on a failure (shown and logged; as AppendArticle's).
bool SyncNewsBatch();

/// The run ends inside a packet: the articles not yet written are dropped, and their
/// identifiers leave the export history again (the packet stays, and the next run exports
/// them).
void TakeBackPendingArticles();

/// Did a stopped run already pass on message `ordinal` of packetName (an article in the
/// adopted batch, or a mail job)?
bool PassedEarlier(const std::string& packetName, int ordinal);

}  // namespace vorkel::exporting
