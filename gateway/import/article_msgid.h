// The MSGID the import gives an article with a Message-ID: the same one for every run.
#pragma once
#include <string>
#include <string_view>

namespace vorkel::importing {

/// The MSGID of part `part` (from 1) of an article whose Message-ID is messageId (without
/// its angle brackets, case as written).  Its serial is HashMsgId's of the identifier in
/// lower case, for a part after the first of it + " " + the part number (a blank is no
/// Message-ID character).  Its origin is the Message-ID itself, brackets and case as written,
/// when that can be carried (shared::IsPlainMessageId, at most shared::kMaxCarriedMessageId
/// characters), so that the export gives a reply's References from it; else originAddress.
/// "Tunes.7@Example.com" gives "<Tunes.7@Example.com> " + the serial of "tunes.7@example.com".
std::string ArticleMsgId(const std::string& originAddress, std::string_view messageId, int part);

}  // namespace vorkel::importing
