// The InterNet list lookups, which pass over records by their digests, against a plain model
// that applies the rules to every record: the same results and the same file bytes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

#include "common/fidonet/fixed_field.h"
#include "common/lists/address_lists.h"
#include "common/lists/address_records.h"
#include "common/lists/list_state.h"
#include "common/support/date_format.h"
#include "common/support/settings.h"
#include "lists_fixture.h"

namespace vorkel::lists {
namespace {

using fidonet::FieldText;
using fidonet::SetFullField;
using support::Cfg;

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string TextOf(std::string_view field) {
  return std::string(field.substr(0, field.find('\0')));
}

// The rules of the InterNet list applied to its bytes, one whole record after another.
struct ModelList {
  std::string bytes;

  std::size_t Count() const { return bytes.size() / kInternetRecordSize; }
  std::string Record(std::size_t index) const {
    return bytes.substr(index * kInternetRecordSize, kInternetRecordSize);
  }
  InternetRecord Decoded(std::size_t index) const {
    const std::string record = Record(index);
    return DecodeInternetRecord(reinterpret_cast<const unsigned char*>(record.data()),
                                record.size());
  }
  // A record past the last replaces the partial record that may end the file.
  void Put(std::size_t index, InternetRecord record) {
    SetFullField(record.lastUsed, support::TodayYymmdd());
    const auto encoded = EncodeInternetRecord(record);
    if (index == Count()) bytes.resize(index * kInternetRecordSize);
    bytes.replace(index * kInternetRecordSize, kInternetRecordSize,
                  std::string(encoded.begin(), encoded.end()));
  }

  bool Find(const std::string& rawKey, std::string& address, std::string& name, std::string& date) {
    const std::string key = Lower(TextOf(rawKey));
    address = name = date = "";
    const int today = support::DayOfYearOfYymmdd(support::TodayYymmdd());
    for (std::size_t i = 0; i < Count(); ++i) {
      const std::string record = Record(i);
      if (!key.empty() && (record.substr(0, 42).find(key) != std::string::npos ||
                           Lower(TextOf(record.substr(42, 32))) == key)) {
        InternetRecord found = Decoded(i);
        Revive(found.address);
        address = Lower(FieldText(found.address));
        name = FieldText(found.name);
        date = support::TodayYymmdd();
        Put(i, found);
        return true;
      }
      int age = today - support::DayOfYearOfYymmdd(record.substr(74, 6));
      if (age < 0) age += 365;
      if (record[0] != '\0' && age > Cfg.DaysToKeep) {
        InternetRecord stale = Decoded(i);
        MarkDeleted(stale.address);
        Put(i, stale);
      }
    }
    return false;
  }

  void Add(const std::string& address, const std::string& name) {
    InternetRecord added;
    SetFullField(added.address, Lower(address));
    SetFullField(added.name, name);
    const std::string newAddress = FieldText(added.address);
    const std::string newName = Lower(FieldText(added.name));
    std::size_t target = Count();
    std::size_t firstDeleted = Count();
    for (std::size_t i = 0; i < Count() && target == Count(); ++i) {
      const std::string record = Record(i);
      const bool holdsAddress =
          !newAddress.empty() && record.substr(0, 42).find(newAddress) != std::string::npos;
      const std::string storedName = Lower(TextOf(record.substr(42, 32)));
      const bool holdsName = !newName.empty() && storedName.find(newName) != std::string::npos;
      if (holdsAddress || holdsName) target = i;
      if (firstDeleted == Count() && record[0] == '\0') firstDeleted = i;
    }
    Put(target == Count() ? firstDeleted : target, added);
  }

  bool Learn(const std::string& address, const std::string& name) {
    std::string a, n, d;
    const bool found = Find(address, a, n, d);
    if (!found && !address.empty()) Add(address, name);
    return found;
  }
};

// Texts of a few letters, so that parts of addresses and names meet by chance.
class Maker {
 public:
  explicit Maker(unsigned seed) : random_(seed) {}

