// A directory the import writes to that cannot take its output: read-only, missing, full, a
// file in its place.  No article is lost: each is delivered whole or still in the spool, and
// the run after the fault is mended delivers the rest once.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/fidonet/packet_parse.h"
#include "e2e/delivery_count.h"

namespace vorkel::e2e {
namespace {

// The two disk kinds are tmpfs mounts, which need root even to set up. The other two change the
// tree itself, so MendFault takes a different road for each pair.
enum class Fault { kReadOnly, kMissing, kFull, kFile };

// One row of the fault table. The text only names the case in the test's trace; the enum value
// decides what is done.
struct FaultCase {
  const char* what;
  Fault fault;
};

constexpr FaultCase kFaults[] = {{"read-only", Fault::kReadOnly},
                                 {"missing", Fault::kMissing},
                                 {"full", Fault::kFull},
                                 {"a file in its place", Fault::kFile}};

// Puts the fault on dir; a mounted disk comes back in `disk`.
void MakeFault(GatewayTree& tree, const std::string& dir, Fault fault,
               std::unique_ptr<MountedTmpfs>& disk) {
  // Passed to remove_all so that a failed removal does not throw.
  std::error_code error;
  switch (fault) {
    case Fault::kReadOnly:
      disk = std::make_unique<MountedTmpfs>(tree.Path(dir), "size=1m", true);
      break;
    case Fault::kFull:
      // A new tmpfs starts empty, so the first writes can succeed and the fault can strike in the
      // middle of the output, unlike the read-only case, which refuses from the start.
      disk = std::make_unique<MountedTmpfs>(tree.Path(dir), "size=40k", false);
      break;
    case Fault::kMissing:
      std::filesystem::remove_all(tree.Path(dir), error);
      break;
    case Fault::kFile:
      // The directory has to go first: a file cannot be created under a name that a directory
      // holds.
      std::filesystem::remove_all(tree.Path(dir), error);
      tree.WriteFile(dir, "a file where the directory should be");
      break;
  }
}

// The operator mends it: room again, writable, the directory back.
void MendFault(GatewayTree& tree, const std::string& dir, Fault fault, MountedTmpfs* disk) {
  std::error_code error;
  // Only the read-only and full cases fill the pointer. Their directory never left the tree, so
  // lifting the fault is all there is to do and MakeDir is not reached.
  if (disk != nullptr) {
    EXPECT_TRUE(disk->Lift());
    return;
  }
  // The file must leave before MakeDir can use its name. A missing directory goes straight to
  // MakeDir.
  if (fault == Fault::kFile) std::filesystem::remove(tree.Path(dir), error);
  tree.MakeDir(dir);
}

TEST(ImportWriteFailure, PacketDirectoryFaultsLoseNoArticle) {
  // Root passes over permission bits, so chmod could not make a directory read-only here. The skip
  // ends the whole test, also for the two cases without a mount.
  if (::geteuid() != 0)
    GTEST_SKIP() << "a full or read-only disk is a tmpfs mount, which needs root";
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  constexpr int kArticles = 100;
  for (const FaultCase& c : kFaults) {
    SCOPED_TRACE(c.what);
    GatewayTree tree;
    PrepareImport(tree, {"Archiver: "});
    tree.WriteFile("SPOOL/BATCH/BATCH01.D", NewsBatch(NumberedArticles(kArticles)));
    // Declared after the tree and so destroyed before it: the mount object ends while the
    // directory it lies on still exists.
    std::unique_ptr<MountedTmpfs> disk;
    MakeFault(tree, "FIDO/IN", c.fault, disk);
    if (disk != nullptr) {
      // Without the mount the run would meet a healthy directory and the case would prove nothing.
      ASSERT_TRUE(disk->Mounted());
    }
    const RunResult run = tree.Run(ImportWords());
    // A directory that refuses output is no failed run: the exit status stays 0 and the log
    // carries the news.
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_TRUE(Contains(tree.ReadFile("VORKEL/ERROR.LOG"), "< " + tree.Path("FIDO/IN/")))
        << "the log names the file: " << tree.ReadFile("VORKEL/ERROR.LOG");
    // Whatever a mail processor can see is a finished packet.
    for (const std::string& name : tree.List("FIDO/IN")) {
      EXPECT_TRUE(test::ParsePacket(tree.ReadFile("FIDO/IN/" + name)).complete) << name;
    }

    MendFault(tree, "FIDO/IN", c.fault, disk.get());
    const RunResult again = tree.Run(ImportWords());
    EXPECT_EQ(again.exitStatus, 0) << again.output;
    // What still waits in the spool is counted first. Tossing then adds the delivered articles to
    // the same map, so an article both waiting and delivered would count twice.
    std::map<std::string, int> subjects = WaitingSubjects(tree);
    EXPECT_TRUE(subjects.empty()) << "the next run took every article";
    EXPECT_EQ(TossEverything(tree, subjects, "PEER/"), 0u) << "nothing bad, no duplicate";
    const std::vector<std::string> wrong = NotExactlyOnce(subjects, kArticles);
    EXPECT_EQ(wrong.size(), 0u) << "articles lost or doubled: " << wrong.size()
                                << (wrong.empty() ? "" : ", first: " + wrong[0]);
  }
}

TEST(ImportWriteFailure, NetmailDirectoryFaultsLoseNoMail) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "a full or read-only disk is a tmpfs mount, which needs root";
  // This test needs no CrashMail: the stored netmail files are read directly, without tossing a
  // packet.
  constexpr int kMail = 100;
  for (const FaultCase& c : kFaults) {
    SCOPED_TRACE(c.what);
    GatewayTree tree;
    PrepareImport(tree, {"Archiver: "});
    const std::vector<std::string> mail = NumberedMail(kMail);
    // One spool file for each mail, numbered from 1: index 0 becomes M0000001.MAI and index 99
    // becomes M0000100.MAI.
    for (std::size_t i = 0; i < mail.size(); ++i)
      tree.WriteFile(fmt::format("SPOOL/M{:07}.MAI", i + 1), mail[i]);
    std::unique_ptr<MountedTmpfs> disk;
    MakeFault(tree, "FIDO/NETMAIL", c.fault, disk);
    if (disk != nullptr) {
      ASSERT_TRUE(disk->Mounted());
    }
    const RunResult run = tree.Run(ImportWords("EMAIL"));
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_TRUE(Contains(tree.ReadFile("VORKEL/ERROR.LOG"), "< " + tree.Path("FIDO/NETMAIL")))
        << "the log names the file: " << tree.ReadFile("VORKEL/ERROR.LOG");
    std::map<std::string, int> first;
    // In the missing and file cases there may be no directory to read. Where there is one, the
    // files left by the faulty run must be whole already, before anything is mended; only the
    // result counts here, not the subjects.
    if (std::filesystem::is_directory(tree.Path("FIDO/NETMAIL"))) {
      EXPECT_TRUE(NetmailSubjects(tree, first));
    }

    MendFault(tree, "FIDO/NETMAIL", c.fault, disk.get());
    const RunResult again = tree.Run(ImportWords("EMAIL"));
    EXPECT_EQ(again.exitStatus, 0) << again.output;
    std::map<std::string, int> subjects = WaitingSubjects(tree);
    EXPECT_TRUE(subjects.empty()) << "the next run took every mail";
    EXPECT_TRUE(NetmailSubjects(tree, subjects)) << "every netmail file is whole";
    // Each of the 100 subjects must have a count of one: none means lost, two means delivered by
    // both runs.
    const std::vector<std::string> wrong = NotExactlyOnce(subjects, kMail);
    EXPECT_EQ(wrong.size(), 0u) << "mail lost or doubled: " << wrong.size()
                                << (wrong.empty() ? "" : ", first: " + wrong[0]);
  }
}

}  // namespace
}  // namespace vorkel::e2e
