// The netmail archive: numbering members from the listing, and a message deleted only once the
// archive holds its copy.
#include "gateway/export/netmail_archive.h"

#include <gtest/gtest.h>

#include "gateway/export/export_state.h"
#include "gateway/export/stored_netmail.h"
#include "netmail_fixture.h"

namespace vorkel::test {
namespace {

// A listing as "PKUNZIP -vbn" writes it, with these member names from column 47.
std::string Listing(const std::vector<std::string>& members) {
  std::string listing = "Searching ZIP: VRK-NETS.ZIP\r\n\r\n Length  Method   Size  Ratio\r\n";
  listing += " ------  ------   -----  -----   ----    ----   --------   ----\r\n";
  for (const std::string& member : members) listing += std::string(46, ' ') + member + "\r\n";
  return listing + " ------          ------  ---                         -------\r\n"
                   "    100            90   10%                             2\r\n";
}

// Each case pairs the highest member number with the answer for 3.MSG. "3.msg" satisfies the
// lookup, so case does not matter, and README.TXT adds nothing to the maximum. Of
// 1234567890123.MSG just the first eight digits are read, giving 12345678. The "x" line ends well
// before column 47, so the parser has to check a line's length before it looks for a name there.
TEST(NetmailArchiveListingTest, TheHighestMemberNumberAndWhetherAMemberIsThere) {
  const struct {
    const char* what;
    std::string listing;
    int highest;
    bool holds3;
  } kCases[] = {
      {"no listing", "", 0, false},
      {"not an archive", "PKUNZIP: VRK-NETS.ZIP is not a zip file\r\n", 0, false},
      {"members in any order", Listing({"2.MSG", "12.MSG", "3.msg"}), 12, true},
      {"a member that is no number", Listing({"README.TXT", "7.MSG"}), 7, false},
      {"short lines", Listing({}) + "x\r\n", 0, false},
      {"a number longer than a name holds", Listing({"1234567890123.MSG"}), 12345678, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(exporting::HighestArchivedNumber(c.listing), c.highest);
    EXPECT_EQ(exporting::ListingHolds(c.listing, "3.MSG"), c.holds3);
  }
}

// The archiver commands have to run for real here, since the tests look at the archive those
// commands leave behind.
class NetmailArchiveTest : public NetmailTest {
 protected:
  void SetUp() override {
    NetmailTest::SetUp();
    MakeDir("FIDO/ARCHIVE/");
    support::Cfg.ArchiveDir = Path("FIDO/ARCHIVE/");
    UseRealShell();
  }
  // Names come back one per line in the order the archive stores them. The listing goes to the
  // tree's root, not to ARCHIVE/, where it would upset the check that just the archive is left. A
  // missing or unreadable archive makes unzip fail and gives an empty string.
  std::string Members() {
    const std::string listing = Path("listing.txt");
    const std::string command =
        "unzip -Z1 " + Path("FIDO/ARCHIVE/VRK-NETS.ZIP") + " > " + listing + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) return "";
    return ReadFile("listing.txt");
  }
};

TEST_F(NetmailArchiveTest, ExportedMessagesAreArchivedInTurnAndKillSentOnesThenDeleted) {
  // 128 is the kill-sent bit, so 1.MSG goes once it is archived. 2.MSG has just Private (1) and
  // stays, with Sent (8) added: 1 + 8 = 9.
  WriteStored("1.MSG", {.attribute = 1 + 128});
  WriteStored("2.MSG", {.subject = "Second", .attribute = 1});
  exporting::ExportStoredNetmail();
  EXPECT_EQ(Members(), "1.MSG\n2.MSG\n");
  EXPECT_FALSE(Exists("FIDO/NETMAIL/1.MSG"));
  EXPECT_EQ(ReadStored("2.MSG").header.attribute, 9) << "kept, marked Sent";
  EXPECT_EQ(Names("FIDO/ARCHIVE/"), std::vector<std::string>{"VRK-NETS.ZIP"})
      << "no copy or listing left";
  EXPECT_EQ(MailData().size(), 2u);

  // The next run numbers on from the archive it finds.
  exporting::ResetExportState();
  // 5.MSG becomes member 3 because numbering follows the highest member, 2, and not the stored
  // file's name. 2.MSG still lies in the directory, and its Sent bit keeps it from being archived
  // a second time.
  WriteStored("5.MSG", {.subject = "Third", .attribute = 1});
  exporting::ExportStoredNetmail();
  EXPECT_EQ(Members(), "1.MSG\n2.MSG\n3.MSG\n");
}

TEST_F(NetmailArchiveTest, AnArchiveThatIsNoZipNeverLosesTheOnlyCopy) {
  WriteFile("FIDO/ARCHIVE/VRK-NETS.ZIP", "this is not a zip file\n");
  WriteStored("1.MSG", {.attribute = 1 + 128});
  exporting::ExportStoredNetmail();
  // The mail job is written although archiving fails, so the message has to be marked Sent: 1 +
  // 128 + 8 = 137. Its kill-sent bit alone must not delete it.
  EXPECT_EQ(MailData().size(), 1u);
  ASSERT_TRUE(Exists("FIDO/NETMAIL/1.MSG"));
  EXPECT_EQ(ReadStored("1.MSG").header.attribute, 1 + 128 + 8) << "kept as sent";
  EXPECT_TRUE(Logged("< 1.MSG not archived in " + Path("FIDO/ARCHIVE/VRK-NETS.ZIP") +
                     "!  Kept as sent. >"))
      << ReadFile("GATE/ERROR.LOG");
  EXPECT_TRUE(Logged("1.MSG E-Mail sent to Internet as: 0001.DAT"));
}

}  // namespace
}  // namespace vorkel::test
