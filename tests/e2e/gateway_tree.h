// A temporary gateway tree for end-to-end runs of the built vorkel: configuration, files, runs.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace vorkel::e2e {

/// The gateway the build made.
/// The built vorkel; VORKEL_E2E_BINARY names another build of it (an older one, to measure
/// what a test finds before a change).
inline std::string VorkelBinary() {
  const char* other = std::getenv("VORKEL_E2E_BINARY");
  return other != nullptr && *other != '\0' ? std::string(other)
                                            : std::string(VORKEL_BINARY_DIR) + "/vorkel";
}

/// How a run ended and what it wrote to standard output and standard error.
struct RunResult {
  int exitStatus = -1;  // -1 when it did not exit normally
  int signal = 0;       // the signal that ended it, if one did
  bool timedOut = false;
  std::string output;
};

struct RunOptions {
  /// The child's PATH (also where VORKEL.CFG is looked for when no directory is given).
  std::string path = "/usr/bin:/bin";
  /// The child's working directory, relative to drive C; empty: the root of drive C.
  std::string cwd;
  /// Words put before the program, e.g. {"faketime", "2026-12-23 10:00:00"}; found along
  /// the test's own PATH.
  std::vector<std::string> prefix;
  /// Further "NAME=value" entries of the child's environment.
  std::vector<std::string> env;
  /// A run that takes longer is killed and reported as timed out.
  std::chrono::seconds timeout{60};
};

/// Holds a file the way another program would: an exclusive flock until destroyed.
class HeldFile {
 public:
  explicit HeldFile(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT, 0644)) {
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) Release();
  }
  ~HeldFile() { Release(); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_;
};

/// A run started and not yet waited for.
class RunningGateway {
 public:
  RunningGateway(pid_t pid, std::string outputPath, std::chrono::seconds timeout)
      : pid_(pid), outputPath_(std::move(outputPath)), timeout_(timeout) {}
  // A test that stopped early must not leave the run behind.
  ~RunningGateway() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  RunningGateway(const RunningGateway&) = delete;
  RunningGateway& operator=(const RunningGateway&) = delete;

  bool Started() const { return pid_ > 0; }
  /// The run's process id; 0 once it has been waited for.
  pid_t Pid() const { return pid_; }
  void Signal(int signal) const {
    if (pid_ > 0) ::kill(pid_, signal);
  }

