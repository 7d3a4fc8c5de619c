// Writing and reading the colour file's text.
#include "utility/colour_file.h"

#include <charconv>
#include <optional>

namespace vorkel::utility {

namespace {

// Colour pairs become lines of text and come back from them, with the line's position choosing the
// slot. Reading passes each line to PairOf, which splits it at the comma and has NumberUpTo check
// each half against these limits. A refusal travels back as an empty optional, and the slot is
// then not touched.
constexpr int kMostForeground = 15;
constexpr int kMostBackground = 7;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A number of decimal digits and nothing else, at most most.
std::optional<int> NumberUpTo(std::string_view text, int most) {
  text = Trimmed(text);
  // Three digits are refused before parsing, so "007" fails although its value is in range, and
  // the conversion cannot overflow.
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses "1x", and the sign check refuses "-1", which from_chars accepts.
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > most)
    return std::nullopt;
  return value;
}

std::optional<support::ColourPair> PairOf(std::string_view line) {
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto fg = NumberUpTo(line.substr(0, comma), kMostForeground);
  // A second comma falls into this half: "1,2,3" leaves "2,3", which is no number, so the line is
  // refused.
  const auto bg = NumberUpTo(line.substr(comma + 1), kMostBackground);
  if (!fg || !bg) return std::nullopt;
  return support::ColourPair{*fg, *bg};
}

}  // namespace

std::string ColourFileText(const ColourSlots& slots) {
  std::string text;
  for (const support::ColourPair& pair : slots)
    text += " " + std::to_string(pair.fg) + " , " + std::to_string(pair.bg) + " \r\n";
  return text;
}

int ReadColourText(std::string_view text, ColourSlots& slots) {
  int taken = 0;
  for (std::size_t slot = 0; slot < slots.size() && !text.empty(); ++slot) {
    std::size_t end = text.find('\n');
    // Without a line feed end is npos, and substr then takes all that is left as the last line.
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (const auto pair = PairOf(line)) {
      slots[slot] = *pair;
      ++taken;
    }
  }
  return taken;
}

}  // namespace vorkel::utility
