// Decoding an encoded body whole, or converting a text body line by line.
#include "gateway/import/body_decoding.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/text/ascii_text.h"
#include "gateway/import/article_state.h"
#include "gateway/import/mime_body.h"

namespace vorkel::importing {

// Reads an encoded body to its end and hands the reader the decoded text; any other body stays
// unread, converted as later reads pass the filter.
void PrepareArticleBody() {
  const MimeDescription mime{Article.ContentType, Article.TransferEncoding};
  if (!IsEncodedBody(mime)) {
    // Article owns the filter, as the reader gets only a bare pointer.
    Article.BodyConversion = std::make_unique<BodyCharset>(DeclaredCharset(mime.contentType));
    Article.Reader.SetFilter(Article.BodyConversion.get());
    return;
  }
  std::string body;
  int encodedLines = 0;
  std::string_view line;
  while (Article.Reader.ReadLine(line)) {
    body.append(line);
    body += '\n';
    ++encodedLines;
  }
  std::string decoded = DecodeMimeBody(mime, body);
  body.clear();
  body.shrink_to_fit();
  // A count of 100 with 80 encoded lines read and 60 decoded becomes 80, still 20 short; the floor
  // of 1 keeps it positive.
  if (Article.LineCount > 0) {
    Article.LineCount = std::max(
        1, Article.LineCount - encodedLines + static_cast<int>(text::CountLineEnds(decoded)));
  }
  Article.Reader.UseText(std::move(decoded));
}

}  // namespace vorkel::importing
