// Recording an article's failure, and renaming or deleting the failed article.
#include "gateway/import/article_failure.h"

#include "common/support/console.h"
#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/screen_rows.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/import/article_state.h"
#include "gateway/shared/duplicate_history.h"
#include "gateway/shared/run_summary.h"

namespace vorkel::importing {

using support::Cfg;
using support::Status;

void FailArticle(const std::string& extension, const std::string& message) {
  Article.Failed = true;
  Article.FailExtension = extension;
  Article.FailMessage = message;
}

void SetArticleAside() {
  Article.Reader.Close();
  // Only the article's own record is forgotten: an identifier that an earlier article
  // recorded must keep protecting against copies of that article.
  if (Article.IdRecorded && Article.FailExtension != "DUP")
    shared::ForgetImportIdentifier(Article.MessageId);

  shared::CountSetAside(Article.FailExtension.empty() ? "BAD" : Article.FailExtension);
  const std::string& dir = Cfg.InternetInDir;
  const std::string& name = Article.ArticleName;
  std::string message = Article.FailMessage;
  if (Cfg.KillMsg) {
    message += "  " + name + " file deleted!";
    support::DeleteFile(dir + name);
  } else {
    std::string newName = name;
    const std::string& extension = Article.FailExtension.empty() ? "BAD" : Article.FailExtension;
    support::MoveFile(dir, name, dir, newName, extension);
    // A rename that failed (the new name is taken) must not be logged as done.
    message = (Status.ErrorStatus == 0 ? newName : name) + " " + message;
  }
  support::ShowStatus(Cfg.FlashOff, "< " + message + " >", support::kStatusRow, Status.SoundLevel,
                      support::kColourError);
  support::LogLine(message, Cfg.LogLevel);
}

}  // namespace vorkel::importing
