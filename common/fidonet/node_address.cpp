// Parsing and formatting FidoNet node addresses.
#include "common/fidonet/node_address.h"

#include <fmt/format.h>

#include <algorithm>

namespace vorkel::fidonet {
namespace {

constexpr int kNumberCeiling = 100000000;

// The run of digits at pos (none: 0), held at the ceiling so that an overlong number in
// outside input cannot overflow.
int NumberAt(const std::string& text, std::size_t pos) {
  int value = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    value = std::min(value * 10 + (text[pos] - '0'), kNumberCeiling);
  }
  return value;
}

// The number just after the first sep, or 0 when text has no sep.
int NumberAfter(const std::string& text, char sep) {
  const std::size_t at = text.find(sep);
  return at == std::string::npos ? 0 : NumberAt(text, at + 1);
}

}  // namespace

void ParseAddress(const std::string& text, int& zone, int& net, int& node, int& point) {
  zone = NumberAt(text, 0);
  net = text.find(':') == std::string::npos ? zone : NumberAfter(text, ':');
  node = NumberAfter(text, '/');
  point = NumberAfter(text, '.');
}

std::string FormatAddress(int zone, int net, int node, int point) {
  std::string text = fmt::format("{}:{}/{}", zone, net, node);
  if (point != 0) text += fmt::format(".{}", point);
  return text;
}

}  // namespace vorkel::fidonet
