// The end of an import run: the packet finished and packed into its bundle.
#include "gateway/import/bundling.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/packet_format.h"
#include "common/support/abort_check.h"
#include "common/support/status.h"
#include "gateway/shared/gateway_run.h"
#include "intake_fixture.h"
#include "platform/command_line.h"

namespace vorkel::test {
namespace {

class BundlingTest : public IntakeTest {
 protected:
  /// A packet of the run for 1:234/56 (header and one message byte block, no end marker).
  void WritePacket() {
    fidonet::PacketHeader header;
    header.destZone = 1;
    header.destNet = 234;
    header.destNode = 56;
    header.packetType = 2;
    const auto bytes = fidonet::EncodePacketHeader(header);
    // Building from iterators keeps the zero bytes of the binary header, which a C string would
    // cut off.
    packet_ = std::string(bytes.begin(), bytes.end()) + "message bytes";
    MakeDir("FIDO/IN/VRKBUILD");
    WriteFile("FIDO/IN/VRKBUILD/PACKET.TMP", packet_);
    // The recorded length leaves out the end marker, since FinishImport() has yet to add those two
    // bytes.
    fidonet::Fido.PacketLength = static_cast<std::int64_t>(packet_.size());
  }
  /// The finished packet: with its end marker.
  std::string Finished() const { return packet_ + std::string(2, '\0'); }
  /// An archiver stand-in that makes the bundle (its first file word) unless told not to.
  void ArchiverMakesBundle(const std::string& program, bool makes = true) {
    shell().On(program, [makes](const platform::CommandLine& line) {
      // The command ends with the bundle path and then the packet path, so the bundle is the
      // second word from the end. The temporary stream closes at the end of the statement, so the
      // file is complete before the exit code is returned.
      if (makes) std::ofstream(line.args[line.args.size() - 2]) << "bundle";
      return makes ? 0 : 1;
    });
  }

