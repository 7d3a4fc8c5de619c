// The values of the FidoNet message being exported: its text and what conversion and mapping
// made of it.
#pragma once
#include <cstdint>
#include <set>
#include <string>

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

/// The run's news batch: the articles of all its packets go to this one file in InternetInDir.
struct NewsBatchState {
  std::string Name;         // "0A1F.DAT"; empty until the first article (or a stopped run's)
  std::int64_t Length = 0;  // the bytes of its whole articles
  int Articles = 0;         // written in this run
  // "packet/ordinal" of the messages a stopped run wrote to this batch: passed already.
  std::set<std::string> PassedEarlier;
};

inline NewsBatchState NewsBatch;

/// Resets the current message's values.
void ResetMessageState();

/// Resets the direction's values: the message's and the news batch's.
void ResetExportState();

}  // namespace vorkel::exporting
