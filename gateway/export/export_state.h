// The values of the FidoNet message being exported: its text and what conversion and mapping
// made of it.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace vorkel::exporting {

/// Reset before each message.  The header is the program's current one (fidonet::Fido.Header),
/// filled by the packet reader or ReadStoredMessage; its address fields are the message's
/// origin and destination, which the conversion may correct.
struct MessageState {
  std::string Text;          // FidoNet form on entry; after ConvertMessageText, LF lines
  std::string AreaTag;       // the echo area, or "NETMAIL"
  std::string Organization;  // the origin line's text, or empty
  std::string Charset;       // iconv name of the charset its CHRS line declares (CP437: none)
  std::string ReplyMsgId;    // its REPLY line's value: the MSGID it answers, or empty

  // The address mapping.
  std::string SenderInternetName;  // user name at the gateway's domain, lower case, no blanks
  std::string SenderFullName;      // shown in the "From:" line
  std::string ReplyAddress;        // netmail: the recipient; echomail: replied-to address
  std::string ReplyName;
  std::string RecipientNode;     // FidoNet node text of the recipient from the network list
  std::string RecipientFlavour;  // one letter from that entry
  bool AddressLineTaken = false;
};

inline MessageState Message;

/// An article appended to the news batch but not yet in its file.
struct PendingArticle {
  std::string packetName;
  int ordinal = 0;
  std::string identifier;
  std::int64_t length = 0;    // of the batch with this article
  std::size_t historyAt = 0;  // where its identifier begins in the export history
};

/// The run's news batch: the articles of all its packets go to this one file in InternetInDir.
struct NewsBatchState {
  std::string Name;                // "0A1F.DAT"; empty until the first article (or a stopped run's)
  std::int64_t Length = 0;         // the bytes of its whole articles, the pending ones included
  std::int64_t WrittenLength = 0;  // of the articles in the file and its journal
  std::int64_t SettledLength = 0;  // made durable after the last message of a packet
  int Articles = 0;                // appended in this run
  // The articles after WrittenLength, written to the file in blocks: their entries, in order.
  std::string Pending;
  std::vector<PendingArticle> PendingArticles;
};

inline NewsBatchState NewsBatch;

/// What a stopped run had passed on already, from its journals: never written twice.
struct EarlierRunState {
  // "packet/ordinal" of the packet messages a stopped run wrote as an article or a mail, or
  // answered with a notice.
  std::set<std::string> PassedEarlier;
  // StoredKey of the stored messages whose mail, notice or readdressed copy a stopped run
  // wrote, before the message itself was marked or deleted: what it became.
  std::map<std::string, std::string> StoredEarlier;
};

inline EarlierRunState EarlierRun;

/// The run's own netmail road.
struct NetmailRunState {
  // A stored message passed on in this run could not be marked or deleted: the mail journal
  // stays, so that the next run finishes it instead of logging it a duplicate for ever.
  bool LeftUnmarked = false;
  int MailJobs = 0;  // written in this run
  // The netmail archive's listing after this run's last addition: the next one is numbered
  // from it without listing the archive again.
  std::string ArchiveListing;
};

inline NetmailRunState NetmailRun;

/// Job numbers reserved in SequenceFile ahead of use (job_numbers.h).
struct JobNumberState {
  std::string Next;      // the next number to hand out
  std::string Last;      // the last number handed out
  std::string Reserved;  // what the sequence file holds: the block's last number
  int Left = 0;          // numbers of the block not handed out yet
  int BlockSize = 1;     // of the next block
};

inline JobNumberState JobNumbers;

/// The names in InternetInDir that the run's jobs must not take (spool_names.h).
struct SpoolNamesState {
  bool Listed = false;
  std::unordered_set<std::string> Taken;  // upper-cased
};

inline SpoolNamesState SpoolNames;

/// Resets the current message's values.
void ResetMessageState();

/// Resets the direction's values: the message's, the news batch's, the stopped run's, the job
/// numbers' and the spool's.
void ResetExportState();

}  // namespace vorkel::exporting
