/*
 * Converts packet and message headers to and from their little-endian bytes, and collects an
 * import run's messages in one packet file. Encoder and decoder walk the same word list, so a
 * word's place is set once for both directions. The first appended message picks the file name and
 * carries the packet header in front of it; later ones go to the end of the same file, and
 * finishing adds two zero bytes and closes it. The name is kept in the shared Fido state and is
 * not cleared by finishing, so that state must be reset before another packet is begun.
 */
#include "common/fidonet/packet.h"

#include <algorithm>
#include <charconv>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/fixed_field.h"
#include "common/fidonet/le_bytes.h"
#include "common/fidonet/msg_header.h"
#include "common/fidonet/node_address.h"
#include "common/support/abort_check.h"
#include "common/support/directory_scan.h"
#include "common/support/file_access.h"
#include "common/support/kept_files.h"
#include "common/support/run_state.h"
#include "common/support/settings.h"
#include "platform/platform.h"

namespace vorkel::fidonet {
namespace {

using support::Cfg;
using support::Run;

constexpr std::size_t kPasswordOffset = 26;
constexpr std::size_t kDateFieldSize = 20;

// The 16-bit words of the header with their offsets (the byte fields and the password are
// handled apart).
template <typename Header>
auto HeaderWords(Header& h) {
  using Word = std::pair<std::size_t, decltype(&h.origNode)>;
  // productData at 54 is absent too: it fills two words, which the encoder splits and the decoder
  // joins.
  return std::array{Word{0, &h.origNode},
                    Word{2, &h.destNode},
                    Word{4, &h.year},
                    Word{6, &h.month},
                    Word{8, &h.day},
                    Word{10, &h.hour},
                    Word{12, &h.minute},
                    Word{14, &h.second},
                    Word{16, &h.baud},
                    Word{18, &h.packetType},
                    Word{20, &h.origNet},
                    Word{22, &h.destNet},
                    Word{34, &h.qOrigZone},
                    Word{36, &h.qDestZone},
                    Word{38, &h.filler},
                    Word{40, &h.capabilityCopy},
                    Word{44, &h.capabilityWord},
                    Word{46, &h.origZone},
                    Word{48, &h.destZone},
                    Word{50, &h.origPoint},
                    Word{52, &h.destPoint}};
}

// No offsets are given, so list order is file order. Seven words make the 14 bytes of
// kPackedMessageHeaderSize; a word added or moved here shifts those after it.
template <typename Header>
auto PackedWords(Header& h) {
  return std::array{&h.messageType, &h.origNode,  &h.destNode, &h.origNet,
                    &h.destNet,     &h.attribute, &h.cost};
}

template <std::size_t N>
std::array<unsigned char, N> Padded(const unsigned char* bytes, std::size_t size) {
  // The array starts zeroed and at most N bytes are copied, so short input reads as 0 at its end
  // and long input is cut. With 10 of 14 message header bytes, attribute and cost become 0.
  std::array<unsigned char, N> padded{};
  std::copy_n(bytes, std::min(size, N), padded.begin());
  return padded;
}

// Gives 0 when the text is too short or holds no digits at pos, since from_chars then leaves value
// alone. For "08:05:30", pos 3 and length 2 give 5.
int NumberOf(const std::string& text, std::size_t pos, std::size_t length) {
  int value = 0;
  if (pos + length <= text.size()) {
    std::from_chars(text.data() + pos, text.data() + pos + length, value);
  }
  return value;
}

// A string field of a packed message: up to its first NUL, at most limit characters, a NUL.
std::string Terminated(const std::string& field, std::size_t limit) {
  // Without a NUL, find gives npos and min falls back to limit; a limit of npos, used for the
  // message text, keeps the whole string.
  std::string text = field.substr(0, std::min(field.find('\0'), limit));
  text += '\0';
  return text;
}

// The name fields follow 20 bytes after the start of the date, so the padding must stay even for a
// short or empty date.
std::string DateField(const std::string& field) {
  std::string text = field.substr(0, std::min(field.find('\0'), kDateFieldSize - 1));
  text.resize(kDateFieldSize, '\0');
  return text;
}

// Writes bytes at the end of path in one write, with the abort check held.  The packet stays
// open for the run's next message.  It is the run's own file: if another program moves it
// away meanwhile, the run's further messages follow it instead of starting a file without
// a packet header under the old name.
int AppendInOneWrite(const std::string& path, const std::string& bytes) {
  support::HoldAbortCheck();
  // The status is kept in a variable so that the abort check is resumed after a failed write as
  // well.
  const int status = support::AppendKeepingOpen(path, bytes, support::KeptCheck::kWhileLinked);
  support::ResumeAbortCheck();
  return status;
}

}  // namespace

std::array<unsigned char, kPacketHeaderSize> EncodePacketHeader(const PacketHeader& header) {
  std::array<unsigned char, kPacketHeaderSize> bytes{};
  for (const auto& [offset, word] : HeaderWords(header)) PutLe16(bytes.data() + offset, *word);
  bytes[24] = static_cast<unsigned char>(header.productLow);
  bytes[25] = static_cast<unsigned char>(header.revisionMajor);
  bytes[42] = static_cast<unsigned char>(header.productHigh);
  bytes[43] = static_cast<unsigned char>(header.revisionMinor);
  CopyFieldIn(header.password, bytes.data(), kPasswordOffset);
  // Low word first makes the four bytes one little-endian number: 0x12345678 is stored as 78 56 34
  // 12.
  PutLe16(bytes.data() + 54, static_cast<int>(header.productData & 0xFFFF));
  PutLe16(bytes.data() + 56, static_cast<int>(header.productData >> 16));
  return bytes;
}

PacketHeader DecodePacketHeader(const unsigned char* bytes, std::size_t size) {
  const auto padded = Padded<kPacketHeaderSize>(bytes, size);
  PacketHeader header;
  for (const auto& [offset, word] : HeaderWords(header)) *word = GetLe16(padded.data() + offset);
  header.productLow = padded[24];
  header.revisionMajor = padded[25];
  header.productHigh = padded[42];
  header.revisionMinor = padded[43];
  CopyFieldOut(padded.data(), kPasswordOffset, header.password);
  // The cast comes before the shift because the 16-bit value would otherwise be promoted to int,
  // where a set top bit does not fit after shifting by 16.
  header.productData =
      GetLe16(padded.data() + 54) | (static_cast<std::uint32_t>(GetLe16(padded.data() + 56)) << 16);
  return header;
}

PacketHeader MakeImportPacketHeader() {
  PacketHeader header;
  int point = 0;
  // The point is parsed only to be dropped: "1:2/3.4" fills zone 1, net 2 and node 3, and
  // origPoint and destPoint stay 0.
  ParseAddress(Cfg.UucpNode, header.origZone, header.origNet, header.origNode, point);
  ParseAddress(Cfg.GateNode, header.destZone, header.destNet, header.destNode, point);
  header.qOrigZone = header.origZone;
  header.qDestZone = header.destZone;
  const std::string date = platform::Use().clock->Date();  // mm-dd-yyyy
  const std::string time = platform::Use().clock->Time();  // hh:mm:ss
  header.year = NumberOf(date, 6, 4);
  // The header counts months from 0 while the clock's text counts from 1, so "01" is stored as 0.
  header.month = NumberOf(date, 0, 2) - 1;
  header.day = NumberOf(date, 3, 2);
  header.hour = NumberOf(time, 0, 2);
  header.minute = NumberOf(time, 3, 2);
  header.second = NumberOf(time, 6, 2);
  header.baud = 9600;
  header.packetType = 2;
  // The two halves lie apart in the header: 0x56 goes to offset 24 and 0x2E to offset 42.
  header.productLow = kProductCode & 0xFF;
  header.productHigh = kProductCode >> 8;
  header.revisionMajor = 70;
  header.revisionMinor = 96;
  // A password of eight characters fills the field and leaves no NUL, so readers must stop at the
  // field's width.
  SetFullField(header.password, Cfg.PacketPassword);
  header.capabilityWord = 1;
  // 256 is 0x0100, the word 1 with its bytes swapped; the two values must be changed together.
  header.capabilityCopy = 256;
  return header;
}

std::array<unsigned char, kPackedMessageHeaderSize> EncodePackedMessageHeader(
    const PackedMessageHeader& header) {
  std::array<unsigned char, kPackedMessageHeaderSize> bytes{};
  std::size_t offset = 0;
  for (const int* word : PackedWords(header)) {
    PutLe16(bytes.data() + offset, *word);
    offset += 2;
  }
  return bytes;
}

PackedMessageHeader DecodePackedMessageHeader(const unsigned char* bytes, std::size_t size) {
  const auto padded = Padded<kPackedMessageHeaderSize>(bytes, size);
  PackedMessageHeader header;
  std::size_t offset = 0;
  for (int* word : PackedWords(header)) {
    *word = GetLe16(padded.data() + offset);
    offset += 2;
  }
  return header;
}

void AppendPacketMessage(const PackedMessageHeader& header, const std::string& dateField20,
                         const std::string& toField, const std::string& fromField,
                         const std::string& subjectField, const std::string& text) {
  // An empty name marks the run's first message; the name chosen here then serves the later calls.
  if (Fido.CurrentPacketName.empty()) {
    std::string name = "VRK*.PKT";
    int width = 4;
    support::NextFileName(Cfg.FidoInDir, name, width);
    Fido.CurrentPacketName = name;
    Fido.PacketIsNew = true;
  }
  std::string bytes;
  if (Fido.PacketIsNew) {
    // Header and first message share one buffer and so go out in the same write.
    const auto packetHeader = EncodePacketHeader(MakeImportPacketHeader());
    bytes.assign(packetHeader.begin(), packetHeader.end());
  }
  const auto messageHeader = EncodePackedMessageHeader(header);
  bytes.append(messageHeader.begin(), messageHeader.end());
  // The strings have no length, so their order and closing NULs are all that separates them. A
  // message with four empty strings takes 14 + 20 + 4 = 38 bytes.
  bytes += DateField(dateField20) + Terminated(toField, kNameChars) +
           Terminated(fromField, kNameChars) + Terminated(subjectField, kSubjectChars);
  bytes += Terminated(text, std::string::npos);
  // Only a status of 0 ends the new-packet state; after another status the next message brings the
  // packet header again.
  if (AppendInOneWrite(Cfg.FidoInDir + Fido.CurrentPacketName, bytes) == 0) {
    Fido.PacketIsNew = false;
  }
}

bool FinishImportPacket() {
  if (Fido.CurrentPacketName.empty()) return false;
  std::string dir = Cfg.FidoInDir;
  std::string name = Fido.CurrentPacketName;
  // Copies are passed, so the path below is built from the unchanged directory and name. No end
  // marker is written if the file is not found or the run already has error status -1.
  if (support::FindFile(dir, name) != 1 || Run.ErrorStatus == -1) return false;
  const std::string path = Cfg.FidoInDir + Fido.CurrentPacketName;
  // The zero word stands where the next message's type, normally 2, would be. The count form is
  // needed because a literal of NULs would convert to an empty string.
  const bool finished = AppendInOneWrite(path, std::string(2, '\0')) == 0;
  // Complete now: free for the archiver and the tosser.
  support::CloseKeptFile(path);
  return finished;
}

}  // namespace vorkel::fidonet
