// One run of the built vorkel on a gateway tree, timed exactly and with its peak memory.
#pragma once
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "e2e/gateway_tree.h"

namespace vorkel::bench {

struct ChildRun {
  bool ok = false;  // exited with status 0
  double seconds = 0;
  long maxRssKb = 0;
};

/// `vorkel C:\VORKEL\ <direction> QUIET` (UUCP imports, FIDO exports) as the tree's runs are
/// started (output appended to RUN.OUT of drive C), but reaped with wait4 the moment it ends,
/// for an exact time and the child's peak memory (ru_maxrss).
inline ChildRun RunVorkel(const e2e::GatewayTree& tree, const std::string& direction = "UUCP") {
  ChildRun result;
  const std::string binary = e2e::VorkelBinary();
  const std::string drives = "VORKEL_DRIVES=C=" + tree.DriveC();
  const std::string output = tree.Path("RUN.OUT");
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int input = ::open("/dev/null", O_RDONLY);
    if (fd < 0 || input < 0 || ::dup2(input, 0) < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0 ||
        ::chdir(tree.DriveC().c_str()) != 0) {
      ::_exit(127);
    }
    char* const argv[] = {const_cast<char*>("vorkel"), const_cast<char*>("C:\\VORKEL\\"),
                          const_cast<char*>(direction.c_str()), const_cast<char*>("QUIET"),
                          nullptr};
    char* const envp[] = {const_cast<char*>(drives.c_str()),
                          const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
    ::execve(binary.c_str(), argv, envp);
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.maxRssKb = usage.ru_maxrss;
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

}  // namespace vorkel::bench
