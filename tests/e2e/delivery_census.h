// Counting every input article once across all the gateway left: delivered, waiting, set aside
// or lost, and whether a tosser would find an incomplete packet, bundle or netmail file.
#pragma once
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "bench/workload_generator.h"
#include "common/fidonet/msg_header.h"
#include "common/fidonet/packet_parse.h"
#include "e2e/gateway_tree.h"
#include "e2e/import_road.h"

namespace vorkel::e2e {

/// A FidoNet message is known by its subject cut to this: a part's subject keeps at least
/// this much of the article's subject before its "  (k/n)".
inline constexpr std::size_t kCensusKeyChars = 60;

/// An article or mail the test put in: the key its messages go by and its Message-ID.
struct CensusInput {
  std::string key;
  std::string messageId;
};

/// The census key of a subject: without a leading "Re: " (the gateway drops it), cut to
/// kCensusKeyChars.
inline std::string CensusKey(std::string_view subject) {
  if (subject.starts_with("Re: ")) subject.remove_prefix(4);
  return std::string(subject.substr(0, kCensusKeyChars));
}

/// The value of header line `name` ("Subject: ") of an article, up to its line end.
inline std::string HeaderValue(std::string_view article, std::string_view name) {
  const std::size_t at = article.find("\n" + std::string(name));
  const std::size_t start = at == std::string_view::npos ? article.size() : at + 1 + name.size();
  return std::string(article.substr(start, article.find_first_of("\r\n", start) - start));
}

inline CensusInput CensusEntry(std::string_view article) {
  return {CensusKey(HeaderValue(article, "Subject: ")), HeaderValue(article, "Message-ID: ")};
}

/// Where each input ended up.  Each input counts in exactly one of once, duplicated, partial,
/// pending, setAside and lost: by its messages when any reached FidoNet, else by the files
/// still holding it.
struct CensusReport {
  int inputs = 0;
  int once = 0;                     // every part in exactly one message
  int duplicated = 0;               // a part in two messages or more
  int partial = 0;                  // some parts delivered, others never
  int pending = 0;                  // not delivered; an article or batch file still holds it
  int setAside = 0;                 // not delivered; only a set-aside file holds it
  int lost = 0;                     // neither delivered, waiting nor set aside
  int deliveredAndWaiting = 0;      // delivered, and a file still holds it for the next run
  int unknownMessages = 0;          // messages whose subject belongs to no input
  std::vector<std::string> faults;  // packets, bundles and netmail a tosser would refuse
  std::vector<std::string> strays;  // other files in FidoInDir and NetmailDir

  bool AllOnce() const {
    return once == inputs && deliveredAndWaiting == 0 && unknownMessages == 0 && faults.empty();
  }
  std::string Summary() const {
    std::string text = fmt::format(
        "{} inputs: {} once, {} duplicated, {} partial, {} pending, {} set aside, {} lost; "
        "{} delivered and still waiting, {} unknown messages",
        inputs, once, duplicated, partial, pending, setAside, lost, deliveredAndWaiting,
        unknownMessages);
    for (const std::string& fault : faults) text += "\n  fault: " + fault;
    for (const std::string& stray : strays) text += "\n  stray: " + stray;
    return text;
  }
};

namespace census {

namespace fs = std::filesystem;

inline std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

/// A bundle as a tosser recognises one: a weekday's two letters and one character after the dot.
inline bool IsBundleName(const std::string& name) {
  const std::string upper = Upper(name);
  const std::size_t dot = upper.rfind('.');
  if (dot == std::string::npos || upper.size() - dot != 4) return false;
  const std::string day = upper.substr(dot + 1, 2);
  return day == "MO" || day == "TU" || day == "WE" || day == "TH" || day == "FR" || day == "SA" ||
         day == "SU";
}

inline bool IsSetAside(const std::string& name) {
  const std::string upper = Upper(name);
  for (const char* extension : {".BAD", ".DUP", ".CTL", ".TWT", ".RTE", ".INC", ".SEC"}) {
    if (upper.ends_with(extension)) return true;
  }
  return false;
}

/// A netmail file the gateway finished: its text (a closing NUL or not) ends with its origin line.
inline bool IsWholeNetmail(std::string_view bytes) {
  if (bytes.size() <= fidonet::kMsgHeaderSize) return false;
  bytes.remove_prefix(fidonet::kMsgHeaderSize);
  while (bytes.ends_with('\0')) bytes.remove_suffix(1);
  if (!bytes.ends_with(")\r")) return false;
  bytes.remove_suffix(1);
  const std::size_t lineStart = bytes.rfind('\r');
  return bytes.substr(lineStart == std::string_view::npos ? 0 : lineStart + 1)
      .starts_with(" * Origin: ");
}

/// The batch text of a file: compressed news ("#! cunbatch"/"#! gunbatch" and compressed data,
/// or the data alone) through gzip, anything else as it is.
inline std::string PlainText(const fs::path& path, const std::string& workDir) {
  std::string data = ReadHostFile(path.string());
  if (data.starts_with("#! cunbatch\n") || data.starts_with("#! gunbatch\n"))
    data.erase(0, data.find('\n') + 1);
  if (data.size() < 2 || data[0] != '\x1f' || (data[1] != '\x9d' && data[1] != '\x8b'))
    return ReadHostFile(path.string());
  const std::string packed = workDir + "packed.gz", plain = workDir + "plain.txt";
  WriteHostFile(packed, data);
  RunTool({"gzip", "-dc", packed}, workDir, plain);  // a cut stream yields what it holds
  return ReadHostFile(plain);
}

/// Every "Message-ID: <...>" value in text.
inline std::vector<std::string> MessageIds(std::string_view text) {
  std::vector<std::string> ids;
  for (std::size_t at = text.find("Message-ID: "); at != std::string_view::npos;
       at = text.find("Message-ID: ", at + 1)) {
    const std::size_t start = at + 12, end = text.find_first_of(">\r\n", start);
    if (end != std::string_view::npos && text[end] == '>')
      ids.emplace_back(text.substr(start, end + 1 - start));
  }
  return ids;
}

/// The tally of one census while it walks the tree.
class Tally {
 public:
  explicit Tally(const std::vector<CensusInput>& inputs)
      : inputs_(inputs), entries_(inputs.size()) {
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      byKey_[inputs[i].key] = i;
      byId_[inputs[i].messageId] = i;
    }
  }

