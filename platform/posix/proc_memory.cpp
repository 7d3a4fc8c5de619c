// Free memory from the kernel.
#include "platform/posix/proc_memory.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string>

namespace vorkel::platform {

namespace {

// The whole text of a /proc file (no stream: the import reads meminfo every few articles);
// empty when it cannot be read.
std::string ReadProc(const char* path) {
  std::string text;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return text;
}

// The first number of a text, 0 when none.
std::int64_t FirstNumber(std::string_view text) {
  std::size_t start = text.find_first_of("0123456789");
  std::int64_t value = 0;
  if (start != std::string_view::npos)
    std::from_chars(text.data() + start, text.data() + text.size(), value);
  return value;
}

// What this process may still take of available bytes under its address-space limit.
std::int64_t StringSpace(std::int64_t available) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return available;
  std::int64_t used = FirstNumber(ReadProc("/proc/self/statm")) * ::sysconf(_SC_PAGESIZE);
  std::int64_t room = static_cast<std::int64_t>(limit.rlim_cur) - used;
  return std::clamp<std::int64_t>(room, 0, available);
}

}  // namespace

std::int64_t ParseMemAvailable(std::string_view meminfo) {
  constexpr std::string_view kKey = "MemAvailable:";
  std::size_t at = meminfo.find(kKey);
  if (at == std::string_view::npos || (at > 0 && meminfo[at - 1] != '\n')) return 0;
  std::string_view rest = meminfo.substr(at + kKey.size());
  return FirstNumber(rest.substr(0, rest.find('\n'))) * 1024;  // the kernel gives kB
}

std::int64_t ProcMemory::FreeBytes() { return ParseMemAvailable(ReadProc("/proc/meminfo")); }

std::int64_t ProcMemory::FreeStringSpace() { return StringSpace(FreeBytes()); }

MemoryFigures ProcMemory::Figures() {
  const std::int64_t available = FreeBytes();
  return {available, StringSpace(available)};
}

}  // namespace vorkel::platform
