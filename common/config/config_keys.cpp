// The key table of VORKEL.CFG and the storing of one line's value.
#include "common/config/config_keys.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

#include "common/config/config_line.h"
#include "common/config/config_values.h"
#include "common/support/status.h"
#include "common/text/ascii_text.h"
#include "platform/platform.h"

namespace vorkel::config {

namespace {

using support::Settings;
using enum SettingKind;

// Keys are compared exactly, with case and spaces, so each must be spelled as a line begins. The
// member's type selects the branch in StoreValue and the kind refines it there, so the two must
// fit together: a directory kind on a number member would simply be read as a number. The sound
// row needs no member because its kind is tested first.
constexpr std::array<KeyRow, 49> kKeyTable{{
    {"Sound ", kSound, {}},
    {"FlashO", kYesFlag, &Settings::FlashOff},
    {"Loggin", kNumber, &Settings::LogLevel},
    {"PassWo", kTextUpper, &Settings::PacketPassword},
    {"GateIn", kText, &Settings::GateInPattern},
    {"GateOu", kText, &Settings::GateOutName},
    {"MailIn", kText, &Settings::MailInPattern},
    {"MailOu", kText, &Settings::MailOutName},
    {"Serial", kText, &Settings::UucpFileMode},
    {"MaxDim", kNumber, &Settings::MaxDim},
    {"Max Ms", kNumber, &Settings::MaxMsgLines},
    {"MaxBat", kNumber, &Settings::MaxBatchMegabytes},
    {"Days t", kNumber, &Settings::DaysToKeep},
    {"KillAl", kYesFlag, &Settings::KillAll},
    {"KillBa", kYesFlag, &Settings::KillBad},
    {"KillMs", kYesFlag, &Settings::KillMsg},
    {"StripB", kYesNoSwitch, &Settings::StripHigh},
    {"Gate N", kText, &Settings::GateNode},
    {"UUCP N", kText, &Settings::UucpNode},
    {"VORKEL", kDirectory, &Settings::HomeDir},
    {"LogDri", kDirectory, &Settings::LogDir},
    {"LogFil", kFileName, &Settings::LogFile},
    {"InterN", kDirectory, &Settings::InternetInDir},
    {"InterB", kDirectory, &Settings::InternetBatchDir},
    {"Fido I", kDirectory, &Settings::FidoInDir},
    {"FidoOu", kDirectory, &Settings::FidoOutDir},
    {"Packet", kText, &Settings::PacketPattern},
    {"Delete", kFileName, &Settings::DeleteSpec},
    {"NetsOu", kDirectory, &Settings::NetsOutDir},
    {"Nets P", kText, &Settings::NetsPattern},
    {"ArcDri", kDirectory, &Settings::ArchiveDir},
    {"PathAr", kDirectory, &Settings::ArchiverPath},
    {"Archiv", kText, &Settings::Archiver},
    {"Compre", kYesFlag, &Settings::CompressBatches},
    {"FlagsN", kAttributeWord, &Settings::NetmailAttributes},
    {"FlagEc", kAttributeWord, &Settings::EchoAttributes},
    {"NetMai", kDirectory, &Settings::NetmailDir},
    {"ListIn", kFileName, &Settings::InternetListFile},
    {"Addres", kFileName, &Settings::AddressListFile},
    {"News/T", kFileName, &Settings::NewsgroupTableFile},
    {"Sequen", kFileName, &Settings::SequenceFile},
    {"Duplic", kFileName, &Settings::DuplicateFile},
    {"Blocki", kFileName, &Settings::BlockingListFile},
    {"Your N", kText, &Settings::SysopName},
    {"System", kTextFirst40, &Settings::SystemName},
    {"YourIn", kText, &Settings::InternetDomain},
    {"Origin", kText, &Settings::OriginText},
    {"FidoCh", kTextUpper, &Settings::FidoCharset},
    {"MIME C", kTextUpper, &Settings::InternetCharset},
}};

const KeyRow* FindKeyRow(std::string_view key) {
  // The first equal row wins, so a second row with the same key would never be reached. A null
  // result means the key is unknown.
  for (const KeyRow& row : kKeyTable)
    if (row.key == key) return &row;
  return nullptr;
}

std::string HostPath(std::string_view value) {
  return platform::ToHostPath(value, platform::Use().drives);
}

bool Holds(const std::string& text, std::string_view word) {
  return text.find(word) != std::string::npos;
}

std::string TextValue(SettingKind kind, const ConfigLine& line) {
  switch (kind) {
    case kTextUpper:
      return line.upper;
    case kTextFirst40:
      // Longer names are cut after 40 bytes; shorter ones are kept whole.
      return line.plain.substr(0, 40);
    case kFileName:
      return HostPath(line.plain);
    case kDirectory:
      // Directories are converted from the line's directory form, while file names use the plain
      // value.
      return HostPath(line.directoryForm);
    default:
      return line.plain;
  }
}

void StoreValue(const KeyRow& row, const ConfigLine& line) {
  support::Settings& cfg = support::Cfg;
  if (row.kind == kSound) {
    // "NO" may stand anywhere in the value and in either case. Without it the sound level is left
    // alone, so a later line cannot undo an earlier "NO".
    if (Holds(text::UpperCased(line.directoryForm), "NO")) support::Status.SoundLevel = 0.0;
  } else if (auto text = std::get_if<std::string Settings::*>(&row.member)) {
    // get_if returns a pointer to the stored member pointer, hence the two stars: one to fetch the
    // member pointer, one to reach the field in cfg.
    cfg.*(*text) = TextValue(row.kind, line);
  } else if (auto number = std::get_if<int Settings::*>(&row.member)) {
    // The number is stored even when the text holds none; the message below is an addition and
    // does not keep the old value.
    cfg.*(*number) = ReadConfigNumber(line.plain);
    // A later line wins, so only its value is reported.
    const std::string said = "< " + line.key + " ";
    // The key and the space after it are part of the match, so messages about other keys stay. If
    // a first line says "abc" and a later one for the same key "30", the first adds a message and
    // the second removes it.
    std::erase_if(cfg.NotNumbers, [&](const std::string& t) { return t.starts_with(said); });
    if (HoldsNoNumber(line.plain))
      cfg.NotNumbers.push_back(fmt::format("{}{} is not a number! >", said, line.plain));
  } else if (auto word = std::get_if<std::uint16_t Settings::*>(&row.member)) {
    cfg.*(*word) = ReadAttributeWord(line.plain);
  } else if (auto flag = std::get_if<bool Settings::*>(&row.member)) {
    bool yes = Holds(line.upper, "YES");
    // A plain flag can only be switched on: after a "YES" line, a later "NO" for the same key
    // leaves it true. The switch kind stores both answers, so there the last line decides and any
    // value without "YES" means false.
    if (row.kind == kYesNoSwitch || yes) cfg.*(*flag) = yes;
  }
}

}  // namespace

std::span<const KeyRow> ConfigKeyTable() { return kKeyTable; }

void ApplyConfigLine(std::string_view line) {
  // A line shorter than a key cannot match, and empty lines end here too.
  if (line.size() < kKeyLength) return;
  // A line with an unknown key is skipped without a message, before any work is spent on splitting
  // it.
  if (const KeyRow* row = FindKeyRow(line.substr(0, kKeyLength)))
    StoreValue(*row, SplitConfigLine(line));
}

}  // namespace vorkel::config
