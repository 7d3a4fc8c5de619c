// Which recipient addresses may become the argument of a remote rmail.
#pragma once
#include <cstddef>
#include <string_view>

namespace vorkel::exporting {

/// The longest address passed on (the length of an Internet path).
inline constexpr std::size_t kMaxMailboxChars = 254;

/// True for a plain mailbox: a local part of letters, digits and ".", "_", "+", "-", "=",
/// "%", "!", not starting with "-" (it would be an option of rmail), then one "@" and a
/// domain of two or more dot-separated labels of letters, digits and "-", at most
/// kMaxMailboxChars in all.  Anything else may be read by the remote host's shell when its
/// uuxqt starts rmail, so it is never exported.
bool IsPlainMailbox(std::string_view address);

}  // namespace vorkel::exporting
