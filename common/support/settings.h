// The settings of VORKEL.CFG as program-wide values (read by common/config).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vorkel::support {

/// Directory settings are host paths in directory form: empty, or ending in "/".
struct Settings {
  bool FlashOff = false;
  int LogLevel = 0;
  std::string PacketPassword;
  std::string GateInPattern;
  std::string GateOutName;
  std::string MailInPattern;
  std::string MailOutName;
  std::string UucpFileMode;
  int MaxDim = 128;
  int MaxMsgLines = 50;
  int MaxBatchMegabytes = 256;  // most a compressed batch may unpack to, in MB of 2^20 bytes
  int DaysToKeep = 0;
  bool KillAll = false;
  bool KillBad = false;
  bool KillMsg = false;
  bool StripHigh = true;
  std::string GateNode;
  std::string UucpNode;
  std::string HomeDir;
  std::string LogDir;
  std::string LogFile;
  std::string InternetInDir;
  std::string InternetBatchDir;
  std::string FidoInDir;
  std::string FidoOutDir;
  std::string PacketPattern;
  std::string DeleteSpec;
  std::string NetsOutDir;
  std::string NetsPattern;
  std::string ArchiveDir;
  std::string ArchiverPath;
  std::string Archiver;
  bool CompressBatches = false;
  std::uint16_t NetmailAttributes = 0;
  std::uint16_t EchoAttributes = 0;
  std::string NetmailDir;
  std::string InternetListFile;
  std::string AddressListFile;
  std::string NewsgroupTableFile;
  std::string SequenceFile;
  std::string DuplicateFile;
  std::string BlockingListFile;
  std::string SysopName;
  std::string SystemName;
  std::string InternetDomain;
  std::string OriginText;
  // The charset of imported FidoNet text, a name of text::FindFidoCharset.
  std::string FidoCharset = "CP437";
  // The charset of exported text: "UTF-8", or empty for StripHigh's plain substitutes.
  std::string InternetCharset;
  // The log texts of number values that held no number, collected while reading.
  std::vector<std::string> NotNumbers;
  // Derived once after reading.
  std::string BareDomain;
  std::string ScratchDir;
};

inline Settings Cfg;

}  // namespace vorkel::support
