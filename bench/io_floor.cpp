// The I/O floors: one file per article created, read back and deleted, one output appended;
// or one input copied to one output.
#include "bench/io_floor.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace vorkel::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Reads the steady clock, which never runs backwards, so the result is a non-negative number of
// fractional seconds.
double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Plain system calls: the floor must not pay for any layer the import might not need.
class BatchReader {
 public:
  // Only borrows the descriptor: SplitBatch opens it and closes it after the last read.
  explicit BatchReader(int fd) : fd_(fd) {}
  // Makes at least `size` unread bytes available unless the file ends first.
  bool Fill(std::size_t size) {
    // Drops the consumed front only when the request reaches past the bytes held. With begin_ 600,
    // 1,000 bytes held and size 500, the first 600 go and 400 unread ones move to the start.
    if (begin_ > 0 && begin_ + size > data_.size()) {
      data_.erase(0, begin_);
      begin_ = 0;
    }
    char block[65536];
    // One read may return less than a block, so it repeats until enough is held. End of file and a
    // read error both give false, but the bytes already gathered stay readable.
    while (data_.size() - begin_ < size) {
      const ssize_t got = ::read(fd_, block, sizeof block);
      if (got <= 0) return false;
      data_.append(block, static_cast<std::size_t>(got));
    }
    return true;
  }
  // The view points into data_, so the next Fill, which may erase or reallocate, invalidates it.
  std::string_view Unread() const { return std::string_view(data_).substr(begin_); }
  // Moves no bytes; size must not exceed what a successful Fill has made available.
  void Consume(std::size_t size) { begin_ += size; }

 private:
  int fd_;
  std::string data_;
  std::size_t begin_ = 0;
};

// The next "#! rnews <count>" entry's count and header length; false at the end or on junk.
bool NextEntry(BatchReader& reader, std::size_t& count, std::size_t& headerLength) {
  // The result is ignored on purpose: a last entry shorter than 64 bytes is still valid, and the
  // newline search below decides.
  reader.Fill(64);
  const std::string_view unread = reader.Unread();
  const std::size_t end = unread.find('\n');
  constexpr std::string_view kPrefix = "#! rnews ";
  if (end == std::string_view::npos || unread.substr(0, kPrefix.size()) != kPrefix) return false;
  const char* first = unread.data() + kPrefix.size();
  if (std::from_chars(first, unread.data() + end, count).ec != std::errc{}) return false;
  // Counts the newline too: for "#! rnews 120" the newline is at index 12, so the article starts
  // at 13.
  headerLength = end + 1;
  return true;
}

// A write that takes only part of the data counts as a failure; nothing is retried.
bool WriteAll(int fd, std::string_view data) {
  return ::write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size());
}

int SplitBatch(const std::string& batchPath, const std::string& workDir,
               std::vector<std::string>& names) {
  const int batch = ::open(batchPath.c_str(), O_RDONLY);
  if (batch < 0) return -1;
  BatchReader reader(batch);
  std::size_t count = 0, headerLength = 0;
  while (NextEntry(reader, count, headerLength)) {
    // Asks for header and body together, counted from the entry's start, because the header has
    // not been consumed yet.
    if (!reader.Fill(headerLength + count)) break;
    const std::string name = fmt::format("{}VRK{:03}.D", workDir, names.size() + 1);
    // O_EXCL refuses an existing file, so workDir must hold no articles of an earlier run.
    // Numbering starts at VRK001.D.
    const int out = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    const bool written = out >= 0 && WriteAll(out, reader.Unread().substr(headerLength, count));
    // The close comes before the test of written, so the descriptor is released after a failed
    // write as well.
    if (out < 0 || ::close(out) != 0 || !written) break;
    names.push_back(name);
    reader.Consume(headerLength + count);
  }
  ::close(batch);
  return static_cast<int>(names.size());
}

// Appends the whole of the open file `in` to output.
bool CopyAll(int in, int output) {
  char buffer[65536];
  ssize_t got = 0;
  while ((got = ::read(in, buffer, sizeof buffer)) > 0) {
    if (!WriteAll(output, std::string_view(buffer, static_cast<std::size_t>(got)))) return false;
  }
  // The loop ends on 0 at end of file or on a negative result for an error; only the first is
  // success.
  return got == 0;
}

bool TossArticles(const std::vector<std::string>& names, int output) {
  for (const std::string& name : names) {
    const int in = ::open(name.c_str(), O_RDONLY);
    if (in < 0) return false;
    const bool copied = CopyAll(in, output);
    // The order matters: the file is closed whether or not the copy worked, and deleted only once
    // its bytes are in the output.
    if (::close(in) != 0 || !copied || ::unlink(name.c_str()) != 0) return false;
  }
  return true;
}

}  // namespace

FloorResult RunIoFloor(const std::string& batchPath, const std::string& workDir) {
  FloorResult result;
  std::vector<std::string> names;
  Clock::time_point start = Clock::now();
  result.articles = SplitBatch(batchPath, workDir, names);
  result.splitSeconds = SecondsSince(start);

  const std::string outputPath = workDir + "OUTPUT.PKT";
  start = Clock::now();
  // Creating and closing the output fall inside the toss time; deleting it does not.
  const int output = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
  const bool tossed = output >= 0 && TossArticles(names, output);
  if (output >= 0 && ::close(output) != 0) result.articles = -1;
  result.tossSeconds = SecondsSince(start);
  // A batch that yields no article is reported as -1 too, so callers need to test only for a
  // positive count.
  if (!tossed || result.articles <= 0) result.articles = -1;
  ::unlink(outputPath.c_str());
  return result;
}

double RunCopyFloor(const std::string& inputPath, const std::string& outputPath) {
  const Clock::time_point start = Clock::now();
  const int in = ::open(inputPath.c_str(), O_RDONLY);
  const int output = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Copies only when both files opened; the closes below repeat the tests, so a half-opened pair
  // is cleaned up as well.
  bool copied = in >= 0 && output >= 0 && CopyAll(in, output);
  if (output >= 0 && ::close(output) != 0) copied = false;
  if (in >= 0) ::close(in);
  const double seconds = SecondsSince(start);
  ::unlink(outputPath.c_str());
  return copied ? seconds : -1;
}

}  // namespace vorkel::bench
