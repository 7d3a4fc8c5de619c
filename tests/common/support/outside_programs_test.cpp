// Words of outside program commands: paths with blanks reach the program as one argument.
#include "common/support/outside_programs.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/command_line.h"

namespace vorkel::support {
namespace {

// A directory setting with a blank split the decompressor's paths into several arguments.
TEST(CommandWordTest, APathWithABlankStaysOneArgument) {
  const struct {
    const char* word;
    const char* written;  // in the command text
  } kCases[] = {
      {"/srv/c/SPOOL/BATCH/BATCH01.Z", "/srv/c/SPOOL/BATCH/BATCH01.Z"},
      {"/srv/c/MY SPOOL/BATCH01.Z", "\"/srv/c/MY SPOOL/BATCH01.Z\""},
      {"/srv/c/A\tB/x", "\"/srv/c/A\tB/x\""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(CommandWord(c.word), c.written);
    const platform::CommandLine line = platform::SplitCommandLine(
        CommandWord("/c/MY ARC/ZCAT.EXE") + " " + CommandWord(c.word) + " > NUL");
    EXPECT_EQ(line, (platform::CommandLine{"/c/MY ARC/ZCAT.EXE", {c.word}, "NUL"}));
  }
}

}  // namespace
}  // namespace vorkel::support
