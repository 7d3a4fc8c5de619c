// The information options and the joined command line.
#include "gateway/run/information_options.h"

#include <gtest/gtest.h>

#include "common/support/version.h"

namespace vorkel::run {
namespace {

// Checks the options that are answered with a text and the joining of arguments into one command
// line. InformationText looks for an argument that is exactly --help or --version, wherever it
// stands, and gives no value when there is none. JoinedCommandLine builds the single line and also
// labels the cases here.
TEST(InformationOptionsTest, OnlyTheExactOptionsAnswer) {
  const std::string version = std::string("vorkel ") + support::kVersionText + "\n";
  const struct {
    std::vector<std::string> args;
    const char* answer;  // "help", "version" or "" for none
  } kCases[] = {
      {{"--help"}, "help"},
      {{"--version"}, "version"},
      {{"/srv/gate/", "UUCP", "--version"}, "version"},
      {{"--version", "--help"}, "version"},  // the first one decides
      {{"--help", "--version"}, "help"},
      {{}, ""},
      {{"UUCP"}, ""},
      {{"--HELP"}, ""},
      {{"-h"}, ""},
      {{"--help=x"}, ""},
      {{"/srv/--help/", "FIDO"}, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(JoinedCommandLine(c.args));
    const auto text = InformationText(c.args);
    const std::string answer = c.answer;
    // Stops the test on a mismatch, because the checks below dereference the optional.
    ASSERT_EQ(text.has_value(), !answer.empty());
    if (answer == "version") {
      EXPECT_EQ(*text, version);
    }
    if (answer == "help") {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(text->rfind("Usage: vorkel ", 0), 0u) << *text;
      EXPECT_NE(text->find("--version"), std::string::npos);
      EXPECT_EQ(text->back(), '\n');
    }
  }
}

// An empty argument still gets its separating blank, which is why the last case starts with one.
TEST(InformationOptionsTest, ArgumentsJoinWithSingleBlanks) {
  const struct {
    std::vector<std::string> args;
    const char* line;
  } kCases[] = {
      {{}, ""},
      {{"UUCP"}, "UUCP"},
      {{"C:\\GATE\\", "UUCP", "QUIET"}, "C:\\GATE\\ UUCP QUIET"},
      {{"", "FIDO"}, " FIDO"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(JoinedCommandLine(c.args), c.line);
  }
}

}  // namespace
}  // namespace vorkel::run
