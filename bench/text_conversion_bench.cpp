// The export's per-message text work at volume: 10,000 echomail texts of 2-4 KB converted
// (StripHigh on, or InternetCharset UTF-8; code page 437 letters and box lines in them), and the sender and reply
// mapping of 10,000 messages from 500 distinct senders through the two address lists.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench/bench_sandbox.h"
#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/fixed_field.h"
#include "common/fidonet/node_address.h"
#include "common/support/settings.h"
#include "gateway/export/address_mapping.h"
#include "gateway/export/export_state.h"
#include "gateway/export/text_conversion.h"
#include "gateway/run/program_state.h"

namespace {

namespace exporting = vorkel::exporting;
namespace fidonet = vorkel::fidonet;
using vorkel::support::Cfg;

constexpr int kMessages = 10000;
// With 10,000 messages each sender returns 20 times, so most lookups concern a sender met before.
constexpr int kSenders = 500;

// Builds the same text for the same i, so runs are comparable. The node number in the MSGID and
// the origin line repeats every 500 messages.
std::string EchomailText(int i) {
  std::string text = fmt::format(
      "AREA:TEST.ECHO\r\x01MSGID: 2:250/{} {:08x}\r\x01REPLY: 2:250/1 1234abcd\r\x01PID: Ed 1\r"
      "\x01TZUTC: 0100\r",
      i % kSenders, i);
  // Eight sizes from 2,048 to 3,840 bytes; i = 10 gives 2,560. The text ends somewhat longer,
  // since the loop adds whole lines and the closing lines follow.
  const std::size_t size = 2048 + static_cast<std::size_t>(i % 8) * 256;
  for (int line = 0; text.size() < size; ++line) {
    text += line % 7 == 3 ? " > Gr\x81\xe1"
                            "e aus M\x81nchen \xb3 \xc4\xc4\xc4\xc4 \xb3\r"
                          : "This is a line of ordinary message text, of the usual length.\r";
  }
  text += "\r--- Editor 1.0\r * Origin: A BBS somewhere (2:250/" + std::to_string(i % kSenders) +
          ")\rSEEN-BY: 250/1 2 3 4 5 6 7 8 9 10 11 12\r\x01PATH: 250/1 2\r";
  return text;
}

// state.range(0): 1 for InternetCharset UTF-8 (the text converted from CP437), 0 for StripHigh.
void BM_ConvertMessageText(benchmark::State& state) {
  vorkel::bench::BenchSandbox sandbox("vorkel-convert");
  // The reset comes before the charset is chosen, so each case sets its option on a fresh state.
  vorkel::run::ResetProgramState();
  if (state.range(0) == 1) Cfg.InternetCharset = "UTF-8";
  std::vector<std::string> texts;
  // The texts are built before the timed loop, so generating them costs the measurement nothing.
  for (int i = 0; i < kMessages; ++i) texts.push_back(EchomailText(i));
  for (auto _ : state) {
    for (const std::string& text : texts) {
      // The conversion takes its input from the shared Message, so each text is copied in again
      // every time; that copy is part of the measured time.
      exporting::Message.Text = text;
      exporting::ConvertMessageText();
      benchmark::DoNotOptimize(exporting::Message.Text.data());
    }
  }
  // Guards against timing a conversion that did nothing: the origin lines in the texts should have
  // filled Organization.
  if (exporting::Message.Organization.empty()) state.SkipWithError("origin line not taken");
  // Rate and invert together give elapsed seconds per message: 2.5 s for one pass is 0.00025,
  // which the console shows as 250u.
  state.counters["us_per_message"] = benchmark::Counter(
      static_cast<double>(kMessages) * state.iterations(),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_ConvertMessageText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MapSenderAndReply(benchmark::State& state) {
  vorkel::bench::BenchSandbox sandbox("vorkel-mapping");
  if (!sandbox.Ok()) {
    state.SkipWithError("no temp directory");
    return;
  }
  for (auto _ : state) {
    // Resetting the state and deleting both lists is not timed. Every iteration thus starts
    // without lists and meets all 500 senders as new ones first.
    state.PauseTiming();
    vorkel::run::ResetProgramState();
    Cfg.AddressListFile = sandbox.Dir() + "ADDRESS.LST";
    Cfg.InternetListFile = sandbox.Dir() + "INTERNET.LST";
    Cfg.InternetDomain = "@gate.example.org";
    Cfg.DaysToKeep = 365;
    std::error_code ignored;
    std::filesystem::remove(Cfg.AddressListFile, ignored);
    std::filesystem::remove(Cfg.InternetListFile, ignored);
    state.ResumeTiming();
    for (int i = 0; i < kMessages; ++i) {
      exporting::Message = {};
      // A reference to the shared header, which is not cleared between messages; the fields set
      // here are overwritten each time.
      fidonet::MsgHeader& h = fidonet::Fido.Header;
      fidonet::SetField(h.fromName, fmt::format("Poster Number {}", i % kSenders));
      // Every third message goes to "All"; the others go to one of seven names that are also
      // senders, so message 8 is addressed to Poster Number 1.
      fidonet::SetField(h.toName, i % 3 == 0 ? "All" : fmt::format("Poster Number {}", i % 7));
      // Uses the same remainder as the sender's name, so a name always comes with the same node:
      // message 501 is Poster Number 1 at 2:250/1.
      fidonet::ParseAddress(fmt::format("2:250/{}", i % kSenders), h.origZone, h.origNet,
                            h.origNode, h.origPoint);
      h.destZone = 2;
      exporting::MapSender(false);
      exporting::MapReply(false);
    }
  }
  state.counters["us_per_message"] = benchmark::Counter(
      static_cast<double>(kMessages) * state.iterations(),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_MapSenderAndReply)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
