// Reading and checking the sequence number in its editor.
#include "utility/editors/sequence_field.h"

#include "common/support/file_ops.h"
#include "common/text/ascii_text.h"

namespace vorkel::editors {
namespace {

// Reads the stored sequence number as text and turns a typed one into the form to be saved,
// without ever converting it to an integer.
constexpr std::size_t kMinDigits = 4;
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

}  // namespace

std::string ReadSequenceField(const std::string& path) {
  std::string data;
  if (support::ReadWholeFile(path, data) != 0) return "";
  const std::vector<std::string_view> lines = text::SplitLines(data);
  if (lines.empty()) return "";
  // Without a comma find gives npos and the whole line is taken.
  return std::string(text::TrimmedBlanks(lines[0].substr(0, lines[0].find(','))));
}

std::optional<std::string> AcceptedSequenceNumber(const std::string& typed) {
  std::string digits = text::UpperCased(typed);
  if (digits.find_first_not_of(kHexDigits) != std::string::npos) return std::nullopt;
  // "1f" becomes "001F" and an empty text "0000"; five digits stay as they are.
  if (digits.size() < kMinDigits) digits.insert(0, kMinDigits - digits.size(), '0');
  return digits;
}

}  // namespace vorkel::editors
