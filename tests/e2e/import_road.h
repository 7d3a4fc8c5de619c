// What the import's end-to-end tests share: the inputs they make (articles, batches, lists)
// and the real programs that read what the gateway made (CrashMail II, archivers, compress).
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "bench/workload_generator.h"
#include "common/fidonet/msg_header.h"
#include "common/lists/newsgroup_table.h"
#include "e2e/gateway_tree.h"

namespace vorkel::e2e {

inline constexpr const char* kToolPath = "/usr/bin:/bin";

/// True when program is an executable in /usr/bin or /bin.
inline bool HaveTool(const std::string& program) {
  return ::access(("/usr/bin/" + program).c_str(), X_OK) == 0 ||
         ::access(("/bin/" + program).c_str(), X_OK) == 0;
}

/// Runs a real program (found along /usr/bin:/bin) in dir, standard input from /dev/null,
/// standard output and error into outputPath; killed after 60 seconds.  Returns its exit
/// status, or -1 when it did not start or did not exit by itself.
inline int RunTool(std::vector<std::string> words, const std::string& dir,
                   const std::string& outputPath = "/dev/null") {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::string path = std::string("PATH=") + kToolPath;
  char* envp[] = {path.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool WriteHostFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

/// A news article or mail message as the UUCP side writes it: the header lines, a "Lines:"
/// line counting the body unless the header has one, an empty line, the body; LF line ends.
inline std::string Article(const std::vector<std::string>& header,
                           const std::vector<std::string>& body) {
  std::string text;
  bool counted = false;
  for (const std::string& line : header) {
    text += line + "\n";
    counted = counted || line.starts_with("Lines:");
  }
  if (!counted) text += fmt::format("Lines: {}\n", body.size());
  text += "\n";
  for (const std::string& line : body) text += line + "\n";
  return text;
}

/// A news batch: each article behind its "#! rnews <byte count>" line.
inline std::string NewsBatch(const std::vector<std::string>& articles) {
  std::string batch;
  for (const std::string& article : articles) batch += bench::RnewsEntry(article);
  return batch;
}

/// Every LF made CR LF.
inline std::string WithCrLf(std::string_view text) {
  std::string converted;
  for (char c : text) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return converted;
}

/// Compressed news as the UUCP transport delivers it: "#! cunbatch" and the batch as the real
/// `compress` packs it, or (gzip) "#! gunbatch" and the batch as `gzip` packs it.  Empty when
/// the tool failed.
inline std::string CompressedNews(const std::string& batch, const std::string& workDir,
                                  bool gzip = false) {
  const std::string plain = workDir + "news.in";
  const std::string packed = plain + (gzip ? ".gz" : ".Z");
  if (!WriteHostFile(plain, batch) ||
      RunTool({gzip ? "gzip" : "compress", "-f", plain}, workDir) != 0)
    return {};
  const std::string data = ReadHostFile(packed);
  std::filesystem::remove(packed);
  if (data.empty()) return data;
  return (gzip ? "#! gunbatch\n" : "#! cunbatch\n") + data;
}

/// The newsgroup table of the import tests: FOLK and TEST are exported, UUCP_MAIL is not.
inline const std::vector<lists::NewsgroupRow> kImportGroups = {
    {"FOLK", "rec.music.folk", "YES"},
    {"UUCP_MAIL", "comp.mail.uucp", "NO"},
    {"TEST", "alt.test", "YES"}};

/// The tree's configuration (its standard lines, then extra), the newsgroup table of
/// kImportGroups and a blocking list holding "spammer@".
inline void PrepareImport(GatewayTree& tree, const std::vector<std::string>& extra = {}) {
  tree.WriteConfig(extra);
  tree.WriteFile("VORKEL/NEWSGRPS.TBL", lists::NewsgroupTableText(kImportGroups));
  tree.WriteFile("VORKEL/BLOCKING.LST", "NAMES AND/OR ADDRESSES\r\nspammer@\r\n");
}

/// The gateway's command line for an import of news (or, with "EMAIL", of mail).
inline std::vector<std::string> ImportWords(const char* direction = "UUCP") {
  return {"C:\\VORKEL\\", direction, "QUIET"};
}

/// The gateway's command line for an export.
inline std::vector<std::string> ExportWords() { return {"C:\\VORKEL\\", "FIDO", "QUIET"}; }

/// The log line of text, as LogLine writes it after its date and time.
inline std::string LoggedLine(const std::string& text) { return "  " + text + "\r\n"; }

/// One 73-byte network address list record: alias, FidoNet name, node, flavour, last used.
inline std::string NetworkRecord(const std::string& alias, const std::string& name, int zone,
                                 int net, int node, int point, char flavour) {
  std::string record(73, '\0');
  record.replace(0, alias.size(), alias);
  record.replace(26, name.size(), name);
  int offset = 58;
  for (int value : {zone, net, node, point}) {
    record[static_cast<std::size_t>(offset++)] = static_cast<char>(value & 0xFF);
    record[static_cast<std::size_t>(offset++)] = static_cast<char>(value >> 8);
  }
  record[66] = flavour;
  record.replace(67, 6, "261220");
  return record;
}

/// A stored message (*.msg): its header, and its text split into lines at CR, the closing
/// NUL dropped.  Control lines keep their SOH.
struct StoredMessage {
  fidonet::MsgHeader header;
  std::string from, to, subject, date;
  std::vector<std::string> lines;

  /// The text of the control line SOH + name + ":" or SOH + name + " ", without that prefix;
  /// empty when absent.
  std::string Kludge(std::string_view name) const {
    for (const std::string& line : lines) {
      if (line.size() > name.size() + 1 && line[0] == '\1' &&
          line.compare(1, name.size(), name) == 0 &&
          (line[name.size() + 1] == ':' || line[name.size() + 1] == ' ')) {
        std::size_t start = name.size() + 2;
        while (start < line.size() && line[start] == ' ') ++start;
        return line.substr(start);
      }
    }
    return {};
  }
  /// The lines that are not control lines.
  std::vector<std::string> TextLines() const {
    std::vector<std::string> text;
    for (const std::string& line : lines) {
      if (line.empty() || line[0] != '\1') text.push_back(line);
    }
    return text;
  }
};

inline StoredMessage ParseStoredMessage(const std::string& bytes) {
  StoredMessage message;
  message.header =
      fidonet::DecodeMsgHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  message.from = fidonet::FieldText(message.header.fromName);
  message.to = fidonet::FieldText(message.header.toName);
  message.subject = fidonet::FieldText(message.header.subject);
  message.date = fidonet::FieldText(message.header.dateTime);
  std::string text =
      bytes.size() > fidonet::kMsgHeaderSize ? bytes.substr(fidonet::kMsgHeaderSize) : "";
  text = text.substr(0, text.find('\0'));
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\r', start);
    if (end == std::string::npos) end = text.size();
    message.lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return message;
}

/// CrashMail II as the FidoNet side of the gateway: a mail processor answering as `aka`,
/// with a *.msg area per echo tag (fed by the gateway's node 2:250/99), a NETMAIL and a BAD
/// area.  Everything lives under dir (made here).
class CrashMailPeer {
 public:
  static bool Available() { return HaveTool("crashmail"); }

  /// extraLines go after the AKA line (more AKAs, ROUTE lines).
  CrashMailPeer(std::string dir, const std::string& aka, const std::vector<std::string>& tags,
                const std::vector<std::string>& extraLines = {})
      : dir_(std::move(dir)) {
    std::error_code error;
    for (const char* sub : {"in", "out", "tmp", "msg/netmail", "msg/bad"}) {
      std::filesystem::create_directories(dir_ + sub, error);
    }
    std::string prefs = fmt::format(
        "SYSOP \"Peer Sysop\"\nLOGFILE \"{0}crashmail.log\"\nLOGLEVEL 3\n"
        "DUPEFILE \"{0}dupes\" 1000\nDUPEMODE BAD\nINBOUND \"{0}in\"\nOUTBOUND \"{0}out\"\n"
        "TEMPDIR \"{0}tmp\"\nCREATEPKTDIR \"{0}tmp\"\nPACKETDIR \"{0}out\"\n"
        "STATSFILE \"{0}stats\"\nIMPORTSEENBY\nAKA {1}\n"
        "PACKER \"ZIP\" \"zip -j %a %f\" \"unzip -j -o %a\" \"PK\"\n",
        dir_, aka);
    for (const std::string& line : extraLines) prefs += line + "\n";
    prefs += fmt::format(
        "NODE 2:250/99 \"\" \"\"\nNETMAIL \"NETMAIL\" {1} MSG \"{0}msg/netmail\"\n"
        "AREA \"BAD\" {1} MSG \"{0}msg/bad\"\n",
        dir_, aka);
    for (const std::string& tag : tags) {
      std::filesystem::create_directories(dir_ + "msg/" + Lower(tag), error);
      prefs += fmt::format("AREA \"{}\" {} MSG \"{}msg/{}\"\nEXPORT 2:250/99\n", tag, aka, dir_,
                           Lower(tag));
    }
    WriteHostFile(dir_ + "crashmail.prefs", prefs);
  }

  /// Copies a packet into the inbound under a name CrashMail takes (eight characters before
  /// ".pkt") and tosses it.  Returns crashmail's exit status; its output is in Output().
  int Toss(const std::string& packetPath) {
    std::error_code error;
    std::filesystem::copy_file(packetPath, dir_ + fmt::format("in/{:08x}.pkt", ++tossed_), error);
    return Crashmail({"TOSS"});
  }

  /// Tosses packets that local posters wrote (crashwrite), in their order: as the hub's own
  /// postings, so without the check that their sender receives the area.
  int TossPostings(const std::vector<std::string>& packetPaths) {
    std::error_code error;
    std::filesystem::create_directories(dir_ + "post", error);
    for (const std::string& path : packetPaths)
      std::filesystem::copy_file(path, dir_ + fmt::format("post/{:08x}.pkt", ++tossed_), error);
    return Crashmail({"TOSSDIR", dir_ + "post", "NOSECURITY"});
  }

  /// Copies a bundle into the inbound under the name it has and tosses it (CrashMail unpacks
  /// ZIP bundles).  Returns crashmail's exit status.
  int TossBundle(const std::string& bundlePath) {
    std::error_code error;
    std::filesystem::copy_file(
        bundlePath, dir_ + "in/" + std::filesystem::path(bundlePath).filename().string(), error);
    return Crashmail({"TOSS"});
  }

  /// Copies the gateway's netmail files, in their order, into the NETMAIL area as 2.msg,
  /// 3.msg, ... (CrashMail reads only lower-case names on Linux and never exports 1.msg, its
  /// high-water mark) and runs SCAN.
  int ScanNetmail(const std::vector<std::string>& messagePaths) {
    std::error_code error;
    int number = 1;
    for (const std::string& path : messagePaths) {
      std::filesystem::copy_file(path, dir_ + fmt::format("msg/netmail/{}.msg", ++number), error);
    }
    return Crashmail({"SCAN"});
  }

  /// Host paths of the packets CrashMail left in its outbound, sorted.
  std::vector<std::string> OutboundPackets() const {
    std::vector<std::string> packets;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_ + "out", error)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && name.size() > 4 && !name.ends_with("lo"))
        packets.push_back(entry.path().string());
    }
    std::sort(packets.begin(), packets.end());
    return packets;
  }

  /// The messages of an area ("NETMAIL", "BAD" or a tag), in message number order.
  std::vector<StoredMessage> Messages(const std::string& area) const {
    std::vector<std::pair<int, std::string>> files;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(dir_ + "msg/" + Lower(area), error)) {
      const std::string stem = entry.path().stem().string();
      if (entry.path().extension() == ".msg")
        files.emplace_back(std::atoi(stem.c_str()), entry.path().string());
    }
    std::sort(files.begin(), files.end());
    std::vector<StoredMessage> messages;
    for (const auto& file : files)
      messages.push_back(ParseStoredMessage(ReadHostFile(file.second)));
    return messages;
  }

  std::string Output() const { return ReadHostFile(dir_ + "crashmail.out"); }

 private:
  static std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return text;
  }
  int Crashmail(std::vector<std::string> words) {
    words.insert(words.begin(), {"crashmail", "SETTINGS", dir_ + "crashmail.prefs"});
    return RunTool(words, dir_, dir_ + "crashmail.out");
  }

  std::string dir_;
  int tossed_ = 0;
};

}  // namespace vorkel::e2e
