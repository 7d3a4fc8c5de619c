// Writing a UUCP job: the execute file first, the command file last.
#include "gateway/export/job_writer.h"

#include "common/support/safe_files.h"
#include "common/support/settings.h"
#include "gateway/shared/status_lines.h"

namespace vorkel::exporting {

int WriteJobFiles(const JobFiles& files) {
  const std::string& dir = support::Cfg.InternetInDir;
  int status = support::WriteNewFile(dir + files.execute.name, files.execute.text);
  if (status != 0) {
    shared::ReportFileError(dir + files.execute.name, status);
    return status;
  }
  status = support::CreateWholeFile(dir, files.command.name, files.command.text);
  if (status != 0) shared::ReportFileError(dir + files.command.name, status);
  return status;
}

}  // namespace vorkel::exporting
