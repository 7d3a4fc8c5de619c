// Command lines split without any shell syntax.
#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace vorkel::platform {
namespace {

// Compares the full result of SplitCommandLine, that is program, arguments and redirection target,
// then checks the helpers that take a program word apart. Characters a shell would act on, such as
// ; $ and backquotes, must come through as plain text.
TEST(CommandLineTest, SplitsWordsAndRedirection) {
  // A quoted > is an ordinary argument, "" is an empty one, and an unclosed quote runs to the end
  // of the line.
  const struct {
    const char* text;
    CommandLine line;
  } kCases[] = {
      {"/a/PKZIP -ex b c > NUL", {"/a/PKZIP", {"-ex", "b", "c"}, "NUL"}},
      {"PKUNZIP -vbn x.zip >/t/!SCRAP!.VRK", {"PKUNZIP", {"-vbn", "x.zip"}, "/t/!SCRAP!.VRK"}},
      {"  COPY\ta  b  ", {"COPY", {"a", "b"}, ""}},
      {"ZCAT.EXE a;touch$(x) `b` > NUL", {"ZCAT.EXE", {"a;touch$(x)", "`b`"}, "NUL"}},
      {"", {"", {}, ""}},
      // Paths with blanks in quotes stay one word each; the quotes are dropped.
      {"\"/my arc/ZCAT.EXE\" \"/s p/B.Z\" /s/B.D > NUL",
       {"/my arc/ZCAT.EXE", {"/s p/B.Z", "/s/B.D"}, "NUL"}},
      {"COPY a\"b\tc\"d > \"/o u/t\"", {"COPY", {"ab\tcd"}, "/o u/t"}},
      {"X \">not\" \"\" y", {"X", {">not", "", "y"}, ""}},
      {"X \"a b", {"X", {"a b"}, ""}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitCommandLine(c.text), c.line);
  }
}

TEST(CommandLineTest, NamesTheProgram) {
  // The name loses its extension and becomes upper case, while the directory keeps its case and
  // final slash. ".exe" has nothing before its dot, so it stays whole.
  const struct {
    const char* word;
    const char* name;
    const char* dir;
  } kCases[] = {
      {"/srv/c/ARC/zcat.exe", "ZCAT", "/srv/c/ARC/"},
      {"PKZIP", "PKZIP", ""},
      {"arc/Lha.com", "LHA", "arc/"},
      {"x/my.sh", "MY", "x/"},
      {"/bin/.exe", ".EXE", "/bin/"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(ProgramName(c.word), c.name);
    EXPECT_EQ(ProgramDirectory(c.word), c.dir);
  }
  EXPECT_TRUE(IsNullDevice("nul"));
  EXPECT_TRUE(IsNullDevice("NUL:"));
  EXPECT_FALSE(IsNullDevice("NULL"));
}

}  // namespace
}  // namespace vorkel::platform
