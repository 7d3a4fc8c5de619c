// Encoding and decoding the records of the two binary address lists.
#include "common/lists/address_records.h"

#include "common/fidonet/fixed_field.h"
#include "common/fidonet/le_bytes.h"
#include "common/fidonet/node_address.h"
#include "common/text/padded_bytes.h"

namespace vorkel::lists {
namespace {

// Each record's fields with their places, in file order: the one list that encoding and
// decoding both follow.
template <typename Visit>
void ForEachField(InternetRecord& record, Visit visit) {
  // Each place must be paired with its own field: Encode and Decode use only the offset, so a
  // swapped pair would compile and put the bytes in the wrong spot.
  visit(kInternetAddress, record.address);
  visit(kInternetName, record.name);
  visit(kInternetLastUsed, record.lastUsed);
}

// The record's type picks the overload, which lets one Encode and one Decode serve both lists.
template <typename Visit>
void ForEachField(NetworkRecord& record, Visit visit) {
  visit(kNetworkAlias, record.alias);
  visit(kNetworkName, record.name);
  visit(kNetworkZone, record.zone);
  visit(kNetworkNet, record.net);
  visit(kNetworkNode, record.node);
  visit(kNetworkPoint, record.point);
  // As a char the flavour takes the one-byte Put and Get; as an int it would cover offsets 66 and
  // 67, and 67 begins the last-used date.
  visit(kNetworkFlavour, record.flavour);
  visit(kNetworkLastUsed, record.lastUsed);
}

// Text fields are their bytes, numbers 16-bit little-endian, the flavour one byte.
template <std::size_t N>
void Put(const std::array<char, N>& field, unsigned char* at) {
  fidonet::CopyFieldIn(field, at, 0);
}
void Put(int number, unsigned char* at) { fidonet::PutLe16(at, number); }
void Put(char letter, unsigned char* at) { *at = static_cast<unsigned char>(letter); }

template <std::size_t N>
void Get(const unsigned char* at, std::array<char, N>& field) {
  fidonet::CopyFieldOut(at, 0, field);
}
// The sign is kept: bytes FF FF come back as -1, not 65535.
void Get(const unsigned char* at, int& number) { number = fidonet::GetLe16Signed(at); }
void Get(const unsigned char* at, char& letter) { letter = static_cast<char>(*at); }

// The record comes by value because ForEachField needs a non-const reference and the callers hold
// a const one.
template <std::size_t Size, typename Record>
std::array<unsigned char, Size> Encode(Record record) {
  std::array<unsigned char, Size> bytes{};
  ForEachField(record, [&](FieldPlace place, const auto& field) {
    // The field's type selects the Put; zone 2 becomes the bytes 02 00 at offset 58.
    Put(field, bytes.data() + place.offset);
  });
  return bytes;
}

template <std::size_t Size, typename Record>
Record Decode(const unsigned char* bytes, std::size_t size) {
  // A short record is filled out to Size first, so no Get reads past the input: from 70 bytes of
  // an InterNet record, the last four name bytes and the whole date come out as NUL.
  const auto padded = text::Padded<Size>(bytes, size);
  Record record;
  ForEachField(record,
               [&](FieldPlace place, auto& field) { Get(padded.data() + place.offset, field); });
  return record;
}

}  // namespace

std::array<unsigned char, kInternetRecordSize> EncodeInternetRecord(const InternetRecord& record) {
  return Encode<kInternetRecordSize>(record);
}

InternetRecord DecodeInternetRecord(const unsigned char* bytes, std::size_t size) {
  return Decode<kInternetRecordSize, InternetRecord>(bytes, size);
}

std::array<unsigned char, kNetworkRecordSize> EncodeNetworkRecord(const NetworkRecord& record) {
  return Encode<kNetworkRecordSize>(record);
}

NetworkRecord DecodeNetworkRecord(const unsigned char* bytes, std::size_t size) {
  return Decode<kNetworkRecordSize, NetworkRecord>(bytes, size);
}

std::string NodeText(const NetworkRecord& record) {
  return fidonet::FormatAddress(record.zone, record.net, record.node, record.point);
}

}  // namespace vorkel::lists
