// The sections the main menu opens with F2 to F6: the list editors and the sequence number.
#pragma once

namespace vorkel::utility {

/// Each list editor runs until a key ends it and returns that key: F2 to F6 (another
/// editor's key) to open that section directly, Esc to end the program.  Inside, F1 shows
/// help and Shift-Tab the colour screen, and the editor stays open.
int EditInternetList();
int EditNetworkList();
int EditNewsgroupTable();
int EditBlockingList();

/// The sequence number editor; returns to the menu prompt whatever ends it.
void EditSequenceNumber();

}  // namespace vorkel::utility
