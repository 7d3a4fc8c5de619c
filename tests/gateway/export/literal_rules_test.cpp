// The one-pass steps against the rules as written (search from the start, remove, trim, search
// again) on many random texts made of the pieces those rules look for.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "common/fidonet/msg_header.h"
#include "gateway/export/closing_lines.h"
#include "gateway/export/control_lines.h"
#include "gateway/export/origin_line.h"
#include "gateway/export/text_trim.h"
#include "support/gateway_test.h"

namespace vorkel::test {
namespace {

using namespace std::string_literals;

// Joins 0 to 40 random pieces. CR is listed three times among the 20, so lines end often. Marks
// also arise from neighbours, such as "V" and "ia", or "---" and a blank. The 40-character piece
// pushes control marks past the limit of 99. The s suffix keeps "\0" as a one-byte string instead
// of an empty one.
std::string RandomText(std::mt19937& random) {
  static const std::string kPieces[] = {
      "\x01"s,    "Via"s,        "V"s,         "ia"s,
      "\r"s,      "\n"s,         " "s,         "text"s,
      "\0"s,      "x"s,          "\r"s,        "\r"s,
      "(1:2/3)"s, " * Origin:"s, "Origin:"s,   std::string(40, 'y'),
      "--- "s,    "---"s,        "___ Blue "s, "->MegaM"s};
  std::uniform_int_distribution<int> pieces(0, 40);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::string text;
  for (int n = pieces(random); n > 0; --n) text += kPieces[piece(random)];
  return text;
}

// Searching from the start again matters because a removal can join a new mark: in
// "\x01\x01Viatext\rVia" the mark at 1 goes up to its CR, and the \x01 before it now meets the
// last "Via". Each round takes at least one \x01 out of at most 40, so 50 rounds suffice here.
void LiteralRoutingLines(std::string& text) {
  for (int removed = 0; removed < 50; ++removed) {
    const std::size_t mark = text.find("\x01Via");
    if (mark == std::string::npos) return;
    // Gives an unended last line a CR to be cut at. Without it, a mark at 0 would give a count of
    // npos + 1 - 0, which wraps to 0 and erases nothing.
    text += '\r';
    text.erase(mark, text.find('\r', mark) + 1 - mark);
    exporting::TrimMessageText(text);
  }
}

// Only marks at positions 0 to 98 count, but each removal draws the rest forward: after a
// 30-character line is removed, a mark at 120 stands at 90 and goes too.
void LiteralHeadControlLines(std::string& text) {
  for (;;) {
    const std::size_t mark = text.find('\x01');
    if (mark == std::string::npos || mark >= 99) return;
    const std::size_t lineEnd = text.find('\r', mark);
    text.erase(mark, lineEnd == std::string::npos ? std::string::npos : lineEnd + 1 - mark);
    exporting::TrimMessageText(text);
  }
}

// The last closing-line start anywhere; cut when no line end follows it.
void LiteralClosingLines(std::string& text) {
  for (;;) {
    exporting::TrimMessageText(text);
    std::size_t last = std::string::npos;
    // Starts at 1 because a closing line needs a line end before it. In "Hi\r--- A\r--- B" the
    // last start gives 8, which leaves "Hi\r--- A", and the next round gives 2, which leaves "Hi".
    for (std::size_t i = 1; i < text.size(); ++i) {
      if (text[i - 1] != '\r' && text[i - 1] != '\n') continue;
      const std::string_view rest = std::string_view(text).substr(i);
      if (rest.starts_with("--- ") || rest.starts_with("___ Blue ") ||
          rest.starts_with("->MegaM")) {
        last = i - 1;
      }
    }
    if (last == std::string::npos || text.find_first_of("\r\n", last + 1) != std::string::npos) {
      return;
    }
    text.resize(last);
  }
}

// The search point moves past each counted marker; an LF-marker is taken before a CR-marker.
std::size_t LiteralOriginMarker(const std::string& text) {
  // An LF-marker wins even over an earlier CR-marker, which the moved search point then passes by.
  // The marker with its line end is 11 characters long, and it counts only if a CR follows
  // somewhere after it.
  std::size_t best = std::string::npos;
  for (std::size_t point = 0;;) {
    std::size_t at = text.find("\n * Origin:", point);
    if (at == std::string::npos) at = text.find("\r * Origin:", point);
    if (at == std::string::npos || text.find('\r', at + 11) == std::string::npos) return best;
    best = at + 1;
    point = at + 1;
  }
}

using LiteralRulesTest = GatewayTest;

// The fixed seed repeats the same texts, and the trace prints the failing one. The literal rules
// call the real TrimMessageText, so a change to it moves their results as well.
TEST_F(LiteralRulesTest, OnePassStepsGiveWhatTheRulesGive) {
  std::mt19937 random(20261224);
  for (int i = 0; i < 20000; ++i) {
    const std::string text = RandomText(random);
    SCOPED_TRACE(testing::PrintToString(text));
    std::string routing = text, literalRouting = text;
    exporting::RemoveRoutingLines(routing);
    LiteralRoutingLines(literalRouting);
    ASSERT_EQ(routing, literalRouting);

    std::string head = text, literalHead = text;
    exporting::RemoveHeadControlLines(head);
    LiteralHeadControlLines(literalHead);
    ASSERT_EQ(head, literalHead);

    std::string closing = text, literalClosing = text;
    exporting::RemoveClosingLines(closing);
    LiteralClosingLines(literalClosing);
    ASSERT_EQ(closing, literalClosing);

    std::string origin = text;
    fidonet::MsgHeader header;
    const std::string organization = exporting::TakeOriginLine(origin, header);
    const std::size_t marker = LiteralOriginMarker(text);
    std::string literalOrigin = text;
    if (marker != std::string::npos) {
      // The marker is the position after its line end, so one less cuts that line end off too.
      literalOrigin.resize(marker - 1);
      while (!literalOrigin.empty() && literalOrigin.back() == ' ') literalOrigin.pop_back();
    }
    ASSERT_EQ(origin, literalOrigin);
    if (marker == std::string::npos) {
      ASSERT_EQ(organization, "");
    }
  }
}

}  // namespace
}  // namespace vorkel::test
