// Reads the header of each news article, checks it and hands it on to the message build.
#pragma once

#include <string>
#include <vector>

namespace vorkel::importing {

/// Processes the first `count` article file names of `listing` (0-based, names in
/// InternetInDir): each article is checked, turned into FidoNet messages or set aside.
/// An article file over 8 MB is set aside unread ("BAD" "Is larger than 8 MB!"), so that
/// no line, part or message the import holds is larger.  Calls FinishImport after the last
/// article.
void ProcessArticles(std::vector<std::string>& listing, int count);

}  // namespace vorkel::importing
