// A file system decorator that makes chosen opens fail and chosen files fill up.
#include "platform/fake/faulty_files.h"

#include <strings.h>

#include <algorithm>
#include <memory>

namespace vorkel::platform {

namespace {

// Puts two kinds of fault in front of a wrapped file system: opens that are refused by count, and
// files that run out of room. Open checks the refusal counters first, then forwards, and wraps a
// successfully opened file when its path matches the write name. The wrappers share the
// decorator's room by reference, so the decorator must outlive every file it wrapped. An empty
// name matches no path, which keeps a fault that was not set up switched off.
bool EndsIn(const std::string& path, const std::string& name) {
  return !name.empty() && path.size() >= name.size() &&
         ::strcasecmp(path.c_str() + path.size() - name.size(), name.c_str()) == 0;
}

// A file whose writes draw on a shared room; the write that passes it is cut short.
class FillingFile : public File {
 public:
  FillingFile(std::unique_ptr<File> inner, std::int64_t& room, int status)
      : inner_(std::move(inner)), room_(room), status_(status) {}
  int Read(void* buffer, std::size_t size, std::size_t& got) override {
    return inner_->Read(buffer, size, got);
  }
  int Write(const void* data, std::size_t size) override {
    const auto wanted = static_cast<std::int64_t>(size);
    // With room 10, a write of 6 leaves 4; a second write of 6 stores 4 bytes, leaves 0 and
    // returns the status.
    if (wanted <= room_) {
      room_ -= wanted;
      return inner_->Write(data, size);
    }
    // A negative room must become 0 before the cast, or it would turn into a huge unsigned size.
    const auto fits = static_cast<std::size_t>(std::max<std::int64_t>(room_, 0));
    room_ = 0;
    if (fits > 0) inner_->Write(data, fits);
    return status_;
  }
  int Seek(std::int64_t offset) override { return inner_->Seek(offset); }
  std::int64_t Size() override { return inner_->Size(); }
  int Stamp(FileStamp& stamp) override { return inner_->Stamp(stamp); }
  int Truncate(std::int64_t length) override { return inner_->Truncate(length); }
  int Sync() override { return inner_->Sync(); }
  int Close() override { return inner_->Close(); }

 private:
  std::unique_ptr<File> inner_;
  std::int64_t& room_;
  int status_;
};

}  // namespace

void FaultyFiles::FailOpens(const std::string& name, int status, int count, int after) {
  name_ = name;
  status_ = status;
  remaining_ = count;
  passing_ = after;
}

// Files already wrapped see the new room at once through their reference, but keep the status they
// were opened with.
void FaultyFiles::FailWrites(const std::string& name, std::int64_t room, int status) {
  writeName_ = name;
  room_ = room;
  writeStatus_ = status;
}

bool FaultyFiles::IsWritableDirectory(const std::string& path) {
  std::string dir = path;
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  std::string denied = unwritable_;
  if (!denied.empty() && denied.back() == '/') denied.pop_back();
  if (EndsIn(dir, denied)) return false;
  return inner_.IsWritableDirectory(path);
}

int FaultyFiles::Open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) {
  // Passing opens are used up before refusals: with after 1 and count 2, the first matching open
  // goes through, the next two are refused and the fourth goes through.
  if (EndsIn(path, name_) && remaining_ > 0 && passing_ > 0) {
    --passing_;
  } else if (EndsIn(path, name_) && remaining_ > 0) {
    --remaining_;
    ++refused_;
    file.reset();
    return status_;
  }
  const int status = inner_.Open(path, mode, file);
  if (status == status::kOk && EndsIn(path, writeName_))
    file = std::make_unique<FillingFile>(std::move(file), room_, writeStatus_);
  return status;
}

}  // namespace vorkel::platform