  /// A message that reached FidoNet, by its subject: "subject" or "subject  (k/n)".
  void Delivered(const std::string& subject) {
    int part = 1, parts = 1;
    std::string base = subject;
    const std::size_t open = subject.rfind("  (");
    if (open != std::string::npos && subject.back() == ')' &&
        std::sscanf(subject.c_str() + open, "  (%d/%d)", &part, &parts) == 2) {
      base = subject.substr(0, open);
    }
    const auto found = byKey_.find(CensusKey(base));
    if (found == byKey_.end() || part < 1 || part > parts) {
      ++unknown_;
      return;
    }
    Entry& entry = entries_[found->second];
    entry.parts = std::max(entry.parts, parts);
    entry.seen.resize(static_cast<std::size_t>(entry.parts) + 1);
    ++entry.seen[static_cast<std::size_t>(part)];
  }
  /// A message the gateway holds in its work folder for the next run to hand on, or (setAside)
  /// in a file it set aside.
  void WaitingMessage(const std::string& subject, bool setAside = false) {
    std::string base = subject;
    const std::size_t open = subject.rfind("  (");
    if (open != std::string::npos && subject.back() == ')') base = subject.substr(0, open);
    const auto found = byKey_.find(CensusKey(base));
    if (found != byKey_.end())
      ++(setAside ? entries_[found->second].setAside : entries_[found->second].waiting);
  }
  /// The Message-IDs a file still holds, waiting or set aside.
  void Held(const std::string& text, bool setAside) {
    for (const std::string& id : MessageIds(text)) {
      const auto found = byId_.find(id);
      if (found != byId_.end())
        ++(setAside ? entries_[found->second].setAside : entries_[found->second].waiting);
    }
  }

  /// Sets the counts of report.
  void Count(CensusReport& report) const {
    report.inputs = static_cast<int>(inputs_.size());
    report.unknownMessages = unknown_;
    for (const Entry& entry : entries_) {
      const auto most = std::max_element(entry.seen.begin(), entry.seen.end());
      const bool any = most != entry.seen.end() && *most > 0;
      const bool whole = any && std::count(entry.seen.begin() + 1, entry.seen.end(), 0) == 0;
      if (!any) {
        ++(entry.waiting > 0 ? report.pending : entry.setAside > 0 ? report.setAside : report.lost);
        continue;
      }
      ++(*most > 1 ? report.duplicated : whole ? report.once : report.partial);
      if (entry.waiting > 0) ++report.deliveredAndWaiting;
    }
  }

