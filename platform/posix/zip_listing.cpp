// The archive listing of "PKUNZIP -vbn".
#include "platform/posix/zip_listing.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include <fmt/format.h>

#include "common/text/ascii_text.h"
#include "platform/posix/child_process.h"

namespace vorkel::platform {

namespace {

// Runs unzip -v into a nameless scratch file, parses the rows between its two dash lines into
// entries, and lays them out again in fixed columns before writing them to the caller's
// descriptor. Formatting starts after unzip has returned 0, so a failed run writes nothing to out.
// Fields stay text throughout; the length alone is also read as a number, for the total.
constexpr std::size_t kNameColumn = 46;  // characters before the name (it begins at 47)
constexpr int kFieldsBeforeName = 7;     // Length Method Size Cmpr Date Time CRC-32

// The first kFieldsBeforeName blank-separated fields, and the rest of the line as the name.
bool ParseEntry(std::string_view line, ZipEntry& entry) {
  // The null slot skips the seventh field, the CRC, which the PC listing does not show.
  std::string* fields[] = {&entry.length, &entry.method, &entry.size, &entry.ratio,
                           &entry.date,   &entry.time,   nullptr};
  std::size_t pos = 0;
  for (int field = 0; field < kFieldsBeforeName; ++field) {
    pos = line.find_first_not_of(' ', pos);
    if (pos == std::string_view::npos) return false;
    std::size_t end = line.find(' ', pos);
    // A line that ends within the seven fields has no name and is refused; entry may be partly
    // filled by then, so the caller drops it.
    if (end == std::string_view::npos) return false;
    if (fields[field] != nullptr) *fields[field] = std::string(line.substr(pos, end - pos));
    pos = end;
  }
  pos = line.find_first_not_of(' ', pos);
  if (pos == std::string_view::npos) return false;
  // Taken to the end of the line, so a name with blanks such as "MY FILE.TXT" stays whole.
  entry.name = std::string(line.substr(pos));
  return true;
}

// "2026-12-23" -> "12-23-26".
std::string PcDate(const std::string& date) {
  if (date.size() != 10) return date;
  return date.substr(5, 2) + "-" + date.substr(8, 2) + "-" + date.substr(2, 2);
}

std::string Row(const std::string& length, const std::string& method, const std::string& size,
                const std::string& ratio, const std::string& date, const std::string& time,
                const std::string& name) {
  std::string row =
      fmt::format("{:>8} {:<7}{:>8} {:>4} {:<8} {:<5}", length, method, size, ratio, date, time);
  // The widths above add up to 44, so two blanks are added. A row made longer by a wide field is
  // cut at 46, which keeps the name at column 47.
  row.resize(kNameColumn, ' ');
  return row + name + "\r\n";
}

// write may take part of the text, so the loop goes on with what is left.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The child wrote through the same open file, leaving its offset at the end; without the rewind
// nothing would be read.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ::lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

}  // namespace

std::vector<ZipEntry> ParseUnzipListing(std::string_view text) {
  std::vector<ZipEntry> entries;
  int dashLines = 0;
  for (std::string_view line : text::SplitLines(text)) {
    if (line.starts_with("--------")) {
      // Stopping here keeps the totals row below the second dash line from being parsed.
      if (++dashLines == 2) break;
      continue;
    }
    ZipEntry entry;
    if (dashLines == 1 && ParseEntry(line, entry)) entries.push_back(std::move(entry));
  }
  return entries;
}

std::string FormatZipListing(const std::vector<ZipEntry>& entries) {
  std::string text = Row("Length", "Method", "Size", "Cmpr", "Date", "Time", "Name");
  std::string dashes = Row("------", "------", "------", "----", "--------", "-----", "----");
  text += dashes;
  long long total = 0;
  for (const ZipEntry& entry : entries) {
    text += Row(entry.length, entry.method, entry.size, entry.ratio, PcDate(entry.date), entry.time,
                entry.name);
    long long length = 0;
    // A length that is no number leaves 0 and adds nothing to the total.
    std::from_chars(entry.length.data(), entry.length.data() + entry.length.size(), length);
    total += length;
  }
  text += dashes;
  // Lengths 100 and 250 give 350 here, with "2 files" in the name column.
  text += Row(std::to_string(total), "", "", "", "", "", fmt::format("{} files", entries.size()));
  return text;
}

int WriteZipListing(const std::string& archive, int out, int err) {
  char scratch[] = "/tmp/vorkel-listing-XXXXXX";
  int fd = ::mkostemp(scratch, O_CLOEXEC);
  if (fd < 0) return 1;
  ::unlink(scratch);
  int status = RunChild({"unzip", "-v", archive}, {fd, err, {}}, true);
  // The order matters: output is read and written after a status of 0, and a failed write turns
  // that into 1.
  if (status == 0 && !WriteAll(out, FormatZipListing(ParseUnzipListing(ReadAll(fd))))) status = 1;
  ::close(fd);
  return status;
}

}  // namespace vorkel::platform
