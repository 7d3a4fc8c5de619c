// The execute and command files of the UUCP jobs that carry news and mail to the remote host.
#pragma once
#include <string>

namespace vorkel::exporting {

/// Shown framed as "< " + text + " >" and logged when a run wrote no article (no news job).
inline constexpr const char* kNoEchoMessages = "No Echo messages were found for forwarding";

/// One file of a job: its name in InternetInDir and its whole content (LF line ends).
struct JobFile {
  std::string name;
  std::string text;
};

/// A job's execute and command files.  The writer writes them in this order, the command file
/// last: the transport takes a job once its command file is there.
struct JobFiles {
  JobFile execute;
  JobFile command;
};

/// The news job of the run's batch batchName ("0A1F.DAT"), with host = DomainHost of
/// InternetDomain and base = the name before its first ".":
///   execute "U news " + host, "Z", "F D." + host + base, "I D." + host + base, "C rnews "
///   command "S " + base + ".DAT D." + host + base + " news - " + base + ".DAT " + UucpFileMode
///           "S " + base + ".XQT X." + host + base + " news - " + base + ".XQT " + UucpFileMode
JobFiles NewsJobFiles(const std::string& batchName);

/// The mail job of the mail data file dataName for recipient: as the news job with "uucp" for
/// "news" and the last execute line "C rmail " + recipient.  A control character in recipient
/// becomes a blank, so the address can never add a line to the execute file.
JobFiles MailJobFiles(const std::string& dataName, const std::string& recipient);

/// Shows "< " + kNoEchoMessages + " >" on the status line and logs kNoEchoMessages: the end
/// of a run that wrote no article, where no news job is written.
void ReportNoEchoMessages();

}  // namespace vorkel::exporting
