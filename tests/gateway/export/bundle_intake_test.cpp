// Bundles and netmail packets taken into the scratch directory, and bundles unpacked there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "common/support/status.h"
#include "gateway/export/bundle_unpacking.h"
#include "gateway/export/file_collection.h"
#include "intake_fixture.h"
#include "platform/dos_status.h"

namespace vorkel::test {
namespace {

// Runs CollectBundles, CollectNetmailPackets and UnpackBundles on a directory tree of its own.
// Most tests use a fake shell: a program given to Unpacks leaves a packet in the directory that is
// the last word of its command line, and Commands lists what was run. The tests that call
// UseRealShell run the installed archivers instead.
class BundleIntakeTest : public IntakeTest {
 protected:
  /// The fake program `name` unpacks by leaving PACKET.PKT in its last word, the target.
  void Unpacks(const std::string& name) {
    shell().On(name, [](const platform::CommandLine& line) {
      // The target ends in a slash, so the file name is simply appended. The stream closes at the
      // end of the statement, so the packet is complete before the program "ends".
      std::ofstream(line.args.back() + "0001.PKT") << "packet";
      return 0;
    });
  }
  /// The command lines run, with the tree's root written as "~/".
  std::vector<std::string> Commands() {
    std::vector<std::string> lines;
    for (std::string line : shell().Commands()) {
      // Repeats until the root is gone, because one command line holds it several times: in the
      // program, the bundle and the target.
      for (std::size_t at; (at = line.find(Root())) != std::string::npos;)
        line.replace(at, Root().size(), "~/");
      lines.push_back(line);
    }
    return lines;
  }
};

// Two of the three files in FIDO/OUT have bundle names and are moved, and NOTE.TXT stays. For each
// bundle moved, the last file matching DeleteSpec is deleted: 00FA0065.FLO, then 00FA0064.FLO.
// 00FA0063.FLO is left because there is no third bundle, and ZZZ.TXT does not match.
TEST_F(BundleIntakeTest, BundlesAreCollectedWithTheFileDeleteSpecNames) {
  for (const char* name : {"0000FFF1.MO0", "0000FFF1.MO1", "NOTE.TXT"}) {
    WriteFile(std::string("FIDO/OUT/") + name, name);
  }
  for (const char* name : {"00FA0063.FLO", "00FA0064.FLO", "00FA0065.FLO", "ZZZ.TXT"}) {
    WriteFile(std::string("FIDO/OUT/FLOW/") + name, "");
  }
  support::Cfg.DeleteSpec = Path("FIDO/OUT/FLOW/*.FLO");
  exporting::CollectBundles();
  EXPECT_EQ(Names("GATE/SCRATCH/"), (std::vector<std::string>{"0000FFF1.MO0", "0000FFF1.MO1"}));
  EXPECT_EQ(ReadFile("GATE/SCRATCH/0000FFF1.MO1"), "0000FFF1.MO1");
  EXPECT_EQ(Names("FIDO/OUT/"), std::vector<std::string>{"NOTE.TXT"});
  EXPECT_EQ(Names("FIDO/OUT/FLOW/"), (std::vector<std::string>{"00FA0063.FLO", "ZZZ.TXT"}))
      << "the last one, once per bundle";
}

// A bundle that cannot be moved stays where it is with its contents, gets a line in the log, and
// does not keep the next bundle from being collected.
TEST_F(BundleIntakeTest, CollectingLeavesWhatCannotGo) {
  const struct {
    const char* what;
    bool held;
    bool inScratch;
    const char* logged;  // after the path of the bundle
  } kCases[] = {
      {"held by the mailer", true, false,
       "FIDO/OUT/0001.MO0 is held by another program!  Left for the next run. >"},
      {"a namesake in the scratch directory", false, true,
       "GATE/SCRATCH/0001.MO0  Presently exists! >"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    WriteFile("FIDO/OUT/0001.MO0", "new");
    WriteFile("FIDO/OUT/0002.MO0", "other");
    WriteFile("FIDO/OUT/FLOW/A.FLO", "");
    support::Cfg.DeleteSpec = Path("FIDO/OUT/FLOW/*.FLO");
    if (c.inScratch) WriteFile("GATE/SCRATCH/0001.MO0", "old");
    if (c.held) files().FailOpens("0001.MO0", platform::status::kAlreadyOpen, 1);
    exporting::CollectBundles();
    EXPECT_EQ(ReadFile("FIDO/OUT/0001.MO0"), "new");
    EXPECT_EQ(ReadFile("GATE/SCRATCH/0002.MO0"), "other");
    // For the held bundle the result is empty: no partial copy may be left in the scratch
    // directory. A namesake already there keeps its old contents.
    EXPECT_EQ(ReadFile("GATE/SCRATCH/0001.MO0"), c.inScratch ? "old" : "");
    EXPECT_TRUE(Logged("< " + Root() + c.logged)) << ReadFile("GATE/ERROR.LOG");
    EXPECT_FALSE(Exists("FIDO/OUT/FLOW/A.FLO")) << "deleted for the bundle that went";
    // An empty status message means the run goes on. Both obstacles are logged but are no reason
    // to end it.
    EXPECT_TRUE(support::Status.StatusMessage.empty());
  }
}

// 00FA0001.OUT arrives as 00FA0001.PKT. 00FA0002.OUT would replace a packet still waiting under
// that name, so it stays in its directory, and nothing is logged about it. The .HLD file does not
// match the pattern.
TEST_F(BundleIntakeTest, NetmailPacketsComeAsPktUnlessTheNameIsTaken) {
  support::Cfg.NetsPattern = "*.OUT";
  WriteFile("FIDO/NETS/00FA0001.OUT", "one");
  WriteFile("FIDO/NETS/00FA0002.OUT", "two");
  WriteFile("FIDO/NETS/00FA0003.HLD", "held back");
  WriteFile("GATE/SCRATCH/00FA0002.PKT", "earlier");
  exporting::CollectNetmailPackets();
  EXPECT_EQ(Names("GATE/SCRATCH/"), (std::vector<std::string>{"00FA0001.PKT", "00FA0002.PKT"}));
  EXPECT_EQ(ReadFile("GATE/SCRATCH/00FA0001.PKT"), "one");
  EXPECT_EQ(ReadFile("GATE/SCRATCH/00FA0002.PKT"), "earlier");
  EXPECT_EQ(Names("FIDO/NETS/"), (std::vector<std::string>{"00FA0002.OUT", "00FA0003.HLD"}));
  EXPECT_FALSE(Exists("GATE/ERROR.LOG"));

  // An empty pattern must switch the collecting off and not match everything.
  support::Cfg.NetsPattern.clear();
  WriteFile("FIDO/NETS/00FA0004.OUT", "four");
  exporting::CollectNetmailPackets();
  EXPECT_TRUE(Exists("FIDO/NETS/00FA0004.OUT")) << "no pattern: none collected";
}

// The configured archiver is tried first, then PAK, ARJ, LHA, PKUNZIP and ARCE in that order
// without the one already tried. It stops at the first that yields a packet: with ARJ configured
// and LHA able to unpack, the commands are ARJ, PAK, LHA. An empty setting starts with PKUNZIP,
// LZH means LHA, and ARC starts with PAK.
TEST_F(BundleIntakeTest, TheConfiguredArchiverFirstThenTheFallbacks) {
  // The commands differ in the program and its switches. The bundle, the target directory with its
  // slash at the end, and the output sent to NUL are the same in all five.
  const std::string zip = "~/ARC/PKUNZIP ~/GATE/SCRATCH/0001.MO0 ~/GATE/SCRATCH/VRKUNPK/ > NUL";
  const std::string arj = "~/ARC/ARJ e ~/GATE/SCRATCH/0001.MO0 ~/GATE/SCRATCH/VRKUNPK/ > NUL";
  const std::string lha = "~/ARC/LHA e -n ~/GATE/SCRATCH/0001.MO0 ~/GATE/SCRATCH/VRKUNPK/ > NUL";
  const std::string pak = "~/ARC/PAK /e ~/GATE/SCRATCH/0001.MO0 ~/GATE/SCRATCH/VRKUNPK/ > NUL";
  const std::string arce = "~/ARC/ARCE ~/GATE/SCRATCH/0001.MO0 ~/GATE/SCRATCH/VRKUNPK/ > NUL";
  const struct {
    const char* archiver;
    const char* unpacker;  // the one program that unpacks; empty: none
    std::vector<std::string> commands;
    // After a success the packet has taken the bundle's place. If every archiver fails, the bundle
    // is kept under the extension BAD, out of the way of the next run.
    std::vector<std::string> left;
  } kCases[] = {
      {"ZIP", "PKUNZIP", {zip}, {"0001.PKT"}},
      {"", "PKUNZIP", {zip}, {"0001.PKT"}},
      {"ARJ", "ARJ", {arj}, {"0001.PKT"}},
      {"LZH", "LHA", {lha}, {"0001.PKT"}},
      {"ARC", "PAK", {pak}, {"0001.PKT"}},
      {"ARJ", "LHA", {arj, pak, lha}, {"0001.PKT"}},
      {"ZIP", "ARCE", {zip, pak, arj, lha, arce}, {"0001.PKT"}},
      {"PAK", "", {pak, arj, lha, zip, arce}, {"0001.BAD"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.archiver) + " unpacked by " + c.unpacker);
    Fresh();
    support::Cfg.Archiver = c.archiver;
    // Drops the fake programs and recorded commands of the row before, whose unpacker would
    // otherwise still answer in this one.
    shell() = {};
    // A program not set up here leaves no packet, which counts as a failed try and leads to the
    // next archiver.
    if (*c.unpacker != '\0') Unpacks(c.unpacker);
    WriteFile("GATE/SCRATCH/0001.MO0", "bundle");
    EXPECT_TRUE(exporting::UnpackBundles());
    EXPECT_EQ(Commands(), c.commands);
    EXPECT_EQ(Names("GATE/SCRATCH/"), c.left);
    EXPECT_EQ(Logged("< Can't unarchive 0001.MO0! >"), *c.unpacker == '\0');
    EXPECT_TRUE(support::Status.StatusMessage.empty()) << "the run goes on";
  }
}

TEST_F(BundleIntakeTest, EveryBundleIsUnpackedAndAFailedOneDoesNotStopTheRest) {
  WriteFile("GATE/SCRATCH/0001.MO0", "no archive at all");
  WriteFile("GATE/SCRATCH/0002.MO0", "bundle");
  int runs = 0;
  shell().On("PKUNZIP", [&](const platform::CommandLine& line) {
    // The fake reports success for both bundles but writes a packet just for the second. A status
    // of 0 is therefore not enough: without a packet the try has failed.
    if (line.args[0].ends_with("0002.MO0")) std::ofstream(line.args.back() + "0002.PKT") << "p";
    ++runs;
    return 0;
  });
  support::Cfg.Archiver = "ZIP";
  EXPECT_TRUE(exporting::UnpackBundles());
  EXPECT_EQ(Names("GATE/SCRATCH/"), (std::vector<std::string>{"0001.BAD", "0002.PKT"}));
  // Setting a bundle aside renames it and keeps its contents.
  EXPECT_EQ(ReadFile("GATE/SCRATCH/0001.BAD"), "no archive at all");
  EXPECT_EQ(runs, 2);
}

// arc, given an ARJ bundle, ends with status 1 but leaves an empty file of a garbage name.
TEST_F(BundleIntakeTest, WhatAFailingUnpackerLeftIsNoPacket) {
  support::Cfg.Archiver = "ZIP";
  shell().On("PKUNZIP", [](const platform::CommandLine&) { return 1; });
  // Opening the stream creates the file, and nothing is written to it. Such a leftover must be
  // gone before the next archiver runs, or it would be taken for part of that one's result.
  shell().On("PAK", [](const platform::CommandLine& line) {
    std::ofstream(line.args.back() + "\x8E?KPD");
    return 1;
  });
  Unpacks("ARJ");
  WriteFile("GATE/SCRATCH/0001.MO0", "bundle");
  EXPECT_TRUE(exporting::UnpackBundles());
  EXPECT_EQ(Names("GATE/SCRATCH/"), std::vector<std::string>{"0001.PKT"});
  // PKUNZIP and PAK fail and ARJ succeeds, which makes three commands, and the search ends there.
  EXPECT_EQ(shell().Commands().size(), 3u);
}

// unzip on a full disk wrote part of the packet and failed; the bundle was then tried with
// every other archiver and set aside as BAD, its messages never exported.
TEST_F(BundleIntakeTest, AnUnpackerStoppedWhileWritingLeavesTheBundleForTheNextRun) {
  support::Cfg.Archiver = "ZIP";
  // Unlike the test before, the failing program leaves a file with contents under a packet's name.
  // Taking it as the packet would lose the rest of the messages along with the bundle.
  shell().On("PKUNZIP", [](const platform::CommandLine& line) {
    std::ofstream(line.args.back() + "0001.PKT") << "part of a packet";
    return 50;
  });
  // PAK is able to unpack here, so the single command counted below shows that the fallbacks were
  // left out by decision and not for want of a program.
  Unpacks("PAK");
  WriteFile("GATE/SCRATCH/0001.MO0", "bundle");
  EXPECT_TRUE(exporting::UnpackBundles());
  // The partial packet is gone and the bundle keeps its own name. As BAD it would no longer count
  // as a bundle in the next run.
  EXPECT_EQ(Names("GATE/SCRATCH/"), std::vector<std::string>{"0001.MO0"});
  EXPECT_EQ(ReadFile("GATE/SCRATCH/0001.MO0"), "bundle");
  EXPECT_EQ(shell().Commands().size(), 1u) << "no other archiver is tried";
  EXPECT_TRUE(Logged("< " + Path("GATE/SCRATCH/") +
                     "0001.MO0 was unpacked only in part!  Left for the next run. >"));
  EXPECT_TRUE(support::Status.StatusMessage.empty()) << "the run goes on";
}

TEST_F(BundleIntakeTest, RealShellTakesNoArchiveAndAStrangeName) {
  UseRealShell();
  support::Cfg.Archiver = "ZIP";
  // A pattern wide enough for the strange name below, which does not look like a usual bundle
  // name.
  support::Cfg.PacketPattern = "*.*";
  const std::string packet = PacketBytes("", {TestMessage{}});
  MakeDir("work");
  WriteFile("work/0000FFFF.PKT", packet);
  ASSERT_EQ(
      std::system(("zip -q -j " + Path("work/B.ZIP") + " " + Path("work/0000FFFF.PKT")).c_str()),
      0);
  // Holds a space, a quote and characters that a command interpreter acts on. Unless the name is
  // quoted as one word, it would be split and its inner command carried out.
  const std::string strange = "a b;$(touch x)'&.MO0";
  WriteFile("FIDO/OUT/" + strange, ReadFile("work/B.ZIP"));
  WriteFile("FIDO/OUT/0001.MO0", "no archive at all");
  exporting::CollectBundles();
  EXPECT_TRUE(exporting::UnpackBundles());
  EXPECT_EQ(Names("GATE/SCRATCH/"), (std::vector<std::string>{"0000FFFF.PKT", "0001.BAD"}));
  // The packet must come through the real archiver byte for byte.
  EXPECT_EQ(ReadFile("GATE/SCRATCH/0000FFFF.PKT"), packet);
  EXPECT_TRUE(Logged("< Can't unarchive 0001.MO0! >"));
  EXPECT_FALSE(Exists("x"));
}

TEST_F(BundleIntakeTest, PacketsAndSetAsideFilesAreNoBundles) {
  support::Cfg.Archiver = "ZIP";
  // This pattern matches the waiting files as well, so they have to be excluded by their
  // extension.
  support::Cfg.PacketPattern = "*.*";
  Unpacks("PKUNZIP");
  // PKT, TWT and BAD files are passed over, and the lower-case .pkt shows that case does not
  // matter. Unpacking one of them would fail with every archiver and set a waiting packet aside as
  // BAD.
  for (const char* name : {"0000AAAA.PKT", "0000BBBB.pkt", "0000CCCC.TWT", "0000DDDD.BAD"}) {
    WriteFile(std::string("GATE/SCRATCH/") + name, "waiting");
  }
  WriteFile("GATE/SCRATCH/00FA0063.MO0", "bundle");
  EXPECT_TRUE(exporting::UnpackBundles());
  // One command for five files: just the MO0 bundle was given to an archiver.
  EXPECT_EQ(shell().Commands().size(), 1u);
  EXPECT_EQ(Names("GATE/SCRATCH/"),
            (std::vector<std::string>{"0000AAAA.PKT", "0000BBBB.pkt", "0000CCCC.TWT",
                                      "0000DDDD.BAD", "0001.PKT"}));
}

// A wrong setting affects all bundles alike, unlike a single bad bundle. UnpackBundles therefore
// returns false and sets the error status before any program is run, and no bundle is renamed to
// BAD.
TEST_F(BundleIntakeTest, AnUnknownArchiverEndsTheRunAndKeepsTheBundles) {
  support::Cfg.Archiver = "RAR";
  WriteFile("GATE/SCRATCH/0001.MO0", "bundle");
  EXPECT_FALSE(exporting::UnpackBundles());
  EXPECT_EQ(support::Status.StatusMessage, "< Unknown Archiver! >");
  // The same text is also left as the pending log line, so that the reason gets to the log as well
  // as to the status.
  EXPECT_EQ(support::Status.PendingLogLine, "< Unknown Archiver! >");
  EXPECT_EQ(support::Status.ErrorStatus, 1);
  EXPECT_TRUE(shell().Commands().empty());
  EXPECT_EQ(Names("GATE/SCRATCH/"), std::vector<std::string>{"0001.MO0"});
}

// A bundle in use is noticed before any archiver is started. It keeps its name, and it must not
// become BAD, since nothing is known to be wrong with it.
TEST_F(BundleIntakeTest, AHeldBundleWaitsForTheNextRun) {
  support::Cfg.Archiver = "ZIP";
  Unpacks("PKUNZIP");
  WriteFile("GATE/SCRATCH/0001.MO0", "bundle");
  files().FailOpens("0001.MO0", platform::status::kAlreadyOpen, 1);
  EXPECT_TRUE(exporting::UnpackBundles());
  EXPECT_TRUE(shell().Commands().empty());
  EXPECT_EQ(Names("GATE/SCRATCH/"), std::vector<std::string>{"0001.MO0"});
  EXPECT_TRUE(Logged("< " + Path("GATE/SCRATCH/") +
                     "0001.MO0 is held by another program!  Left for the next run. >"));
}

// Looks at the words the archiver receives: the bundle's path has to arrive as a single argument
// with its space and special characters unchanged.
TEST_F(BundleIntakeTest, AStrangeNameStaysOneWord) {
  support::Cfg.Archiver = "ZIP";
  support::Cfg.PacketPattern = "*.*";
  const std::string name = "a b;$(rm -rf x)&.MO0";
  std::vector<std::string> args;
  shell().On("PKUNZIP", [&](const platform::CommandLine& line) {
    // Copied out of the handler, because the command line is handed to it while UnpackBundles is
    // running.
    args = line.args;
    std::ofstream(line.args.back() + "0001.PKT") << "p";
    return 0;
  });
  WriteFile("FIDO/OUT/" + name, "bundle");
  exporting::CollectBundles();
  EXPECT_TRUE(exporting::UnpackBundles());
  EXPECT_EQ(args, (std::vector<std::string>{Path("GATE/SCRATCH/") + name, Path("GATE/SCRATCH/VRKUNPK/")}));
  EXPECT_EQ(Names("GATE/SCRATCH/"), std::vector<std::string>{"0001.PKT"});
}

// Bundles made by the real archivers, unpacked through the real command interpreter: by the
// configured archiver, and by a fallback when the setting names another one.
TEST_F(BundleIntakeTest, RealArchiversUnpackTheirBundles) {
  // The first four rows pack with the tool that fits the setting. The last four pack with another
  // one, so the configured archiver fails for real and a fallback has to do the work.
  const struct {
    const char* archiver;
    // lha and arc run inside the directory and are given the bare file name, so that no path gets
    // into the archive. zip drops the path through -j, and arj through -e.
    const char* pack;  // the real tool, packing {p} into bundle {b}
  } kCases[] = {
      {"ZIP", "zip -q -j {b} {p}"},
      {"ARJ", "arj a -e -y {b} {p} > /dev/null"},
      {"LHA", "cd {d} && lha aq {b} 0000FFFF.PKT"},
      {"ARC", "cd {d} && arc aq {b} 0000FFFF.PKT > /dev/null"},
      {"ZIP", "arj a -e -y {b} {p} > /dev/null"},
      {"ARJ", "cd {d} && lha aq {b} 0000FFFF.PKT"},
      {"LHA", "zip -q -j {b} {p}"},
      {"PAK", "zip -q -j {b} {p}"},
  };
  const std::string packet = PacketBytes("", {TestMessage{}});
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.archiver) + ": " + c.pack);
    Fresh();
    UseRealShell();
    support::Cfg.Archiver = c.archiver;
    MakeDir("work");
    WriteFile("work/0000FFFF.PKT", packet);
    std::string pack = c.pack;
    const auto fill = [&](const char* mark, const std::string& value) {
      // Each mark is three characters long, such as {b}, and is replaced wherever it stands. The
      // loop ends because the paths put in do not contain the mark.
      for (std::size_t at; (at = pack.find(mark)) != std::string::npos;) pack.replace(at, 3, value);
    };
    fill("{b}", Path("work/BUNDLE"));
    fill("{p}", Path("work/0000FFFF.PKT"));
    fill("{d}", Path("work"));
    ASSERT_EQ(std::system(pack.c_str()), 0) << pack;
    std::vector<std::string> made;
    // Some of the tools add an extension of their own to the name BUNDLE, so the file made is
    // looked up by pattern.
    files().List(Path("work/"), "BUNDLE*.*", made);
    ASSERT_EQ(made.size(), 1u);
    // Named like a bundle from the mailer, whose extension does not tell which archiver made it.
    WriteFile("FIDO/OUT/0000FFFF.MO1", ReadFile("work/" + made[0]));
    exporting::CollectBundles();
    EXPECT_TRUE(exporting::UnpackBundles());
    EXPECT_EQ(Names("GATE/SCRATCH/"), std::vector<std::string>{"0000FFFF.PKT"});
    EXPECT_EQ(ReadFile("GATE/SCRATCH/0000FFFF.PKT"), packet);
  }
}

