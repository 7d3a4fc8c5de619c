// Trapped file operations that keep the file-name cache true.
#include "common/support/file_ops.h"

#include "common/support/name_cache.h"
#include "common/support/status.h"
#include "common/text/ascii_text.h"
#include "platform/dos_status.h"
#include "platform/platform.h"

namespace vorkel::support {

namespace {

// Wraps the platform's file calls so that two pieces of shared state follow them:
// Status.ErrorStatus takes the outcome of each trapped operation, and the name cache hears of
// names that appear or vanish. An operation calls the platform first, notes the change only on
// success, then passes its status through Trapped. The plain queries FileExists, ExactFileExists,
// FileLength and NameTaken leave ErrorStatus alone, so they can be used between an operation and
// the reading of its result.
platform::Files& Fs() { return *platform::Use().files; }

int Trapped(int status) {
  Status.ErrorStatus = status;
  return status;
}

// Appending counts too, since it may bring a new file into being; only reading cannot.
bool Creates(platform::OpenMode mode) { return mode != platform::OpenMode::kRead; }

// Opens path in mode, writes data in one step and closes it.
int WriteFileIn(platform::OpenMode mode, const std::string& path, std::string_view data) {
  std::unique_ptr<platform::File> file;
  int status = OpenFile(path, mode, file);
  // OpenFile has already put this status in ErrorStatus.
  if (status != platform::status::kOk) return status;
  status = file->Write(data.data(), data.size());
  int closed = file->Close();
  // The file is closed even after a failed write, and the write's error takes precedence over the
  // one from closing.
  return Trapped(status != platform::status::kOk ? status : closed);
}

}  // namespace

int OpenFile(const std::string& path, platform::OpenMode mode,
             std::unique_ptr<platform::File>& file) {
  int status = Fs().Open(path, mode, file);
  if (status == platform::status::kOk && Creates(mode)) NoteCreated(path);
  return Trapped(status);
}

int DeleteFile(const std::string& path) {
  int status = Fs().Remove(path);
  if (status == platform::status::kOk) NoteDeleted(path);
  return Trapped(status);
}

int RenameFile(const std::string& from, const std::string& to) {
  int status = Fs().Rename(from, to);
  if (status == platform::status::kOk) {
    // The old name is noted first, so that renaming a file to its own name ends with the name
    // noted as created.
    NoteDeleted(from);
    NoteCreated(to);
  }
  return Trapped(status);
}

int ReplaceFile(const std::string& from, const std::string& to) {
  const int status = Fs().Replace(from, to);
  if (status == platform::status::kOk) {
    NoteDeleted(from);
    NoteCreated(to);
  }
  return Trapped(status);
}

int CreateWhole(const std::string& path, std::string_view data, const std::string& temporary) {
  const int status = Fs().CreateWhole(path, data, temporary);
  // Only the final path is noted; the temporary name never reaches the cache.
  if (status == platform::status::kOk) NoteCreated(path);
  return Trapped(status);
}

int MakeDirectory(const std::string& path) { return Trapped(Fs().MakeDirectory(path)); }

bool FileExists(const std::string& path) {
  std::int64_t size = 0;
  return Fs().FileSize(path, size) == platform::status::kOk;
}

bool ExactFileExists(const std::string& path) { return Fs().ExactNameExists(path); }

std::int64_t FileLength(const std::string& path) {
  std::int64_t size = 0;
  // -1 sets a failed query apart from an empty file, whose length is 0.
  return Fs().FileSize(path, size) == platform::status::kOk ? size : -1;
}

// Tries the name as given, then all in lower case, then all in upper case, skipping a spelling
// equal to the first. For "Log.txt" that covers "log.txt" and "LOG.TXT" but not "LOG.txt". The
// case of dir is never varied.
bool NameTaken(const std::string& dir, const std::string& name) {
  if (Fs().ExactNameExists(dir + name)) return true;
  const std::string lower = text::LowerCased(name);
  if (lower != name && Fs().ExactNameExists(dir + lower)) return true;
  const std::string upper = text::UpperCased(name);
  return upper != name && Fs().ExactNameExists(dir + upper);
}

int ReadRest(platform::File& file, std::string& data) {
  constexpr std::size_t kBlock = 8192;
  data.clear();
  const std::int64_t length = file.Size();
  // A file that gives its whole length to the first read is done without a read at its end.
  std::size_t asked = length > 0 ? static_cast<std::size_t>(length) : kBlock;
  for (;;) {
    const std::size_t filled = data.size();
    std::size_t got = 0;
    data.resize(filled + asked);
    const int status = file.Read(data.data() + filled, asked, got);
    // Cut back before status is looked at, so that even after an error data holds just the bytes
    // reported as read.
    data.resize(filled + got);
    const bool whole = length > 0 && filled == 0 && got == asked;
    if (status != platform::status::kOk || got == 0 || whole) return status;
    asked = kBlock;
  }
}

int ReadWholeFile(const std::string& path, std::string& data) {
  data.clear();
  std::unique_ptr<platform::File> file;
  int status = OpenFile(path, platform::OpenMode::kRead, file);
  if (status != platform::status::kOk) return status;
  status = ReadRest(*file, data);
  file->Close();
  // Replaces the success that OpenFile left in ErrorStatus with the outcome of reading.
  return Trapped(status);
}

int WriteWholeFile(const std::string& path, std::string_view data) {
  return WriteFileIn(platform::OpenMode::kWrite, path, data);
}

int AppendToFile(const std::string& path, std::string_view data) {
  return WriteFileIn(platform::OpenMode::kAppend, path, data);
}

void SplitPath(const std::string& path, std::string& dir, std::string& name) {
  std::size_t slash = path.rfind('/');
  std::size_t cut = slash == std::string::npos ? 0 : slash + 1;
  std::string dirPart = path.substr(0, cut);
  name = path.substr(cut);
  // dir is assigned last and from a copy, so path may be the same string as dir or name.
  // "in/a.txt" gives "in/" and "a.txt"; without a slash dir becomes empty.
  dir = std::move(dirPart);
}

std::string ReplaceExtension(const std::string& name, const std::string& extension) {
  // Cuts at the first dot: "a.b.c" with "bak" becomes "a.bak". It expects a bare name, because a
  // dot in a directory part would be found first.
  std::size_t dot = name.find('.');
  if (dot == std::string::npos) return name + "." + extension;
  return name.substr(0, dot + 1) + extension;
}

}  // namespace vorkel::support
