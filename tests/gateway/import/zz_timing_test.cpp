// TEMPORARY timing of ProcessArticles (not to be kept).
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include "article_fixture.h"
#include "platform/posix/proc_memory.h"
#include <fcntl.h>
#include <unistd.h>

namespace vorkel::test {
namespace {
using TimingTest = ArticleTest;
// Prints how long ProcessArticles takes per article for 10,000 generated news articles, next to a
// floor measured with bare system calls that read, append and delete copies of the same files. It
// has no expectations, so a slow run does not fail. FAKEMEM, NOLOG and NOLIST in the environment
// switch off the real memory reading, the log and the Internet list, to show what each one costs.
TEST_F(TimingTest, TenThousandArticles) {
  platform::ProcMemory real;
  if (!getenv("FAKEMEM")) { services().memory = &real; Reinstall(); }
  support::Cfg.LogLevel = getenv("NOLOG") ? 0 : 1;
  if (getenv("NOLIST")) support::Cfg.InternetListFile = "";
  std::vector<std::string> names;
  for (int n = 1; n <= 10000; ++n) {
    // Sizes vary in a fixed pattern, so runs can be compared: article 1 gets 41 lines, article 49
    // gets 89 and article 50 gets 40 again.
    int lines = 40 + (n % 50);
    std::string body = BodyLines(lines, 30 + n % 40);
    std::string text = ArticleText().Set("Message-ID", "<" + std::to_string(n) + "@example.com>")
        .Add("Path", "news.example.com!not-for-mail").Add("X-Trace", std::string(60, 't')).Body(body).Text();
    std::string name = "VRK" + std::to_string(10000 + n) + ".D";
    WriteFile("UUCP/IN/" + name, WithCrLf(text));
    names.push_back(name);
  }
  {
    // The floor loop deletes what it reads, so it works on copies, made before its clock starts.
    for (int n = 1; n <= 10000; ++n) WriteFile("FLOOR/" + std::to_string(n), ReadFile("UUCP/IN/" + names[n-1]));
    auto s0 = std::chrono::steady_clock::now();
    int out = ::open(Path("FLOOR/OUT").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    char buf[8192];
    for (int n = 1; n <= 10000; ++n) {
      std::string p = Path("FLOOR/" + std::to_string(n));
      int fd = ::open(p.c_str(), O_RDONLY);
      ssize_t got = ::read(fd, buf, sizeof buf);
      ::close(fd);
      if (::write(out, buf, got) < 0) break;
      ::unlink(p.c_str());
    }
    ::close(out);
    auto us0 = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - s0).count();
    std::printf("floor (read, append, delete): %.1f us per article\n", us0 / 10000);
  }
  auto start = std::chrono::steady_clock::now();
  importing::ProcessArticles(names, static_cast<int>(names.size()));
  // The clock stops here, before the printout reads the packet back.
  auto us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  std::printf("ProcessArticles: %.1f us per article, packet %zu bytes, %zu messages\n", us / 10000,
              ReadFile("FIDO/IN/VRK0001.PKT").size(), Echomail().size());
}
}  // namespace
}  // namespace vorkel::test
