// The file names of one UUCP job, from its data file's name and the sequence number.
#include "gateway/export/job_names.h"

#include <utility>
#include <vector>

#include "common/support/settings.h"
#include "gateway/export/job_numbers.h"
#include "gateway/export/spool_names.h"

namespace vorkel::exporting {
namespace {

// Every number of four hexadecimal digits once.
constexpr int kSequenceNumbers = 0x10000;

// One taken name is enough to rule out the number, even if the job's other files are gone.
bool JobExists(const std::string& dataName) {
  for (const std::string& name : JobFileNames(dataName))
    if (SpoolNameTaken(name)) return true;
  return false;
}

}  // namespace

std::vector<std::string> JobFileNames(const std::string& dataName) {
  JobNames names = JobNamesOf(dataName);
  std::vector<std::string> all{std::move(names.data), std::move(names.execute),
                               std::move(names.command)};
  // "0A1F.DAT" gives three names; "0A1F.OUT" gives four, itself last, because the job's .DAT name
  // differs from it.
  if (dataName != all.front()) all.push_back(dataName);
  return all;
}

JobNames JobNamesOf(const std::string& dataName) {
  JobNames names;
  // Without a "." find returns npos and the whole name is the base.
  names.base = dataName.substr(0, dataName.find('.'));
  names.data = names.base + ".DAT";
  names.execute = names.base + ".XQT";
  names.command = names.base + ".CMD";
  return names;
}

std::string TakeJobDataName(const std::string& nameTemplate) {
  std::string name = nameTemplate;
  // Taken before the "*" is looked for, so a number is used up either way; only the first "*" is
  // replaced.
  const std::string number = TakeJobNumber();
  if (const std::size_t star = name.find('*'); star != std::string::npos)
    name.replace(star, 1, number);
  return name;
}

std::string TakeFreeJobDataName(const std::string& nameTemplate) {
  std::string name = TakeJobDataName(nameTemplate);
  for (int tries = 1; JobExists(name); ++tries) {
    std::string next = TakeJobDataName(nameTemplate);
    // An unchanged name means the number did not move on or the template has no "*", so further
    // tries would repeat it. The count stops the search after 65,536 names have been tested.
    if (tries == kSequenceNumbers || next == name) return "";
    name = std::move(next);
  }
  // Noted before any of the files exist, so a later job of this run cannot pick the same names.
  for (const std::string& taken : JobFileNames(name)) NoteSpoolNameTaken(taken);
  return name;
}

std::string TakeNewsBatchName() { return TakeFreeJobDataName(support::Cfg.GateOutName); }

}  // namespace vorkel::exporting