 private:
  struct Entry {
    int parts = 0;
    std::vector<int> seen;  // by part number, from 1
    int waiting = 0, setAside = 0;
  };
  const std::vector<CensusInput>& inputs_;
  std::vector<Entry> entries_;
  std::map<std::string, std::size_t> byKey_, byId_;
  int unknown_ = 0;
};

/// The complete packets met, for CrashMail II.
struct WholePackets {
  std::vector<std::string> paths;
  int messages = 0;
};

/// Takes the messages of one packet a tosser would see; an incomplete one is a fault and
/// none of its messages count (a tosser refuses the whole packet).
inline void TakePacket(const std::string& path, const std::string& shownName, Tally& tally,
                       CensusReport& report, WholePackets& whole) {
  const test::ParsedPacket packet = test::ParsePacket(ReadHostFile(path));
  if (!packet.complete) {
    report.faults.push_back(fmt::format("{}: no end marker after {} whole messages", shownName,
                                        packet.messages.size()));
    return;
  }
  for (const test::ParsedMessage& message : packet.messages) tally.Delivered(message.subject);
  whole.paths.push_back(path);
  whole.messages += static_cast<int>(packet.messages.size());
}

/// Tosses the complete packets with CrashMail II; a packet it leaves in its inbound, or
/// messages it drops, are faults.
inline void TossWithCrashMail(const WholePackets& packets, const std::string& dir,
                              CensusReport& report) {
  std::vector<std::string> tags;
  for (const auto& group : bench::WorkloadGroups()) tags.push_back(group.tag);
  CrashMailPeer peer(dir, "2:250/1", tags);
  for (const std::string& packet : packets.paths) {
    if (peer.Toss(packet) != 0)
      report.faults.push_back(fmt::format("CrashMail II failed on {}", packet));
    std::error_code error;
    if (!fs::is_empty(dir + "in", error)) {
      report.faults.push_back(fmt::format("CrashMail II refused {}", packet));
      fs::remove_all(dir + "in", error);
      fs::create_directories(dir + "in", error);
    }
  }
  tags.push_back("BAD");
  std::size_t tossed = 0;
  for (const std::string& tag : tags) tossed += peer.Messages(tag).size();
  if (tossed != static_cast<std::size_t>(packets.messages)) {
    report.faults.push_back(
        fmt::format("CrashMail II tossed {} of {} messages", tossed, packets.messages));
  }
}

}  // namespace census

/// Counts each input in the tree as the gateway left it: the messages of the packets in
/// FidoInDir (loose VRK*.PKT, or inside bundles unpacked with unzip), the netmail files in
/// NetmailDir, and the article, batch and set-aside files in the spool and the scratch
/// directory.  With toss, the complete packets also go through CrashMail II.  Works in
/// CENSUS\ of drive C (made afresh, removed after).
inline CensusReport TakeCensus(const GatewayTree& tree, const std::vector<CensusInput>& inputs,
                               bool toss = false) {
  namespace fs = std::filesystem;
  const std::string work = tree.Path("CENSUS/");
  std::error_code error;
  fs::remove_all(work, error);
  fs::create_directories(work + "unpacked", error);
  census::Tally tally(inputs);
  CensusReport report;
  census::WholePackets packets;
  int bundles = 0;
  for (const std::string& name : tree.List("FIDO/IN")) {
    const std::string path = tree.Path("FIDO/IN/" + name);
    const std::string upper = census::Upper(name);
    if (upper.starts_with("VRK") && upper.ends_with(".PKT")) {
      census::TakePacket(path, name, tally, report, packets);
    } else if (census::IsBundleName(name)) {
      const std::string into = fmt::format("{}unpacked/{}/", work, ++bundles);
      fs::create_directories(into, error);
      if (RunTool({"unzip", "-o", "-qq", path}, into, work + "unzip.txt") != 0) {
        report.faults.push_back(
            fmt::format("{}: unzip refused it: {}", name, ReadHostFile(work + "unzip.txt")));
        continue;
      }
      for (const auto& entry : fs::directory_iterator(into, error)) {
        census::TakePacket(entry.path().string(), name + ":" + entry.path().filename().string(),
                           tally, report, packets);
      }
    } else {
      report.strays.push_back("FIDO/IN/" + name);
    }
  }
  // The packet being built and what a stopped run left in the work folder: the next run
  // hands them on.
  for (const std::string& name : tree.List("FIDO/IN/VRKBUILD")) {
    const std::string upper = census::Upper(name);
    if (!upper.ends_with(".PKT") && !upper.ends_with(".TMP")) continue;
    for (const test::ParsedMessage& message :
         test::ParsePacket(tree.ReadFile("FIDO/IN/VRKBUILD/" + name)).messages)
      tally.WaitingMessage(message.subject);
  }
  for (const std::string& name : tree.List("FIDO/NETMAIL")) {
    if (census::Upper(name).ends_with(".TMP")) {  // a part the next run puts in place
      tally.WaitingMessage(ParseStoredMessage(tree.ReadFile("FIDO/NETMAIL/" + name)).subject);
      continue;
    }
    if (!census::Upper(name).ends_with(".MSG")) {
      report.strays.push_back("FIDO/NETMAIL/" + name);
      continue;
    }
    const std::string bytes = tree.ReadFile("FIDO/NETMAIL/" + name);
    if (!census::IsWholeNetmail(bytes)) {
      report.faults.push_back(name + ": a netmail file cut short");
      continue;
    }
    tally.Delivered(ParseStoredMessage(bytes).subject);
  }
  for (const char* dir : {"SPOOL", "VORKEL/SCRATCH"}) {
    for (const auto& entry : fs::recursive_directory_iterator(tree.Path(dir), error)) {
      if (!entry.is_regular_file(error)) continue;
      tally.Held(census::PlainText(entry.path(), work),
                 census::IsSetAside(entry.path().filename().string()));
    }
  }
  tally.Count(report);
  if (toss) census::TossWithCrashMail(packets, work + "peer/", report);
  fs::remove_all(work, error);
  return report;
}

}  // namespace vorkel::e2e
