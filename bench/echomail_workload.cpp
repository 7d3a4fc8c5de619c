// Generating the export workload: echomail made from the news workload's articles.
#include "bench/echomail_workload.h"

#include <cstdio>
#include <memory>
#include <string_view>

#include <fmt/format.h>

#include "bench/workload_generator.h"
#include "common/fidonet/packet_format.h"

namespace vorkel::bench {
namespace {

// Turns generated news articles into FidoNet messages and packs them into a packet file.
// WriteEchomailPacket drives the rest: the packet header, then for each index the strings from
// MakeEchomail laid out as bytes by PackedEchomail, then the end marker. Nothing is kept between
// calls, so a caller can build message i again from the same spec. The addresses stand as text in
// constants and as numbers in both header builders, and have to change together.
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The value of header line name ("Subject: ") of an LF article; empty without it.
std::string HeaderOf(std::string_view article, std::string_view name) {
  // The leading line feed ties the match to the start of a line, so a header on the article's very
  // first line is not found.
  const std::string mark = "\n" + std::string(name);
  const std::size_t at = article.find(mark);
  if (at == std::string_view::npos) return {};
  const std::size_t start = at + mark.size();
  return std::string(article.substr(start, article.find('\n', start) - start));
}

// The echo area of the article's first newsgroup.
std::string AreaOf(std::string_view article) {
  std::string group = HeaderOf(article, "Newsgroups: ");
  group = group.substr(0, group.find(','));
  for (const WorkloadGroup& row : WorkloadGroups()) {
    if (group == row.newsgroup) return row.tag;
  }
  return WorkloadGroups().front().tag;
}

std::string WithCrLines(std::string_view text) {
  std::string converted(text);
  for (char& c : converted) c = c == '\n' ? '\r' : c;
  return converted;
}

}  // namespace

EchomailMessage MakeEchomail(const EchomailSpec& spec, int index) {
  const std::string article =
      MakeArticle(spec.seed, index, spec.minMessageBytes, spec.maxMessageBytes);
  const std::string_view body = std::string_view(article).substr(article.find("\n\n") + 2);
  EchomailMessage message;
  // Days stop at 28, so each month has them. Index 4000 gives "25 May 26  01:06:40".
  message.dateTime =
      fmt::format("{:02} {} 26  {:02}:{:02}:{:02}", 1 + index % 28, kMonths[index % 12],
                  index / 3600 % 24, index / 60 % 60, index % 60);
  message.from = PosterName(index % (spec.senders > 0 ? spec.senders : 1));
  message.subject = HeaderOf(article, "Subject: ").substr(0, 71);
  message.to = message.subject.starts_with("Re: ")
                   ? PosterName((index * 7 + 3) % (spec.senders > 0 ? spec.senders : 1))
                   : "All";
  std::string origin = HeaderOf(article, "Organization: ");
  if (origin.empty()) origin = "Example Hub BBS";
  // Drops the closing line feed, so that rfind finds the one before the last line; with a single
  // line rfind gives npos, and npos + 1 starts at 0.
  const std::string_view lines = body.substr(0, body.size() - 1);
  message.lastLine = std::string(lines.substr(lines.rfind('\n') + 1));
  // Seed 1 and index 10 give the serial 0100000a. Serials stay distinct while seeds are below 256
  // and indexes below 2^24. The body's own closing CR puts the tear line on a line of its own.
  message.text = fmt::format(
      "AREA:{}\r\1MSGID: {} {:08x}\r\1PID: Point editor 3.1\r{}--- Point editor 3.1\r"
      " * Origin: {} ({})\rSEEN-BY: 250/1 7 99\r\1PATH: 250/7\r",
      AreaOf(article), kEchomailOrigin,
      (static_cast<std::uint32_t>(spec.seed) << 24) + static_cast<std::uint32_t>(index),
      WithCrLines(body), origin, kEchomailOrigin);
  return message;
}

std::string EchomailPacketHeader() {
  fidonet::PacketHeader header;
  header.origZone = header.destZone = header.qOrigZone = header.qDestZone = 2;
  header.origNet = header.destNet = 250;
  header.origNode = 7;
  header.destNode = 99;
  header.year = 2026;
  header.month = 11;
  header.day = 23;
  header.packetType = 2;
  // The copy is the capability word with its two bytes swapped: 0x0001 becomes 0x0100.
  header.capabilityWord = 1;
  header.capabilityCopy = 256;
  const auto bytes = fidonet::EncodePacketHeader(header);
  return std::string(bytes.begin(), bytes.end());
}

std::string PackedEchomail(const EchomailMessage& message) {
  fidonet::PackedMessageHeader packed;
  packed.origNet = packed.destNet = 250;
  packed.origNode = 7;
  packed.destNode = 99;
  const auto head = fidonet::EncodePackedMessageHeader(packed);
  std::string bytes(head.begin(), head.end());
  // Cut one short of the field and then padded with NULs, so the date has a fixed width and at
  // least one closing NUL.
  std::string date = message.dateTime.substr(0, fidonet::kPacketDateFieldSize - 1);
  date.resize(fidonet::kPacketDateFieldSize, '\0');
  bytes += date;
  for (const std::string* field : {&message.to, &message.from, &message.subject, &message.text}) {
    bytes += *field;
    bytes += '\0';
  }
  return bytes;
}

bool WriteEchomailPacket(const std::string& path, const EchomailSpec& spec) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                       &std::fclose);
  if (!file) return false;
  const auto put = [&](const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  };
  if (!put(EchomailPacketHeader())) return false;
  for (int i = 0; i < spec.messageCount; ++i) {
    if (!put(PackedEchomail(MakeEchomail(spec, spec.firstIndex + i)))) return false;
  }
  // The flush brings out write errors still held in the buffer, since the result of fclose is
  // dropped.
  return put(std::string(fidonet::kPacketEndMarkerSize, '\0')) && std::fflush(file.get()) == 0;
}

}  // namespace vorkel::bench
