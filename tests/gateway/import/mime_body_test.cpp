// Decoding MIME bodies: which parts become text, how the others are named, and what counts as
// an encoded body.
#include "gateway/import/mime_body.h"

#include <gtest/gtest.h>

#include <string>

#include "support/common_test.h"

namespace vorkel::importing {
namespace {

// Checks how imported MIME bodies are decoded. DecodeMimeBody takes a description (content type
// and transfer encoding) with the raw body and gives text in a DOS code page, putting a bracketed
// line where a part is not forwarded. IsEncodedBody and DeclaredCharset judge the description
// alone, without a body. Each test walks a table of cases that share no state.
class MimeBodyTest : public test::CommonTest {};

// UTF-8 C3 B6 becomes the single byte 94 and C3 A9 becomes 82, while the dash and the euro sign
// come out as plain "-" and "EUR". The wanted strings break after \xE1 because the letter e behind
// it would otherwise be read as one more hex digit.
TEST_F(MimeBodyTest, TextPartsAreKeptAndOtherPartsNamed) {
  const struct {
    const char* what;
    MimeDescription mime;
    std::string body;
    // A part of a few bytes is still reported as 1 KB, as the three bytes xyz show.
    std::string want;
  } kCases[] = {
      {"quoted-printable UTF-8",
       {"text/plain; charset=utf-8", "quoted-printable"},
       "K=C3=B6ln =E2=80=94 5 =E2=82=AC\n",
       "K\x94ln - 5 EUR\n"},
      {"base64 without a charset: valid UTF-8",
       {"text/plain", "base64"},
       "R3LDvMOfZQo=\n",
       "Gr\x81\xE1"
       "e\n"},
      {"an alternative without plain text: its first form",
       {"multipart/alternative; boundary=b", ""},
       "--b\nContent-Type: text/html\n\n<p>x</p>\n--b\nContent-Type: text/enriched\n\nx\n--b--\n",
       "[attachment, text/html, 1 KB, not forwarded]\n"},
      {"an attachment without a name between two text parts (a line end before a boundary is the "
       "boundary's)",
       {"multipart/mixed; boundary=b", ""},
       "--b\nContent-Type: text/plain\n\nFirst.\n--b\nContent-Type: image/png\n"
       "Content-Transfer-Encoding: base64\n\niVBORw0KGgo=\n--b\nContent-Type: text/plain\n\n"
       "Second.\n--b--\n",
       "First.\n[attachment, image/png, 1 KB, not forwarded]\nSecond."},
      {"an attachment name in an RFC 2231 parameter",
       {"multipart/mixed; boundary=b", ""},
       "--b\nContent-Type: application/octet-stream\nContent-Disposition: attachment;"
       " filename*=UTF-8''Gr%C3%BC%C3%9Fe.bin\n\nxyz\n--b--\n",
       "[attachment Gr\x81\xE1"
       "e.bin, application/octet-stream, 1 KB, not forwarded]\n"},
      {"a forwarded message is named, not opened",
       {"multipart/mixed; boundary=b", ""},
       "--b\nContent-Type: message/rfc822\n\nSubject: inner\n\nInner text.\n--b--\n",
       "[attachment, message/rfc822, 1 KB, not forwarded]\n"},
      {"a body the parser makes nothing of comes as it came",
       {"multipart/mixed; boundary=b", ""},
       "No boundary anywhere, caf\xC3\xA9.\n",
       "No boundary anywhere, caf\x82.\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeMimeBody(c.mime, c.body), c.want);
  }
}

TEST_F(MimeBodyTest, NestingPastTheLimitIsNamedByOneLine) {
  const struct {
    int depth;  // multiparts around the text part
    bool reached;
  } kCases[] = {{kMaxMimeDepth, true}, {kMaxMimeDepth + 1, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.depth);
    std::string body;
    // The outermost boundary b0 is declared by the description passed below, so the loop writes
    // one level fewer than depth. For depth 3 it writes a b0 part declaring b1 and a b1 part
    // declaring b2; the text part then goes under b2.
    for (int i = 1; i < c.depth; ++i)
      body += "--b" + std::to_string(i - 1) + "\nContent-Type: multipart/mixed; boundary=b" +
              std::to_string(i) + "\n\n";
    // No boundary follows the text, so its line end belongs to it and is expected back.
    body += "--b" + std::to_string(c.depth - 1) + "\nContent-Type: text/plain\n\nDeep.\n";
    EXPECT_EQ(DecodeMimeBody({"multipart/mixed; boundary=b0", ""}, body),
              c.reached ? "Deep.\n" : "[nested parts, not forwarded]\n");
  }
}

// Type and encoding names match in either case, and blanks around the encoding are ignored. A
// charset loses its quotes but keeps its spelling. Multipart and message types count as encoded
// even without a transfer encoding.
TEST_F(MimeBodyTest, OnlyTransferEncodingsAndContainersAreDecodedWhole) {
  const struct {
    MimeDescription mime;
    bool encoded;
    std::string charset;
  } kCases[] = {
      {{"", ""}, false, ""},
      {{"text/plain; charset=\"ISO-8859-15\"", "8bit"}, false, "ISO-8859-15"},
      {{"TEXT/PLAIN; format=flowed; charset=koi8-r", "7bit"}, false, "koi8-r"},
      {{"text/plain", "Quoted-Printable"}, true, ""},
      {{"text/plain; charset=utf-8", " base64 "}, true, "utf-8"},
      {{"Multipart/Mixed; boundary=x", ""}, true, ""},
      {{"message/rfc822", ""}, true, ""},
      {{"application/pdf; charset=utf-8", ""}, false, ""},  // a charset of no text
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mime.contentType + " / " + c.mime.transferEncoding);
    EXPECT_EQ(IsEncodedBody(c.mime), c.encoded);
    EXPECT_EQ(DeclaredCharset(c.mime.contentType), c.charset);
  }
}

}  // namespace
}  // namespace vorkel::importing
