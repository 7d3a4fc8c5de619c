// The "dist: " line by which a FidoNet user keeps an echomail message on the local network.
#pragma once
#include <string>

namespace vorkel::exporting {

/// Searches the first 200 characters of text, lower-cased, for "dist: ".  When found and the
/// rest of its line (to the next LF or the end of the text) is shorter than 30 characters,
/// the line from "dist: " through its LF is removed and that rest, blanks trimmed and
/// upper-cased, is the marker; "ALL" and "INTERNET" count as none (empty).  The text is
/// trimmed (TrimMessageText) in every case.
std::string TakeDistributionMarker(std::string& text);

}  // namespace vorkel::exporting
