// The file names of one UUCP job, from its data file's name and the sequence number.
#include "gateway/export/job_names.h"

#include "common/lists/sequence_number.h"
#include "common/support/settings.h"

namespace vorkel::exporting {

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

std::string TakeNewsBatchName() { return TakeJobDataName(support::Cfg.GateOutName); }

}  // namespace vorkel::exporting
