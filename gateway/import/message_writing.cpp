#include "gateway/import/message_writing.h"

#include <memory>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/packet.h"
#include "common/support/abort_check.h"
#include "common/support/directory_scan.h"
#include "common/support/file_ops.h"
#include "common/support/run_state.h"
#include "common/support/settings.h"

namespace vorkel::importing {

using fidonet::Fido;
using support::Cfg;

void WriteNetmail(const std::string& text) {
  std::string name = "*.MSG";
  int width = 1;
  support::NextFileName(Cfg.NetmailDir, name, width);
  const auto header = fidonet::EncodeMsgHeader(Fido.Header);
  std::string bytes;
  bytes.reserve(header.size() + text.size());
  bytes.append(header.begin(), header.end());
  bytes += text;

  support::HoldAbortCheck();
  std::unique_ptr<platform::File> file;
  const std::string path = Cfg.NetmailDir + name;
  int status = support::OpenFile(path, platform::OpenMode::kCreateNew, file);
  if (status == 0) {
    status = file->Write(bytes.data(), bytes.size());
    const int closeStatus = file->Close();
    if (status == 0) status = closeStatus;
    // A message cut short by a full disk must not reach the mail processor.
    if (status != 0) support::DeleteFile(path);
  }
  support::Run.ErrorStatus = status;
  support::ResumeAbortCheck();
}

void WriteEchomail(const std::string& text) {
  const fidonet::MsgHeader& header = Fido.Header;
  fidonet::PackedMessageHeader packed;
  packed.messageType = 2;
  packed.origNode = header.origNode;
  packed.destNode = header.destNode;
  packed.origNet = header.origNet;
  packed.destNet = header.destNet;
  packed.attribute = header.attribute;
  packed.cost = 0;
  fidonet::AppendPacketMessage(
      packed, fidonet::FieldBytes(header.dateTime), fidonet::FieldBytes(header.toName),
      fidonet::FieldBytes(header.fromName), fidonet::FieldBytes(header.subject), text);
}

}  // namespace vorkel::importing
