// Reading packets message by message: terminators, chunks, the packet's end, hostile bytes.
#include "common/fidonet/packet_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/packet_writer.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "fidonet_fixture.h"

namespace vorkel::fidonet {
namespace {

using support::Cfg;

constexpr std::string_view kStrings("21 Dec 94  10:30:20\0All\0Fm User\0Subject\0", 40);

std::string HeaderBytes(const PacketHeader& header = {}) {
  const auto bytes = EncodePacketHeader(header);
  return std::string(bytes.begin(), bytes.end());
}

// A packed message: its header, then body as given (strings, text and terminator).
std::string MessageBytes(std::string_view body, int origNode = 1) {
  PackedMessageHeader packed;
  packed.origNode = origNode;
  const auto bytes = EncodePackedMessageHeader(packed);
  return std::string(bytes.begin(), bytes.end()) + std::string(body);
}

// The standard strings, then text and its NUL.
std::string Body(std::string_view text) { return std::string(kStrings) + std::string(text) + '\0'; }

const char* ResultName(ReadResult result) {
  switch (result) {
    case ReadResult::kMessage:
      return "message";
    case ReadResult::kLastMessage:
      return "last";
    case ReadResult::kEnd:
      return "end";
    case ReadResult::kNotCompliant:
      return "not compliant";
    case ReadResult::kFileError:
      return "file error";
  }
  return "?";
}

// Everything a reader gave for one packet, up to the result that ended it.
struct ReadBack {
  int opened = -1;
  PacketHeader header;
  std::string results;  // result names, one blank apart
  std::vector<PacketMessage> messages;
};

// Files that fail to read after their first bytes, or claim to be longer than they are.
struct Oddity {
  std::size_t goodBytes = static_cast<std::size_t>(-1);  // asked for before reads fail
  std::int64_t claimedExtra = 0;                         // added to the size
};

class OddFiles : public platform::FaultyFiles {
 public:
  OddFiles(platform::Files& inner, Oddity oddity) : FaultyFiles(inner), oddity_(oddity) {}
  int Open(const std::string& path, platform::OpenMode mode,
           std::unique_ptr<platform::File>& file) override {
    const int status = FaultyFiles::Open(path, mode, file);
    if (status == 0) file = std::make_unique<Odd>(std::move(file), oddity_);
    return status;
  }

 private:
  class Odd : public platform::File {
   public:
    Odd(std::unique_ptr<platform::File> inner, Oddity oddity)
        : inner_(std::move(inner)), oddity_(oddity) {}
    int Read(void* buffer, std::size_t size, std::size_t& got) override {
      got = 0;
      if (size > oddity_.goodBytes) return platform::status::kPermissionDenied;
      oddity_.goodBytes -= size;
      return inner_->Read(buffer, size, got);
    }
    int Write(const void*, std::size_t) override { return platform::status::kPermissionDenied; }
    int Seek(std::int64_t offset) override { return inner_->Seek(offset); }
    std::int64_t Size() override { return inner_->Size() + oddity_.claimedExtra; }
    int Close() override { return inner_->Close(); }

   private:
    std::unique_ptr<platform::File> inner_;
    Oddity oddity_;
  };
  Oddity oddity_;
};

class PacketReaderTest : public test::FidonetTest {
 protected:
  ReadBack ReadPacket(std::string_view rel) {
    ReadBack back;
    PacketReader reader;
    back.opened = reader.Open(Path(rel));
    back.header = reader.Header();
    for (int step = 0; step < 100000; ++step) {
      PacketMessage message;
      const ReadResult result = reader.Next(message);
      back.results += std::string(back.results.empty() ? "" : " ") + ResultName(result);
      if (result == ReadResult::kMessage || result == ReadResult::kLastMessage) {
        back.messages.push_back(message);
      }
      if (result != ReadResult::kMessage) break;
    }
    return back;
  }

  // ReadPacket through OddFiles.
  ReadBack ReadOddly(std::string_view rel, Oddity oddity) {
    OddFiles odd(files(), oddity);
    services().files = &odd;
    Reinstall();
    ReadBack back = ReadPacket(rel);
    services().files = &files();
    Reinstall();
    return back;
  }

