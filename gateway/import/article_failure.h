// Failures of an article and setting a failed article aside under the extension of its reason.
#pragma once
#include <string>

namespace vorkel::importing {

/// Article.Failed, FailExtension and FailMessage: this failure replaces any earlier one.
void FailArticle(const std::string& extension, const std::string& message);

/// Ends a failed article: closes its file; forgets its identifier in the import history
/// when this article recorded it and the failure is not "DUP" (so it can come again); with
/// KillMsg deletes the file (message + "  " + name + " file deleted!"), otherwise renames it
/// to its base name with the failure's extension (new name + " " + message).  Shows
/// "< " + message + " >" on the status line and logs the message.
void SetArticleAside();

}  // namespace vorkel::importing
