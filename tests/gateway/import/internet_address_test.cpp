// Address header values split into personal name and address, and names given capitals.
#include "gateway/import/internet_address.h"

#include <gtest/gtest.h>

#include <string>

#include "common/support/settings.h"
#include "gateway/import/capitalize_words.h"
#include "support/gateway_test.h"

namespace vorkel::test {
namespace {

using importing::SplitInternetAddress;

// Checks how an address header value is split into a personal name and an address, and how names
// get capitals. Tables hold input and expected output side by side, and a loop passes each input
// to the function under test and compares the result. The split depends on a setting, so the
// fixture sets BareDomain once the base SetUp has run, while the capitals need no fixture.
class InternetAddressTest : public GatewayTest {
 protected:
  void SetUp() override {
    GatewayTest::SetUp();
    support::Cfg.BareDomain = "gate.example.org";
  }
};

// The address comes back in lower case, and a value without a personal name takes its name from
// the part before the @, so first_last gives First Last. In a list the address at BareDomain wins,
// first or second; when none is there, the whole list stays as the address and the name comes from
// the first entry.
TEST_F(InternetAddressTest, NamesAndAddresses) {
  const struct {
    std::string value;
    std::string name;
    std::string address;
  } kCases[] = {
      {"John Smith <JSmith@Example.COM>", "John Smith", "jsmith@example.com"},
      {"JSmith@Example.COM (John Smith)", "John Smith", "jsmith@example.com"},
      {"js@example.com (John Smith 42.)", "John Smith", "js@example.com"},
      {"first_last@Host.ORG", "First Last", "first_last@host.org"},
      {"john.q.public@host", "John Q Public", "john.q.public@host"},
      {"\"John Smith\" <js@h>", "John Smith", "js@h"},
      {"john smith <js@h>", "John Smith", "js@h"},
      {"  <js@host>", "Js", "js@host"},
      {"John Smith - Folk Club <js@h>", "John Smith", "js@h"},
      {"Jean-Luc Picard <jl@h>", "Jean", "jl@h"},
      {"Plain Name", "Plain Name", ""},
      {"", "", ""},
      {"one@elsewhere.com, two@gate.example.org", "Two", "two@gate.example.org"},
      {"one@gate.example.org, two@elsewhere.com", "One", "one@gate.example.org"},
      {"one@elsewhere.com, two@other.com", "One", "one@elsewhere.com, two@other.com"},
      {"x (Name) y <a@b>", "Name", "x"},
      {"a@b )(", "A", "a@b )"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    const importing::InternetAddress split = SplitInternetAddress(c.value);
    EXPECT_EQ(split.name, c.name);
    EXPECT_EQ(split.address, c.address);
  }
}

// These values run to thousands of characters, one with bytes above 127 and one of nothing but
// opening brackets. The bound is that neither half grows longer than its input.
TEST_F(InternetAddressTest, LongValuesSplitWithinTheirLength) {
  const std::string kCases[] = {
      std::string(5000, 'a') + "@host",
      std::string(2500, 'N') + " <" + std::string(2500, 'a') + "@h>",
      "a@h (" + std::string(5000, '\xE4') + ")",
      std::string(5000, '('),
  };
  for (const std::string& value : kCases) {
    SCOPED_TRACE(value.substr(0, 20));
    const importing::InternetAddress split = SplitInternetAddress(value);
    EXPECT_LE(split.name.size(), value.size());
    EXPECT_LE(split.address.size(), value.size());
  }
}

// A word starting with a digit or a non-ASCII letter keeps that start, and double blanks survive.
TEST(CapitalizeWordsTest, FirstLettersOfWords) {
  const struct {
    std::string text;
    std::string expected;
  } kCases[] = {
      {"john smith", "John Smith"},       {"john  smith", "John  Smith"},
      {"JOHN O'BRIEN", "John O'brien"},   {"3com support", "3com Support"},
      {"\xE9lan vital", "\xE9lan Vital"}, {"", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(importing::CapitalizeWords(c.text), c.expected);
  }
}

}  // namespace
}  // namespace vorkel::test