  ReadBack ReadBytes(const std::string& bytes) {
    WriteFile("IN/TEST.PKT", bytes);
    return ReadPacket("IN/TEST.PKT");
  }
};

// What the gateway writes is what the reader gives back, field by field.
TEST_F(PacketReaderTest, ReadsBackThePacketTheWriterMade) {
  MakeDir("FIDOIN");
  Cfg.FidoInDir = Path("FIDOIN/");
  Cfg.UucpNode = "1:234/56";
  Cfg.PacketPassword = "SECRET";
  const struct {
    int origNode;
    const char* to;
    const char* subject;
    std::string text;
  } kMessages[] = {
      {56, "All", "First", "AREA:TEST\r\1MSGID: 1:234/56 1\rOne\r"},
      {57, "Jane Roe", "Second", "AREA:TEST\rTwo\r--- \r"},
      {58, "Joe", "", "AREA:OTHER\r" + std::string(3000, 'x') + "\r"},
  };
  for (const auto& m : kMessages) {
    PackedMessageHeader packed;
    packed.origNode = m.origNode;
    packed.destNode = 1;
    packed.origNet = 234;
    packed.destNet = 250;
    AppendPacketMessage(packed, "21 Dec 94  10:30:20", m.to, "Fm User", m.subject, m.text);
  }
  ASSERT_TRUE(FinishImportPacket());

  const ReadBack back = ReadPacket("FIDOIN/VRKBUILD/" + Fido.CurrentPacketName);
  EXPECT_EQ(back.opened, 0);
  EXPECT_EQ(back.results, "message message last");
  EXPECT_EQ(back.header.qOrigZone, 1);
  EXPECT_EQ(FieldText(back.header.password), "SECRET");
  ASSERT_EQ(back.messages.size(), std::size(kMessages));
  for (std::size_t i = 0; i < std::size(kMessages); ++i) {
    SCOPED_TRACE(i);
    const PacketMessage& read = back.messages[i];
    EXPECT_EQ(read.header.origNode, kMessages[i].origNode);
    EXPECT_EQ(read.header.destNode, 1);
    EXPECT_EQ(read.header.origNet, 234);
    EXPECT_EQ(read.header.destNet, 250);
    EXPECT_EQ(FieldBytes(read.dateTime), std::string("21 Dec 94  10:30:20\0", 20));
    EXPECT_EQ(FieldText(read.toName), kMessages[i].to);
    EXPECT_EQ(FieldText(read.fromName), "Fm User");
    EXPECT_EQ(FieldText(read.subject), kMessages[i].subject);
    EXPECT_EQ(read.text, kMessages[i].text);
  }
}

// Where a message ends decides where the next one starts: a wrong cut shows in the next.
TEST_F(PacketReaderTest, AMessageEndsAtItsTerminator) {
  const std::string filler(3000, 'f');
  const struct {
    const char* name;
    std::string body;
    std::string text;
    const char* results;
  } kCases[] = {
      {"CR NUL", Body("Hello\r"), "Hello\r", "message last"},
      {"LF NUL", Body("one\ntwo\n"), "one\ntwo\n", "message last"},
      {"longer than a chunk", Body(std::string(5000, 'y') + "\r"), std::string(5000, 'y') + "\r",
       "message last"},
      {"terminator split across two chunks",
       std::string(kStrings) + std::string(kPacketChunkSize - kStrings.size() - 1, 'z') + "\r" +
           '\0',
       std::string(kPacketChunkSize - kStrings.size() - 1, 'z') + "\r", "message last"},
      // CR NUL anywhere in the buffer wins over an earlier LF NUL; the NUL before it stays.
      {"CR NUL after LF NUL", Body(std::string("a\n\0b\r", 5)), std::string("a\n\0b\r", 5),
       "message last"},
      // Chunk by chunk: an LF NUL in the first chunk ends the message before a later CR NUL,
      // and what follows it is read as a message of its own.
      {"LF NUL a chunk before CR NUL", std::string(kStrings) + "x\n" + '\0' + filler + "\r" + '\0',
       "x\n", "message message last"},
  };
  // Ends with LF NUL, so that it cannot end the message before it early.
  const std::string next = MessageBytes(std::string(kStrings) + "Next\n" + '\0', 2);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const ReadBack back = ReadBytes(HeaderBytes() + MessageBytes(c.body) + next + "\0\0");
    EXPECT_EQ(back.results, c.results);
    ASSERT_GE(back.messages.size(), 2u);
    EXPECT_EQ(back.messages[0].text, c.text);
    EXPECT_EQ(FieldText(back.messages[0].subject), "Subject");
    EXPECT_EQ(back.messages.back().header.origNode, 2);
    EXPECT_EQ(back.messages.back().text, "Next\n");
  }
}

// The end marker normally comes with the last chunk; when it lies just beyond, the message
// is not known to be the last and the two bytes left are the end.
TEST_F(PacketReaderTest, TheEndMarkerWithOrBeyondTheLastChunk) {
  const struct {
    std::size_t body;  // bytes after the packed message header, through the text's NUL
    std::string tail;
    const char* results;
  } kCases[] = {
      {kPacketChunkSize - 2, std::string(2, '\0'), "last"},
      {kPacketChunkSize - 1, std::string(2, '\0'), "message end"},
      {kPacketChunkSize, std::string(2, '\0'), "message end"},
      {kPacketChunkSize + 1, std::string(2, '\0'), "last"},
      {100, "", "last"},                     // no end marker at all
      {100, std::string(13, '\0'), "last"},  // too short for another message
      {kPacketChunkSize, std::string(13, '\0'), "message end"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.body) + " + " + std::to_string(c.tail.size()));
    const std::string text = std::string(c.body - kStrings.size() - 2, 't') + "\r";
    const ReadBack back = ReadBytes(HeaderBytes() + MessageBytes(Body(text)) + c.tail);
    EXPECT_EQ(back.results, c.results);
    ASSERT_EQ(back.messages.size(), 1u);
    EXPECT_EQ(back.messages[0].text, text);
  }
}

