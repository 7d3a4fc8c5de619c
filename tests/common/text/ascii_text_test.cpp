// ASCII case, blanks, NUL ends and line splitting, locale-independent.
#include "common/text/ascii_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <string>
#include <vector>

namespace vorkel::text {
namespace {

using namespace std::string_literals;

TEST(AsciiTextTest, CaseChangesOnlyTheAsciiLetters) {
  const struct {
    std::string text;
    std::string upper;
    std::string lower;
  } kCases[] = {
      {"", "", ""},
      {"Joe User 42", "JOE USER 42", "joe user 42"},
      // the neighbours of the letter ranges, 0x20 apart like the cases
      {"@[`{", "@[`{", "@[`{"},
      // Latin-1 and CP437 letters are bytes like any other
      {"\xe4\xc4\x84\x8e\xff\x80", "\xe4\xc4\x84\x8e\xff\x80", "\xe4\xc4\x84\x8e\xff\x80"},
      {"caf\xe9 CAF\xc9", "CAF\xe9 CAF\xc9", "caf\xe9 caf\xc9"},
      {"a\0b"s, "A\0B"s, "a\0b"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UpperCased(c.text), c.upper);
    EXPECT_EQ(LowerCased(c.text), c.lower);
  }
}

TEST(AsciiTextTest, EveryByteCasesAsTheCLibraryDoesUnderTheCLocale) {
  // The callers used std::toupper and std::tolower, which the program runs under the C
  // locale: the toolkit must not differ from them for any byte.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const char c = static_cast<char>(byte);
    EXPECT_EQ(UpperCased(c), static_cast<char>(std::toupper(byte)));
    EXPECT_EQ(LowerCased(c), static_cast<char>(std::tolower(byte)));
  }
}

TEST(AsciiTextTest, EqualIgnoringCaseFoldsOnlyLetters) {
  const struct {
    std::string a;
    std::string b;
    bool equal;
  } kCases[] = {
      {"", "", true},
      {"Joe User", "jOE uSER", true},
      {"joe", "joe ", false},
      {"joe", "jo", false},
      {"@[", "`{", false},
      {"\xe4", "\xc4", false},
      {"a\0b"s, "A\0B"s, true},
      {"a\0b"s, "a\0c"s, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.a + " | " + c.b);
    EXPECT_EQ(EqualIgnoringCase(c.a, c.b), c.equal);
    EXPECT_EQ(EqualIgnoringCase(c.b, c.a), c.equal);
  }
}

TEST(AsciiTextTest, BlanksAreTrimmedTabsAndNulsKept) {
  const struct {
    std::string text;
    std::string withoutLeading;
    std::string withoutTrailing;
    std::string trimmed;
  } kCases[] = {
      {"", "", "", ""},
      {"   ", "", "", ""},
      {"a", "a", "a", "a"},
      {"  a b  ", "a b  ", "  a b", "a b"},
      {"\ta\t", "\ta\t", "\ta\t", "\ta\t"},
      {" \t a \t ", "\t a \t ", " \t a \t", "\t a \t"},
      {" \0 "s, "\0 "s, " \0"s, "\0"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("[" + c.text + "]");
    EXPECT_EQ(WithoutLeadingBlanks(c.text), c.withoutLeading);
    EXPECT_EQ(WithoutTrailingBlanks(c.text), c.withoutTrailing);
    EXPECT_EQ(TrimmedBlanks(c.text), c.trimmed);
  }
}

TEST(AsciiTextTest, CutAtNulKeepsTheTextBeforeTheFirstNul) {
  const struct {
    std::string text;
    std::string cut;
  } kCases[] = {
      {"", ""}, {"abc", "abc"}, {"ab\0cd\0"s, "ab"}, {"\0x"s, ""}, {"ab  \0"s, "ab  "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CutAtNul(c.text), c.cut);
  }
}

TEST(AsciiTextTest, SplitLinesAtCrLfLoneLfAndLoneCr) {
  const struct {
    std::string data;
    std::vector<std::string_view> lines;
  } kCases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc\r\n", {"a", "b", "c"}},
      {"\r", {""}},
      {"\r\n\r\n", {"", ""}},
      // LF CR is two ends, CR CR LF too; only CR LF is one
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"  \r\n\t", {"  ", "\t"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.data);
    EXPECT_EQ(SplitLines(c.data), c.lines);
  }
}

}  // namespace
}  // namespace vorkel::text
