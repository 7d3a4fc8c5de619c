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
      {"", "", true},           {"Joe User", "jOE uSER", true},
      {"joe", "joe ", false},   {"joe", "jo", false},
      {"@[", "`{", false},      {"\xe4", "\xc4", false},
      {"a\0b"s, "A\0B"s, true}, {"a\0b"s, "a\0c"s, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.a + " | " + c.b);
    EXPECT_EQ(EqualIgnoringCase(c.a, c.b), c.equal);
    EXPECT_EQ(EqualIgnoringCase(c.b, c.a), c.equal);
  }
}

TEST(AsciiTextTest, BlanksAreTrimmedTabsAndNulsKept) {
  // leading and trailing: the blanks each end loses; the results are views into the text.
  const struct {
    std::string text;
    std::size_t leading;
    std::size_t trailing;
    std::string trimmed;
  } kCases[] = {
      {"", 0, 0, ""},           {"   ", 3, 3, ""},        {"a", 0, 0, "a"},
      {"  a b  ", 2, 2, "a b"}, {"\ta\t", 0, 0, "\ta\t"}, {" \t a \t ", 1, 1, "\t a \t"},
      {" \0 "s, 1, 1, "\0"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("[" + c.text + "]");
    const std::string_view text = c.text;
    const std::string_view withoutLeading = WithoutLeadingBlanks(text);
    EXPECT_EQ(withoutLeading, text.substr(c.leading));
    EXPECT_EQ(withoutLeading.data(), text.data() + c.leading);
    const std::string_view withoutTrailing = WithoutTrailingBlanks(text);
    EXPECT_EQ(withoutTrailing, text.substr(0, text.size() - c.trailing));
    EXPECT_EQ(withoutTrailing.data(), text.data());
    EXPECT_EQ(TrimmedBlanks(text), c.trimmed);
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

TEST(AsciiTextTest, CountLineEndsCountsEveryLfAndNothingElse) {
  const struct {
    std::string text;
    std::size_t ends;
  } kCases[] = {
      {"", 0},
      {"no end", 0},
      {"\n", 1},
      {"a\nb", 1},
      {"a\nb\n", 2},
      {"\n\n\n", 3},
      // a lone CR is no LF, CR LF is one
      {"a\rb\r", 0},
      {"a\r\nb\r\n", 2},
      // NULs and high bytes do not stop the count
      {"a\0b\n\0\n"s, 2},
      {"\xFF\n\x8A\n\x0A", 3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CountLineEnds(c.text), c.ends);
  }
}

TEST(AsciiTextTest, EscapedControlsWritesControlBytesAsHex) {
  const struct {
    std::string text;
    std::string escaped;
  } kCases[] = {
      {"VRK001.D Forwarded", "VRK001.D Forwarded"},
      {"A\x1b[2JB.MAI", "A\\x1B[2JB.MAI"},
      {std::string("a\0b\tc\rd\n", 8), "a\\x00b\\x09c\\x0Dd\\x0A"},
      {"\x7f\x1f ~", "\\x7F\\x1F ~"},
      {"caf\xe9 \x80\xff", "caf\xe9 \x80\xff"},  // bytes from 128 up are text
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.escaped);
    EXPECT_EQ(EscapedControls(c.text), c.escaped);
  }
}

}  // namespace
}  // namespace vorkel::text
