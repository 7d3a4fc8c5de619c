// The base test fixture: a temp tree as drive C, real files, and the fakes installed.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/fake/fake_environment.h"
#include "platform/fake/fake_memory.h"
#include "platform/fake/faulty_files.h"
#include "platform/fake/recording_display.h"
#include "platform/fake/recording_shell.h"
#include "platform/fake/recording_speaker.h"
#include "platform/fake/scripted_keyboard.h"
#include "platform/fake/stepping_clock.h"
#include "platform/platform.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/posix_shell.h"

namespace vorkel::test {

/// SetUp makes a fresh tree under /tmp mapped as drive C, installs
/// real files (through FaultyFiles, no faults set) and the fakes: a RecordingShell, the clock
/// at 12-23-2026 10:00:00, an empty keyboard, a recording speaker, PATH empty, 900,000 bytes
/// free and 500,000 bytes of string space, a non-terminal display and a blank screen; the
/// abort request is cleared.  TearDown removes the tree and returns to the start directory.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Host path of the tree, ending "/".
  const std::string& Root() const { return root_; }
  /// Root() + rel.
  std::string Path(std::string_view rel) const { return root_ + std::string(rel); }
  /// Writes bytes to Root()+rel, making missing directories on the way.
  void WriteFile(std::string_view rel, std::string_view bytes);
  /// The whole file; empty when it cannot be read.
  std::string ReadFile(std::string_view rel) const;
  bool Exists(std::string_view rel) const;
  /// Makes Root()+rel with any missing parents.
  void MakeDir(std::string_view rel);

  /// Puts the real command interpreter in the shell's place (round trips with real tools).
  void UseRealShell();
  /// Re-installs services() after a test changed it.
  void Reinstall();

  platform::Services& services() { return services_; }
  platform::FaultyFiles& files() { return faultyFiles_; }
  platform::RecordingShell& shell() { return shell_; }
  platform::SteppingClock& clock() { return clock_; }
  platform::ScriptedKeyboard& keyboard() { return keyboard_; }
  platform::RecordingSpeaker& speaker() { return speaker_; }
  platform::FakeEnvironment& env() { return env_; }
  platform::FakeMemory& memory() { return memory_; }
  platform::RecordingDisplay& display() { return display_; }
  platform::TextScreen& screen() { return screen_; }

 private:
  std::string root_;
  std::string startDir_;
  platform::PosixFiles posixFiles_;
  platform::FaultyFiles faultyFiles_{posixFiles_};
  platform::RecordingShell shell_;
  platform::PosixShell realShell_{faultyFiles_};
  platform::SteppingClock clock_;
  platform::ScriptedKeyboard keyboard_;
  platform::RecordingSpeaker speaker_;
  platform::FakeEnvironment env_;
  platform::FakeMemory memory_;
  platform::RecordingDisplay display_;
  platform::TextScreen screen_;
  platform::Services services_;
};

}  // namespace vorkel::test
