// The UUCP sequence number file: read, counted on in hexadecimal, written back.
#include "common/lists/sequence_number.h"

#include "common/lists/list_text.h"
#include "common/support/console.h"
#include "common/support/file_ops.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "common/text/ascii_text.h"

namespace vorkel::lists {
namespace {

constexpr std::size_t kMinDigits = 4;
// The utility writes at most five digits; more than eight is taken as damage, not a number.
constexpr std::size_t kMaxDigits = 8;
constexpr const char* kHexDigits = "0123456789ABCDEF";

// The first field of the file's first line, blanks around it dropped.
std::string FirstField(std::string_view data) {
  const std::vector<std::string_view> lines = text::SplitLines(data);
  if (lines.empty()) return "";
  return std::string(text::TrimmedBlanks(lines[0].substr(0, lines[0].find(','))));
}

bool IsHexNumber(const std::string& digits) {
  return digits.size() <= kMaxDigits && digits.find_first_not_of(kHexDigits) == std::string::npos;
}

// Adds one from the rightmost digit; the carry out of the leftmost digit is dropped.
void Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != 'F') {
      digits[i] = kHexDigits[std::string_view(kHexDigits).find(digits[i]) + 1];
      return;
    }
    digits[i] = '0';
  }
}

}  // namespace

std::string ReadSequenceNumber(const std::string& file) {
  std::string data;
  std::string digits;
  if (support::ReadWholeFile(file, data) == 0) digits = text::UpperCased(FirstField(data));
  if (!IsHexNumber(digits)) {
    std::string line = "< " + file + " holds no hexadecimal number: numbering starts again >";
    support::LogLine(line, support::Cfg.LogLevel);
    digits.clear();
  }
  if (digits.size() < kMinDigits) digits.insert(0, kMinDigits - digits.size(), '0');
  support::Status.ErrorStatus = 0;
  return digits;
}

std::string CountedOn(std::string digits, int count) {
  for (int i = 0; i < count; ++i) Increment(digits);
  return digits;
}

int WriteSequenceNumber(const std::string& file, const std::string& digits) {
  return ReplaceFileContents(file, digits + "\r\n");
}

}  // namespace vorkel::lists
