// The end of an import run: the packet finished and packed into a bundle for the mail processor.
#pragma once
#include <string>

namespace vorkel::importing {

/// Hands each finished packet of the packet work directory on: with a known Archiver packed
/// into the bundle named after the packet's destination and the weekday (made in the work
/// directory, made durable, the packet removed, then renamed into FidoInDir); with no
/// Archiver, or when no bundle came out ("< Unable to archive " + name + "! >" logged), the
/// packet itself renamed into FidoInDir.  An unknown Archiver (the setting is known in any
/// case): kUnknownArchiver logged and left in StatusMessage, ErrorStatus 1.
void HandOnPackets();

inline constexpr const char* kUnknownArchiver = "< Unknown Archiver! >";

/// Renames the bundle `name` of the packet work directory into FidoInDir (the next digit
/// when the name was taken meanwhile).  Sets ErrorStatus.
int PlaceBundle(const std::string& name);

/// Holds the abort check for the rest of the run; removes the netmail journal (its articles
/// are delivered); finishes the run's packet, removes its
/// journal (its articles are delivered) and hands it on (HandOnPackets).  Sets
/// StatusMessage, PendingLogLine and ErrorStatus for the end-of-run step.
void FinishImport();

}  // namespace vorkel::importing