  std::string packet_;
};

TEST_F(BundlingTest, RunWithoutPacket) {
  for (bool runUucp : {true, false}) {
    SCOPED_TRACE(runUucp);
    Fresh();
    shared::Gateway.RunUucp = runUucp;
    shared::Gateway.RunEmail = !runUucp;
    // A non-zero start value lets the later check for 0 prove that the status was cleared.
    support::Status.ErrorStatus = 53;
    // With a valid archiver set, the empty command list can only come from the missing packet.
    support::Cfg.Archiver = "ZIP";
    importing::FinishImport();
    // Only the UUCP run reports that nothing was found; the e-mail run ends without a message.
    const std::string message = runUucp ? "< No Newsgroup messages were found for routing! >" : "";
    EXPECT_EQ(support::Status.StatusMessage, message);
    EXPECT_EQ(support::Status.PendingLogLine, message);
    EXPECT_EQ(support::Status.ErrorStatus, 0);
    EXPECT_TRUE(support::AbortCheckHeld()) << "held for the rest of the run";
    EXPECT_TRUE(NewCommands().empty());
  }
}

TEST_F(BundlingTest, PacketStaysWithoutAKnownArchiver) {
  const struct {
    const char* archiver;
    std::string message;
    int status;
  } kCases[] = {
      {"", "", 0}, {"ZIPX", "< Unknown Archiver! >", 1}, {"RAR", "< Unknown Archiver! >", 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.archiver);
    Fresh();
    support::Cfg.Archiver = c.archiver;
    WritePacket();
    importing::FinishImport();
    EXPECT_EQ(ReadFile("FIDO/IN/VRK00001.PKT"), Finished());
    EXPECT_EQ(support::Status.StatusMessage, c.message);
    EXPECT_EQ(support::Status.ErrorStatus, c.status);
    // A blank archiver must add no log line at all, not an empty one.
    EXPECT_EQ(LogTexts(),
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_TRUE(NewCommands().empty());
  }
}

// Archiver names match in either case, and some share a program: ARC and PAK both run PAK but
// differ in one switch, /wm or /wn. The WE1 ending relies on the fixture's own date being a
// Wednesday, as the clock is not set here.
TEST_F(BundlingTest, ArchiverCommands) {
  const struct {
    const char* archiver;
    const char* program;
    const char* prefix;
  } kCases[] = {{"ARC", "PAK", "PAK a /c /st /wm "}, {"PAK", "PAK", "PAK a /c /st /wn "},
                {"ARJ", "ARJ", "ARJ a -u -y "},      {"LHA", "LHA", "LHA a /m /o "},
                {"LZH", "LHA", "LHA a /m /o "},      {"ZIP", "PKZIP", "PKZIP -ex "},
                {"zip", "PKZIP", "PKZIP -ex "},      {"Arj", "ARJ", "ARJ a -u -y "}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.archiver);
    Fresh();
    support::Cfg.Archiver = c.archiver;
    WritePacket();
    ArchiverMakesBundle(c.program);
    importing::FinishImport();
    const std::string work = Path("FIDO/IN/VRKBUILD/");
    // The bundle is built inside VRKBUILD and shows up in FIDO/IN only afterwards, so both paths
    // in the command start with the work directory.
    EXPECT_EQ(NewCommands(),
              std::vector<std::string>{Path("ARC/") + c.prefix + work + "00EA0038.WE1 " + work +
                                       "VRK00001.PKT > NUL"});
    EXPECT_EQ(FilesIn("FIDO/IN/"), std::vector<std::string>{"00EA0038.WE1"}) << "packet deleted";
    EXPECT_TRUE(FilesIn("FIDO/IN/VRKBUILD/").empty());
    EXPECT_TRUE(support::Status.StatusMessage.empty());
  }
}

// The name is net and node as four hex digits each, then a weekday and a digit: 234 is 00EA and 56
// is 0038. The digit is one above the highest of that weekday, so WE1 and WE2 lead to WE3 while
// TU7 does not count. After WE9 the name would end in WE10, and the cut to 12 characters gives
// WE1, which is free in that case.
TEST_F(BundlingTest, BundleNameDigitAndWeekday) {
  const struct {
    const char* date;
    std::vector<const char*> existing;
    const char* bundle;
  } kCases[] = {
      {"12-23-2026", {}, "00EA0038.WE1"},
      {"12-23-2026", {"00EA0038.WE1", "00EA0038.WE2", "00EA0038.TU7"}, "00EA0038.WE3"},
      {"12-23-2026", {"00EA0038.WE9"}, "00EA0038.WE1"},  // 10 cut to 12 characters
      {"12-21-2026", {}, "00EA0038.MO1"},
      {"12-27-2026", {}, "00EA0038.SU1"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.bundle);
    Fresh();
    clock().Set(c.date, 3600.0);
    support::Cfg.Archiver = "ZIP";
    for (const char* name : c.existing) WriteFile(std::string("FIDO/IN/") + name, "old bundle");
    WritePacket();
    ArchiverMakesBundle("PKZIP");
    importing::FinishImport();
    // Stops here on a wrong count, because the next check reads element 0.
    ASSERT_EQ(NewCommands().size(), 1u);
    // The slash before and the blank after pin the whole file name, so WE1 cannot match inside
    // WE10.
    EXPECT_NE(NewCommands()[0].find(std::string("/") + c.bundle + " "), std::string::npos)
        << NewCommands()[0];
  }
}

// With nine bundles of the day waiting the name came round to the first one's: the bundle
// made under it could not be placed, and every later run stopped on it.
TEST_F(BundlingTest, WithEveryNameOfTheDayTakenThePacketGoesOnUnpacked) {
  clock().Set("12-23-2026", 3600.0);
  support::Cfg.Archiver = "ZIP";
  std::vector<std::string> waiting;
  for (int digit = 1; digit <= 9; ++digit) {
    waiting.push_back("00EA0038.WE" + std::to_string(digit));
    WriteFile("FIDO/IN/" + waiting.back(), "old bundle");
  }
  WritePacket();
  ArchiverMakesBundle("PKZIP");
  importing::FinishImport();
  EXPECT_TRUE(NewCommands().empty()) << "no archiver run on a waiting bundle";
  EXPECT_EQ(ReadFile("FIDO/IN/VRK00001.PKT"), Finished());
  for (const std::string& name : waiting) EXPECT_EQ(ReadFile("FIDO/IN/" + name), "old bundle");
  EXPECT_TRUE(FilesIn("FIDO/IN/VRKBUILD/").empty());
  EXPECT_EQ(LogTexts(), std::vector<std::string>{
                            "< No free bundle name for VRK00001.PKT: handed on unpacked! >"});
}

TEST_F(BundlingTest, PacketStaysWhenNoBundleIsMade) {
  const struct {
    const char* what;
    bool inPath;
  } kCases[] = {{"archiver failed", false}, {"a bundle of that name only along PATH", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    support::Cfg.Archiver = "ZIP";
    if (c.inPath) {
      WriteFile("ELSEWHERE/00EA0038.WE1", "not ours");
      // A file of the bundle's name found through PATH must not pass for a bundle the archiver
      // made.
      env().Set("PATH", Path("ELSEWHERE/"));
    }
    WritePacket();
    ArchiverMakesBundle("PKZIP", false);
    importing::FinishImport();
    EXPECT_EQ(ReadFile("FIDO/IN/VRK00001.PKT"), Finished());
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"< Unable to archive VRK00001.PKT! >"});
  }
}

TEST_F(BundlingTest, RealArchiversBundleThePacket) {
  const struct {
    const char* archiver;
    const char* extract;  // the real tool, unpacking bundle {b} into {d}
  } kCases[] = {{"ZIP", "unzip -q -d {d} {b}"},
                {"ARJ", "arj e -y {b} {d}/ > /dev/null"},
                {"LHA", "lha xqw={d} {b}"},
                {"LZH", "lha xqw={d} {b}"},
                {"ARC", "cd {d} && arc x {b} > /dev/null"},
                {"PAK", "cd {d} && arc x {b} > /dev/null"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.archiver);
    Fresh();
    UseRealShell();
    support::Cfg.Archiver = c.archiver;
    WritePacket();
    importing::FinishImport();
    // The unpacking below needs this bundle, so a missing one ends the test here.
    ASSERT_EQ(FilesIn("FIDO/IN/"), std::vector<std::string>{"00EA0038.WE1"});
    MakeDir("out");
    std::string extract = c.extract;
    // Each template holds each mark once, so one replacement of its three characters is enough. A
    // template lacking a mark would make replace() throw std::out_of_range.
    extract.replace(extract.find("{b}"), 3, Path("FIDO/IN/00EA0038.WE1"));
    extract.replace(extract.find("{d}"), 3, Path("out"));
    ASSERT_EQ(RunTool(extract), 0) << extract;
    EXPECT_EQ(FilesIn("out/"), std::vector<std::string>{"VRK00001.PKT"});
    EXPECT_EQ(ReadFile("out/VRK00001.PKT"), Finished());
  }
}

// A FidoInDir with a blank split the archiver's paths into several words: no bundle came.
TEST_F(BundlingTest, APathWithABlankReachesTheArchiverWhole) {
  UseRealShell();
  support::Cfg.Archiver = "ZIP";
  support::Cfg.FidoInDir = Path("FIDO IN/");
  // WritePacket() writes to the fixed FIDO/IN path whatever FidoInDir says, so the packet is
  // copied into the directory with the blank. The call also sets packet_ and the global packet
  // length.
  WritePacket();
  MakeDir("FIDO IN/VRKBUILD");
  WriteFile("FIDO IN/VRKBUILD/PACKET.TMP", ReadFile("FIDO/IN/VRKBUILD/PACKET.TMP"));
  importing::FinishImport();
  ASSERT_EQ(FilesIn("FIDO IN/"), std::vector<std::string>{"00EA0038.WE1"});
  MakeDir("out");
  // The quotes keep the blank inside one word for the test's own unzip call too.
  ASSERT_EQ(RunTool("unzip -q -d '" + Path("out") + "' '" + Path("FIDO IN/00EA0038.WE1") + "'"), 0);
  EXPECT_EQ(ReadFile("out/VRK00001.PKT"), Finished());
}

}  // namespace
}  // namespace vorkel::test
