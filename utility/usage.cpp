// The Linux information options of vorkutil.
#include "utility/usage.h"

#include "common/support/command_words.h"
#include "utility/start_up.h"

namespace vorkel::utility {

namespace {

// Holds the help text and hands it, with the program's name and version, to the common option
// reader, whose answer is passed on unchanged.
constexpr const char* kUsage =
    "Usage: vorkutil [CONFIGDIR] [QUIET] [CHECK]   edit the gateway's lists\n"
    "       vorkutil --help | --version\n"
    "\n"
    "A full-screen program for a terminal of at least 80 x 25.  The words can be in any\n"
    "case; CONFIGDIR, the directory of VORKEL.CFG, is the first word when the line holds a\n"
    "path (\"/\" or \":\\\"); otherwise VORKEL.CFG is looked for in the current directory,\n"
    "then along PATH.  QUIET turns the sounds off; CHECK checks the configured files,\n"
    "directories and outside programs before the menu; without a terminal it prints its\n"
    "findings and exits with 0 when everything is there, 1 otherwise.  F1 shows the help\n"
    "file VORKUTIL.HLP from HomeDir, Shift-Tab the colours.\n";

}  // namespace

// The version is the constant the start banner prints too, so the two cannot differ. An empty
// optional, unlike an empty text, tells the caller to treat args as the normal command line.
std::optional<std::string> InformationText(const std::vector<std::string>& args) {
  return support::InformationText(args, "vorkutil", kUtilityVersion, kUsage);
}

}  // namespace vorkel::utility
