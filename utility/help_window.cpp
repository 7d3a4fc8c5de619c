// The help window fed from VORKUTIL.HLP.
#include "utility/help_window.h"

#include <algorithm>
#include <memory>

#include "common/support/console.h"
#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "platform/platform.h"
#include "utility/main_screen.h"
#include "utility/prompts.h"
#include "utility/windows.h"

namespace vorkel::utility {

namespace {

// Turns the help text into at most kHelpLines short lines and shows them a page at a time.
// ShowHelp locates the file, ReadHelpFile feeds it block by block to a LineCollector, and ShowPage
// draws a window and waits for a key. HelpLines runs a text already in memory through the same
// collector, so both routes split, expand and cut alike. The collector carries its state from one
// Take to the next, and Finish must come last because it moves the lines out.
constexpr std::size_t kTabStop = 8;
constexpr std::size_t kReadBlock = 4096;
constexpr std::size_t kMostBytesRead = 1 << 20;  // a file of endless lines is not read to its end
constexpr int kWindowTop = 4;
constexpr int kWindowLeft = 5;
constexpr int kTextColumn = 9;

// Collects lines while the file is read block by block; stops wanting more after the last
// line that can be shown.
class LineCollector {
 public:
  bool Full() const { return lines_.size() >= kHelpLines; }

  // Block borders leave no trace in the result: afterCr_ outlives the call, so a CR ending one
  // block and the LF opening the next still end one line, not two.
  void Take(std::string_view block) {
    for (char c : block) {
      if (Full()) return;
      if (c == '\n' && afterCr_) {
        afterCr_ = false;  // the LF of a CR LF
        continue;
      }
      afterCr_ = c == '\r';
      if (c == '\r' || c == '\n') {
        EndLine();
      } else if (c == '\t') {
        // With column_ at 10 this adds 6 blanks and reaches 16; at 8 it adds a full 8.
        Append(std::string(kTabStop - column_ % kTabStop, ' '));
      } else {
        Append(std::string(1, c));
      }
    }
  }

  std::vector<std::string> Finish() {
    // A last line without a line end still counts; after a final line end nothing is open and no
    // line is added.
    if (hasOpenLine_) EndLine();
    while (!lines_.empty() && lines_.back().empty()) lines_.pop_back();
    return std::move(lines_);
  }

 private:
  void Append(const std::string& text) {
    hasOpenLine_ = true;
    column_ += text.size();
    if (line_.size() < kHelpWidth) line_ += text.substr(0, kHelpWidth - line_.size());
  }
  void EndLine() {
    if (!Full()) lines_.push_back(line_);
    line_.clear();
    column_ = 0;
    hasOpenLine_ = false;
  }

  std::vector<std::string> lines_;
  std::string line_;
  std::size_t column_ = 0;  // columns the line would take uncut
  bool afterCr_ = false;
  bool hasOpenLine_ = false;
};

std::vector<std::string> ReadHelpFile(const std::string& path) {
  LineCollector collector;
  std::unique_ptr<platform::File> file;
  if (platform::Use().files->Open(path, platform::OpenMode::kRead, file) == 0) {
    std::string block(kReadBlock, '\0');
    std::size_t got = 0;
    std::size_t total = 0;
    while (!collector.Full() && total < kMostBytesRead &&
           file->Read(block.data(), block.size(), got) == 0 && got > 0) {
      collector.Take(std::string_view(block).substr(0, got));
      total += got;
    }
    file->Close();
  }
  return collector.Finish();
}

// first must not exceed lines.size(), or the unsigned subtraction wraps. For 25 lines the pages
// hold 18 and then 7.
void ShowPage(const std::vector<std::string>& lines, std::size_t first, std::size_t width) {
  const std::size_t count = std::min(kHelpPageLines, lines.size() - first);
  DrawKeyNamesLine();
  DrawWindow("[ VORKUTIL HELP WINDOW ]", kDoubleFrame, kWindowTop, kWindowLeft,
             kWindowTop + 1 + static_cast<int>(count), kWindowLeft + 7 + static_cast<int>(width),
             true, support::kColourFrame, support::kColourWindowText);
  for (std::size_t i = 0; i < count; ++i)
    support::PrintAt(kWindowTop + 1 + static_cast<int>(i), kTextColumn, lines[first + i],
                     support::kColourWindowText);
  support::UseColour(support::kColourPrompt);
  PressAnyKey(kPromptRow);
}

}  // namespace

std::vector<std::string> HelpLines(std::string_view text) {
  LineCollector collector;
  collector.Take(text);
  return collector.Finish();
}

void ShowHelp() {
  std::string dir = support::Cfg.HomeDir;
  std::string name = kHelpFileName;
  if (support::UtilityFindFile(dir, name) == 0) {
    MessageLine(kPromptRow, support::Status.StatusMessage, support::kColourError);
    support::Status.StatusMessage.clear();
    return;
  }
  // An ErrorStatus of -1 marks a StatusMessage that holds the file's directory, so it has to be
  // read before both are cleared.
  const std::string found = support::Status.ErrorStatus == -1 ? support::Status.StatusMessage : dir;
  support::Status.StatusMessage.clear();
  support::Status.ErrorStatus = 0;
  const std::vector<std::string> lines = ReadHelpFile(found + name);
  std::size_t width = 0;
  for (const std::string& line : lines) width = std::max(width, line.size());
  std::size_t first = 0;
  // Runs once even for an empty list, so a file without text still shows a window and waits for a
  // key.
  do {
    ShowPage(lines, first, width);
    first += kHelpPageLines;
  } while (first < lines.size());
}

}  // namespace vorkel::utility
