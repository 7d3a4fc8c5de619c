// What the netmail export's end-to-end tests share: stored netmail written by CrashMail II,
// the gateway's mail jobs read back, and every mail data file parsed by Python's email.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "common/fidonet/packet_format.h"
#include "e2e/import_road.h"

namespace vorkel::e2e {

/// One netmail a FidoNet user writes to the gateway's node 2:250/99 with CrashMail II.
struct CrashNetmail {
  std::string from = "Ann Lee";
  std::string fromNode = "2:250/7";
  std::string to = "Bob Smith";
  std::string subject;
  std::vector<std::string> lines;  // the text
  bool fileAttach = false;
  int addAttributes = 0;  // set in the file after CrashMail wrote it (Kill/Sent: 128)
};

/// The configuration of the netmail tests: the standard lines, netmail packets taken from
/// FIDO\NETS\ as *.OUT, then extra.
inline void PrepareNetmailExport(GatewayTree& tree, const std::vector<std::string>& extra = {}) {
  // The lists' entries are dated 20 Dec 26: a week keeps them while the runs pass over them.
  std::vector<std::string> lines{"NetsOut dir: C:\\FIDO\\NETS\\", "Nets Pattern: *.OUT",
                                 "Days to keep: 7"};
  lines.insert(lines.end(), extra.begin(), extra.end());
  tree.WriteConfig(lines);
  tree.MakeDir("FIDO/NETS");
  tree.WriteFile("VORKEL/BLOCKING.LST", "NAMES AND/OR ADDRESSES\r\nspammer\r\n");
}

/// The packet crashwrite makes of message in dir (made here), from its node to 2:250/99.
inline std::string CrashWritePacket(const std::string& dir, const CrashNetmail& message) {
  std::error_code error;
  std::filesystem::remove_all(dir, error);
  std::filesystem::create_directories(dir, error);
  std::string text;
  for (const std::string& line : message.lines) text += line + "\n";
  WriteHostFile(dir + "text.txt", text);
  std::vector<std::string> words{"crashwrite", "DIR",     dir,
                                 "FROMNAME",   message.from, "FROMADDR",
                                 message.fromNode, "TONAME",  message.to,
                                 "TOADDR",     "2:250/99", "SUBJECT",
                                 message.subject,  "TEXT",    dir + "text.txt"};
  if (message.fileAttach) words.push_back("FILEATTACH");
  RunTool(words, dir);
  for (const auto& entry : std::filesystem::directory_iterator(dir, error))
    if (entry.path().extension() == ".pkt") return entry.path().string();
  return "";
}

/// Each crashwrite run counts its MSGID serials from the same second: the last two digits of
/// the first MSGID in bytes become n, as one program writing them all would make them.
inline void MakeSerialDistinct(std::string& bytes, int n) {
  const std::size_t msgId = bytes.find("\x01MSGID: ");
  const std::size_t serialEnd = bytes.find('\r', msgId);
  if (msgId != std::string::npos && serialEnd != std::string::npos && serialEnd > msgId + 2)
    bytes.replace(serialEnd - 2, 2, fmt::format("{:02x}", n));
}

/// The messages as CrashMail II stores them when it tosses them for the gateway's node, put
/// into FIDO/NETMAIL as 1.MSG, 2.MSG, ... with the Sent bit CrashMail set cleared.  Returns
/// their bytes as put there.
inline std::vector<std::string> PutCrashMailNetmail(GatewayTree& tree,
                                                    const std::vector<CrashNetmail>& messages) {
  CrashMailPeer peer(tree.Path("WRITER-PEER/"), "2:250/99", {});
  for (const CrashNetmail& message : messages) peer.Toss(CrashWritePacket(tree.Path("WRITER/"), message));
  std::vector<std::string> stored;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    std::string bytes = ReadHostFile(tree.Path(fmt::format("WRITER-PEER/msg/netmail/{}.msg", i + 2)));
    if (bytes.size() < fidonet::kMsgHeaderSize) {
      ADD_FAILURE() << "CrashMail stored no message " << i + 1 << ": " << peer.Output();
      return stored;
    }
    MakeSerialDistinct(bytes, static_cast<int>(i));
    int attribute = static_cast<unsigned char>(bytes[186]) | static_cast<unsigned char>(bytes[187]) << 8;
    attribute = (attribute & ~8) | messages[i].addAttributes;
    bytes[186] = static_cast<char>(attribute & 0xFF);
    bytes[187] = static_cast<char>(attribute >> 8);
    tree.WriteFile(fmt::format("FIDO/NETMAIL/{}.MSG", i + 1), bytes);
    stored.push_back(bytes);
  }
  return stored;
}

/// A netmail as the gateway's tests write it, stored or in a packet: from 2:250/7 to 2:250/99.
struct PlainNetmail {
  std::string to;
  std::string subject;
  std::string text;   // FidoNet form, CR line ends
  int attribute = 1;  // stored only
};

