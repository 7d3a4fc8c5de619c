// The speaker of a terminal.
#include "platform/ncurses/terminal_speaker.h"

#include <curses.h>

namespace vorkel::platform {

void TerminalSpeaker::Play(const std::vector<Tone>& tune) {
  if (tune.empty()) return;
  beep();
  double ticks = 0;
  for (const Tone& tone : tune) ticks += tone.ticks;
  clock_.Sleep(ticks / 18.2);
}

}  // namespace vorkel::platform
