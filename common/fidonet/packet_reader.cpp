// Reading a packet: the header whole, then each message up to its CR NUL (or LF NUL), from
// blocks of the file read ahead.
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
  window_.clear();
  windowStart_ = static_cast<std::int64_t>(got);
  readEnded_ = got < sizeof bytes;
  return status;
}

int PacketReader::Have(std::int64_t upTo) {
  const std::int64_t windowEnd = windowStart_ + static_cast<std::int64_t>(window_.size());
  if (upTo <= windowEnd || readEnded_) return platform::status::kOk;
  // What lies before the current message is never looked at again.
  const auto consumed = static_cast<std::size_t>(position_ - windowStart_);
  if (consumed > window_.size() / 2) {
    window_.erase(0, consumed);
    windowStart_ = position_;
  }
  // Never more than the file's size says is left (nor less than upTo asks for).
  const std::size_t want = static_cast<std::size_t>(std::max<std::int64_t>(
      upTo - windowEnd,
      std::min<std::int64_t>(size_ - windowEnd, static_cast<std::int64_t>(kPacketReadBlock))));
  const std::size_t filled = window_.size();
  window_.resize(filled + want);
  std::size_t got = 0;
  const int status = file_->Read(window_.data() + filled, want, got);
  window_.resize(filled + (status == platform::status::kOk ? got : 0));
  if (status == platform::status::kOk && got < want) readEnded_ = true;
  return status;
}

std::size_t PacketReader::Available(std::int64_t from) const {
  const std::int64_t windowEnd = windowStart_ + static_cast<std::int64_t>(window_.size());
  return from >= windowEnd ? 0 : static_cast<std::size_t>(windowEnd - from);
}

ReadResult PacketReader::Next(PacketMessage& message) {
  message = {};
  if (!file_) return ReadResult::kEnd;
  const auto headerSize = static_cast<std::int64_t>(kPackedMessageHeaderSize);
  if (size_ - position_ < headerSize) return Finish(ReadResult::kEnd);
  int status = Have(position_ + headerSize);
  if (status != platform::status::kOk) return Fail(status);
  if (Available(position_) < kPackedMessageHeaderSize) {
    return Finish(ReadResult::kEnd);  // shorter than it was at Open
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(window_.data());
  message.header =
      DecodePackedMessageHeader(bytes + (position_ - windowStart_), kPackedMessageHeaderSize);

  // Chunks until they hold a terminator: the file is read in larger blocks, but the message
  // ends where the chunks of the rule would find its end.
  std::int64_t at = position_ + headerSize;
  std::size_t filled = 0;
  std::size_t end = std::string::npos;
  while (end == std::string::npos) {
    if (at >= size_ || filled >= kMaxPacketMessageSize) {
      return Finish(ReadResult::kNotCompliant);
    }
    const std::size_t chunk =
        static_cast<std::size_t>(std::min<std::int64_t>(size_ - at, kPacketChunkSize));
    status = Have(at + static_cast<std::int64_t>(chunk));
    if (status != platform::status::kOk) return Fail(status);
    const std::size_t got = std::min(chunk, Available(at));
    const std::string_view chunks(window_.data() + (position_ + headerSize - windowStart_),
                                  filled + got);
    at += static_cast<std::int64_t>(got);
    if (got < chunk) size_ = at;  // the file ended sooner than its size said
    end = MessageEnd(chunks, filled);
    filled += got;
  }

  const PacketMessageStrings strings = SplitPacketMessageStrings(
      std::string_view(window_.data() + (position_ + headerSize - windowStart_), end));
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
