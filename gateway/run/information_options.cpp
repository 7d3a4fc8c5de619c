// The Linux information options.
#include "gateway/run/information_options.h"

#include "common/support/command_words.h"
#include "common/support/version.h"

namespace vorkel::run {

namespace {

// Supplies the gateway's name, version and usage text to the support helpers that answer the
// information options and join the arguments. main calls InformationText first and runs the
// gateway on the joined line only when no text comes back.
constexpr const char* kUsage =
    "Usage: vorkel [CONFIGDIR] UUCP [EMAIL] [QUIET]   import news and/or mail (EMAIL)\n"
    "       vorkel [CONFIGDIR] FIDO [QUIET]           export\n"
    "       vorkel --help | --version\n"
    "\n"
    "The words can be in any case; a word that holds a path (\"/\" or \":\\\") selects\n"
    "nothing.  CONFIGDIR, the directory of VORKEL.CFG, is the first word when the line\n"
    "holds a path; otherwise VORKEL.CFG is looked for in the current directory, then\n"
    "along PATH.  QUIET turns the alarm sounds off.  The exit status is always 0: the\n"
    "outcome is the final message and the log.\n";

}  // namespace

std::optional<std::string> InformationText(const std::vector<std::string>& args) {
  return support::InformationText(args, "vorkel", support::kVersionText, kUsage);
}

// Argument boundaries are lost in the join: "/my cfg" and "FIDO" become "/my cfg FIDO", whose
// first word is "/my".
std::string JoinedCommandLine(const std::vector<std::string>& args) {
  return support::JoinedCommandLine(args);
}

}  // namespace vorkel::run
