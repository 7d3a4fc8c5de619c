// The substring index against a plain find over the same text.
#include "gateway/shared/substring_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vorkel::shared {
namespace {

// Builds a text piece by piece, some pieces empty, and after each Append asks the index and
// std::string::find the same question. Probing between appends catches matches that cross the
// border of two pieces. The fixed seed makes a failure repeatable.
TEST(SubstringIndexTest, AnswersAsFindOnRandomHistories) {
  std::mt19937 random(42);
  for (int round = 0; round < 40; ++round) {
    const int alphabet = 2 + round % 4;  // few letters: many repeats and near misses
    std::string text;
    SubstringIndex index;
    for (int chunk = 0; chunk < 60; ++chunk) {
      std::string piece(random() % 12, 'a');
      for (char& c : piece) c = static_cast<char>('a' + random() % alphabet);
      text += piece;
      index.Append(piece);
      ASSERT_EQ(index.Size(), text.size());
      for (int probe = 0; probe < 20; ++probe) {
        std::string pattern;
        // Half the probes are cut from the text, and every second one of these gets a new last
        // letter, for near misses. Patterns may be empty, which find reports as present.
        if (probe % 2 == 0 && !text.empty()) {
          const std::size_t start = random() % text.size();
          pattern = text.substr(start, random() % 10);
          if (probe % 4 == 0 && !pattern.empty())
            pattern.back() = static_cast<char>('a' + random() % alphabet);
        } else {
          pattern.resize(random() % 8);
          for (char& c : pattern) c = static_cast<char>('a' + random() % alphabet);
        }
        ASSERT_EQ(index.Contains(pattern), text.find(pattern) != std::string::npos)
            << "text " << text << " pattern " << pattern;
      }
    }
  }
}

}  // namespace
}  // namespace vorkel::shared
