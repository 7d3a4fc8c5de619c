// Writing a built part: a netmail file in NetmailDir, or a packed message in the run's packet.
#pragma once
#include <string>

namespace vorkel::importing {

/// Writes Article's current part as a temporary netmail file of NetmailDir holding the 190
/// bytes of Fido.Header and text (no NUL after it), whole or not at all (WriteNetmailPart);
/// path is the file's path.  Returns the status and sets ErrorStatus.
int WriteNetmail(const std::string& text, std::string& path);

/// Appends text as a packed message (type 2, the addresses and attribute of Fido.Header,
/// cost 0) to the run's packet; a failed write leaves the packet as it was.  Returns the
/// status and sets ErrorStatus.
int WriteEchomail(const std::string& text);

}  // namespace vorkel::importing
