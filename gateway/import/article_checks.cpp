// The checks of an article after its header: date, identifier, duplicates, completeness.
#include "gateway/import/article_checks.h"

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/node_address.h"
#include "common/fidonet/stored_message.h"
#include "common/support/settings.h"
#include "gateway/import/article_failure.h"
#include "gateway/import/article_state.h"
#include "gateway/shared/duplicate_history.h"

namespace vorkel::importing {

void CheckArticle() {
  fidonet::MsgHeader& header = fidonet::Fido.Header;
  if (header.dateTime[0] == '\0') FailArticle("BAD", "Does not have Date/Time!");
  fidonet::ParseAddress(support::Cfg.UucpNode, header.origZone, header.origNet, header.origNode,
                        header.origPoint);
  if (Article.MessageId.empty()) {
    Article.MessageId =
        fidonet::MakeMsgId(fidonet::OriginAddress(header), fidonet::FieldText(header.dateTime),
                           fidonet::FieldBytes(header.subject));
    Article.MessageIdMade = true;
  }
  // The test needs the identifier in its final form, so it comes after the one made above.
  if (shared::IsImportDuplicate(Article.MessageId)) {
    FailArticle("DUP", "Is a duplicate message!");
  } else {
    // Set only when no copy was found, so that SetArticleAside can forget a record this article
    // made but not one an earlier article left.
    Article.IdRecorded = true;
  }
  const bool incomplete =
      Article.SenderName.empty() ||
      (Article.IsMail != 0 ? Article.RecipientName.empty() : Article.Newsgroup.empty());
  if (incomplete) FailArticle("INC", "Missing part of heading!");
}

}  // namespace vorkel::importing
