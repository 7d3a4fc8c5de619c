// The body of a MIME article as FidoNet text: transfer encodings undone, text parts chosen,
// other parts named.
#pragma once
#include <string>
#include <string_view>

namespace vorkel::importing {

/// What the article's header said about its body (the values as read, folded lines joined).
struct MimeDescription {
  std::string contentType;       // "Content-Type:" value, or empty
  std::string transferEncoding;  // "Content-Transfer-Encoding:" value, or empty
};

/// Must the body be decoded as a whole: a quoted-printable or base64 transfer encoding, or a
/// multipart or message content type?  (Any other body is text, converted line by line.)
bool IsEncodedBody(const MimeDescription& mime);

/// The charset parameter of a text content type ("" when there is none or the type is not
/// text).
std::string DeclaredCharset(std::string_view contentType);

/// body (LF line ends) decoded as the description says, as FidoNet text in the FidoCharset
/// setting's charset with LF line ends: a single text part decoded and converted from its
/// charset; of a multipart/alternative its text/plain part; of any other multipart every
/// text/plain part in order and, for each other part, one line naming it:
/// "[attachment report.pdf, application/pdf, 120 KB, not forwarded]".  Parts nested more than
/// kMaxMimeDepth multiparts deep are named by one line "[nested parts, not forwarded]".  A
/// body the library makes nothing of comes back as it came, converted as undeclared text.
std::string DecodeMimeBody(const MimeDescription& mime, std::string_view body);

inline constexpr int kMaxMimeDepth = 16;

}  // namespace vorkel::importing
