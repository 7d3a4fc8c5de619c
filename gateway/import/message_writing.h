// Writing a built part: a netmail file in NetmailDir, or a packed message in the run's packet.
#pragma once
#include <string>

namespace vorkel::importing {

/// Creates the next "*.MSG" of NetmailDir holding the 190 bytes of Fido.Header and text
/// (no NUL after it), in one write with the abort check held; a failed write leaves no
/// file.  Sets ErrorStatus.
void WriteNetmail(const std::string& text);

/// Appends text as a packed message (type 2, the addresses and attribute of Fido.Header,
/// cost 0) to the run's packet.  Sets ErrorStatus.
void WriteEchomail(const std::string& text);

}  // namespace vorkel::importing
