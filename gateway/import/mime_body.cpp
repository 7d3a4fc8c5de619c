// Walking a parsed MIME body: text parts decoded and converted, the others named in one line.
#include "gateway/import/mime_body.h"

#include <memory>

#include <fmt/format.h>

#include "common/text/ascii_text.h"
#include "gateway/import/fido_charset_text.h"
#include "gateway/shared/mime_library.h"

namespace vorkel::importing {

using shared::GObjectPtr;
using shared::MimeParserOptions;
using shared::TakeLibraryString;

namespace {

// Cuts the parameters off at the first ";", so "Text/Plain; charset=x" gives "text/plain". Without
// a ";" find returns npos and substr keeps the whole value.
std::string LowerValue(std::string_view value) {
  return text::LowerCased(text::TrimmedBlanks(value.substr(0, value.find(';'))));
}

// The part test comes first because PartContent later casts the object to GMimePart; a multipart
// or message stops here.
bool IsTextPlain(GMimeObject* object) {
  return GMIME_IS_PART(object) &&
         g_mime_content_type_is_type(g_mime_object_get_content_type(object), "text", "plain");
}

std::string MimeTypeOf(GMimeObject* object) {
  return text::LowerCased(
      TakeLibraryString(g_mime_content_type_get_mime_type(g_mime_object_get_content_type(object))));
}

/// The decoded bytes of a part.
std::string PartContent(GMimePart* part) {
  // The content still belongs to the part, so it is not put in a GObjectPtr. It is null for a part
  // without content, which counts as empty text.
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  if (content == nullptr) return {};
  GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new());
  // Writing the wrapper out undoes the transfer encoding on the way, so the stream receives
  // decoded bytes.
  g_mime_data_wrapper_write_to_stream(content, stream.get());
  // The byte array belongs to the stream and goes with it, hence the copy into a string before
  // returning.
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
  return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

/// The size a part that is not forwarded would have had: its decoded content, or for a
/// multipart or message the whole of it as written.
std::size_t PartSize(GMimeObject* object) {
  if (GMIME_IS_PART(object)) return PartContent(GMIME_PART(object)).size();
  // A null stream stores nothing and only counts what is written, so a large multipart is measured
  // without a copy in memory.
  GObjectPtr<GMimeStream> stream(g_mime_stream_null_new());
  g_mime_object_write_to_stream(object, nullptr, stream.get());
  return GMIME_STREAM_NULL(stream.get())->written;
}

// Nothing is added to an empty text, so the message does not begin with a blank line.
void EndWithLineEnd(std::string& out) {
  if (!out.empty() && out.back() != '\n') out += '\n';
}

void AppendPartLine(std::string& out, GMimeObject* object) {
  std::string name;
  if (GMIME_IS_PART(object)) {
    const char* filename = g_mime_part_get_filename(GMIME_PART(object));
    if (filename != nullptr) name = " " + ToFidoCharset(filename);
  }
  // Rounds up: 1 byte and 1024 bytes both show as 1 KB, 1025 bytes as 2 KB, and only an empty part
  // as 0 KB.
  const std::size_t kilobytes = (PartSize(object) + 1023) / 1024;
  EndWithLineEnd(out);
  out += fmt::format("[attachment{}, {}, {} KB, not forwarded]\n", name, MimeTypeOf(object),
                     kilobytes);
}

// A missing charset parameter comes back as null and is passed on as "", the same value that
// stands for undeclared text elsewhere here.
void AppendText(std::string& out, GMimeObject* object) {
  const char* charset =
      g_mime_content_type_get_parameter(g_mime_object_get_content_type(object), "charset");
  EndWithLineEnd(out);
  out += ToFidoCharset(PartContent(GMIME_PART(object)), charset != nullptr ? charset : "");
}

void AppendObject(std::string& out, GMimeObject* object, int depth);

// Bounds the recursion with AppendObject. The root has depth 0 and each level adds 1, so
// multiparts at depths 0 to 15 are opened and one at depth 16 becomes a single line.
void AppendMultipart(std::string& out, GMimeMultipart* multipart, int depth) {
  if (depth >= kMaxMimeDepth) {
    EndWithLineEnd(out);
    out += "[nested parts, not forwarded]\n";
    return;
  }
  const int count = g_mime_multipart_get_count(multipart);
  const bool alternative = g_mime_content_type_is_type(
      g_mime_object_get_content_type(GMIME_OBJECT(multipart)), "multipart", "alternative");
  if (alternative) {
    // The plain text when there is one, else the simplest form, which comes first.
    for (int i = 0; i < count; ++i) {
      // Only direct children are looked at. A text/plain inside a nested multipart is reached only
      // when that multipart is the first child, through the fallback below.
      GMimeObject* part = g_mime_multipart_get_part(multipart, i);
      if (IsTextPlain(part)) return AppendText(out, part);
    }
    if (count > 0) AppendObject(out, g_mime_multipart_get_part(multipart, 0), depth + 1);
    return;
  }
  for (int i = 0; i < count; ++i)
    AppendObject(out, g_mime_multipart_get_part(multipart, i), depth + 1);
}

// Multiparts are opened, text/plain is forwarded, and everything else, such as text/html or an
// enclosed message, becomes one line. An enclosed message is not searched for text.
void AppendObject(std::string& out, GMimeObject* object, int depth) {
  if (GMIME_IS_MULTIPART(object)) return AppendMultipart(out, GMIME_MULTIPART(object), depth);
  if (IsTextPlain(object)) return AppendText(out, object);
  AppendPartLine(out, object);
}

/// A single text part needs no parser: its transfer encoding undone in one step.
std::string DecodedText(const MimeDescription& mime, std::string_view body) {
  const std::string encoding = LowerValue(mime.transferEncoding);
  GMimeEncoding state;
  g_mime_encoding_init_decode(&state, g_mime_content_encoding_from_string(encoding.c_str()));
  // Converted straight from the decoder's buffer, which is not cleared first.
  const auto decoded =
      std::make_unique_for_overwrite<char[]>(g_mime_encoding_outlen(&state, body.size()));
  // The whole body is given at once, so flush is called directly: it also handles what the decoder
  // would otherwise hold back for a next block. The buffer size is an upper bound, and length says
  // how much of it was filled.
  const std::size_t length = g_mime_encoding_flush(&state, body.data(), body.size(), decoded.get());
  return ToFidoCharset(std::string_view(decoded.get(), length), DeclaredCharset(mime.contentType));
}

}  // namespace

bool IsEncodedBody(const MimeDescription& mime) {
  const std::string encoding = LowerValue(mime.transferEncoding);
  const std::string type = LowerValue(mime.contentType);
  return encoding == "quoted-printable" || encoding == "base64" || type.starts_with("multipart/") ||
         type.starts_with("message/");
}

// The name is searched for in a lower-case copy, but the value is cut from the original at the
// same offset, so its own case is kept. 'text/plain; Charset="UTF-8"; format=flowed' gives UTF-8.
std::string DeclaredCharset(std::string_view contentType) {
  if (!LowerValue(contentType).starts_with("text/")) return {};
  const std::string lower = text::LowerCased(contentType);
  const std::size_t at = lower.find("charset=");
  if (at == std::string::npos) return {};
  std::string_view value = contentType.substr(at + 8);
  value = value.substr(0, value.find(';'));
  value = text::TrimmedBlanks(value);
  // Without a closing quote the count is still larger than the text, so everything after the
  // opening quote is taken.
  if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.find('"', 1) - 1);
  return std::string(value);
}

std::string DecodeMimeBody(const MimeDescription& mime, std::string_view body) {
  const std::string type = LowerValue(mime.contentType);
  if (type.empty() || type == "text/plain") return DecodedText(mime, body);
  // The parser expects an entity with its headers, so the two that matter are put back before the
  // body, with an empty line between. The content type goes in whole and in its own case, since
  // the boundary parameter is case-sensitive.
  std::string entity;
  entity.reserve(body.size() + mime.contentType.size() + mime.transferEncoding.size() + 64);
  if (!mime.contentType.empty()) entity += "Content-Type: " + mime.contentType + "\n";
  if (!mime.transferEncoding.empty())
    entity += "Content-Transfer-Encoding: " + mime.transferEncoding + "\n";
  entity += "\n";
  entity += body;
  GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(entity.data(), entity.size()));
  GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  GObjectPtr<GMimeObject> root(g_mime_parser_construct_part(parser.get(), MimeParserOptions()));
  std::string out;
  if (root != nullptr) AppendObject(out, root.get(), 0);
  // Also reached when parsing succeeded but gave no text, as with a multipart that has no parts.
  if (out.empty()) return ToFidoCharset(body, "");
  return out;
}

}  // namespace vorkel::importing