  std::size_t Below(std::size_t bound) { return random_() % bound; }
  std::string Text(std::size_t length, std::string_view letters) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += letters[Below(letters.size())];
    return text;
  }
  // A field of width bytes: short text mostly, sometimes full; now and then bytes after its
  // NUL, or a deleted mark in front.
  std::string Field(std::size_t width, std::string_view letters) {
    std::string field(width, '\0');
    const std::size_t length = Below(5) == 0 ? width - Below(2) : Below(7);
    field.replace(0, length, Text(length, letters));
    if (Below(4) == 0) {
      for (std::size_t i = length + 1; i < width; ++i) {
        if (Below(2) == 0) field[i] = letters[Below(letters.size())];
      }
    }
    if (Below(5) == 0) field = '\0' + field.substr(0, width - 1);
    return field;
  }
  std::string Date() {
    static constexpr const char* kOdd[] = {"26x223", "261301", "260230", "000000", "991231"};
    if (Below(5) == 0) return Below(6) == 0 ? std::string(6, '\0') : kOdd[Below(5)];
    return Pick({"25", "26", "27"}) + Digits(1 + Below(12)) + Digits(1 + Below(28));
  }
  std::string Record() { return Field(42, kAddressLetters) + Field(32, kNameLetters) + Date(); }
  // Up to eleven records, now and then with a partial record at the end.
  std::string List() {
    std::string list;
    for (std::size_t i = Below(12); i > 0; --i) list += Record();
    if (Below(3) == 0) list += Record().substr(0, 1 + Below(79));
    return list;
  }
  // A text to look for: mostly a part of a record of list (of its address text, anywhere in
  // its address field, of its name, or the whole name; any case), else empty, short, too
  // long for either field, or with a NUL inside.
  std::string Key(const ModelList& list) {
    const std::size_t kind = Below(10);
    if (list.Count() > 0 && kind < 6) {
      const std::string record = list.Record(Below(list.Count()));
      const std::string fields[] = {TextOf(record.substr(record[0] == '\0' ? 1 : 0, 41)),
                                    record.substr(0, 42), TextOf(record.substr(42, 32))};
      const std::string& field = fields[kind < 2 ? 0 : kind == 2 ? 1 : 2];
      const std::size_t start = kind == 5 || field.size() < 2 ? 0 : Below(field.size() - 1);
      const std::size_t length = kind == 5 ? field.size() : 2 + Below(7);
      return Shouted(field.substr(start, length));
    }
    switch (kind % 4) {
      case 0:
        return Text(Below(4), "ab@.A");
      case 1:
        return Text(41 + Below(4), "ab@.");
      case 2:
        return Text(1 + Below(3), "ab") + '\0' + Text(2, "ab");
      default:
        return Text(2 + Below(4), "aAbB @.");
    }
  }

 private:
  static constexpr std::string_view kAddressLetters = "ab@.A";
  static constexpr std::string_view kNameLetters = "aAbB @";

  std::string Pick(std::initializer_list<const char*> texts) {
    return *(texts.begin() + Below(texts.size()));
  }
  static std::string Digits(std::size_t number) {
    return std::string(1, static_cast<char>('0' + number / 10)) +
           static_cast<char>('0' + number % 10);
  }
  std::string Shouted(std::string text) {
    for (char& c : text) {
      if (c >= 'a' && c <= 'z' && Below(3) == 0) c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
  }

  std::mt19937 random_;
};

class InternetDigestTest : public test::ListsTest {
 protected:
  // Another program writes the list: its time is set an hour back, as the program's own
  // writes may fall in the same time grain.
  void RewrittenByAnotherProgram(const std::string& bytes) {
    namespace fs = std::filesystem;
    std::error_code error;
    const auto stamp = fs::last_write_time(Path("INTERNET.LST"), error);
    WriteFile("INTERNET.LST", bytes);
    fs::last_write_time(Path("INTERNET.LST"), stamp - std::chrono::hours(1), error);
  }
};

TEST_F(InternetDigestTest, LookupsGiveWhatEveryRecordReadByTheRulesGives) {
  static constexpr const char* kDays[] = {"12-23-2026", "01-01-2027", "12-31-2026", "06-15-2026"};
  static constexpr int kDaysToKeep[] = {0, 1, 7, 30, 180, 364};
  static constexpr const char* kCalls[] = {"find", "add", "learn"};
  const std::string file = Path("INTERNET.LST");
  Maker maker(7);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    lists::ResetListsState();
    clock().Set(kDays[maker.Below(4)], 36000);
    Cfg.DaysToKeep = kDaysToKeep[maker.Below(6)];
    ModelList model{maker.List()};
    WriteFile("INTERNET.LST", model.bytes);
    for (int step = 0; step < 20; ++step) {
      if (maker.Below(10) == 0) clock().Set(kDays[maker.Below(4)], 36000);
      // Another program's record between calls: the digests must follow the file.
      if (maker.Below(10) == 0 && model.Count() > 0) {
        model.bytes.replace(maker.Below(model.Count()) * 80, 80, maker.Record());
        RewrittenByAnotherProgram(model.bytes);
      }
      const std::string key = maker.Key(model);
      const std::string name = maker.Below(2) == 0 ? maker.Key(model) : "Some Body";
      const std::size_t call = maker.Below(3);
      SCOPED_TRACE(std::string(kCalls[call]) + " " + testing::PrintToString(key) + " " +
                   testing::PrintToString(name));
      if (call == 0) {
        std::string address, foundName, date, modelAddress, modelName, modelDate;
        EXPECT_EQ(FindInternetEntry(file, key, address, foundName, date),
                  model.Find(key, modelAddress, modelName, modelDate));
        EXPECT_EQ(address, modelAddress);
        EXPECT_EQ(foundName, modelName);
        EXPECT_EQ(date, modelDate);
      } else if (call == 1) {
        AddInternetEntry(file, key, name);
        model.Add(key, name);
      } else {
        EXPECT_EQ(LearnInternetEntry(file, key, name), model.Learn(key, name));
      }
      ASSERT_EQ(ReadFile("INTERNET.LST"), model.bytes);
    }
  }
}

}  // namespace
}  // namespace vorkel::lists
