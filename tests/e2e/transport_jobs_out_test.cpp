// The gateway's UUCP jobs handed to the real uux of the uucp package, in a private UUCP
// configuration: a job leaves the spool only once uux has queued it for the remote host.
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/support/settings.h"
#include "e2e/import_road.h"
#include "e2e/transport_scripts.h"
#include "gateway/export/uucp_jobs.h"
#include "gateway/run/program_state.h"

namespace vorkel::e2e {
namespace {

// Jobs written into a gateway spool are passed by the vorkel-uucp-out script to the installed uux,
// and the tests then read what uux queued. PrivateUucp lays down a configuration and spool of its
// own, WriteJob makes a job's files with the gateway's own code, and Queued parses uux's command
// files back into command and input. A job must be either queued for hub and gone from the spool,
// or not queued and still there in full. PrivateUucp has to exist before the script runs, because
// the settings name its config file.
constexpr const char* kUux = "/usr/bin/uux";

/// Taylor UUCP's configuration for the gateway's host "gate" with one neighbour "hub", and
/// its own spool, all under dir; uux queues there and calls nobody (-r).
class PrivateUucp {
 public:
  static bool Available() { return ::access(kUux, X_OK) == 0; }

  // dir has to end in a slash, since names are appended to it directly. The ownership change comes
  // last so that it covers the directories and files written before it.
  explicit PrivateUucp(std::string dir) : dir_(std::move(dir)) {
    std::error_code error;
    for (const char* sub : {"spool", "pub", "log"})
      std::filesystem::create_directories(dir_ + sub, error);
    WriteHostFile(ConfigPath(), fmt::format("nodename gate\nspool {0}spool\npubdir {0}pub\n"
                                            "logfile {0}log/Log\nstatfile {0}log/Stats\n"
                                            "debugfile {0}log/Debug\nsysfile {0}sys\n"
                                            "portfile {0}port\ndialfile {0}dial\n",
                                            dir_));
    WriteHostFile(dir_ + "sys", "system hub\ntime any\nport tcp\naddress 127.0.0.1\n");
    WriteHostFile(dir_ + "port", "port tcp\ntype tcp\n");
    WriteHostFile(dir_ + "dial", "");
    // uux runs as the uucp user.
    const passwd* uucp = ::getpwnam("uucp");
    // Only root can give files away. In an ordinary user's run, or where no uucp user exists, the
    // tree stays with the user running the test.
    if (::geteuid() != 0 || uucp == nullptr) return;
    ::chown(dir_.c_str(), uucp->pw_uid, uucp->pw_gid);
    // The iterator does not yield dir_ itself, which is why that is changed separately; lchown
    // changes a symbolic link and not its target.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_, error))
      ::lchown(entry.path().c_str(), uucp->pw_uid, uucp->pw_gid);
  }

  std::string ConfigPath() const { return dir_ + "config"; }
  std::string Log() const { return ReadHostFile(dir_ + "log/Log"); }

  struct Execution {
    std::string command;  // as the remote host will run it
    std::string data;     // its standard input
  };
  /// The executions queued for the remote system, from its command files.
  std::vector<Execution> Queued(const std::string& system) const {
    std::vector<Execution> queued;
    std::error_code error;
    // With an error code, a missing directory gives an empty range instead of an exception, so a
    // host with nothing queued yields an empty list.
    for (const auto& entry :
         std::filesystem::directory_iterator(dir_ + "spool/" + system + "/C.", error)) {
      std::istringstream lines(ReadHostFile(entry.path().string()));
      // E from to user options temp mode notify size command...
      for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;) fields.push_back(word);
        if (fields.size() < 10 || fields[0] != "E") continue;
        Execution execution;
        for (std::size_t i = 9; i < fields.size(); ++i)
          execution.command += (i > 9 ? " " : "") + fields[i];
        execution.data = ReadHostFile(dir_ + "spool/" + system + "/D./" + fields[1]);
        queued.push_back(execution);
      }
    }
    return queued;
  }

 private:
  std::string dir_;
};

/// Writes a job into the spool as the gateway does: data, then execute and command file.
void WriteJob(GatewayTree& tree, const std::string& dataName, const std::string& recipient,
              const std::string& data, bool commandFile) {
  run::ResetProgramState();
  // Cfg is shared by the whole process: the values go in after the first reset, and files must be
  // built before the second one.
  support::Cfg.InternetDomain = "@gate.example.org";
  support::Cfg.UucpFileMode = "0666";
  const exporting::JobFiles files = recipient.empty()
                                        ? exporting::NewsJobFiles(dataName)
                                        : exporting::MailJobFiles(dataName, recipient);
  run::ResetProgramState();
  tree.WriteFile("SPOOL/" + dataName, data);
  tree.WriteFile("SPOOL/" + files.execute.name, files.execute.text);
  // Without this file the job counts as unfinished: its data and execute file stay in the spool
  // and the script passes over them.
  if (commandFile) tree.WriteFile("SPOOL/" + files.command.name, files.command.text);
}

// The 12 is the byte count of what follows: "Subject: x" is 10 and the two line feeds make 12.
const std::string kNews = "#! rnews 12\nSubject: x\n\n";
const std::string kMail = "From: Jane <jane.doe@gate.example.org>\nTo: bob@far.example\n\nHi\n";

