// Decoding an encoded body whole, or converting a text body line by line.
#include "gateway/import/body_decoding.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "gateway/import/article_state.h"
#include "gateway/import/mime_body.h"

namespace vorkel::importing {

namespace {

/// The LF count of text: memchr strides over whole lines where a count tests every byte.
int CountLineEnds(std::string_view text) {
  int count = 0;
  const char* const end = text.data() + text.size();
  for (const char* at = text.data();; ++at, ++count) {
    at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
    if (at == nullptr) return count;
  }
}

}  // namespace

void PrepareArticleBody() {
  const MimeDescription mime{Article.ContentType, Article.TransferEncoding};
  if (!IsEncodedBody(mime)) {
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
  if (Article.LineCount > 0) {
    Article.LineCount = std::max(1, Article.LineCount - encodedLines + CountLineEnds(decoded));
  }
  Article.Reader.UseText(std::move(decoded));
}

}  // namespace vorkel::importing
