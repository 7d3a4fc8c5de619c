// Header values made safe to write on one header line.
#include "gateway/export/header_value.h"

namespace vorkel::exporting {

std::string CleanHeaderValue(std::string_view value) {
  std::string clean(value);
  for (char& c : clean) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) c = ' ';
  }
  return clean;
}

std::string HeaderLine(std::string_view name, std::string_view value) {
  std::string line(name);
  line += ": ";
  line += CleanHeaderValue(value);
  line += '\n';
  return line;
}

}  // namespace vorkel::exporting
