// The base test fixture.
#include "support/platform_test.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/abort_request.h"

namespace vorkel::test {

namespace fs = std::filesystem;

// Gives each test its own temp directory as drive C and installs the fixture's fakes around real
// file access, then undoes both afterwards. SetUp fills services_ and hands it to
// platform::Install, and a test that changes services_ later needs Reinstall for the change to
// count. The file helpers work on host paths below root_, past the installed services.
void PlatformTest::SetUp() {
  std::error_code error;
  startDir_ = fs::current_path(error).string();
  std::string pattern = (fs::temp_directory_path(error) / "vorkel-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in pattern itself, so root_ can be built from it.
  // On failure the assertion leaves SetUp with root_ still empty.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "cannot make a temp directory";
  root_ = pattern + "/";

  clock_.Set("12-23-2026", 10 * 3600.0);
  env_.Set("PATH", "");
  memory_.SetFreeBytes(900'000);
  memory_.SetFreeStringSpace(500'000);
  display_.SetTerminal(false);

  services_ = {};
  services_.screen = &screen_;
  services_.display = &display_;
  services_.keyboard = &keyboard_;
  services_.speaker = &speaker_;
  services_.clock = &clock_;
  services_.files = &faultyFiles_;
  services_.shell = &shell_;
  services_.env = &env_;
  services_.memory = &memory_;
  services_.drives['C'] = root_;
  platform::Install(services_);
  platform::ClearAbortRequest();
}

void PlatformTest::TearDown() {
  platform::ClearAbortRequest();
  // The installed pointers lead to members of this fixture, so they are replaced before those
  // members are destroyed.
  platform::Install({});
  std::error_code error;
  if (!startDir_.empty()) fs::current_path(startDir_, error);
  // An empty root_ means SetUp made no tree, so there is nothing to remove.
  if (!root_.empty()) fs::remove_all(root_, error);
}

void PlatformTest::WriteFile(std::string_view rel, std::string_view bytes) {
  fs::path path = Path(rel);
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::string PlatformTest::ReadFile(std::string_view rel) const {
  std::ifstream in(Path(rel), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool PlatformTest::Exists(std::string_view rel) const {
  std::error_code error;
  return fs::exists(Path(rel), error);
}

void PlatformTest::MakeDir(std::string_view rel) {
  std::error_code error;
  fs::create_directories(Path(rel), error);
  ASSERT_FALSE(error) << "cannot make " << Path(rel);
}

void PlatformTest::UseRealShell() {
  services_.shell = &realShell_;
  Reinstall();
}

void PlatformTest::Reinstall() { platform::Install(services_); }

}  // namespace vorkel::test