/// The stored message file of message, dated 23 Dec 26.
inline std::string StoredNetmailBytes(const PlainNetmail& message) {
  fidonet::MsgHeader header;
  fidonet::SetField(header.fromName, "Ann Lee");
  fidonet::SetField(header.toName, message.to);
  fidonet::SetField(header.subject, message.subject);
  fidonet::SetField(header.dateTime, "23 Dec 26  09:58:00");
  header.origZone = header.destZone = 2;
  header.origNet = header.destNet = 250;
  header.origNode = 7;
  header.destNode = 99;
  header.attribute = message.attribute;
  const auto bytes = fidonet::EncodeMsgHeader(header);
  return std::string(bytes.begin(), bytes.end()) + message.text + std::string(1, '\0');
}

/// A type 2+ packet from 2:250/7 to 2:250/99 holding messages, with its end marker.
inline std::string NetmailPacketBytes(const std::vector<PlainNetmail>& messages) {
  fidonet::PacketHeader header;
  header.origZone = header.destZone = header.qOrigZone = header.qDestZone = 2;
  header.origNet = header.destNet = 250;
  header.origNode = 7;
  header.destNode = 99;
  header.packetType = 2;
  const auto head = fidonet::EncodePacketHeader(header);
  std::string bytes(head.begin(), head.end());
  for (const PlainNetmail& message : messages) {
    fidonet::PackedMessageHeader packed;
    packed.origNet = packed.destNet = 250;
    packed.origNode = 7;
    packed.destNode = 99;
    const auto packedBytes = fidonet::EncodePackedMessageHeader(packed);
    bytes.append(packedBytes.begin(), packedBytes.end());
    for (const std::string& field : {std::string("23 Dec 26  09:58:00"), message.to,
                                     std::string("Ann Lee"), message.subject, message.text}) {
      bytes += field;
      bytes += '\0';
    }
  }
  return bytes + std::string(fidonet::kPacketEndMarkerSize, '\0');
}

/// Packets of `each` netmail messages to correspondents n@example.net named "User n", n counted
/// on through the packets.
inline void PutCorrespondentsPackets(GatewayTree& tree, int packets, int each) {
  for (int packet = 0; packet < packets; ++packet) {
    std::vector<PlainNetmail> messages;
    for (int n = packet * each + 1; n <= (packet + 1) * each; ++n) {
      messages.push_back(
          {fmt::format("User {}", n), fmt::format("For {}", n),
           fmt::format("\x01MSGID: 2:250/7 {:08x}\rto: {}@example.net\rHi\r", n, n)});
    }
    tree.WriteFile(fmt::format("FIDO/NETS/{:08}.OUT", packet + 1), NetmailPacketBytes(messages));
  }
}

/// One 80-byte InterNet address list record: address, personal name, last used.
inline std::string InternetRecord(const std::string& address, const std::string& name) {
  std::string record(80, '\0');
  record.replace(0, address.size(), address);
  record.replace(42, name.size(), name);
  record.replace(74, 6, "261220");
  return record;
}

/// What Python's email package makes of a mail data file.
struct ParsedMail {
  bool parsed = false;
  std::map<std::string, std::string> header;  // To, From, Subject, Lines, Message-ID, Date
  int bodyLines = -1;                         // lines of the body as a reader counts them
  int defects = -1;
  std::string unixFrom;
};

inline ParsedMail ParseMailWithPython(const std::string& path, const std::string& workDir) {
  static constexpr const char* kScript = R"(import email, email.policy, sys
data = open(sys.argv[1], 'rb').read()
m = email.message_from_bytes(data, policy=email.policy.compat32)
print('unixfrom=' + (m.get_unixfrom() or ''))
for k in ('To', 'From', 'Subject', 'Lines', 'Message-ID', 'Date'):
    print(k + '=' + str(m.get(k, '')))
body = m.get_payload()
print('bodylines=' + str(body.count('\n')))
print('defects=' + str(len(m.defects)))
)";
  ParsedMail mail;
  const std::string output = workDir + "python.txt";
  if (RunTool({"python3", "-c", kScript, path}, workDir, output) != 0) return mail;
  mail.parsed = true;
  std::string text = ReadHostFile(output);
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "bodylines") mail.bodyLines = std::stoi(value);
    else if (key == "defects") mail.defects = std::stoi(value);
    else if (key == "unixfrom") mail.unixFrom = value;
    else mail.header[key] = value;
  }
  return mail;
}

/// The "C rmail" argument of each mail job in SPOOL, by data file name.
inline std::map<std::string, std::string> MailJobs(const GatewayTree& tree) {
  std::map<std::string, std::string> jobs;
  for (const std::string& name : tree.List("SPOOL")) {
    if (!name.ends_with(".XQT")) continue;
    const std::string execute = tree.ReadFile("SPOOL/" + name);
    const std::size_t at = execute.find("C rmail ");
    if (at == std::string::npos) continue;
    jobs[name.substr(0, name.size() - 4) + ".DAT"] =
        execute.substr(at + 8, execute.find('\n', at) - at - 8);
  }
  return jobs;
}

}  // namespace vorkel::e2e
