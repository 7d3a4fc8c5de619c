// A private INN news server for end-to-end tests: its own tree, port and files, never the system's.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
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

#include <fmt/format.h>

#include "e2e/child_process.h"

namespace vorkel::e2e {

/// One article as the server stored it, in native form (LF line ends, no dot-stuffing).
struct StoredArticle {
  long number = 0;     // its number in the newsgroup
  std::string header;  // the header lines, each ending in LF
  std::string body;    // everything after the empty line

  /// The value of the first header line named name (any case), without leading blanks;
  /// empty when there is none.
  std::string Header(std::string_view name) const {
    for (std::size_t start = 0; start < header.size();) {
      std::size_t end = header.find('\n', start);
      if (end == std::string::npos) end = header.size();
      const std::string_view line(header.data() + start, end - start);
      if (line.size() > name.size() && line[name.size()] == ':' &&
          std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
          })) {
        std::string_view value = line.substr(name.size() + 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        return std::string(value);
      }
      start = end + 1;
    }
    return {};
  }
};

/// innd with its own inn.conf, newsfeeds, active file, history and tradspool spool under a
/// temporary directory, listening on 127.0.0.1 at a free port.  Use: construct, AddFeed and
/// CreateGroup as needed, Start, FeedBatch, Articles; the destructor stops the server (also
/// when a test failed) and removes the tree.  Run as root, the tree belongs to the news user,
/// to which innd changes; the system's news service, its files and port 119 are never used.
class PrivateInn {
 public:
  static constexpr const char* kBin = "/usr/lib/news/bin/";

  /// True when INN's innd, rnews and ctlinnd are installed.
  static bool Available() {
    for (const char* program : {"innd", "rnews", "ctlinnd", "makedbz"}) {
      if (::access((std::string(kBin) + program).c_str(), X_OK) != 0) return false;
    }
    return true;
  }

  /// Lays out the tree (nothing runs yet); the groups control, control.cancel and junk exist.
  PrivateInn() {
    // One private server at a time on this machine: innd instances started together by
    // parallel tests get in each other's way.
    lockFd_ = ::open("/tmp/vorkel-private-inn.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lockFd_ >= 0) ::flock(lockFd_, LOCK_EX);
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "vorkel-inn-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      problem_ = "cannot make a temp directory";
      return;
    }
    top_ = pattern + "/";
    for (const char* dir : {"etc", "db", "spool/articles", "spool/incoming/bad", "spool/outgoing",
                            "spool/overview", "tmp", "run", "log", "http", "filter", "feeds"})
      std::filesystem::create_directories(top_ + dir, error);
    for (const char* group : {"control", "control.cancel", "junk"}) AddActiveLine(group, 'n');
    Write("db/active.times", "");
    Write("db/newsgroups", "");
    Write("db/history", "");
    Write("etc/incoming.conf", "peer ME {\n  hostname: \"localhost, 127.0.0.1\"\n}\n");
    Write("etc/storage.conf", "method tradspool {\n  newsgroups: *\n  class: 0\n}\n");
  }
  ~PrivateInn() {
    Stop();
    std::error_code error;
    if (!top_.empty()) std::filesystem::remove_all(top_, error);
    if (lockFd_ >= 0) ::close(lockFd_);
  }
  PrivateInn(const PrivateInn&) = delete;
  PrivateInn& operator=(const PrivateInn&) = delete;

  /// The tree, ending "/".  Dir() + "feeds/" is a directory the news user may write in.
  const std::string& Dir() const { return top_; }
  /// The inn.conf that INN programs read through INNCONF.
  std::string ConfigPath() const { return top_ + "etc/inn.conf"; }
  int Port() const { return port_; }
  bool Running() const { return pid_ > 0; }
  /// Why the last step failed; empty after a success.
  const std::string& Problem() const { return problem_; }

  /// Adds a newsfeeds entry (one line such as "gate:alt.*:Tp:/path/prog %s"); before Start.
  void AddFeed(const std::string& entry) { feeds_ += entry + "\n"; }

