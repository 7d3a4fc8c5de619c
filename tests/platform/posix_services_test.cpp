// The POSIX clock, memory figures and headless display.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <thread>

#include "platform/abort_request.h"
#include "platform/posix/headless_display.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/proc_memory.h"

namespace vorkel::platform {
namespace {

// Exercises the clock, the memory figures and the headless display against the running system. The
// clock's text and its number are checked against each other, and a real SIGTERM has to wake a
// sleeping thread. The memory parser gets fixed text first, then the live figures are only
// bounded. The abort flag outlives a single clock object, so the signal test clears it before and
// after use.
TEST(PosixClockTest, TimeAgreesWithSecondsSinceMidnight) {
  PosixClock clock;
  std::string time = clock.Time();
  double seconds = clock.SecondsSinceMidnight();
  ASSERT_EQ(time.size(), 8u);
  double fromText = 0;
  // Each step of 3 skips two digits and a separator, so 02:13:44 gives (2 * 60 + 13) * 60 + 44 =
  // 8024.
  for (std::size_t at = 0; at < 8; at += 3) {
    int part = 0;
    std::from_chars(time.data() + at, time.data() + at + 2, part);
    fromText = fromText * 60 + part;
  }
  // The text is read first and holds whole seconds, so the number may run slightly ahead but not
  // behind.
  EXPECT_TRUE(seconds - fromText >= 0 && seconds - fromText < 2) << time << " vs " << seconds;
  ASSERT_EQ(clock.Date().size(), 10u);
  EXPECT_EQ(clock.Date()[2], '-');
}

TEST(PosixClockTest, AbortSignalCutsSleepShort) {
  ClearAbortRequest();
  InstallAbortSignals();
  pthread_t sleeper = ::pthread_self();  // the signal must reach the sleeping thread
  // The 50 ms delay lets this thread enter Sleep before the signal arrives.
  std::thread raiser([sleeper] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::pthread_kill(sleeper, SIGTERM);
  });
  auto start = std::chrono::steady_clock::now();
  PosixClock().Sleep(20.0);
  raiser.join();
  // Ten seconds leaves room for a slow machine, yet a Sleep that ignored the signal would take the
  // full 20 and fail.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(AbortRequested());
  ClearAbortRequest();
  EXPECT_FALSE(AbortRequested());
}

TEST(ProcMemoryTest, ReadsMemAvailable) {
  // The kB figure is multiplied by 1024: 8000000 * 1024 = 8192000000, which does not fit in 32
  // bits.
  EXPECT_EQ(ParseMemAvailable("MemTotal:       16000000 kB\nMemFree:  100 kB\n"
                              "MemAvailable:    8000000 kB\nBuffers: 1 kB\n"),
            8'192'000'000);
  EXPECT_EQ(ParseMemAvailable("MemTotal: 1 kB\n"), 0);
  // The label has to match from the start of its line, not merely appear in it.
  EXPECT_EQ(ParseMemAvailable("XMemAvailable: 5 kB\n"), 0);
  ProcMemory memory;
  EXPECT_GT(memory.FreeBytes(), 0);
  EXPECT_GT(memory.FreeStringSpace(), 0);
  // These two calls may read the system at different moments, so 64 MiB of drift is allowed.
  EXPECT_LE(memory.FreeStringSpace(), memory.FreeBytes() + (64 << 20));
  // One reading serves both figures, so the room for text never exceeds the free memory.
  const MemoryFigures figures = memory.Figures();
  EXPECT_GT(figures.freeBytes, 0);
  EXPECT_GT(figures.freeText, 0);
  EXPECT_LE(figures.freeText, figures.freeBytes);
}

TEST(HeadlessDisplayTest, AnnouncesPlainLines) {
  HeadlessDisplay display;
  ::testing::internal::CaptureStdout();
  display.Announce("21DEC94 02:13:44  Configuration Loaded.");
  display.Announce("< Aborted! >");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "21DEC94 02:13:44  Configuration Loaded.\n< Aborted! >\n");
  EXPECT_FALSE(display.IsTerminal());
  EXPECT_FALSE(display.SetPalette({}));
}

}  // namespace
}  // namespace vorkel::platform