TEST(TransportJobsOut, JobsLeaveTheSpoolOnlyWhenUuxQueuedThem) {
  if (!PrivateUucp::Available()) GTEST_SKIP() << "uucp is not installed: scripts/install-deps.sh";
  const struct {
    const char* name;
    const char* recipient;  // empty: a news job; "compressed": a compressed one
    bool commandFile;       // the gateway has finished the job
    const char* remote;
    bool runHoldsLock;  // a gateway run is going on
    int exitStatus;
    const char* queued;  // the command queued for hub; empty: none
  } kCases[] = {
      {"a news job", "", true, "hub", false, 0, "rnews"},
      // Compressed by the gateway's COMPRESS: it leaves bare compress data.
      {"a compressed news job", "compressed", true, "hub", false, 0, "rnews"},
      {"a mail job", "bob@far.example", true, "hub", false, 0, "rmail bob@far.example"},
      {"a bang path", "far!bob", true, "hub", false, 0, "rmail far!bob"},
      {"an address uux would split", "bob smith@far.example", true, "hub", false, 65, ""},
      {"a job without its command file yet", "", false, "hub", false, 0, ""},
      {"a remote uux does not know", "", true, "nowhere", false, 69, ""},
      {"a gateway run holding its lock", "", true, "hub", true, 75, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    GatewayTree tree;
    tree.MakeDir("UUCP");
    OpenToTransport(tree.Path("UUCP"));
    PrivateUucp uucp(tree.Path("UUCP/"));
    const std::string kind = c.recipient;
    std::string data = kind.empty() ? kNews : kMail;
    std::string sent = data;
    if (kind == "compressed") {
      sent = CompressedNews(kNews, tree.DriveC());
      ASSERT_TRUE(sent.starts_with("#! cunbatch\n"));
      // "#! cunbatch" and its line feed are 12 bytes. The spool gets the bare compress data while
      // sent keeps the line, so the script has to put it back in front of what uux reads.
      data = sent.substr(12);
    }
    WriteJob(tree, "0A1F.DAT", kind == "compressed" ? "" : kind, data, c.commandFile);
    // Taken before the run, this listing is what a refused or unfinished job is compared with.
    const std::vector<std::string> job = tree.List("SPOOL");
    const std::string settings = tree.Path("settings.conf");
    // -I points uux at the private configuration, and -n keeps it from mailing about the job.
    WriteTransportSettings(
        settings, {"spool=" + tree.Path("SPOOL"), std::string("remote=") + c.remote,
                   "home=" + tree.Path("VORKEL"), "lock_wait=0", std::string("uux=") + kUux,
                   "uux_flags=-I " + uucp.ConfigPath() + " -r -n"});
    // The lock lasts until the end of the loop body, so it is held during the script's run; a null
    // pointer means no lock is taken.
    const std::unique_ptr<HeldFile> lock =
        c.runHoldsLock ? std::make_unique<HeldFile>(tree.Path("VORKEL/VORKEL.LCK")) : nullptr;

    const ScriptRun run =
        RunTransportScript("vorkel-uucp-out", settings, {}, "/dev/null", tree.DriveC());
    EXPECT_EQ(run.exitStatus, c.exitStatus) << run.output << uucp.Log();
    const std::vector<PrivateUucp::Execution> queued = uucp.Queued("hub");
    if (*c.queued == '\0') {
      EXPECT_TRUE(queued.empty());
      EXPECT_EQ(tree.List("SPOOL"), job) << "the job stays whole";
      continue;
    }
    ASSERT_EQ(queued.size(), 1u) << uucp.Log();
    EXPECT_EQ(queued[0].command, c.queued);
    EXPECT_EQ(queued[0].data, sent) << "what rnews or rmail reads";
    EXPECT_EQ(tree.List("SPOOL"), std::vector<std::string>{});
  }
}

TEST(TransportJobsOut, OneCallHandsOnEveryFinishedJob) {
  if (!PrivateUucp::Available()) GTEST_SKIP() << "uucp is not installed: scripts/install-deps.sh";
  GatewayTree tree;
  tree.MakeDir("UUCP");
  OpenToTransport(tree.Path("UUCP"));
  PrivateUucp uucp(tree.Path("UUCP/"));
  WriteJob(tree, "0001.DAT", "", kNews, true);
  // The two finished mail jobs have different bodies, so data queued with the wrong recipient
  // would show.
  WriteJob(tree, "0002.DAT", "ann@far.example", kMail + "one\n", true);
  WriteJob(tree, "0003.DAT", "bob@far.example", kMail + "two\n", true);
  WriteJob(tree, "0004.DAT", "cid@far.example", kMail + "unfinished\n", false);
  const std::string settings = tree.Path("settings.conf");
  WriteTransportSettings(settings,
                         {"spool=" + tree.Path("SPOOL"), "remote=hub", std::string("uux=") + kUux,
                          "uux_flags=-I " + uucp.ConfigPath() + " -r -n"});
  const ScriptRun run =
      RunTransportScript("vorkel-uucp-out", settings, {}, "/dev/null", tree.DriveC());
  ASSERT_EQ(run.exitStatus, 0) << run.output << uucp.Log();

  std::vector<std::pair<std::string, std::string>> queued;
  for (const PrivateUucp::Execution& execution : uucp.Queued("hub"))
    queued.emplace_back(execution.command, execution.data);
  // Directory order is unspecified, so the pairs are sorted to match the expected list.
  std::sort(queued.begin(), queued.end());
  EXPECT_EQ(queued, (std::vector<std::pair<std::string, std::string>>{
                        {"rmail ann@far.example", kMail + "one\n"},
                        {"rmail bob@far.example", kMail + "two\n"},
                        {"rnews", kNews}}));
  EXPECT_EQ(tree.List("SPOOL"), (std::vector<std::string>{"0004.DAT", "0004.XQT"}));
}

}  // namespace
}  // namespace vorkel::e2e