  /// Makes a newsgroup that accepts postings: in the active file before Start, through
  /// `ctlinnd newgroup` while running.  False (and Problem()) when ctlinnd failed.
  bool CreateGroup(const std::string& name) {
    if (!Running()) {
      AddActiveLine(name, 'y');
      return true;
    }
    return Ctlinnd({"newgroup", name, "y"}) == 0 || Fail("ctlinnd newgroup " + name + " failed");
  }

  /// Starts innd and waits for its greeting.  False, with Problem(), when it did not answer.
  bool Start() {
    if (top_.empty()) return false;
    Write("etc/newsfeeds", "ME:*::\n" + feeds_);
    port_ = FreePort();
    Write("etc/inn.conf", Config());
    // makedbz, run as root, changes to the news user as well.
    if (!GiveToNews()) return Fail("cannot give the tree to the news user");
    if (Run({std::string(kBin) + "makedbz", "-i", "-o"}, top_ + "db", "/dev/null",
            top_ + "makedbz.out") != 0) {
      return Fail("makedbz failed: " + Read(top_ + "makedbz.out"));
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (attempt > 0) {
        port_ = FreePort();
        Write("etc/inn.conf", Config());
      }
      pid_ = StartChild({std::string(kBin) + "innd", "-d"}, Environment(), top_, "/dev/null",
                        top_ + "innd.out");
      if (pid_ > 0 && AwaitGreeting()) {
        problem_.clear();
        return true;
      }
      Stop();
    }
    return Fail("innd did not answer on 127.0.0.1 (" + Read(top_ + "innd.out") + ")");
  }

  /// Feeds a news batch file ("#! rnews" articles, or compressed "#! cunbatch" news) to the
  /// server through INN's rnews, as the UUCP side would.  Rejected articles are kept in
  /// Rejected().  Returns rnews' exit status (-1 when it did not run); its output is in
  /// FeedOutput().
  int FeedBatch(const std::string& batchPath) {
    return Run(
        {std::string(kBin) + "rnews", "-N", "-b", "-r", "127.0.0.1", "-P", std::to_string(port_)},
        top_, batchPath, top_ + "rnews.out");
  }
  std::string FeedOutput() const { return Read(top_ + "rnews.out"); }

