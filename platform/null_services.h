// The services that take every slot Install finds empty: nothing shown, no keys, no sound.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/shell.h"
#include "platform/speaker.h"

namespace vorkel::platform {

/// No one watching: pauses for the eye take no time, the palette counts as "CGA".
class NullDisplay : public Display {
 public:
  bool IsTerminal() const override { return false; }
  bool ShowsColour() const override { return true; }
  bool SetPalette(const std::array<std::uint8_t, 16>&) override { return false; }
  void Present(const TextScreen&) override {}
  void Announce(std::string_view) override {}
  void Close(bool) override {}
};

class NoKeyboard : public Keyboard {
 public:
  int ReadKey() override { return key::kNone; }
};

class SilentSpeaker : public Speaker {
 public:
  void Play(const std::vector<Tone>&) override {}
};

/// Starts nothing, so no program leaves a file: the callers see every program fail.
class NoShell : public Shell {
 public:
  using Shell::Run;
  int Run(const std::string&, std::int64_t) override { return kNotStarted; }
};

/// Every variable unset.
class EmptyEnvironment : public Environment {
 public:
  std::string Get(const std::string&) override { return {}; }
};

/// Figures of 0: the low-memory paths show it rather than a run going on blind.
class NoMemory : public Memory {
 public:
  std::int64_t FreeBytes() override { return 0; }
  std::int64_t FreeStringSpace() override { return 0; }
};

/// No file system: every call fails with 75 (path/file access error), which no caller takes
/// for an absent file or one held by another program, so nothing is read, written, waited
/// for or passed over in silence.
class NoFiles : public Files {
 public:
  static constexpr int kNoAccess = status::kPathFileAccess;

  int Open(const std::string&, OpenMode, std::unique_ptr<File>& file) override {
    file.reset();
    return kNoAccess;
  }
  int Remove(const std::string&) override { return kNoAccess; }
  int Rename(const std::string&, const std::string&) override { return kNoAccess; }
  int MakeDirectory(const std::string&) override { return kNoAccess; }
  int ChangeDirectory(const std::string&) override { return kNoAccess; }
  std::string CurrentDirectory() override { return {}; }
  int FileSize(const std::string&, std::int64_t& size) override {
    size = 0;
    return kNoAccess;
  }
  bool IsDirectory(const std::string&) override { return false; }
  int Stamp(const std::string&, FileStamp& stamp) override {
    stamp = {};
    return kNoAccess;
  }
  bool ExactNameExists(const std::string&) override { return false; }
  int List(const std::string&, const std::string&, std::vector<std::string>& names) override {
    names.clear();
    return kNoAccess;
  }
};

}  // namespace vorkel::platform
