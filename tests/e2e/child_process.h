// Starting a program for an end-to-end test with chosen files as its input and output, and
// waiting for it within a time limit.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace vorkel::e2e {

/// Starts words[0] (a path, not looked up) in dir with exactly the environment env ("NAME=value"
/// entries), standard input from inputPath, standard output and error into outputPath.  Its
/// process id, or 0 when it did not start.
inline pid_t StartChild(std::vector<std::string> words, std::vector<std::string> env,
                        const std::string& dir, const std::string& inputPath,
                        const std::string& outputPath) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inputPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : 0;
}

/// Waits up to limit for child pid to end; its wait status goes to *status.  False when it is
/// still running.
inline bool AwaitChild(pid_t pid, std::chrono::seconds limit, int* status = nullptr) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int ignored = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    const pid_t ended = ::waitpid(pid, status != nullptr ? status : &ignored, WNOHANG);
    if (ended == pid || (ended < 0 && errno == ECHILD)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

/// Runs a child as StartChild does and waits for it, killing it after 60 seconds.  Its exit
/// status, or -1 when it did not start, was killed or ended by a signal.
inline int RunChild(const std::vector<std::string>& words, const std::vector<std::string>& env,
                    const std::string& dir, const std::string& inputPath = "/dev/null",
                    const std::string& outputPath = "/dev/null") {
  const pid_t pid = StartChild(words, env, dir, inputPath, outputPath);
  if (pid <= 0) return -1;
  int status = 0;
  if (!AwaitChild(pid, std::chrono::seconds(60), &status)) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vorkel::e2e
