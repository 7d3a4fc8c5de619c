// The file names of one UUCP job, from its data file's name and the sequence number.
#pragma once
#include <string>
#include <vector>

namespace vorkel::exporting {

/// The names of one job's files, all in InternetInDir.
struct JobNames {
  std::string base;     // the data file name before its first "." ("0A1F")
  std::string data;     // base + ".DAT": the data file as the command file sends it
  std::string execute;  // base + ".XQT"
  std::string command;  // base + ".CMD"
};

/// The job names of the data file dataName ("0A1F.DAT").
JobNames JobNamesOf(const std::string& dataName);

/// The job's .DAT, .XQT and .CMD names, then dataName when it is not the .DAT name (another
/// template): every file the job may have in InternetInDir.
std::vector<std::string> JobFileNames(const std::string& dataName);

/// The next data file name of a job: nameTemplate (GateOutName, MailOutName) with its "*"
/// replaced by TakeJobNumber (a template without "*" takes a number all the same).
std::string TakeJobDataName(const std::string& nameTemplate);

/// TakeJobDataName, repeated while a file of that job is already in InternetInDir (the data
/// name itself, or the job's .DAT, .XQT or .CMD; SpoolNameTaken): a new job never replaces
/// one the transport has not sent yet.  The names of the job it gives are the run's from
/// then on (NoteSpoolNameTaken).  Empty when no free name is found: all 65,536 numbers taken,
/// a number that does not move on (the sequence file cannot be written), or a template
/// without "*" whose job is there; the caller then writes no job and keeps what it would have
/// sent.
std::string TakeFreeJobDataName(const std::string& nameTemplate);

/// The run's news batch name: TakeFreeJobDataName(GateOutName), for example "0A1F.DAT";
/// empty when there is no free one.
std::string TakeNewsBatchName();

}  // namespace vorkel::exporting
