// Address list records made for the editor tests, as their file bytes.
#pragma once
#include <string>
#include <vector>

#include "common/fidonet/fixed_field.h"
#include "common/lists/address_records.h"

namespace vorkel::test {

// Turns the fields of an address list record into the bytes the lists code encodes for it, so that
// a test can put records into a file or compare them with one. The two record builders fill a
// record, mark it deleted if asked, encode it and return the bytes as a string. Joined sets such
// strings end to end with nothing between them, in the order given.
inline std::string InternetRecordBytes(const std::string& address, const std::string& name,
                                       const std::string& date = "261201", bool deleted = false) {
  lists::InternetRecord record;
  fidonet::SetFullField(record.address, address);
  fidonet::SetFullField(record.name, name);
  fidonet::SetFullField(record.lastUsed, date);
  // The mark goes on the address field itself, so it has to follow the setting of that field.
  if (deleted) lists::MarkDeleted(record.address);
  const auto bytes = lists::EncodeInternetRecord(record);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

inline std::string NetworkRecordBytes(const std::string& alias, const std::string& name, int zone,
                                      int net, int node, int point, char flavour = 'H',
                                      const std::string& date = "261201", bool deleted = false) {
  lists::NetworkRecord record;
  fidonet::SetFullField(record.alias, alias);
  fidonet::SetFullField(record.name, name);
  record.zone = zone;
  record.net = net;
  record.node = node;
  record.point = point;
  record.flavour = flavour;
  fidonet::SetFullField(record.lastUsed, date);
  // Here the alias carries the mark.
  if (deleted) lists::MarkDeleted(record.alias);
  const auto bytes = lists::EncodeNetworkRecord(record);
  // The size is passed because zero bytes in the record would otherwise end the string.
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

inline std::string Joined(const std::vector<std::string>& records) {
  std::string all;
  for (const std::string& record : records) all += record;
  return all;
}

}  // namespace vorkel::test
