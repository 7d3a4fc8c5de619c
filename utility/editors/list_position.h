// Where a list editor stands: the current entry and the scroll offset of its 16 rows.
#pragma once

namespace vorkel::editors {

inline constexpr int kVisibleRows = 16;
inline constexpr int kPageStep = 15;

struct ListPosition {
  int current = 1;  // the highlighted entry, from 1
  int offset = 0;   // the entry shown just above the first row

  /// Up, Down, PgUp, PgDn, Home and End among count entries; true when key is one of them.
  bool Move(int pressed, int count);
  /// current at least 1 (and, with a limit, at most limit when it has entries); the offset
  /// moved just far enough that current lies on one of the rows, never below 0.
  void Settle(int limit = 0);
};

}  // namespace vorkel::editors
