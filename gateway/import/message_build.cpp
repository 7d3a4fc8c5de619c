// Building and writing the messages of an accepted article, part by part.
#include "gateway/import/message_build.h"

#include <fmt/format.h>

#include "common/support/console.h"
#include "common/support/file_ops.h"
#include "common/support/screen_rows.h"
#include "common/support/settings.h"
#include "gateway/import/article_failure.h"
#include "gateway/import/article_state.h"
#include "gateway/import/message_fields.h"
#include "gateway/import/message_parts.h"
#include "gateway/import/message_text.h"
#include "gateway/import/message_writing.h"

namespace vorkel::importing {

namespace {

using support::Cfg;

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

void WritePart() {
  if (Article.TotalParts > 1) NumberPartSubject();
  const std::string text = BuildPartText();
  if (Article.IsMail != 0) {
    WriteNetmail(text);
  } else {
    WriteEchomail(text);
  }
  ++Article.CurrentPart;
}

void EndForwardedArticle() {
  Article.Reader.Close();
  support::DeleteFile(Cfg.InternetInDir + Article.ArticleName);
  Article.Result = Article.ArticleName + " Forwarded to: " +
                   (Article.IsMail != 0 ? Article.Destination : Article.AreaTag);
  support::LogLine(Article.Result, Cfg.LogLevel);
}

}  // namespace

void BuildMessages() {
  bool more = ReadPart(true);
  if (more) {
    ShowPartProgress();
    Article.TotalParts = CountParts();
  }
  for (;;) {
    TestPart();
    if (Article.Failed) {
      SetArticleAside();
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
}

}  // namespace vorkel::importing
