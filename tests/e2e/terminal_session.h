// A program running in a real terminal: a tmux session to send keys to and read the screen of.
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace vorkel::e2e {

/// The built vorkutil.
inline std::string VorkutilBinary() { return std::string(VORKEL_BINARY_DIR) + "/vorkutil"; }

/// The words as one shell word each, for the one command line tmux hands to its shell.
inline std::string ShellQuoted(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    line += '\'';
    for (char c : word) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
    line += '\'';
  }
  return line;
}

/// One detached tmux session on its own server socket in dir, of width x height, running
/// command (a shell line) and then printing kEnded and idling, so that the screen left behind
/// can still be read.  The destructor ends the server.
class TerminalSession {
 public:
  static constexpr const char* kEnded = "[program ended]";

  TerminalSession(const std::string& dir, const std::string& command, int width = 80,
                  int height = 25)
      : socket_(dir + "tmux.sock"), capture_(dir + "capture.txt") {
    const std::string line = command + "; printf %s '" + kEnded + "'; sleep 600";
    started_ = Tmux({"-f", "/dev/null", "new-session", "-d", "-x", std::to_string(width), "-y",
                     std::to_string(height), "-s", "vk", line}) == 0;
  }
  ~TerminalSession() { Tmux({"kill-server"}); }
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  bool Started() const { return started_; }

  /// tmux key names, each one key: "F1", "Down", "Escape", "Enter", "BTab", "x".
  void Keys(const std::vector<std::string>& names) {
    std::vector<std::string> words{"send-keys", "-t", "vk"};
    words.insert(words.end(), names.begin(), names.end());
    Tmux(words);
  }
  /// Text typed as it is, character by character.
  void Type(const std::string& text) { Tmux({"send-keys", "-t", "vk", "-l", text}); }
  void Resize(int width, int height) {
    Tmux({"resize-window", "-t", "vk", "-x", std::to_string(width), "-y", std::to_string(height)});
  }

  /// The visible rows now (tmux drops the blanks that end them).
  std::vector<std::string> Screen() {
    std::vector<std::string> rows;
    if (Tmux({"capture-pane", "-p", "-t", "vk"}, capture_) != 0) return rows;
    std::ifstream in(capture_);
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    return rows;
  }
  /// The visible rows as one text, a line feed after each.
  std::string ScreenText() {
    std::string text;
    for (const std::string& row : Screen()) text += row + "\n";
    return text;
  }
  /// Waits until the screen holds text (true) or, after timeout, gives up (false).
  bool WaitFor(const std::string& text,
               std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    return WaitUntil([&] { return ScreenText().find(text) != std::string::npos; }, timeout);
  }
  bool WaitWithout(const std::string& text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    return WaitUntil([&] { return ScreenText().find(text) == std::string::npos; }, timeout);
  }
  /// Waits for the program's end.
  bool WaitForEnd() { return WaitFor(kEnded); }

 private:
  template <typename Done>
  static bool WaitUntil(Done done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  // Runs one tmux command on the session's server; its output goes to outputPath.
  int Tmux(std::vector<std::string> words, const std::string& outputPath = "/dev/null") {
    words.insert(words.begin(), {"tmux", "-S", socket_});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::string path = "PATH=/usr/bin:/bin";
    std::string lang = "LANG=C.UTF-8";
    char* envp[] = {path.data(), lang.data(), nullptr};
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&io, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t child = 0;
    const int spawnError = posix_spawnp(&child, "tmux", &io, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&io);
    if (spawnError != 0) return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string socket_;
  std::string capture_;
  bool started_ = false;
};

}  // namespace vorkel::e2e