  /// The files rnews set aside as rejected.
  std::vector<std::string> Rejected() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(top_ + "spool/incoming/bad", error))
      names.push_back(entry.path().filename().string());
    return names;
  }

  /// The articles stored in group, in number order.
  std::vector<StoredArticle> Articles(const std::string& group) const {
    std::string dir = top_ + "spool/articles/" + group;
    std::replace(dir.begin() + static_cast<std::ptrdiff_t>(top_.size()), dir.end(), '.', '/');
    std::vector<StoredArticle> articles;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file(error) || name.empty() ||
          name.find_first_not_of("0123456789") != std::string::npos)
        continue;
      articles.push_back(Parse(std::atol(name.c_str()), Read(entry.path().string())));
    }
    std::sort(articles.begin(), articles.end(),
              [](const StoredArticle& a, const StoredArticle& b) { return a.number < b.number; });
    return articles;
  }

  /// Stops the server (ctlinnd shutdown, then signals) and waits for it; safe to call twice.
  void Stop() {
    if (pid_ <= 0) return;
    Ctlinnd({"shutdown", "test over"});
    for (int signal : {0, SIGTERM, SIGKILL}) {
      if (signal != 0) ::kill(pid_, signal);
      if (AwaitChild(pid_, std::chrono::seconds(5))) break;
    }
    pid_ = 0;
  }

  /// Runs program (a full path) with INNCONF pointing at this server, standard input from
  /// inputPath and output into outputPath; killed after 60 seconds.  Its exit status, or -1.
  int Run(const std::vector<std::string>& words, const std::string& dir,
          const std::string& inputPath = "/dev/null",
          const std::string& outputPath = "/dev/null") const {
    return RunChild(words, Environment(), dir, inputPath, outputPath);
  }

 private:
  bool Fail(const std::string& problem) {
    problem_ = problem;
    return false;
  }

  std::string Config() const {
    std::string text = fmt::format(
        "domain: localdomain\npathhost: vorkel-test-inn\nserver: 127.0.0.1\nport: {}\n"
        "bindaddress: 127.0.0.1\nartcutoff: 0\nenableoverview: false\nhismethod: hisv6\n"
        "mta: \"/bin/true\"\npathnews: /usr/lib/news\npathbin: /usr/lib/news/bin\n"
        "pathcontrol: /usr/lib/news/bin/control\n",
        port_);
    for (const char* entry : {"pathfilter:filter", "pathetc:etc", "pathdb:db", "pathspool:spool",
                              "patharticles:spool/articles", "pathincoming:spool/incoming",
                              "pathoutgoing:spool/outgoing", "pathoverview:spool/overview",
                              "pathtmp:tmp", "pathrun:run", "pathlog:log", "pathhttp:http"}) {
      const std::string_view pair(entry);
      const std::size_t colon = pair.find(':');
      text += fmt::format("{}: {}{}\n", pair.substr(0, colon), top_, pair.substr(colon + 1));
    }
    return text;
  }

  void AddActiveLine(const std::string& group, char flag) {
    std::ofstream(top_ + "db/active", std::ios::app)
        << group << " 0000000000 0000000001 " << flag << "\n";
  }

  // Run as root, innd changes to the news user, which must own its files.
  bool GiveToNews() const {
    if (::geteuid() != 0) return true;
    const passwd* news = ::getpwnam("news");
    if (news == nullptr) return false;
    bool given = ::chown(top_.c_str(), news->pw_uid, news->pw_gid) == 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top_, error))
      given = ::lchown(entry.path().c_str(), news->pw_uid, news->pw_gid) == 0 && given;
    return given;
  }

  // A port nobody listens on now; innd may still lose it to another program (Start retries).
  static int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port = ntohs(address.sin_port);
    if (fd >= 0) ::close(fd);
    return port;
  }

  // Connects until innd sends its "200" greeting, or it ended, or 15 seconds passed.
  bool AwaitGreeting() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return false;
      }
      const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(static_cast<std::uint16_t>(port_));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      std::string greeting;
      if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        pollfd wait{fd, POLLIN, 0};
        char buffer[256];
        if (::poll(&wait, 1, 2000) == 1) {
          const ssize_t got = ::read(fd, buffer, sizeof buffer);
          if (got > 0) greeting.assign(buffer, static_cast<std::size_t>(got));
        }
        static constexpr std::string_view kQuit = "QUIT\r\n";
        if (!greeting.empty() && ::write(fd, kQuit.data(), kQuit.size()) < 0) greeting.clear();
      }
      if (fd >= 0) ::close(fd);
      if (greeting.starts_with("200")) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  int Ctlinnd(const std::vector<std::string>& words) const {
    std::vector<std::string> command{std::string(kBin) + "ctlinnd", "-s", "-t", "10"};
    command.insert(command.end(), words.begin(), words.end());
    return Run(command, top_, "/dev/null", top_ + "ctlinnd.out");
  }

  std::vector<std::string> Environment() const {
    return {"INNCONF=" + ConfigPath(), "PATH=/usr/bin:/bin", "HOME=" + top_};
  }

  // Stored files are in wire format (CR LF, dot-stuffed, closed by "."); native text is wanted.
  static StoredArticle Parse(long number, std::string stored) {
    const bool wire = stored.ends_with("\r\n.\r\n");
    if (wire) stored.resize(stored.size() - 3);
    std::string text;
    bool lineStart = true;
    for (std::size_t i = 0; i < stored.size(); ++i) {
      if (wire && lineStart && stored[i] == '.' && i + 1 < stored.size() && stored[i + 1] == '.')
        ++i;
      if (wire && stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n') continue;
      text += stored[i];
      lineStart = stored[i] == '\n';
    }
    StoredArticle article;
    article.number = number;
    const std::size_t split = text.find("\n\n");
    article.header = text.substr(0, split == std::string::npos ? text.size() : split + 1);
    article.body = split == std::string::npos ? std::string() : text.substr(split + 2);
    return article;
  }

  void Write(const std::string& rel, std::string_view bytes) const {
    std::ofstream out(top_ + rel, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string top_;
  int lockFd_ = -1;
  std::string feeds_;
  std::string problem_;
  int port_ = 0;
  pid_t pid_ = 0;
};

}  // namespace vorkel::e2e
