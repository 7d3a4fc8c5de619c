// A gateway tree for the article tests: lists, history, articles written and results read.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/fidonet/msg_header.h"
#include "common/fidonet/packet_parse.h"
#include "common/lists/address_lists.h"
#include "common/lists/address_records.h"
#include "common/lists/list_state.h"
#include "gateway/import/article_header.h"
#include "gateway/shared/duplicate_history.h"
#include "gateway/shared/gateway_run.h"
#include "intake_fixture.h"

namespace vorkel::test {

/// An article as header lines and a body, LF line ends (written with CR LF).  The defaults
/// make a news article that the gateway forwards to the area FOLK.
struct ArticleText {
  std::vector<std::pair<std::string, std::string>> headers{
      {"From", "John Smith <JSmith@Example.COM>"},
      {"Newsgroups", "rec.music.folk"},
      {"Subject", "Folk songs"},
      {"Date", "Mon, 12 Sep 94 10:20:30 GMT"},
      {"Organization", "Folk Club"},
  };
  std::string body = "Hello.\n";

  /// Replaces the value of key, or adds the line at the end.
  ArticleText& Set(const std::string& key, const std::string& value) {
    for (auto& header : headers) {
      if (header.first == key) {
        header.second = value;
        return *this;
      }
    }
    return Add(key, value);
  }
  /// Adds a line at the end even when key is there already.
  ArticleText& Add(const std::string& key, const std::string& value) {
    headers.emplace_back(key, value);
    return *this;
  }
  ArticleText& Drop(const std::string& key) {
    std::erase_if(headers, [&](const auto& header) { return header.first == key; });
    return *this;
  }
  ArticleText& Body(std::string text) {
    body = std::move(text);
    return *this;
  }
  /// A mail message to recipient instead of news.
  ArticleText& Mail(const std::string& recipient) {
    return Drop("Newsgroups").Set("To", recipient);
  }

  std::string Text() const {
    std::string text;
    for (const auto& [key, value] : headers) text += key + ": " + value + "\n";
    return text + "\n" + body;
  }
};

/// count lines "Line n ..." of exactly `width` characters, each ending in LF.
inline std::string BodyLines(int count, std::size_t width = 40) {
  std::string body;
  for (int n = 1; n <= count; ++n) {
    std::string line = "Line " + std::to_string(n) + " ";
    line.resize(width, 'x');
    body += line + "\n";
  }
  return body;
}

/// The lines of a FidoNet text (CR ends), without the empty piece after a final CR.
inline std::vector<std::string> TextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\r', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

class ArticleTest : public IntakeTest {
 protected:
  void SetUp() override {
    IntakeTest::SetUp();
    names_.clear();
    networkList_.clear();
    MakeDir("NETMAIL/");
    support::Settings& cfg = support::Cfg;
    cfg.NetmailDir = Path("NETMAIL/");
    cfg.UucpNode = "2:250/1";
    cfg.GateNode = "2:250/0";
    cfg.OriginText = "Vorkel Gate";
    cfg.BareDomain = "gate.example.org";
    cfg.InternetListFile = Path("GATE/VORKEL.LST");
    cfg.AddressListFile = Path("GATE/VORKEL.ADR");
    cfg.DuplicateFile = Path("GATE/VORKEL.DUP");
    cfg.DaysToKeep = 30;
    cfg.MaxMsgLines = 50;
    shared::Gateway.RunUucp = false;
    lists::Lists.NewsgroupTable = {{"FOLK", "rec.music", "YES"}, {"TEST", "alt.test", "NO"}};
    lists::Lists.NewsgroupCount = 2;
    shared::LoadDuplicateHistory();
  }

  /// Writes the next article file "VRKnnn.D" (CR LF lines) for Process.
  std::string AddArticle(const std::string& text) {
    std::string name = "VRK00" + std::to_string(names_.size() + 1) + ".D";
    WriteFile("UUCP/IN/" + name, WithCrLf(text));
    names_.push_back(name);
    return name;
  }
  /// Writes the bytes as they are.
  std::string AddArticleBytes(const std::string& bytes) {
    std::string name = "VRK00" + std::to_string(names_.size() + 1) + ".D";
    WriteFile("UUCP/IN/" + name, bytes);
    names_.push_back(name);
    return name;
  }
  void Process() { importing::ProcessArticles(names_, static_cast<int>(names_.size())); }

  /// The echomail messages in the run's packet.
  std::vector<ParsedMessage> Echomail() const {
    return ParsePacket(ReadFile("FIDO/IN/VRK00001.PKT")).messages;
  }
  /// A netmail file: its header and its text.
  std::pair<fidonet::MsgHeader, std::string> Netmail(const std::string& name = "1.MSG") const {
    const std::string bytes = ReadFile("NETMAIL/" + name);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    return {fidonet::DecodeMsgHeader(data, bytes.size()),
            bytes.size() > fidonet::kMsgHeaderSize ? bytes.substr(fidonet::kMsgHeaderSize) : ""};
  }

  /// A network address list entry, dated today.
  void AddNetworkUser(const std::string& alias, const std::string& name, int zone, int net,
                      int node, int point, char flavour) {
    lists::NetworkRecord record;
    fidonet::SetField(record.alias, alias);
    fidonet::SetField(record.name, name);
    record.zone = zone;
    record.net = net;
    record.node = node;
    record.point = point;
    record.flavour = flavour;
    fidonet::SetFullField(record.lastUsed, "261223");
    const auto bytes = lists::EncodeNetworkRecord(record);
    networkList_.append(bytes.begin(), bytes.end());
    WriteFile("GATE/VORKEL.ADR", networkList_);
  }

 private:
  std::vector<std::string> names_;
  std::string networkList_;
};

}  // namespace vorkel::test
