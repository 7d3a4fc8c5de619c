// Reading a packet: the header whole, then each message up to its CR NUL (or LF NUL).
#include "common/fidonet/packet_reader.h"

#include <algorithm>

#include "common/fidonet/fixed_field.h"
#include "common/support/file_ops.h"
#include "common/support/status.h"

namespace vorkel::fidonet {
namespace {

// Chunks fill the buffer exactly up to the bound, so it never holds more.
static_assert(kMaxPacketMessageSize % kPacketChunkSize == 0);

constexpr std::string_view kCrNul("\r\0", 2);
constexpr std::string_view kLfNul("\n\0", 2);

// Where the message in buffer ends (just after its terminator's NUL), or npos.  Bytes
// before `from` were searched before and held neither pair, so only the new ones and the
// byte before them are looked at.
std::size_t MessageEnd(std::string_view buffer, std::size_t from) {
  const std::size_t start = from == 0 ? 0 : from - 1;
  std::size_t found = buffer.find(kCrNul, start);
  if (found == std::string_view::npos) found = buffer.find(kLfNul, start);
  return found == std::string_view::npos ? found : found + kCrNul.size();
}

}  // namespace

int PacketReader::Open(const std::string& path) {
  Close();
  header_ = {};
  int status = support::OpenFile(path, platform::OpenMode::kRead, file_);
  if (status != platform::status::kOk) {
    file_.reset();
    return status;
  }
  size_ = file_->Size();
  unsigned char bytes[kPacketHeaderSize] = {};
  std::size_t got = 0;
  status = file_->Read(bytes, sizeof bytes, got);
  if (status != platform::status::kOk) {
    Fail(status);
    return status;
  }
  header_ = DecodePacketHeader(bytes, got);
  position_ = static_cast<std::int64_t>(kPacketHeaderSize);
  return status;
}

ReadResult PacketReader::Next(PacketMessage& message) {
  message = {};
  if (!file_) return ReadResult::kEnd;
  const auto headerSize = static_cast<std::int64_t>(kPackedMessageHeaderSize);
  if (size_ - position_ < headerSize) return Finish(ReadResult::kEnd);
  unsigned char packed[kPackedMessageHeaderSize] = {};
  std::size_t got = 0;
  int status = file_->Seek(position_);
  if (status == platform::status::kOk) status = file_->Read(packed, sizeof packed, got);
  if (status != platform::status::kOk) return Fail(status);
  if (got < sizeof packed) return Finish(ReadResult::kEnd);  // shorter than it was at Open
  message.header = DecodePackedMessageHeader(packed, got);

  // Chunks until the buffer holds a terminator.
  std::int64_t at = position_ + headerSize;
  std::size_t end = std::string::npos;
  buffer_.clear();
  while (end == std::string::npos) {
    if (at >= size_ || buffer_.size() >= kMaxPacketMessageSize) {
      return Finish(ReadResult::kNotCompliant);
    }
    const std::size_t chunk =
        static_cast<std::size_t>(std::min<std::int64_t>(size_ - at, kPacketChunkSize));
    const std::size_t filled = buffer_.size();
    buffer_.resize(filled + chunk);
    status = file_->Read(buffer_.data() + filled, chunk, got);
    if (status != platform::status::kOk) return Fail(status);
    buffer_.resize(filled + got);
    at += static_cast<std::int64_t>(got);
    if (got < chunk) size_ = at;  // the file ended sooner than its size said
    end = MessageEnd(buffer_, filled);
  }

  const PacketMessageStrings strings =
      SplitPacketMessageStrings(std::string_view(buffer_).substr(0, end));
  SetField(message.dateTime, strings.dateTime);
  SetField(message.toName, strings.toName);
  SetField(message.fromName, strings.fromName);
  SetField(message.subject, strings.subject);
  message.text = strings.text;
  position_ += headerSize + static_cast<std::int64_t>(end);
  // A remainder too short for another message is the end marker (or nothing at all).
  if (at >= size_ && size_ - position_ < headerSize) return Finish(ReadResult::kLastMessage);
  return ReadResult::kMessage;
}

void PacketReader::Close() {
  if (file_) file_->Close();
  file_.reset();
}

ReadResult PacketReader::Finish(ReadResult result) {
  Close();
  return result;
}

ReadResult PacketReader::Fail(int status) {
  support::Status.ErrorStatus = status;
  return Finish(ReadResult::kFileError);
}

}  // namespace vorkel::fidonet
