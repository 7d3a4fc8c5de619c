// The checks of an article whose header was read without a failure.
#pragma once

namespace vorkel::importing {

/// In order, each failing check replacing the one before: no date-time ("BAD"); the
/// header's origin from UucpNode; the identifier made with MakeMsgId when the header gave
/// none (MessageIdMade); the duplicate test, which records a new identifier ("DUP"); no
/// sender, and for mail no recipient, for news no newsgroup ("INC").  Sets Article's
/// failure and IdRecorded.
void CheckArticle();

}  // namespace vorkel::importing
