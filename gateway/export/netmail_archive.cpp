// The netmail archive: numbering its members from its listing, adding one, and checking it.
#include "gateway/export/netmail_archive.h"

#include "common/support/file_ops.h"
#include "common/support/outside_programs.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "common/text/ascii_text.h"
#include "gateway/export/export_state.h"
#include "gateway/shared/status_lines.h"

namespace vorkel::exporting {
namespace {

using support::Cfg;
using support::CommandWord;

// Copies one netmail into the archive under a new number and confirms from the archive's own
// listing that it arrived. One walker picks the member names out of the listing text, and both the
// search for the highest number and the presence test go through it. ArchiveStoredMessage keeps
// the listing in NetmailRun between calls, so the listing that confirms one addition also numbers
// the next. Its result rests on that listing, not on what the outside programs return.
constexpr std::size_t kNameColumn = 46;   // the member's name begins at the 47th character
constexpr std::size_t kNumberDigits = 8;  // all an 8.3 name holds: no overflow on odd names

// Calls take(line) for each member line of the listing.
template <typename Take>
void ForEachMember(std::string_view listing, Take take) {
  bool inside = false;
  while (!listing.empty()) {
    const std::size_t end = listing.find('\n');
    std::string_view line = listing.substr(0, end);
    // For a last line without a newline the whole rest is removed: end + 1 would wrap to 0 there,
    // remove nothing and loop forever.
    listing.remove_prefix(end == std::string_view::npos ? listing.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.find("---") != std::string_view::npos) {
      if (inside) return;
      inside = true;
    } else if (inside) {
      // A line too short to hold a name still reaches take, as an empty name, which counts as
      // number 0.
      take(line.size() > kNameColumn ? line.substr(kNameColumn) : std::string_view());
    }
  }
}

std::string ArchivePath() { return Cfg.ArchiveDir + kNetmailArchiveName; }

// The archive's listing, empty when there is no archive or the archiver left none.
std::string ArchiveListing() {
  if (!support::FileExists(ArchivePath())) return "";
  const std::string listingPath = Cfg.ArchiveDir + kArchiveListingName;
  support::RunOutsideProgram(CommandWord(Cfg.ArchiverPath + "PKUNZIP") + " -vbn " +
                             CommandWord(ArchivePath()) + " > " + CommandWord(listingPath));
  std::string listing;
  if (support::FileExists(listingPath)) {
    support::ReadWholeFile(listingPath, listing);
    support::DeleteFile(listingPath);
  }
  return listing;
}

}  // namespace

int HighestArchivedNumber(std::string_view listing) {
  int highest = 0;
  ForEachMember(listing, [&](std::string_view name) {
    int number = 0;
    // Reading stops at the first character that is not a digit, so a name such as "README" gives 0
    // and never raises the highest.
    for (std::size_t i = 0;
         i < name.size() && i < kNumberDigits && name[i] >= '0' && name[i] <= '9'; ++i) {
      number = number * 10 + (name[i] - '0');
    }
    if (number > highest) highest = number;
  });
  return highest;
}

bool ListingHolds(std::string_view listing, std::string_view name) {
  bool found = false;
  ForEachMember(listing, [&](std::string_view member) {
    found = found || text::EqualIgnoringCase(member, name);
  });
  return found;
}

bool ArchiveStoredMessage(const std::string& fileName) {
  shared::ShowActivity("  Archiving:    " + fileName);
  std::string& listing = NetmailRun.ArchiveListing;
  if (listing.empty()) listing = ArchiveListing();
  // With 3.MSG and 12.MSG in the archive the new member is 13.MSG: gaps are not filled.
  const std::string member = std::to_string(HighestArchivedNumber(listing) + 1) + ".MSG";
  const std::string copy = Cfg.ArchiveDir + member;
  support::Status.StatusMessage.clear();
  support::Status.ErrorStatus = 0;
  support::RunOutsideProgram("COPY " + CommandWord(Cfg.NetmailDir + fileName) + " " +
                             CommandWord(copy) + " > NUL");
  support::RunOutsideProgram(CommandWord(Cfg.ArchiverPath + "PKZIP") + " -a -o " +
                             CommandWord(ArchivePath()) + " " + CommandWord(copy) + " > NUL");
  if (support::FileExists(copy)) support::DeleteFile(copy);
  listing = ArchiveListing();
  if (ListingHolds(listing, member)) return true;
  // Empty, it makes the next call list the archive again instead of numbering from a listing that
  // failed the check.
  listing.clear();
  shared::ShowAndLog("< " + fileName + " not archived in " + ArchivePath() + "!  Kept as sent. >");
  return false;
}

}  // namespace vorkel::exporting
