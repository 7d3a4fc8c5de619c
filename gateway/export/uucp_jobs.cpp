// The execute and command files of the UUCP jobs that carry news and mail to the remote host.
#include "gateway/export/uucp_jobs.h"

#include "common/support/console.h"
#include "common/support/settings.h"
#include "gateway/export/domain_host.h"
#include "gateway/export/header_value.h"
#include "gateway/export/job_names.h"
#include "gateway/shared/status_lines.h"

namespace vorkel::exporting {
namespace {

// What a news job and a mail job differ in.
struct JobKind {
  const char* user;     // "news" or "uucp"
  std::string command;  // the execute file's last line after "C "
};

JobFiles MakeJobFiles(const std::string& dataName, const JobKind& kind) {
  const JobNames names = JobNamesOf(dataName);
  const std::string host = DomainHost(support::Cfg.InternetDomain);
  const std::string remote = host + names.base;
  const std::string user = kind.user;
  const std::string& mode = support::Cfg.UucpFileMode;
  JobFiles files;
  files.execute.name = names.execute;
  files.execute.text = "U " + user + " " + host + "\n" + "Z\n" + "F D." + remote + "\n" + "I D." +
                       remote + "\n" + "C " + kind.command + "\n";
  files.command.name = names.command;
  files.command.text = "S " + names.data + " D." + remote + " " + user + " - " + names.data + " " +
                       mode + "\n" + "S " + names.execute + " X." + remote + " " + user + " - " +
                       names.execute + " " + mode + "\n";
  return files;
}

}  // namespace

JobFiles NewsJobFiles(const std::string& batchName) {
  return MakeJobFiles(batchName, {"news", "rnews "});
}

JobFiles MailJobFiles(const std::string& dataName, const std::string& recipient) {
  return MakeJobFiles(dataName, {"uucp", "rmail " + CleanHeaderValue(recipient)});
}

void ReportNoEchoMessages() {
  shared::ShowOnStatusLine(std::string("< ") + kNoEchoMessages + " >");
  std::string line = kNoEchoMessages;
  support::LogLine(line, support::Cfg.LogLevel);
}

}  // namespace vorkel::exporting
