// Building and writing the messages of an accepted article, part by part.
#include "gateway/import/message_build.h"

#include <fmt/format.h>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/packet_writer.h"
#include "common/support/abort_check.h"
#include "common/support/console.h"
#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/kept_files.h"
#include "common/support/run_end.h"
#include "common/support/safe_files.h"
#include "common/support/screen_rows.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/import/article_failure.h"
#include "gateway/import/article_state.h"
#include "gateway/import/message_fields.h"
#include "gateway/import/message_parts.h"
#include "gateway/import/message_text.h"
#include "gateway/import/message_writing.h"
#include "gateway/import/netmail_delivery.h"
#include "gateway/shared/duplicate_history.h"
#include "gateway/shared/run_summary.h"
#include "gateway/shared/status_lines.h"

namespace vorkel::importing {

namespace {

using support::Cfg;
using support::Status;

void ShowPartProgress() {
  std::string text = " Multi-page message " + Article.ArticleName + "  ";
  if (Article.CurrentPart > 1)
    text += fmt::format("Part: {} of {}  ", Article.CurrentPart, Article.TotalParts);
  support::PrintAt(support::kActivityRow, 1, text, support::kColourFooter);
}

/// The article's memory figures less what its part holds (the kernel is not read per part).
void ShowPartMemory() {
  const auto held = static_cast<std::int64_t>(Article.PartText.capacity() +
                                              Article.Reader.Cursor().BufferedBytes());
  support::ShowMemoryFigures(Article.FreeBytes - held, Article.FreeText - held);
}

// A part not written whole takes back the article's earlier parts too: the article stays
// in the spool for the next run, which must find none of it delivered.  The run ends: the
// next articles would meet the same full disk or missing directory.
[[noreturn]] void EndRunAfterFailedWrite(const std::string& path, int status) {
  if (Article.IsMail != 0) {
    TakeBackNetmailParts();
  } else {
    fidonet::CutPacketBack(Article.PacketStart);
  }
  support::CloseKeptFile(fidonet::PacketJournalPath());
  Article.Reader.Close();
  if (Article.IdRecorded) shared::ForgetImportIdentifier(Article.MessageId);
  shared::EndRunOnFileError(path, status);
}

void WritePart() {
  if (Article.TotalParts > 1) NumberPartSubject();
  const std::string text = BuildPartText();
  if (Article.IsMail != 0) {
    std::string path;
    const int status = WriteNetmail(text, path);
    Article.NetmailPaths.push_back(path);
    if (status != 0) EndRunAfterFailedWrite(path, status);
  } else {
    const int status = WriteEchomail(text);
    if (status != 0) EndRunAfterFailedWrite(fidonet::WorkPacketPath(), status);
  }
  ++Article.CurrentPart;
}

// A journal says the article is complete before it goes, so a run killed between the two
// never sends it again (FinishLeftDelivery): echomail with the packet's length after it,
// netmail before its parts are renamed into place.
void EndForwardedArticle() {
  Article.Reader.Close();
  if (Article.IsMail == 0) {
    const int status = support::JournalDelivered(fidonet::PacketJournalPath(),
                                                 fidonet::Fido.PacketLength, Article.ArticleName);
    if (status != 0) EndRunAfterFailedWrite(fidonet::PacketJournalPath(), status);
  } else {
    const int status = JournalNetmailWhole();
    if (status != 0) EndRunAfterFailedWrite(NetmailJournalPath(), status);
    std::string failed;
    // Journaled whole: a part left unrenamed is the next run's to rename, not to take back.
    if (RenameNetmailParts(failed) != 0) shared::EndRunOnFileError(failed, Status.ErrorStatus);
  }
  support::DeleteFile(Cfg.InternetInDir + Article.ArticleName);
  Article.Result = Article.ArticleName + " Forwarded to: " +
                   (Article.IsMail != 0 ? Article.Destination : Article.AreaTag);
  support::LogLine(Article.Result, Cfg.LogLevel);
  shared::CountForwarded();
}

}  // namespace

void BuildMessages() {
  // An abort waits for the article's end: its parts and its deletion go together.
  support::AbortHold hold;
  Article.PacketStart = fidonet::Fido.PacketLength;
  bool more = ReadPart(true);
  if (more) {
    ShowPartProgress();
    Article.TotalParts = CountParts();
  }
  for (;;) {
    TestPart();
    if (Article.Failed) {
      SetArticleAside();
      hold.Release();
      return;
    }
    if (Article.CurrentPart == 1) SetMessageFields();
    WritePart();
    if (!more) break;
    ShowPartProgress();
    more = ReadPart(false);
    ShowPartMemory();
  }
  EndForwardedArticle();
  hold.Release();
}

}  // namespace vorkel::importing
