// The netmail archive VRK-NETS.ZIP in ArchiveDir: a copy of every exported stored message.
#pragma once
#include <string>
#include <string_view>

namespace vorkel::exporting {

inline constexpr const char* kNetmailArchiveName = "VRK-NETS.ZIP";
/// The listing file the archiver writes into ArchiveDir, removed after reading.
inline constexpr const char* kArchiveListingName = "!SCRAP!.VRK";

/// The highest number of the members a "PKUNZIP -vbn" listing shows: its lines after the
/// first line holding "---", up to the next such line, each numbered by the digits from its
/// 47th character ("12.MSG" gives 12; at most 8 digits are read).  0 for a listing without
/// members.
int HighestArchivedNumber(std::string_view listing);

/// Does the listing show a member named name (any case)?
bool ListingHolds(std::string_view listing, std::string_view name);

/// Archives NetmailDir + fileName as the member highest + 1 ".MSG" of ArchiveDir +
/// kNetmailArchiveName: "  Archiving:    " + fileName shown, the archive listed (when it
/// exists; within a run the listing that checked the last addition serves), the message
/// copied into ArchiveDir as the new name, PKZIP -a -o run on it and the copy removed.  True only when the archive's listing shows the new member afterwards,
/// so a caller never deletes a message the archive does not hold; otherwise "< " + fileName
/// + " not archived in " + the archive + "!  Kept as sent. >" is shown and logged.
/// Archivers are ArchiverPath + "PKUNZIP" and ArchiverPath + "PKZIP".
bool ArchiveStoredMessage(const std::string& fileName);

}  // namespace vorkel::exporting
