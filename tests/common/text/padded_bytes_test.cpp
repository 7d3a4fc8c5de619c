// Fixed-size copies of byte runs that may be cut short.
#include "common/text/padded_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace vorkel::text {
namespace {

TEST(PaddedBytesTest, CopiesUpToTheSizeAndFillsWithNul) {
  const std::string bytes = "abcdefg";
  const struct {
    std::size_t size;
    std::string padded;
  } kCases[] = {
      {0, std::string(5, '\0')},
      {3, std::string("abc\0\0", 5)},
      {5, "abcde"},
      {7, "abcde"},  // a longer run gives its first five bytes
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    const auto padded = Padded<5>(reinterpret_cast<const unsigned char*>(bytes.data()), c.size);
    EXPECT_EQ(std::string(padded.begin(), padded.end()), c.padded);
  }
}

}  // namespace
}  // namespace vorkel::text
