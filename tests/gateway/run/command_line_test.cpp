// The command line's words and configuration directory.
#include "gateway/run/command_line.h"

#include "common/config/config_line.h"
#include "common/text/ascii_text.h"
#include "gateway/shared/gateway_run.h"
#include "support/gateway_test.h"

namespace vorkel::run {
namespace {

class CommandLineTest : public test::GatewayTest {};

TEST_F(CommandLineTest, WordsAreFoundInTheUpperCasedLineOutsideItsPaths) {
  const struct {
    const char* line;
    bool fido, email, uucp, quiet;
  } kCases[] = {
      {"fido", true, false, false, false},
      {"FIDO EMAIL UUCP", true, true, true, false},
      {"Email quiet", false, true, false, true},
      {"", false, false, false, false},
      {"QUIET", false, false, false, true},
      // A plain substring test: the words need not stand alone.
      {"XUUCPX", false, false, true, false},
      {"FID O", false, false, false, false},
      {"C:\\GATE\\ uucpemail", false, true, true, false},
      // The configuration directory word selects nothing, whatever its path holds.
      {"C:\\FIDO\\ EMAIL", false, true, false, false},
      {"/srv/fido/VORKEL/ UUCP", false, false, true, false},
      {"/srv/uucp/email/quiet/ FIDO", true, false, false, false},
      {"/srv/fido/VORKEL/", false, false, false, false},
      {"/srv/gate/ fido Quiet", true, false, false, true},
      {"UUCP /srv/fido/VORKEL/", false, false, true, false},
      {"FIDO C:\\GATE\\email", true, false, false, false},
      {"Fido/ EMAIL", false, true, false, false},
      {"C:\\GATE\\ FIDO C:\\UUCP\\ QUIET", true, false, false, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    ReadCommandWords(c.line);
    EXPECT_EQ(shared::Gateway.RunFido, c.fido);
    EXPECT_EQ(shared::Gateway.RunEmail, c.email);
    EXPECT_EQ(shared::Gateway.RunUucp, c.uucp);
    EXPECT_EQ(HasQuietWord(c.line), c.quiet);
    EXPECT_EQ(shared::Gateway.CommandLine, text::UpperCased(c.line));
  }
}

TEST_F(CommandLineTest, DirectoryIsTheFirstWordWhenTheLineHoldsAPath) {
  const struct {
    const char* line;
    std::string dir;
  } kCases[] = {
      {"C:\\GATE\\ UUCP", Root() + "GATE/"},
      {"C:\\GATE UUCP", Root() + "GATE/"},
      // Linux names are case-sensitive: the directory keeps its case.
      {"c:\\Gate\\Sub EMAIL", Root() + "Gate/Sub/"},
      {"C:\\FIDO\\ EMAIL", Root() + "FIDO/"},
      {"/srv/gate FIDO", "/srv/gate/"},
      {"/srv/gate/", "/srv/gate/"},
      // Only the first word can be the directory.
      {"FIDO C:\\GATE", "FIDO/"},
      {"UUCP /srv/gate", "UUCP/"},
      // An unmapped drive stays as written, so nothing is found there.
      {"D:\\GATE FIDO", "D:/GATE/"},
      {"FIDO EMAIL", ""},
      {"", ""},
      {"C:GATE FIDO", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ConfigDirectory(c.line), c.dir);
  }
}

}  // namespace
}  // namespace vorkel::run
