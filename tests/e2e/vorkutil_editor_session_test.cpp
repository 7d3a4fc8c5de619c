// The built vorkutil's list editors in a real terminal (tmux): a name changed in the InterNet
// address list, the screens it shows and the list file it leaves; the list held meanwhile.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fidonet/fixed_field.h"
#include "common/lists/address_records.h"
#include "e2e/gateway_tree.h"
#include "e2e/terminal_session.h"

namespace vorkel::e2e {
namespace {

// Writes an address list of known records, drives vorkutil's editor over it by keys, and compares
// the screen and then the file with what the change should give. The records are encoded by the
// same code for the input and for the expected file, so the final check can be made on whole
// bytes. While the editor is open and again after it ends, the list is probed for a lock. The
// clock is fixed, which makes the new date in the changed record predictable.
std::string Record(const std::string& address, const std::string& name, const std::string& date) {
  lists::InternetRecord record;
  fidonet::SetFullField(record.address, address);
  fidonet::SetFullField(record.name, name);
  fidonet::SetFullField(record.lastUsed, date);
  const auto bytes = lists::EncodeInternetRecord(record);
  // The size is passed along because a record may hold NUL bytes, at which a plain C string would
  // end.
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Would another program find path held?  (The gateway's openings take a shared lock.)
bool HeldByAnother(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  // A file that can't be opened counts as not held, so a true result also proves that the list
  // exists.
  if (fd < 0) return false;
  // Shared locks get along with each other, so this fails while another opening holds an exclusive
  // one. LOCK_NB makes it return at once instead of waiting for the editor; closing fd gives up a
  // lock that was obtained.
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

class VorkutilEditorSessionTest : public ::testing::Test {
 protected:
  void SetUp() override { tree_.WriteConfig(); }
  std::string Command() {
    // faketime starts the clock at 23 December 2026, which is the 261223 expected in the changed
    // record.
    const std::vector<std::string> line{"env",
                                        "VORKEL_DRIVES=C=" + tree_.DriveC(),
                                        "PATH=/usr/bin:/bin",
                                        "faketime",
                                        "2026-12-23 10:00:00",
                                        VorkutilBinary(),
                                        "C:\\VORKEL\\",
                                        "QUIET"};
    return "cd " + ShellQuoted({tree_.DriveC()}) + " && " + ShellQuoted(line);
  }

  GatewayTree tree_;
};

TEST_F(VorkutilEditorSessionTest, ANameChangedInTheInterNetListLandsInItsRecord) {
  const std::string ann = Record("ann@x.org", "Ann Lee", "261101");
  tree_.WriteFile("VORKEL/VORKEL.LST", ann + Record("bob@y.org", "Bob", "261102"));
  TerminalSession session(tree_.Path(""), Command());
  ASSERT_TRUE(session.Started()) << "tmux did not start";
  ASSERT_TRUE(session.WaitFor("Press <KEY> below for selection:")) << session.ScreenText();

  session.Keys({"F2"});
  // The list holds two records, and the header shows that count.
  ASSERT_TRUE(session.WaitFor("[ 2 ]")) << session.ScreenText();
  std::vector<std::string> rows = session.Screen();
  // Row 23 is read below, so at least 24 rows are needed.
  ASSERT_GE(rows.size(), 24u);
  EXPECT_NE(rows[3].find("<N>ame on InterNet         <I>nterNet Addresses  [ 2 ]"),
            std::string::npos)
      << rows[3];
  EXPECT_NE(rows[4].find("Ann Lee                    ann@x.org"), std::string::npos) << rows[4];
  EXPECT_NE(rows[5].find("261102"), std::string::npos) << rows[5];
  EXPECT_NE(rows[23].find("<Cursor> to select, <F>ind, <A>gain, <S>ort, <P>ack, or <U>ndelete:"),
            std::string::npos)
      << rows[23];
  EXPECT_TRUE(HeldByAnother(tree_.Path("VORKEL/VORKEL.LST")));

  // The cursor starts on Ann's record; Down moves it to Bob's before N asks for the new name.
  session.Keys({"Down", "N"});
  ASSERT_TRUE(session.WaitFor("<Enter> when correct")) << session.ScreenText();
  session.Type("Robert Roe");
  session.Keys({"Enter"});
  ASSERT_TRUE(session.WaitFor("Robert Roe")) << session.ScreenText();
  // The name may already be visible while it is typed, so the return of the list's prompt is
  // awaited before the screen is read.
  ASSERT_TRUE(session.WaitFor("<P>ack")) << session.ScreenText();
  rows = session.Screen();
  EXPECT_NE(rows[5].find("Robert Roe                 bob@y.org"), std::string::npos) << rows[5];
  // The edit also renews the record's date, from 261102 to 261223.
  EXPECT_NE(rows[5].find("261223"), std::string::npos) << rows[5];

  session.Keys({"Escape"});
  ASSERT_TRUE(session.WaitForEnd()) << session.ScreenText();
  // The whole file is compared: Ann's record is untouched, Bob's is replaced in its place and
  // nothing is appended.
  EXPECT_EQ(tree_.ReadFile("VORKEL/VORKEL.LST"), ann + Record("bob@y.org", "Robert Roe", "261223"));
  EXPECT_FALSE(HeldByAnother(tree_.Path("VORKEL/VORKEL.LST")));
}

}  // namespace
}  // namespace vorkel::e2e
