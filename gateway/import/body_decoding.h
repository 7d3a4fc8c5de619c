// Readies the body of an accepted article for the message build: decoded, or converted by line.
#pragma once

namespace vorkel::importing {

/// For an article whose header declares an encoded body (IsEncodedBody): reads the rest of
/// the article, decodes it (DecodeMimeBody) and has Article.Reader read the FidoNet text
/// instead; the "LINES:" value, which counted the encoded lines, is moved by the difference
/// between the decoded and the encoded line counts, so that the test for missing text still
/// sees lines that never came.  For any other article: its body lines are converted one by
/// one from the declared charset (BodyCharset).
void PrepareArticleBody();

}  // namespace vorkel::importing
