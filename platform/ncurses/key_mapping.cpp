// Terminal keys to the PC key codes.
#include "platform/ncurses/key_mapping.h"

#include <iterator>

#include "platform/keyboard.h"
#include "platform/ncurses/cp437.h"

namespace vorkel::platform {

namespace {

using namespace key;  // the tables name every key

// Translates three kinds of terminal input into PC key codes: key names from curses, raw escape
// sequences and single characters. Names and sequences are looked up in two constant tables by the
// same exact search, while characters go through the code page 437 conversion. For a raw sequence,
// the keyboard calls SequenceComplete after each byte to know when to stop, then passes the
// collected bytes to PcKeyFromSequence. Nothing is remembered between calls.
struct Named {
  std::string_view name;
  int key;
};

// Matched by name because keys such as kLFT5 are extended terminfo entries: ncurses gives them
// numbers at run time, so they have no KEY_ constant to compare with.
constexpr Named kCursesNames[] = {
    {"KEY_F(1)", kF1},       {"KEY_F(2)", kF2},
    {"KEY_F(3)", kF3},       {"KEY_F(4)", kF4},
    {"KEY_F(5)", kF5},       {"KEY_F(6)", kF6},
    {"KEY_F(7)", kF7},       {"KEY_F(8)", kF8},
    {"KEY_F(9)", kF9},       {"KEY_F(10)", kF10},
    {"KEY_HOME", kHome},     {"KEY_UP", kUp},
    {"KEY_PPAGE", kPgUp},    {"KEY_LEFT", kLeft},
    {"KEY_RIGHT", kRight},   {"KEY_END", kEnd},
    {"KEY_DOWN", kDown},     {"KEY_NPAGE", kPgDn},
    {"KEY_IC", kIns},        {"KEY_DC", kDel},
    {"KEY_BTAB", kShiftTab}, {"KEY_BACKSPACE", kBackspace},
    {"KEY_ENTER", kEnter},   {"KEY_A1", kHome},
    {"KEY_A3", kPgUp},       {"KEY_C1", kEnd},
    {"KEY_C3", kPgDn},       {"KEY_FIND", kHome},
    {"KEY_SELECT", kEnd},    {"kLFT5", kCtrlLeft},
    {"kRIT5", kCtrlRight},   {"kEND5", kCtrlEnd},
    {"kHOM5", kCtrlHome},
};

// What terminals send when terminfo does not describe the key.
constexpr Named kSequences[] = {
    {"\x1b[A", kUp},        {"\x1b[B", kDown},        {"\x1b[C", kRight},
    {"\x1b[D", kLeft},      {"\x1bOA", kUp},          {"\x1bOB", kDown},
    {"\x1bOC", kRight},     {"\x1bOD", kLeft},        {"\x1b[H", kHome},
    {"\x1b[F", kEnd},       {"\x1bOH", kHome},        {"\x1bOF", kEnd},
    {"\x1b[1~", kHome},     {"\x1b[4~", kEnd},        {"\x1b[7~", kHome},
    {"\x1b[8~", kEnd},      {"\x1b[2~", kIns},        {"\x1b[3~", kDel},
    {"\x1b[5~", kPgUp},     {"\x1b[6~", kPgDn},       {"\x1bOP", kF1},
    {"\x1bOQ", kF2},        {"\x1bOR", kF3},          {"\x1bOS", kF4},
    {"\x1b[11~", kF1},      {"\x1b[12~", kF2},        {"\x1b[13~", kF3},
    {"\x1b[14~", kF4},      {"\x1b[15~", kF5},        {"\x1b[17~", kF6},
    {"\x1b[18~", kF7},      {"\x1b[19~", kF8},        {"\x1b[20~", kF9},
    {"\x1b[21~", kF10},     {"\x1b[[A", kF1},         {"\x1b[[B", kF2},
    {"\x1b[[C", kF3},       {"\x1b[[D", kF4},         {"\x1b[[E", kF5},
    {"\x1b[Z", kShiftTab},  {"\x1b[1;5D", kCtrlLeft}, {"\x1b[1;5C", kCtrlRight},
    {"\x1b[5D", kCtrlLeft}, {"\x1b[5C", kCtrlRight},  {"\x1bOd", kCtrlLeft},
    {"\x1bOc", kCtrlRight}, {"\x1b[1;5F", kCtrlEnd},  {"\x1b[1;5H", kCtrlHome},
    {"\x1b[8^", kCtrlEnd},  {"\x1b[7^", kCtrlHome},
};

// Only a whole match counts, and the first one wins, so a second entry with the same name would
// have no effect.
int Find(const Named* begin, const Named* end, std::string_view name) {
  for (const Named* entry = begin; entry != end; ++entry)
    if (entry->name == name) return entry->key;
  return key::kNone;
}

}  // namespace

int PcKeyFromCursesName(std::string_view name) {
  return Find(std::begin(kCursesNames), std::end(kCursesNames), name);
}

int PcKeyFromSequence(std::string_view bytes) {
  if (bytes.empty() || bytes.front() != '\x1b') return key::kNone;
  if (bytes.size() == 1) return key::kEscape;
  // Relies on the codes from kAlt1 to Alt+9 being consecutive: Escape and "3" gives kAlt1 + 2.
  // Zero has its own constant, as it does not precede 1 in that run.
  if (bytes.size() == 2 && bytes[1] >= '0' && bytes[1] <= '9')
    return bytes[1] == '0' ? key::kAlt0 : key::kAlt1 + (bytes[1] - '1');
  return Find(std::begin(kSequences), std::end(kSequences), bytes);
}

int PcKeyFromCharacter(char32_t c) {
  // Tested before the conversion, which would leave a line feed as 10 instead of Enter.
  if (c == '\n' || c == '\r') return key::kEnter;
  if (c == 0x7F) return key::kBackspace;  // what the terminal's Backspace sends
  int code = Cp437FromUnicode(c);
  return code == key::kSpecial ? key::kNone : code;  // the code that marks a special key
}

bool SequenceComplete(std::string_view bytes) {
  // A lone Escape counts as unfinished; the caller stops when no more input is waiting, and
  // PcKeyFromSequence then reads the single byte as the Escape key.
  if (bytes.size() < 2) return false;
  char second = bytes[1];
  if (second != '[' && second != 'O') return true;  // Escape and one character (Alt+key)
  if (bytes.size() < 3) return false;
  if (second == 'O') return true;                          // SS3 and one final character
  // "[" is itself in the final-byte range below, so without this test reading would stop early and
  // the "A" would arrive as a typed letter.
  if (bytes.size() == 3 && bytes[2] == '[') return false;  // "\x1b[[A": the Linux console's F1
  char last = bytes.back();
  // A byte from 0x40 to 0x7E ends the sequence. In "\x1b[1;5D" the bytes "1", ";" and "5" lie
  // below that range, and "D" (0x44) finishes it.
  return last >= 0x40 && last <= 0x7E && !(bytes.size() == 3 && last == '[');
}

}  // namespace vorkel::platform
