// The netmail export under faults end to end: runs killed at any instant, two runs at once and
// directories that refuse writes; after runs to the end every netmail went out as one mail job
// or was answered by one notice, and no job is left half written.
#include <signal.h>

#include <chrono>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "e2e/directory_fault.h"
#include "e2e/fault_trials.h"
#include "e2e/netmail_export_road.h"

namespace vorkel::e2e {
namespace {

/// One input of the load: it must end as exactly one mail, or exactly one notice.
struct NetmailInput {
  // The key by which the census finds this input again, so no two inputs of a load may share it.
  std::string subject;
  bool answered = false;  // no address: a notice, no mail
};

// What became of the load at one moment. An input with one output of the wrong kind, such as a
// mail where a notice was due, is in none of once, twice and lost; AllOnce still fails, because
// once stays below inputs.
struct NetmailCensus {
  int inputs = 0, once = 0, twice = 0, lost = 0;
  std::vector<std::string> faults;  // half-written jobs, temporary files, unmarked messages
  bool AllOnce() const { return once == inputs && faults.empty(); }
  std::string Summary() const {
    std::string text = fmt::format("{} inputs: {} once, {} more than once, {} lost", inputs, once,
                                   twice, lost);
    for (const std::string& fault : faults) text += "\n  fault: " + fault;
    return text;
  }
};

// The value after "Subject: " (a mail) or "Subject:   " (a notice's line) in text.
std::string SubjectIn(const std::string& text, const std::string& mark, char end) {
  // The mark includes the line end before it, so the word inside a line is not taken for the
  // field. Without a mark the result is empty, which matches no input.
  const std::size_t at = text.find(mark);
  if (at == std::string::npos) return "";
  const std::size_t start = at + mark.size();
  // If the end character is missing, the length runs past the text and substr gives all the rest.
  return text.substr(start, text.find(end, start) - start);
}

// Counts mails in the spool and notices in the netmail directory by subject, then looks up each
// input in both. With finished false, leftovers and unsent messages are no fault, since a run was
// cut short or its directory still refuses writes.
NetmailCensus TakeNetmailCensus(const GatewayTree& tree, const std::vector<NetmailInput>& inputs,
                                bool finished) {
  std::map<std::string, int> mails, notices;
  const std::vector<std::string> spool = tree.List("SPOOL");
  for (const std::string& name : spool) {
    const std::string base = name.substr(0, name.find('.'));
    if (name.ends_with(".TMP")) continue;  // a kill may leave one; the next run's business
    if (!name.ends_with(".DAT")) continue;
    if (!tree.Exists("SPOOL/" + base + ".CMD")) continue;  // the transport never takes it
    ++mails[SubjectIn(tree.ReadFile("SPOOL/" + name), "\nSubject: ", '\n')];
  }
  NetmailCensus census;
  for (const std::string& name : tree.List("FIDO/NETMAIL")) {
    const std::string bytes = tree.ReadFile("FIDO/NETMAIL/" + name);
    const StoredMessage message = ParseStoredMessage(bytes);
    // The gateway's own notices lie among the users' netmail and are told apart by the sender's
    // name.
    if (message.from == "Vorkel") {
      ++notices[SubjectIn(bytes, "\rSubject:   ", '\r')];
    } else if (finished && (message.header.attribute & (8 | 64)) == 0) {
      // Neither of the two attribute bits is set (8 is Sent), so a later run would take the
      // message again.
      census.faults.push_back(name + " is still unsent");
    }
  }
  // After runs to the end each file in the spool must share its base name with a .CMD file; a lone
  // .DAT or .XQT is half a job.
  if (finished) {
    for (const std::string& name : spool) {
      const std::string base = name.substr(0, name.find('.'));
      if (name.ends_with(".TMP") || !tree.Exists("SPOOL/" + base + ".CMD"))
        census.faults.push_back(name + " is part of no whole job");
    }
  }
  for (const NetmailInput& input : inputs) {
    ++census.inputs;
    // An input without an address expects a notice and any other a mail; the second lookup finds
    // the wrong kind. A subject not in the map counts as 0.
    const int mine = (input.answered ? notices : mails)[input.subject];
    const int other = (input.answered ? mails : notices)[input.subject];
    // For an ordinary input, one mail and no notice is once, one mail and one notice is twice, and
    // nothing at all is lost.
    if (mine == 1 && other == 0) ++census.once;
    if (mine + other > 1) ++census.twice;
    if (mine + other == 0) ++census.lost;
  }
  return census;
}

// 30 stored messages (every third Kill/Sent) and 3 packets of 10; every fifth has no address.
std::vector<NetmailInput> PrepareNetmailLoad(GatewayTree& tree) {
  PrepareNetmailExport(tree);
  std::vector<NetmailInput> inputs;
  const auto make = [&](const std::string& subject, int serial) {
    // Serials 5, 10 to 30 of the stored messages and two in each packet have no address: of 60
    // inputs 12 end as notices and 48 as mails.
    const bool answered = serial % 5 == 0;
    inputs.push_back({subject, answered});
    // The serial keeps each MSGID distinct: stored messages use 1 to 30, packets 101 to 110, 201
    // to 210 and 301 to 310.
    const std::string msgId = fmt::format("\x01MSGID: 2:250/7 {:08x}\r", serial);
    return PlainNetmail{answered ? "Nobody Known" : "Bob Smith", subject,
                        msgId + (answered ? "" : fmt::format("to: user{}@example.net\r", serial)) +
                            "A netmail for the Internet.\rSecond line.\r"};
  };
  for (int i = 1; i <= 30; ++i) {
    PlainNetmail message = make(fmt::format("Stored {}", i), i);
    // Adds Kill/Sent to the default attribute 1, giving 129.
    if (i % 3 == 0) message.attribute += 128;
    tree.WriteFile(fmt::format("FIDO/NETMAIL/{}.MSG", i), StoredNetmailBytes(message));
  }
  for (int p = 1; p <= 3; ++p) {
    std::vector<PlainNetmail> messages;
    for (int k = 1; k <= 10; ++k) messages.push_back(make(fmt::format("Packet {} {}", p, k), 100 * p + k));
    tree.WriteFile(fmt::format("FIDO/NETS/0000000{}.OUT", p), NetmailPacketBytes(messages));
  }
  return inputs;
}

// Runs the export until a run leaves no second-run flag, twice at least.
void ExportToTheEnd(GatewayTree& tree) {
  // Two runs are made in any case; a third and fourth follow only while the flag file exists. The
  // limit of four keeps a flag that never goes away from looping forever, and the caller's census
  // then judges the state.
  for (int run = 0; run < 4 && (run < 2 || tree.Exists("VORKEL/RUNAGAIN.FLG")); ++run) {
    const RunResult result = tree.Run(ExportWords(), OwnSession());
    EXPECT_EQ(result.signal, 0) << result.output;
    EXPECT_FALSE(result.timedOut);
  }
}

TEST(NetmailExportFaults, RunKilledAtAnyInstantThenRunAgainSendsEachNetmailOnce) {
  // The length of an undisturbed run over the same load, in milliseconds, sets the range for the
  // kills.
  const long length = MeasureRun(PrepareNetmailLoad, ExportWords());
  const int trials = Trials(8);
  for (int trial = 0; trial < trials; ++trial) {
    std::mt19937 random(static_cast<std::uint32_t>(trial + 1));
    // Each trial gets its own equal slice of the run and a random point in it. With 8 trials of a
    // 400 ms run, trial 3 and a random 500 give 3500 * 400 / 8000 = 175 ms, inside its slice from
    // 150 to 200. The seed is the trial number plus one, so the random part repeats.
    const long delay = (trial * 1000L + static_cast<long>(random() % 1000)) * length / (trials * 1000L);
    const std::string name = fmt::format("trial {} of {}, killed after {} ms of a {} ms run",
                                         trial + 1, trials, delay, length);
    SCOPED_TRACE(name);
    GatewayTree tree;
    const std::vector<NetmailInput> inputs = PrepareNetmailLoad(tree);
    {
      RunningGateway running = tree.Start(ExportWords(), OwnSession());
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      ::kill(running.Pid(), SIGKILL);
      // The process must be gone before the census reads its files.
      running.Wait();
    }
    // Inputs not yet sent are expected here, but none may be out twice already: later runs cannot
    // take a job back.
    const NetmailCensus stopped = TakeNetmailCensus(tree, inputs, false);
    EXPECT_EQ(stopped.twice, 0) << stopped.Summary();
    ExportToTheEnd(tree);
    const NetmailCensus census = TakeNetmailCensus(tree, inputs, true);
    EXPECT_TRUE(census.AllOnce()) << census.Summary() << tree.ReadFile("VORKEL/ERROR.LOG");
    std::printf("[ figures  ] %s: %s\n", name.c_str(), census.Summary().c_str());
  }
}

TEST(NetmailExportFaults, TwoRunsStartedTogetherSendEachNetmailOnce) {
  for (int trial = 0; trial < 3; ++trial) {
    SCOPED_TRACE(trial);
    GatewayTree tree;
    const std::vector<NetmailInput> inputs = PrepareNetmailLoad(tree);
    {
      RunningGateway first = tree.Start(ExportWords(), OwnSession());
      // Started before the first is waited for, so that the two can overlap on the same files.
      RunningGateway second = tree.Start(ExportWords(), OwnSession());
      EXPECT_FALSE(first.Wait().timedOut);
      EXPECT_FALSE(second.Wait().timedOut);
    }
    ExportToTheEnd(tree);
    const NetmailCensus census = TakeNetmailCensus(tree, inputs, true);
    EXPECT_TRUE(census.AllOnce()) << census.Summary() << tree.ReadFile("VORKEL/ERROR.LOG");
  }
}

TEST(NetmailExportFaults, DirectoriesThatRefuseWritesLoseAndDoubleNothing) {
  using Kind = DirectoryFaultKind;
  const struct {
    const char* what;
    const char* dir;
    // The size goes with the kind: bytes for a directory that fills up, a count for one out of
    // inodes, 0 where it has no use.
    Kind kind;
    long size;
  } kCases[] = {
      {"a read-only spool", "SPOOL", Kind::kReadOnly, 0},
      {"a spool that fills up", "SPOOL", Kind::kFull, 24 * 1024},
      {"a spool out of inodes", "SPOOL", Kind::kNoInodes, 20},
      {"a read-only netmail directory", "FIDO/NETMAIL", Kind::kReadOnly, 0},
      {"a netmail directory that fills up", "FIDO/NETMAIL", Kind::kFull, 8 * 1024},
      // The journal, the log and the learned addresses cannot be written.
      {"a read-only home directory", "VORKEL", Kind::kReadOnly, 0},
      {"a home directory that fills up", "VORKEL", Kind::kFull, 8 * 1024},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Leaves out only this case, so the cases that need no root still run.
    if (NeedsRoot(c.kind) && ::geteuid() != 0) continue;
    GatewayTree tree;
    const std::vector<NetmailInput> inputs = PrepareNetmailLoad(tree);
    {
      // The fault lasts to the end of this block, so the runs that follow meet a mended directory.
      DirectoryFault fault(tree, c.dir, c.kind, c.size);
      const RunResult run = tree.Run(ExportWords(), OwnSession());
      // A refused write may stop neither the process by a signal nor its progress; the exit status
      // is left open.
      EXPECT_EQ(run.signal, 0) << run.output;
      EXPECT_FALSE(run.timedOut);
      // Taken while the fault still holds, to see that a write refused halfway did not lead to a
      // second delivery.
      const NetmailCensus during = TakeNetmailCensus(tree, inputs, false);
      EXPECT_EQ(during.twice, 0) << during.Summary();
    }
    ExportToTheEnd(tree);
    const NetmailCensus census = TakeNetmailCensus(tree, inputs, true);
    EXPECT_TRUE(census.AllOnce()) << census.Summary() << tree.ReadFile("VORKEL/ERROR.LOG");
  }
}

}  // namespace
}  // namespace vorkel::e2e
