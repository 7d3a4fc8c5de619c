// The newsgroup table: area tags to newsgroups, the export flag, and the utility's file layout.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/lists/list_state.h"

namespace vorkel::lists {

inline constexpr std::size_t kTableFieldLimit = 255;

/// Reads one field of a table line from pos: blanks and tabs skipped; a field in double
/// quotes runs to the closing quote (or, unbalanced, to the end of the line) and may hold
/// commas; otherwise it runs to the next comma or the end of the line.  Keeps at most 255
/// characters (the rest is read and dropped).  pos ends after the field's comma, or at
/// line.size().  Returns false when no field was left (pos already at the end).
bool ReadTableField(std::string_view line, std::size_t& pos, std::string& field);

/// Lines of a table file (CR LF, LF or CR ends), one row per line after the first (the
/// header).  A line with fewer than three fields gets empty ones; fields after the third are
/// ignored.
std::vector<NewsgroupRow> ParseNewsgroupTable(std::string_view data);

/// Lists.NewsgroupTable and NewsgroupCount from file: rows with a non-empty tag, in normal
/// form (tag and outbound upper-cased, newsgroup lower-cased, trailing blanks dropped), at
/// most kNewsgroupCapacity.  A missing file gives an empty table (ErrorStatus cleared).
void LoadNewsgroupTable(const std::string& file);

/// result = the newsgroups (joined with ",") of the rows whose tag equals key and whose
/// outbound is "YES", scanning rows in order and stopping at the first row whose newsgroup
/// occurs in key; row = the last such exporting row, else the stopping row, else 0.  An empty
/// key gives "" and 0.
void LookupNewsgroups(const std::string& key, std::string& result, int& row);

/// The row an article posted to posted (a Newsgroups value: names separated by commas,
/// blanks and tabs around them ignored) goes to: LookupNewsgroups's scan, but stopping at
/// the first row whose newsgroup equals one of the posted names or is a hierarchy above it,
/// in any case ("alt.test" takes alt.test and ALT.Test.misc, never de.alt.test or
/// alt.testing).  A row without a newsgroup takes nothing.  0 when no row takes it.
int RouteNewsgroups(std::string_view posted);

/// The table's text in the utility's layout (see WriteNewsgroupTable).
std::string NewsgroupTableText(const std::vector<NewsgroupRow>& rows);

/// Writes the table whole in the utility's layout, CR LF line ends: the header row
/// ("NET'S TAG-NAME", "INTERNET NEWSGROUPS", "OUTBOUND"), then each row as the tag padded
/// to 15, ", " TAB, the newsgroup padded to 25, ", " TAB, and " YES" (outbound "YES" after
/// leading blanks) or " NO".  The old file stays whole when the write fails.  Sets ErrorStatus.
void WriteNewsgroupTable(const std::string& file, const std::vector<NewsgroupRow>& rows);

}  // namespace vorkel::lists
