// The main menu: its prompt, and the dispatch of F1 to F6, Shift-Tab and Esc to the sections.
#pragma once

namespace vorkel::utility {

inline constexpr const char* kColourHint = " Use <Shift-Tab> for color configuration ";
inline constexpr const char* kMenuPrompt = "  Press <KEY> below for selection:   ";

/// True for the keys the menu acts on: F1 to F6, Shift-Tab, Esc.
bool IsMenuKey(int key);

/// Opens the section of key and returns the key in hand when it ends: the key that ended a
/// list editor, 0 after help, the colour screen and the sequence number editor, Esc for Esc
/// (and for a key that opens nothing, 0).
int OpenSection(int key);

/// The main loop: draws the main screen (with the section of the key in hand), clears rows
/// 24 and 25 (then shows a pending StatusMessage on row 24 and clears it), waits at the
/// menu prompt with the clock running when no key is in hand (keys that open nothing are
/// ignored), opens the section, and ends when the key in hand is Esc.
void RunMainMenu();

}  // namespace vorkel::utility
