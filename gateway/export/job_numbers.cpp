// Job numbers handed out from blocks reserved in the sequence file.
#include "gateway/export/job_numbers.h"

#include <algorithm>
#include <utility>

#include "common/lists/sequence_number.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/export/export_state.h"

namespace vorkel::exporting {
namespace {

// A kill wastes at most this many numbers of the 65,536.
constexpr int kLargestBlock = 64;

// Reserves the next block; false when the sequence file could not be written.
bool ReserveBlock(JobNumberState& numbers) {
  const std::string& file = support::Cfg.SequenceFile;
  const std::string last = lists::ReadSequenceNumber(file);
  const std::string reserved = lists::CountedOn(last, numbers.BlockSize);
  std::string next = lists::CountedOn(last, 1);
  if (lists::WriteSequenceNumber(file, reserved) != 0) {
    support::Status.ErrorStatus = 0;
    numbers = {};
    numbers.Next = std::move(next);
    return false;
  }
  numbers.Next = std::move(next);
  numbers.Reserved = reserved;
  numbers.Left = numbers.BlockSize;
  numbers.BlockSize = std::min(numbers.BlockSize * 2, kLargestBlock);
  return true;
}

}  // namespace

std::string TakeJobNumber() {
  JobNumberState& numbers = JobNumbers;
  if (numbers.Left == 0 && !ReserveBlock(numbers)) return numbers.Next;
  numbers.Last = numbers.Next;
  numbers.Next = lists::CountedOn(numbers.Next, 1);
  --numbers.Left;
  return numbers.Last;
}

void ReturnUnusedJobNumbers() {
  const std::string& file = support::Cfg.SequenceFile;
  if (JobNumbers.Left > 0 && lists::ReadSequenceNumber(file) == JobNumbers.Reserved)
    lists::WriteSequenceNumber(file, JobNumbers.Last);
  support::Status.ErrorStatus = 0;
  JobNumbers = {};
}

}  // namespace vorkel::exporting
