// Starting one program with an argument vector and waiting for it.
#include "platform/posix/child_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace vorkel::platform {

namespace {

// In the child: soft and hard limit both, so that no program it runs can raise it again; a
// lower limit we were given stays.
bool LimitFileSize(rlim_t maxFileBytes) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < maxFileBytes)
    maxFileBytes = limit.rlim_max;
  limit.rlim_cur = limit.rlim_max = maxFileBytes;
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// In the child: only async-signal-safe calls until exec.  A failure is reported to the parent
// as one byte on the close-on-exec pipe.
[[noreturn]] void StartInChild(char* const* argv, const ChildIo& io, bool searchPath, int report) {
  int devNull = ::open("/dev/null", O_RDWR);
  bool ready = devNull >= 0 && ::dup2(devNull, 0) == 0 && ::dup2(io.out, 1) == 1 &&
               ::dup2(io.err, 2) == 2 && (io.workDir.empty() || ::chdir(io.workDir.c_str()) == 0) &&
               (io.maxFileBytes <= 0 || LimitFileSize(static_cast<rlim_t>(io.maxFileBytes)));
  if (ready) {
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGXFSZ, SIG_DFL);
    if (searchPath) {
      ::execvp(argv[0], argv);
    } else {
      ::execv(argv[0], argv);
    }
  }
  char failed = 1;
  [[maybe_unused]] ssize_t n = ::write(report, &failed, 1);
  ::_exit(kNotStarted);
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return kNotStarted;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return kNotStarted;
}

}  // namespace

int RunChild(const std::vector<std::string>& argv, const ChildIo& io, bool searchPath) {
  if (argv.empty()) return kNotStarted;
  std::vector<char*> args;
  for (const std::string& word : argv) args.push_back(const_cast<char*>(word.c_str()));
  args.push_back(nullptr);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return kNotStarted;
  // The child writes to the same standard output: what the run wrote comes first.
  std::fflush(stdout);
  pid_t pid = ::fork();
  if (pid == 0) StartInChild(args.data(), io, searchPath, report[1]);
  ::close(report[1]);
  if (pid < 0) {
    ::close(report[0]);
    return kNotStarted;
  }
  char failed = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &failed, 1);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  int status = WaitFor(pid);
  return got == 1 ? kNotStarted : status;
}

}  // namespace vorkel::platform
