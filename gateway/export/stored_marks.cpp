// Marking a stored netmail message by its attribute word in place.
#include "gateway/export/stored_marks.h"

#include <memory>

#include "common/fidonet/le_bytes.h"
#include "common/fidonet/msg_header.h"
#include "common/support/file_ops.h"
#include "common/support/status.h"
#include "platform/dos_status.h"

namespace vorkel::exporting {

int SetStoredAttributes(const std::string& path, std::uint16_t word) {
  namespace st = platform::status;
  // Refused before the file is opened, so the two bytes never go into something shorter than a
  // header.
  if (support::FileLength(path) < static_cast<std::int64_t>(fidonet::kMsgHeaderSize)) {
    support::Status.ErrorStatus = st::kFileNotFound;
    return st::kFileNotFound;
  }
  std::unique_ptr<platform::File> file;
  int status = support::OpenFile(path, platform::OpenMode::kUpdate, file);
  if (status != st::kOk) return status;
  unsigned char bytes[2];
  // Low byte first: 524 (0x020C) is stored as 0C 02.
  fidonet::PutLe16(bytes, word);
  status = file->Seek(static_cast<std::int64_t>(fidonet::kMsgAttributeOffset));
  if (status == st::kOk) status = file->Write(bytes, sizeof bytes);
  const int closed = file->Close();
  // Close runs even after a failed seek or write. The earlier error is the one reported, but a
  // failed Close alone also fails the mark.
  support::Status.ErrorStatus = status == st::kOk ? closed : status;
  return support::Status.ErrorStatus;
}

}  // namespace vorkel::exporting
