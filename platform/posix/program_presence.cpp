// Looking up the program the command interpreter would run, without running it.
#include "platform/program_presence.h"

#include "platform/command_line.h"
#include "platform/posix/executable_file.h"
#include "platform/posix/operator_program.h"
#include "platform/posix/stand_ins.h"

namespace vorkel::platform {

ProgramPresence LookUpProgram(const std::string& programWord,
                              const std::vector<std::string>& toolDirs) {
  ProgramPresence presence;
  if (!FindOperatorProgram(programWord).empty()) {
    presence.present = true;
    return presence;
  }
  const StandInTool* tool = FindStandInTool(ProgramName(programWord));
  if (tool == nullptr) return presence;
  presence.tool = tool->command;
  presence.package = tool->package;
  for (const std::string& dir : toolDirs) {
    // An empty PATH entry is the current directory.
    const std::string path = (dir.empty() ? std::string("./") : dir) + presence.tool;
    if (IsExecutableFile(path)) {
      presence.present = true;
      break;
    }
  }
  return presence;
}

}  // namespace vorkel::platform
