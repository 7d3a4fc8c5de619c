// The file names of one UUCP job, from its data file's name and the sequence number.
#include "gateway/export/job_names.h"

#include <utility>

#include "common/lists/sequence_number.h"
#include "common/support/file_ops.h"
#include "common/support/settings.h"

namespace vorkel::exporting {
namespace {

// Every number of four hexadecimal digits once.
constexpr int kSequenceNumbers = 0x10000;

bool JobExists(const std::string& dataName) {
  const std::string& dir = support::Cfg.InternetInDir;
  const JobNames names = JobNamesOf(dataName);
  // NameTaken: no scan of the spool for a name that is free, as nearly every one is.
  // The data name is the ".DAT" name with the usual templates: looked up once then.
  if (dataName != names.data && support::NameTaken(dir, dataName)) return true;
  for (const std::string* name : {&names.data, &names.execute, &names.command})
    if (support::NameTaken(dir, *name)) return true;
  return false;
}

}  // namespace

JobNames JobNamesOf(const std::string& dataName) {
  JobNames names;
  names.base = dataName.substr(0, dataName.find('.'));
  names.data = names.base + ".DAT";
  names.execute = names.base + ".XQT";
  names.command = names.base + ".CMD";
  return names;
}

std::string TakeJobDataName(const std::string& nameTemplate) {
  std::string name = nameTemplate;
  lists::NextSequenceNumber(support::Cfg.SequenceFile, name);
  return name;
}

std::string TakeFreeJobDataName(const std::string& nameTemplate) {
  std::string name = TakeJobDataName(nameTemplate);
  for (int tries = 1; JobExists(name); ++tries) {
    std::string next = TakeJobDataName(nameTemplate);
    if (tries == kSequenceNumbers || next == name) return "";
    name = std::move(next);
  }
  return name;
}

std::string TakeNewsBatchName() { return TakeFreeJobDataName(support::Cfg.GateOutName); }

}  // namespace vorkel::exporting