// A packet named 0000FFFF.PKT is already waiting, and three bundles each hold another of that
// name. None may replace another, so the new ones are numbered in the order of their bundles, from
// VRK00001.PKT to VRK00003.PKT.
TEST_F(BundleIntakeTest, PacketsNamedLikeOnesWaitingAreKeptBeside) {
  UseRealShell();
  MakeDir("work");
  std::vector<std::string> packets;
  for (const char* subject : {"First", "Second", "Third", "Fourth"}) {
    TestMessage m;
    // The subject makes the packets differ in their bytes, so the checks below can tell which one
    // ended up under which name.
    m.subject = subject;
    packets.push_back(PacketBytes("", {m}));
  }
  WriteFile("GATE/SCRATCH/0000FFFF.PKT", packets[0]);
  for (std::size_t i = 1; i < packets.size(); ++i) {
    WriteFile("work/0000FFFF.PKT", packets[i]);
    const std::string bundle = "work/B" + std::to_string(i) + ".ZIP";
    const std::string pack = "zip -q -j " + Path(bundle) + " " + Path("work/0000FFFF.PKT");
    ASSERT_EQ(std::system(pack.c_str()), 0);
    // The extensions MO1 to MO3 keep the bundles apart in the outbound directory. The packet
    // inside has the same name in all three.
    WriteFile("FIDO/OUT/0000FFFF.MO" + std::to_string(i), ReadFile(bundle));
  }
  exporting::CollectBundles();
  EXPECT_TRUE(exporting::UnpackBundles());
  EXPECT_EQ(Names("GATE/SCRATCH/"), (std::vector<std::string>{"0000FFFF.PKT", "VRK00001.PKT",
                                                              "VRK00002.PKT", "VRK00003.PKT"}));
  // The packet that was waiting keeps both its name and its contents.
  EXPECT_EQ(ReadFile("GATE/SCRATCH/0000FFFF.PKT"), packets[0]);
  for (std::size_t i = 1; i < packets.size(); ++i)
    EXPECT_EQ(ReadFile("GATE/SCRATCH/VRK0000" + std::to_string(i) + ".PKT"), packets[i]);
}

}  // namespace
}  // namespace vorkel::test
