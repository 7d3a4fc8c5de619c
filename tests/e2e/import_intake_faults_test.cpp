// The intake end to end under faults: two runs at once, a run killed while splitting, compress
// data cut short, a held batch, links in the spool.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e/workload_tree.h"

namespace vorkel::e2e {
namespace {

// LoggedLine wraps this text for the search in VORKEL/ERROR.LOG, so it must match the program's
// message to the letter, the two blanks after the exclamation mark included.
constexpr const char* kLockHeld = "< Another run holds VORKEL.LCK!  This run ends. >";
// The checks by subject count on one message per article. An article over the line limit would
// come out in parts with numbered subjects, as "Weekly report  (1/3)", and match nothing that was
// posted.
const std::vector<std::string> kOneMessageEach = {"Archiver: ", "MaxDim: 32000",
                                                  "Max Msg Lines: 500"};

// Tests call this while a run is still at work, so the result is a snapshot. A directory that
// cannot be opened sets the error code instead of throwing and counts as 0.
std::size_t ArticleFilesIn(const std::string& dir) {
  std::size_t count = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    // The BATCH subdirectory has no extension and drops out here, as do articles set aside as
    // .BAD.
    if (entry.path().extension() == ".D") ++count;
  }
  return count;
}

// In 4 of 5 trials two runs started together broke a 5,000-article batch.
TEST(ImportIntakeFaults, TwoRunsAtOnceDeliverEveryArticleOnce) {
  constexpr int kArticles = 5000;
  // Each timing is tried twice, on a fresh tree, because one lucky interleaving of the two
  // processes proves little.
  for (bool whileSplitting : {false, true, false, true}) {
    SCOPED_TRACE(whileSplitting ? "the second started while the first splits" : "started together");
    GatewayTree tree;
    PrepareWorkload(tree, kArticles, kOneMessageEach);
    RunningGateway first = tree.Start(ImportWords());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // BATCH01.BAK stands in the batch folder while the batch is being split, so its appearance is
    // the signal to start the second run. When the runs start together, the first condition is
    // false and the loop does not wait.
    while (whileSplitting && !tree.Exists("SPOOL/BATCH/BATCH01.BAK") &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    RunningGateway second = tree.Start(ImportWords());
    // Both runs must have ended before the packets, the spool and the log are read, or the checks
    // would see work in progress.
    const RunResult firstRun = first.Wait();
    const RunResult secondRun = second.Wait();
    EXPECT_EQ(firstRun.exitStatus, 0) << firstRun.output;
    EXPECT_EQ(secondRun.exitStatus, 0) << secondRun.output;
    // A DeliveryCount left at its defaults is the result when each posted subject is found once,
    // so a lost article and a doubled one both fail here.
    EXPECT_EQ(CompareDelivery(PacketSubjects(tree), PostedSubjects(kArticles)), DeliveryCount{});
    EXPECT_EQ(tree.List("SPOOL"), std::vector<std::string>{});
    EXPECT_EQ(tree.List("SPOOL/BATCH"), std::vector<std::string>{});
    const int held = CountOf(tree.ReadFile("VORKEL/ERROR.LOG"), LoggedLine(kLockHeld));
    // Started together, either run may get the lock first, and one that arrives after the other
    // has finished finds it free. So 0 or 1 refusals are right, while 2 would mean that both runs
    // gave up.
    EXPECT_LE(held, 1);
    if (whileSplitting) {
      EXPECT_EQ(held, 1) << "the second run met the first";
    }
  }
}

// A run killed while splitting, run again, once split the restored batch from its start:
// 758 to 4,269 duplicates per 5,000 articles.
TEST(ImportIntakeFaults, RunKilledWhileSplittingThenRunAgainDeliversEveryArticleOnce) {
  constexpr int kArticles = 5000;
  int interrupted = 0;
  // Out of 5,000 articles these points fall early, about a third of the way and at 70 percent of
  // the split, so the rerun has to resume with few and with many articles already written.
  for (std::size_t killAfter : {50u, 1500u, 3500u}) {
    SCOPED_TRACE(fmt::format("killed after {} article files", killAfter));
    GatewayTree tree;
    PrepareWorkload(tree, kArticles, kOneMessageEach);
    RunningGateway running = tree.Start(ImportWords());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The split goes on between two polls, so the kill falls at or a little past the wanted
    // number: 1500 means that at least 1,500 article files were seen, unless the deadline came
    // first.
    while (ArticleFilesIn(tree.Path("SPOOL")) < killAfter &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    running.Signal(SIGKILL);
    const RunResult killed = running.Wait();
    // A run that had already ended by itself would report an exit status and no signal, so this
    // also shows that the kill met a live process.
    EXPECT_EQ(killed.signal, SIGKILL);
    // A batch still named .BAK was not split to its end. A kill that came later leaves none; the
    // delivery is checked all the same, but the trial does not count as an interrupted split.
    if (tree.Exists("SPOOL/BATCH/BATCH01.BAK")) ++interrupted;
    const RunResult rerun = tree.Run(ImportWords());
    EXPECT_EQ(rerun.exitStatus, 0) << rerun.output;
    EXPECT_EQ(CompareDelivery(PacketSubjects(tree), PostedSubjects(kArticles)), DeliveryCount{});
    EXPECT_EQ(tree.List("SPOOL"), std::vector<std::string>{});
    EXPECT_EQ(tree.List("SPOOL/BATCH"), std::vector<std::string>{});
  }
  EXPECT_GT(interrupted, 0) << "no kill came during the split";
}

// A run stopped while decompressing once brought the whole batch through twice.
TEST(ImportIntakeFaults, RunKilledInTheIntakeOfCompressedNewsThenRunAgainDeliversEveryArticleOnce) {
  if (!HaveTool("compress")) GTEST_SKIP() << "compress is not installed";
  constexpr int kArticles = 5000;
  // No import runs in this tree. It supplies the plain batch, which is compressed once and then
  // written into the tree of each trial.
  GatewayTree source;
  PrepareWorkload(source, kArticles, kOneMessageEach);
  source.MakeDir("WORK");
  const std::string news =
      CompressedNews(source.ReadFile("SPOOL/BATCH/BATCH01.D"), source.Path("WORK/"));
  ASSERT_FALSE(news.empty());
  int interrupted = 0;
  // Killed while cutting or decompressing, after decompressing, and while splitting.
  for (const char* killWhen :
       {"SPOOL/BATCH/BATCH01.TMP", "SPOOL/BATCH/BATCH01.D", "SPOOL/BATCH/BATCH01.BAK"}) {
    SCOPED_TRACE(std::string("killed once ") + killWhen + " shows");
    GatewayTree tree;
    PrepareWorkload(tree, 0, kOneMessageEach);
    // The compressed news has to be the only input. A BATCH01.D left by the preparation would also
    // end the wait for that name below before anything had been decompressed.
    std::filesystem::remove(tree.Path("SPOOL/BATCH/BATCH01.D"));
    tree.WriteFile("SPOOL/0001.NWS", news);
    RunningGateway running = tree.Start(ImportWords());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // A watched file can come and go between two polls. The wait then lasts until the deadline and
    // the signal finds a run that has ended, so unlike the test above this one does not demand
    // SIGKILL as the result.
    while (!tree.Exists(killWhen) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    running.Signal(SIGKILL);
    running.Wait();
    // Compressed news still in the spool means the kill came before the intake was done with it.
    // The rerun then finds both the source and whatever the first run made of it, and must not
    // deliver from both.
    if (tree.Exists("SPOOL/0001.NWS")) ++interrupted;
    const RunResult rerun = tree.Run(ImportWords());
    EXPECT_EQ(rerun.exitStatus, 0) << rerun.output;
    EXPECT_EQ(CompareDelivery(PacketSubjects(tree), PostedSubjects(kArticles)), DeliveryCount{});
    EXPECT_EQ(tree.List("SPOOL"), std::vector<std::string>{});
    EXPECT_EQ(tree.List("SPOOL/BATCH"), std::vector<std::string>{});
  }
  EXPECT_GT(interrupted, 0) << "no kill came inside the intake of the compressed news";
}

// A file system mounted on a directory of the tree for a test, unmounted when it ends.
class SmallFileSystem {
 public:
  // The mount hides whatever the directory held before. A failed mount does not throw: it shows in
  // Mounted(), and the destructor then leaves the directory alone.
  SmallFileSystem(const std::string& dir, const std::string& options) : dir_(dir) {
    mounted_ = RunTool({"mount", "-t", "tmpfs", "-o", options, "tmpfs", dir_}, "/") == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) RunTool({"umount", dir_}, "/");
  }
  // A copy would unmount the same directory a second time, so there is one owner per mount.
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool Mounted() const { return mounted_; }

 private:
  std::string dir_;
  bool mounted_ = false;
};

// Out of space or inodes during the split, the whole batch became BATCH01.BAD and later runs
// never took it up again.
TEST(ImportIntakeFaults, FullSpoolKeepsTheBatchForTheRunsThatResumeIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  constexpr int kArticles = 2000;
  // The first option runs out of bytes, the second out of files: 2,000 articles at one file each
  // cannot stand side by side where 200 inodes are all there is.
  for (const char* options : {"size=1m", "nr_inodes=200"}) {
    SCOPED_TRACE(options);
    GatewayTree tree;
    std::vector<std::string> config = kOneMessageEach;
    config.push_back("InterBatch dir: C:\\BATCHES\\");
    PrepareImport(tree, config);
    tree.WriteFile("VORKEL/NEWSGRPS.TBL", bench::WorkloadNewsgroupTable());
    tree.MakeDir("BATCHES");
    bench::WorkloadSpec spec;
    spec.articleCount = kArticles;
    ASSERT_TRUE(bench::WriteNewsBatch(tree.Path("BATCHES/BATCH01.D"), spec));
    // Declared after the tree and so destroyed before it: the mount is gone by the time the tree's
    // own destructor runs, also when an ASSERT leaves the test early.
    SmallFileSystem spool(tree.Path("SPOOL"), options);
    ASSERT_TRUE(spool.Mounted());
    int runs = 0;
    // Each run moves on as far as the space allows, and the next takes up the rest. The bound of
    // 30 ends the loop if runs stop making progress, and the checks for empty directories then
    // fail.
    while (runs < 30 && !(tree.List("BATCHES").empty() && tree.List("SPOOL").empty())) {
      const RunResult run = tree.Run(ImportWords());
      // A full spool is logged but is no failed run: the exit status stays 0.
      ASSERT_EQ(run.exitStatus, 0) << run.output;
      ++runs;
    }
    EXPECT_GT(runs, 2) << "the spool never filled";
    EXPECT_EQ(tree.List("BATCHES"), std::vector<std::string>{});
    EXPECT_EQ(CompareDelivery(PacketSubjects(tree), PostedSubjects(kArticles)), DeliveryCount{});
    const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
    EXPECT_TRUE(Contains(log, " Disk full!")) << log.substr(0, 2000);
    EXPECT_TRUE(Contains(log, LoggedLine("< BATCH01.BAK Kept for the next run to resume! >")));
  }
}

// gzip takes compress data cut short without a word: 19 of 50 articles came through, the
// 19th cut, 31 vanished with the deleted compressed news, and nothing was logged.
TEST(ImportIntakeFaults, CompressDataCutShortSetsTheCutArticleAndTheNewsAside) {
  if (!HaveTool("compress")) GTEST_SKIP() << "compress is not installed";
  constexpr int kArticles = 50;
  GatewayTree tree;
  PrepareWorkload(tree, 0, kOneMessageEach);
  std::vector<std::string> articles;
  for (int i = 0; i < kArticles; ++i) articles.push_back(bench::MakeArticle(1, i, 2048, 4096));
  tree.MakeDir("WORK");
  const std::string news = CompressedNews(NewsBatch(articles), tree.Path("WORK/"));
  ASSERT_FALSE(news.empty());
  // Cutting from the end keeps the "#! cunbatch" line in front, so the file still passes for
  // compressed news. Of 100,000 bytes the first 40,000 would stay.
  const std::string cut = news.substr(0, news.size() * 2 / 5);
  tree.WriteFile("SPOOL/0001.NWS", cut);
  std::filesystem::remove(tree.Path("SPOOL/BATCH/BATCH01.D"));
  const RunResult run = tree.Run(ImportWords());
  EXPECT_EQ(run.exitStatus, 0) << run.output;
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_TRUE(Contains(log, LoggedLine("< BATCH01.Z Ends inside an article: cut short! >"))) << log;
  // Only the tail of the message is matched, because the number in the article's file name depends
  // on where the cut falls.
  EXPECT_TRUE(Contains(log, " file is incomplete!  >")) << log;
  EXPECT_EQ(tree.ReadFile("SPOOL/0001.BAD"), cut) << "the compressed news is kept";
  const std::vector<std::string> spool = tree.List("SPOOL");
  ASSERT_EQ(spool.size(), 2u);
  // This counts on List giving names in order: 0001.BAD, the news, comes ahead of the VRK file,
  // the cut article.
  EXPECT_TRUE(spool[1].starts_with("VRK") && spool[1].ends_with(".BAD")) << spool[1];
  const std::multiset<std::string> delivered = PacketSubjects(tree);
  EXPECT_GT(delivered.size(), 0u);
  EXPECT_LT(delivered.size(), static_cast<std::size_t>(kArticles));
  // The number delivered depends on the compression, so it is taken as found and compared with as
  // many subjects from the start. If 19 came through, they must be the first 19 posted, and a gap
  // or a double fails even though the count agrees.
  EXPECT_EQ(CompareDelivery(delivered, PostedSubjects(static_cast<int>(delivered.size()))),
            DeliveryCount{})
      << "the whole articles ahead of the cut, each once";
}

// The split once held a whole article in memory: 35 MB for an article of 22 MB.
TEST(ImportIntakeFaults, LongArticleIsSplitInBoundedMemory) {
  if (!HaveTool("time")) GTEST_SKIP() << "/usr/bin/time is not installed";
  GatewayTree tree;
  PrepareImport(tree, {"Archiver: "});
  // 400,000 lines of 45 to 50 bytes make about 19.9 MB, more than the 16,000 KB allowed below, so
  // a split that held the whole article could not pass.
  std::string body;
  for (int i = 0; i < 400000; ++i)
    body += fmt::format("line {} of a long article that goes on and on\n", i);
  tree.WriteFile("SPOOL/BATCH/BATCH01.D",
                 NewsBatch({Article({"From: a@example.org", "Newsgroups: rec.music.folk",
                                     "Subject: Long", "Date: Mon, 12 Sep 94 10:20:30 GMT"},
                                    {body})}));
  RunOptions options;
  // GNU time starts the program as its child and reports the child's largest resident set in KB
  // for %M.
  options.prefix = {"/usr/bin/time", "-f", "peak %M KB"};
  const RunResult run = tree.Run(ImportWords(), options);
  EXPECT_EQ(run.exitStatus, 0) << run.output;
  // The report is written after the program has ended, so the last "peak " is the one to read,
  // whatever the program printed before it.
  const std::size_t at = run.output.rfind("peak ");
  ASSERT_NE(at, std::string::npos) << run.output;
  // The 5 skips "peak ", and stol stops at the blank before "KB": "peak 9000 KB" gives 9000.
  EXPECT_LT(std::stol(run.output.substr(at + 5)), 16000) << "KB at the peak";
  EXPECT_EQ(tree.List("SPOOL/BATCH"), std::vector<std::string>{}) << "the batch was split whole";
  // One article file, set aside unread by the import's bound on the size of an article.
  EXPECT_EQ(tree.List("SPOOL"), std::vector<std::string>{"VRK001.BAD"});
}

// A batch the transport was still writing (held with a lock) became BATCH01.BAD at once.
TEST(ImportIntakeFaults, HeldBatchIsLeftForTheNextRun) {
  constexpr int kArticles = 20;
  GatewayTree tree;
  PrepareWorkload(tree, kArticles, kOneMessageEach);
  const std::string batch = tree.ReadFile("SPOOL/BATCH/BATCH01.D");
  {
    // The lock lasts as long as this block. The run inside meets it, and the one after the block
    // finds the batch free.
    HeldFile held(tree.Path("SPOOL/BATCH/BATCH01.D"));
    ASSERT_TRUE(held.Held());
    const RunResult run = tree.Run(ImportWords());
    EXPECT_EQ(run.exitStatus, 0) << run.output;
  }
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_TRUE(Contains(log, LoggedLine("< " + tree.Path("SPOOL/BATCH/BATCH01.D") +
                                       " is held by another program!  Left for the next run. >")))
      << log;
  // The batch must keep its name and every byte. A run that had renamed it or begun to split it
  // would fail here.
  EXPECT_EQ(tree.ReadFile("SPOOL/BATCH/BATCH01.D"), batch);
  const RunResult next = tree.Run(ImportWords());
  EXPECT_EQ(next.exitStatus, 0) << next.output;
  EXPECT_EQ(CompareDelivery(PacketSubjects(tree), PostedSubjects(kArticles)), DeliveryCount{});
}

// A linked .MAI sent the file it pointed to as netmail; a dangling BATCH01.D link made the
// decompressor write outside the tree.
TEST(ImportIntakeFaults, LinksInTheSpoolAreRefused) {
  if (!HaveTool("compress")) GTEST_SKIP() << "compress is not installed";
  GatewayTree tree;
  PrepareImport(tree, kOneMessageEach);
  // The target is a well-formed mail, so if its text stays out of the netmail, that is due to the
  // link and not to a bad header.
  tree.WriteFile("SECRET.TXT", "From: root@example.org\nTo: sysop@gate.example.org\n\nsecret\n");
  std::filesystem::create_symlink(tree.Path("SECRET.TXT"), tree.Path("SPOOL/A.MAI"));
  tree.MakeDir("WORK");
  const std::string news = CompressedNews(
      NewsBatch(
          {Article({"From: a@example.org", "Newsgroups: alt.test", "Subject: Linked"}, {"Body."})}),
      tree.Path("WORK/"));
  ASSERT_FALSE(news.empty());
  // A .Z file in the batch folder holds bare compress data, so the 12 bytes of the "#! cunbatch"
  // line are taken off.
  tree.WriteFile("SPOOL/BATCH/BATCH01.Z", news.substr(std::string_view("#! cunbatch\n").size()));
  // BATCH01.Z decompresses to this name. OUTSIDE.D does not exist yet, and opening the link for
  // writing would create it, so its mere existence afterwards gives away a write through the link.
  std::filesystem::create_symlink(tree.Path("OUTSIDE.D"), tree.Path("SPOOL/BATCH/BATCH01.D"));
  const RunResult run = tree.Run(ImportWords("EMAIL UUCP"));
  EXPECT_EQ(run.exitStatus, 0) << run.output;
  EXPECT_FALSE(tree.Exists("OUTSIDE.D")) << "written through the link";
  for (const std::string& name : tree.List("FIDO/NETMAIL"))
    EXPECT_FALSE(Contains(tree.ReadFile("FIDO/NETMAIL/" + name), "secret")) << name;
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  for (const char* link : {"SPOOL/A.MAI", "SPOOL/BATCH/BATCH01.D"}) {
    EXPECT_TRUE(Contains(log, LoggedLine("< " + tree.Path(link) +
                                         " Path/File access error!  Left for the next run. >")))
        << link << "\n"
        << log;
  }
}

}  // namespace
}  // namespace vorkel::e2e
