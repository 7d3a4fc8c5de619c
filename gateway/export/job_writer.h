// Writing a UUCP job's execute and command files into InternetInDir.
#pragma once
#include "gateway/export/uucp_jobs.h"

namespace vorkel::exporting {

/// Writes files.execute (replacing a leftover of the same job: the job's name was taken free)
/// and then files.command, each whole or not at all; the command file, which makes the job
/// the transport's, comes last and never replaces another file.  The job's data file must
/// be complete and durable before.  A failure is shown and logged (ReportFileError) and its
/// status returned; 0 when both are written.  Sets ErrorStatus.
int WriteJobFiles(const JobFiles& files);

}  // namespace vorkel::exporting