TEST_F(PacketReaderTest, ShortAndBrokenPacketsAreTheirEndOrNotCompliant) {
  PacketHeader zoned;
  zoned.qOrigZone = 2;
  const std::string header = HeaderBytes(zoned);
  const std::string whole = MessageBytes(Body("Text\r"));
  const struct {
    const char* name;
    std::string bytes;
    const char* results;
    int zone;
  } kCases[] = {
      {"empty file", "", "end", 0},
      {"header cut short", header.substr(0, 40), "end", 2},
      {"header alone", header, "end", 2},
      {"header and end marker", header + std::string(2, '\0'), "end", 2},
      {"packed message header cut short", header + whole.substr(0, 13), "end", 2},
      {"no terminator", header + whole.substr(0, whole.size() - 2), "not compliant", 2},
      {"text ends with NUL but no CR or LF", header + MessageBytes(Body("Text")), "not compliant",
       2},
      {"second message cut short", header + whole + whole.substr(0, 30), "message not compliant",
       2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const ReadBack back = ReadBytes(c.bytes);
    EXPECT_EQ(back.opened, 0);
    EXPECT_EQ(back.results, c.results);
    EXPECT_EQ(back.header.qOrigZone, c.zone);
    EXPECT_EQ(support::Status.ErrorStatus, 0);
    EXPECT_EQ(ReadFile("IN/TEST.PKT"), c.bytes);  // the caller keeps the packet as it came
  }
}

// Past the bound the message is refused even though its terminator comes later.
TEST_F(PacketReaderTest, AMessageLongerThanTheBoundIsNotCompliant) {
  const std::string huge(kMaxPacketMessageSize + kPacketChunkSize, 'h');
  const ReadBack back = ReadBytes(HeaderBytes() + MessageBytes(Body(huge + "\r")));
  EXPECT_EQ(back.results, "not compliant");
  const std::string fits(kMaxPacketMessageSize - kPacketChunkSize, 'h');
  EXPECT_EQ(ReadBytes(HeaderBytes() + MessageBytes(Body(fits + "\r"))).results, "last");
}

// Strings too long for their fields are cut and keep a NUL; missing ones are empty.
TEST_F(PacketReaderTest, StringsAreCutToTheirFields) {
  const std::string body = std::string(30, 'd') + '\0' + std::string(50, 't') + '\0' +
                           std::string(40, 'f') + '\0' + std::string(90, 's') + '\0' + "Text\r" +
                           '\0';
  const ReadBack back = ReadBytes(HeaderBytes() + MessageBytes(body));
  ASSERT_EQ(back.messages.size(), 1u);
  const PacketMessage& m = back.messages[0];
  EXPECT_EQ(FieldBytes(m.dateTime), std::string(19, 'd') + '\0');
  EXPECT_EQ(FieldText(m.toName), std::string(35, 't'));
  EXPECT_EQ(FieldText(m.fromName), std::string(35, 'f'));
  EXPECT_EQ(FieldText(m.subject), std::string(71, 's'));
  EXPECT_EQ(m.text, "Text\r");

  // The terminator among the strings: the message ends there, without text.
  const ReadBack early = ReadBytes(HeaderBytes() + MessageBytes(std::string("Date\r\0To\0", 9)));
  ASSERT_EQ(early.messages.size(), 1u);
  EXPECT_EQ(FieldText(early.messages[0].dateTime), "Date\r");
  EXPECT_EQ(FieldText(early.messages[0].toName), "");
  EXPECT_EQ(early.messages[0].text, "");
}

// Random bytes, with NULs, CRs and LFs made common: every read ends, and in its fields.
TEST_F(PacketReaderTest, GarbageIsReadToAnEndWithoutOverrun) {
  std::mt19937 random(5);
  const char kCommon[] = {'\0', '\r', '\n', 'a'};
  for (int round = 0; round < 40; ++round) {
    std::string bytes(random() % 20000, '\0');
    for (char& c : bytes) {
      c = random() % 3 == 0 ? kCommon[random() % 4] : static_cast<char>(random() % 256);
    }
    SCOPED_TRACE(round);
    const ReadBack back = ReadBytes(bytes);
    std::size_t read = 0;
    for (const PacketMessage& m : back.messages) {
      EXPECT_LT(FieldText(m.toName).size(), m.toName.size());
      EXPECT_LT(FieldText(m.subject).size(), m.subject.size());
      read += kPackedMessageHeaderSize + m.text.size();
    }
    EXPECT_LE(kPacketHeaderSize + read, std::max(bytes.size(), kPacketHeaderSize));
    EXPECT_TRUE(back.results.ends_with("end") || back.results.ends_with("last") ||
                back.results.ends_with("not compliant"))
        << back.results;
  }
}

TEST_F(PacketReaderTest, FileErrorsAreStatusCodes) {
  // Each message longer than a read block, so that the second one needs a read of its own.
  const std::string text(kPacketReadBlock + kPacketReadBlock / 2, 'x');
  const std::string packet = HeaderBytes() + MessageBytes(Body(text + "One\r")) +
                             MessageBytes(Body(text + "Two\r")) + "\0\0";
  WriteFile("IN/TEST.PKT", packet);

  files().FailOpens("TEST.PKT", platform::status::kAlreadyOpen, 1);
  ReadBack back = ReadPacket("IN/TEST.PKT");
  EXPECT_EQ(back.opened, platform::status::kAlreadyOpen);
  EXPECT_EQ(support::Status.ErrorStatus, platform::status::kAlreadyOpen);
  EXPECT_EQ(back.results, "end");

  EXPECT_EQ(ReadPacket("IN/MISSING.PKT").opened, platform::status::kFileNotFound);

  // The reads asked for: the header, then blocks of kPacketReadBlock, the first two of which
  // hold the first message and the start of the second.
  const struct {
    const char* name;
    std::size_t goodBytes;
    int opened;
    const char* results;
  } kCases[] = {
      {"header", 0, platform::status::kPermissionDenied, "end"},
      {"packed message header", kPacketHeaderSize, 0, "file error"},
      {"second message's block", kPacketHeaderSize + 2 * kPacketReadBlock, 0, "message file error"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    back = ReadOddly("IN/TEST.PKT", {.goodBytes = c.goodBytes});
    EXPECT_EQ(back.opened, c.opened);
    EXPECT_EQ(back.results, c.results);
    EXPECT_EQ(support::Status.ErrorStatus, platform::status::kPermissionDenied);
  }
}

// A packet cut short while it is read (its size said more) ends the read all the same.
TEST_F(PacketReaderTest, AFileShorterThanItsSizeIsReadToItsEnd) {
  const std::string whole = MessageBytes(Body("One\r"));
  const struct {
    const char* name;
    std::string bytes;
    const char* results;
  } kCases[] = {
      {"whole packet", HeaderBytes() + whole + whole + "\0\0", "message last"},
      {"header alone", HeaderBytes(), "end"},
      {"message cut short", HeaderBytes() + whole.substr(0, 30), "not compliant"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    WriteFile("IN/TEST.PKT", c.bytes);
    EXPECT_EQ(ReadOddly("IN/TEST.PKT", {.claimedExtra = 5000}).results, c.results);
  }
}

TEST_F(PacketReaderTest, CloseEndsThePacketAndOpenStartsAnother) {
  WriteFile("IN/A.PKT", HeaderBytes() + MessageBytes(Body("A1\r")) + MessageBytes(Body("A2\r")));
  WriteFile("IN/B.PKT", HeaderBytes() + MessageBytes(Body("B1\r"), 7));
  PacketReader reader;
  PacketMessage message;
  EXPECT_EQ(reader.Next(message), ReadResult::kEnd);  // nothing open yet
  ASSERT_EQ(reader.Open(Path("IN/A.PKT")), 0);
  EXPECT_EQ(reader.Next(message), ReadResult::kMessage);
  reader.Close();
  EXPECT_EQ(reader.Next(message), ReadResult::kEnd);
  EXPECT_EQ(message.text, "");  // cleared, not the last message read
  ASSERT_EQ(reader.Open(Path("IN/A.PKT")), 0);
  EXPECT_EQ(reader.Next(message), ReadResult::kMessage);
  ASSERT_EQ(reader.Open(Path("IN/B.PKT")), 0);  // from its own start, not A's position
  EXPECT_EQ(reader.Next(message), ReadResult::kLastMessage);
  EXPECT_EQ(message.header.origNode, 7);
  EXPECT_EQ(message.text, "B1\r");
}

}  // namespace
}  // namespace vorkel::fidonet