  /// What the run has written to its output so far.
  std::string OutputSoFar() const {
    std::ifstream in(outputPath_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  /// Waits for the end (killing the run at the timeout) and collects its output.
  RunResult Wait() {
    RunResult result;
    if (pid_ <= 0) return result;
    const auto deadline = std::chrono::steady_clock::now() + timeout_;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        result.timedOut = true;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = 0;
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.output = OutputSoFar();
    return result;
  }

 private:
  pid_t pid_;
  std::string outputPath_;
  std::chrono::seconds timeout_;
};

/// A fresh tree under /tmp.  Its "c/" folder is drive C (VORKEL_DRIVES="C=<that folder>"),
/// laid out as the sample installation: VORKEL\ (home, log, lists, SCRATCH\), SPOOL\,
/// SPOOL\BATCH\, FIDO\IN\, FIDO\OUT\, FIDO\NETMAIL\, FIDO\ARCHIVE\ and ARC\ (empty, so the
/// built-in stand-ins of the outside programs run).  Paths given to the routines below are
/// relative to drive C and use "/".  The destructor removes the tree.
class GatewayTree {
 public:
  /// The configuration WriteConfig starts from, one line each (the title line first).
  static std::vector<std::string> StandardConfig() {
    return {
        "Vorkel end-to-end gateway",
        "Sound alarms: YES",
        "Logging level: 2",
        "GateIn pattern: *.NWS",
        "GateOut name: *.DAT",
        "MailIn pattern: *.MAI",
        "MailOut name: *.DAT",
        "Gate Node: 2:250/1",
        "UUCP Node: 2:250/99",
        "VORKEL dir: C:\\VORKEL\\",
        "LogDrive: C:\\VORKEL\\",
        "LogFile: ERROR.LOG",
        "InterNet spool: C:\\SPOOL\\",
        "InterBatch dir: C:\\SPOOL\\BATCH\\",
        "Fido In dir: C:\\FIDO\\IN\\",
        "FidoOut dir: C:\\FIDO\\OUT\\",
        "Packet pattern: *.*",
        "NetsOut dir: C:\\FIDO\\OUT\\",
        "ArcDrive: C:\\FIDO\\ARCHIVE\\",
        "PathArchivers: C:\\ARC\\",
        "Archiver: ZIP",
        "FlagsNetmail: Pvt K/S",
        "NetMail dir: C:\\FIDO\\NETMAIL\\",
        "ListInterNet: C:\\VORKEL\\VORKEL.LST",
        "Address list: C:\\VORKEL\\VORKEL.ADR",
        "News/Tag table: C:\\VORKEL\\NEWSGRPS.TBL",
        "Sequence file: C:\\VORKEL\\SEQUENCE.NUM",
        "Duplicate file: C:\\VORKEL\\VORKEL.DUP",
        "Blocking list: C:\\VORKEL\\BLOCKING.LST",
        "Your Name: Jane Sysop",
        "System name: Example Gate BBS",
        "YourInternetDomain: @gate.example.org",
        "Origin: Example Gate BBS, FidoNet and UUCP",
    };
  }

  GatewayTree() {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "vorkel-e2e-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "cannot make a temp directory";
      return;
    }
    top_ = pattern + "/";
    drive_ = top_ + "c/";
    for (const char* dir : {"VORKEL/SCRATCH", "SPOOL/BATCH", "FIDO/IN", "FIDO/OUT", "FIDO/NETMAIL",
                            "FIDO/ARCHIVE", "ARC"})
      MakeDir(dir);
  }
  ~GatewayTree() {
    std::error_code error;
    if (!top_.empty()) std::filesystem::remove_all(top_, error);
  }
  GatewayTree(const GatewayTree&) = delete;
  GatewayTree& operator=(const GatewayTree&) = delete;

  /// Host path of drive C, ending "/".
  const std::string& DriveC() const { return drive_; }
  std::string Path(std::string_view rel) const { return drive_ + std::string(rel); }

  /// VORKEL.CFG in C:\VORKEL\: the standard lines, then extra (later lines win, except that a
  /// YES flag once set stays set), each ending in CR LF.
  void WriteConfig(const std::vector<std::string>& extra = {}) {
    std::string text;
    for (const std::string& line : StandardConfig()) text += line + "\r\n";
    for (const std::string& line : extra) text += line + "\r\n";
    WriteFile("VORKEL/VORKEL.CFG", text);
  }

  /// Writes bytes to rel, making missing directories.
  void WriteFile(std::string_view rel, std::string_view bytes) {
    std::filesystem::path path = Path(rel);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << "cannot write " << path;
  }
  /// The whole file; empty when it cannot be read.
  std::string ReadFile(std::string_view rel) const {
    std::ifstream in(Path(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(std::string_view rel) const {
    std::error_code error;
    return std::filesystem::exists(Path(rel), error);
  }
  void MakeDir(std::string_view rel) {
    std::error_code error;
    std::filesystem::create_directories(Path(rel), error);
    EXPECT_FALSE(error) << "cannot make " << Path(rel);
  }
  /// Names of the regular files in directory rel, sorted, without names beginning with ".".
  std::vector<std::string> List(std::string_view rel) const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Path(rel), error)) {
      std::string name = entry.path().filename().string();
      if (entry.is_regular_file(error) && name.front() != '.') names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  /// Starts vorkel with args, standard output and error going to a file (not a terminal),
  /// standard input from /dev/null, and an environment of VORKEL_DRIVES, PATH and
  /// options.env only.
  RunningGateway Start(const std::vector<std::string>& args, const RunOptions& options = {}) {
    const std::string outputPath = top_ + "output-" + std::to_string(++runs_) + ".txt";
    std::vector<std::string> words = options.prefix;
    words.push_back(VorkelBinary());
    words.insert(words.end(), args.begin(), args.end());
    std::vector<std::string> env{"VORKEL_DRIVES=C=" + drive_, "PATH=" + options.path};
    env.insert(env.end(), options.env.begin(), options.env.end());
    const std::string cwd = drive_ + options.cwd;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    std::vector<char*> argv = Pointers(words);
    std::vector<char*> envp = Pointers(env);
    pid_t pid = 0;
    // posix_spawnp looks the prefix program up along the test's own PATH.
    int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(failed, 0) << "cannot start " << words.front();
    return RunningGateway(failed == 0 ? pid : 0, outputPath, options.timeout);
  }

  /// Runs vorkel to its end (see Start).
  RunResult Run(const std::vector<std::string>& args, const RunOptions& options = {}) {
    return Start(args, options).Wait();
  }

  /// Runs vorkel inside an 80x25 tmux terminal and returns the 25 rows of the screen it left
  /// there when it ended (trailing blanks dropped by tmux).  The gateway leaves its last frame
  /// as lines of text with the cursor below them, so the rows are the 25 lines above the
  /// cursor, history included.  Empty when tmux failed.
  std::vector<std::string> RunInTerminal(const std::vector<std::string>& args,
                                         const RunOptions& options = {}) {
    static constexpr const char* kEnded = "[vorkel ended]";
    const std::string socket = top_ + "tmux.sock";
    // Appended piece by piece: g++ 12 at -O3 flags "text" + std::string&& (a false alarm).
    std::string command = "cd ";
    command.append(Quote(drive_ + options.cwd)).append(" && env VORKEL_DRIVES=");
    command.append(Quote("C=" + drive_)).append(" PATH=").append(Quote(options.path));
    for (const std::string& entry : options.env) command.append(" ").append(Quote(entry));
    command.append(" ").append(Quote(VorkelBinary()));
    for (const std::string& arg : args) command.append(" ").append(Quote(arg));
    // The marker lands at the cursor once tmux has taken in everything the program wrote;
    // the pane outlives the program so that its screen can still be captured.
    command.append("; printf %s ").append(Quote(kEnded)).append("; sleep 600");

    std::vector<std::string> rows;
    if (Tmux(socket, {"new-session", "-d", "-x", "80", "-y", "25", "-s", "vorkel", command}) != 0)
      return rows;
    const std::string capture = top_ + "capture.txt";
    const auto deadline = std::chrono::steady_clock::now() + options.timeout;
    while (rows.empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (Tmux(socket, {"capture-pane", "-p", "-t", "vorkel", "-S", "-"}, capture) != 0) break;
      std::vector<std::string> lines;
      std::ifstream in(capture);
      for (std::string line; std::getline(in, line);) {
        if (line.rfind(kEnded, 0) == 0 && lines.size() >= 25) {
          rows.assign(lines.end() - 25, lines.end());
          break;
        }
        lines.push_back(line);
      }
    }
    Tmux(socket, {"kill-server"});
    return rows;
  }

 private:
  static std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  // For the one command tmux hands to its shell; the test writes every word itself.
  static std::string Quote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
  }

  // Runs tmux on its own server socket; output goes to outputPath (or nowhere).
  int Tmux(const std::string& socket, std::vector<std::string> words,
           const std::string& outputPath = "/dev/null") {
    words.insert(words.begin(), {"tmux", "-S", socket});
    std::vector<std::string> env{"PATH=/usr/bin:/bin"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<char*> argv = Pointers(words);
    std::vector<char*> envp = Pointers(env);
    pid_t pid = 0;
    int failed = posix_spawnp(&pid, "tmux", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string top_;
  std::string drive_;
  int runs_ = 0;
};

}  // namespace vorkel::e2e
