// Reading a packet handed over by the mailer, message by message.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/fidonet/msg_header.h"
#include "common/fidonet/packet_format.h"
#include "platform/files.h"

namespace vorkel::fidonet {

/// A message's bytes after its packed message header are read in chunks of at most this.
inline constexpr std::size_t kPacketChunkSize = 2048;
/// The file itself is read ahead in blocks of this (one read, not two or three, per message).
inline constexpr std::size_t kPacketReadBlock = 64 * 1024;
/// A message that has not ended within this many bytes is refused, so that a hostile packet
/// cannot make the buffer grow without end.
inline constexpr std::size_t kMaxPacketMessageSize = 4 * 1024 * 1024;

/// One packed message as read: its strings stored in the fields of a stored message header.
struct PacketMessage {
  PackedMessageHeader header;
  std::array<char, kPacketDateFieldSize> dateTime{};
  decltype(MsgHeader::toName) toName{};
  decltype(MsgHeader::fromName) fromName{};
  decltype(MsgHeader::subject) subject{};
  std::string text;  // through its closing CR (or LF), without the terminating NUL
};

enum class ReadResult {
  kMessage,       // a message; more may follow
  kLastMessage,   // a message, and the packet's last one
  kEnd,           // no further message
  kNotCompliant,  // the file ended before the message's terminator, or the message is too long
  kFileError,     // a read failed: ErrorStatus holds its code
};

/// Reads a packet file through the platform's files.  Every result other than kMessage
/// closes the file; the file itself is never changed.
class PacketReader {
 public:
  PacketReader() = default;
  PacketReader(const PacketReader&) = delete;
  PacketReader& operator=(const PacketReader&) = delete;
  ~PacketReader() { Close(); }

  /// Opens path for reading (closing any packet open before) and reads its packet header;
  /// a file shorter than a header reads as zero bytes past its end, and then holds no
  /// message.  Sets ErrorStatus; returns its status (0: open, messages can be read).
  int Open(const std::string& path);

  /// The header read by the last Open.
  const PacketHeader& Header() const { return header_; }

  /// Reads the message at the read position into message (cleared first):
  ///  - fewer bytes left than a packed message header (the end marker, or nothing): kEnd;
  ///  - the packed message header, then chunks of what follows (each as long as the bytes
  ///    left in the file, at most kPacketChunkSize) until they hold CR NUL or else LF NUL;
  ///    the message is cut after that NUL and its strings are split at NULs
  ///    (SplitPacketMessageStrings), each cut to its field; the next message starts right
  ///    after the cut;
  ///  - kLastMessage when the last chunk reached the end of the file and fewer bytes than a
  ///    packed message header follow the message; otherwise kMessage;
  ///  - kNotCompliant when the file ends first or kMaxPacketMessageSize bytes hold neither;
  ///  - kFileError when a read fails (ErrorStatus holds its code).
  /// Without an open packet: kEnd.
  ReadResult Next(PacketMessage& message);

  /// Closes the packet when it is open (a refused packet is read no further).
  void Close();

 private:
  ReadResult Finish(ReadResult result);
  ReadResult Fail(int status);
  /// Reads ahead until the window reaches file offset upTo, or the file ends.
  int Have(std::int64_t upTo);
  /// The window's bytes from file offset from on.
  std::size_t Available(std::int64_t from) const;

  std::unique_ptr<platform::File> file_;
  PacketHeader header_;
  std::int64_t size_ = 0;
  std::int64_t position_ = 0;  // the next message's packed message header
  // The bytes read ahead, from file offset windowStart_ (at or before position_): at most a
  // message and a block, and kept between messages so that its memory is reused.
  std::string window_;
  std::int64_t windowStart_ = 0;
  bool readEnded_ = false;  // a read returned less than asked: the file has no more
};

}  // namespace vorkel::fidonet
