// What one key does to a field being edited.
#include "utility/field_edit.h"

#include <algorithm>

#include "platform/keyboard.h"

namespace vorkel::utility {

namespace {

using namespace platform::key;

// Applies one key to a field's text, cursor and insert mode, and tells the caller through an
// EditStep whether to go on, accept, cancel, show help or signal a refusal. ApplyEditKey brings
// width and position into range, Apply sorts the key by its code, and the helpers change the text.
// Positions count from 1 and may lie beyond the end of the text.
constexpr int kTabMove = 5;
constexpr int kLineFeed = 10;

int Length(const FieldEdit& edit) { return static_cast<int>(edit.text.size()); }

// The character at a position from 1, within the text.
char At(const FieldEdit& edit, int position) {
  return edit.text[static_cast<std::size_t>(position - 1)];
}

bool IsRefusedCode(int code) {
  return code == 7 || code == 11 || code == 12 || code == 26 || (code >= 28 && code <= 31);
}

EditStep TypeCharacter(FieldEdit& edit, char c) {
  // The cursor may stand past the text, so the gap is filled with blanks first: "ab" with the
  // cursor at 5 becomes "ab  " before the character is added.
  if (Length(edit) < edit.position - 1)
    edit.text.resize(static_cast<std::size_t>(edit.position - 1), ' ');
  const auto at = static_cast<std::size_t>(edit.position - 1);
  if (edit.insert) {
    if (Length(edit) >= edit.width) return EditStep::kNoRoom;
    edit.text.insert(at, 1, c);
  } else if (at < edit.text.size()) {
    edit.text[at] = c;
  } else {
    edit.text += c;
  }
  // At the last column the cursor stays put, so further typing in overwrite mode replaces the last
  // character.
  edit.position = std::min(edit.position + 1, edit.width);
  return EditStep::kGoOn;
}

void BackspaceInInsert(FieldEdit& edit) {
  const int length = Length(edit);
  int& p = edit.position;
  if (p == 1) return;
  if (p == length + 1) {
    edit.text.pop_back();
    p = length;
  } else if (p > length + 1) {
    // Past the end there is nothing to erase; the cursor only returns to just behind the text.
    p = length + 1;
  } else {
    // In "abcd" with the cursor at 3, position 2 is erased, leaving "acd" and the cursor on the
    // "c".
    --p;
    edit.text.erase(static_cast<std::size_t>(p - 1), 1);
  }
}

void WordLeft(FieldEdit& edit) {
  const int length = Length(edit);
  int& p = edit.position;
  if (p > length + 1) {
    p = length + 1;
    return;
  }
  if (p <= 1) return;
  // Stepping back first lets a cursor already on a word's start reach the word before. In "one
  // two", 6 goes to 5, and 5 goes to 1.
  --p;
  while (p > 1 && At(edit, p) == ' ') --p;
  while (p > 1 && At(edit, p) != ' ') --p;
  if (p > 1) ++p;
}

void WordRight(FieldEdit& edit) {
  const int length = Length(edit);
  int& p = edit.position;
  // The character after the cursor is at position p + 1.
  while (p < edit.width && p + 1 <= length && At(edit, p + 1) == ' ') ++p;
  while (p < edit.width && p <= length) {
    const char examined = At(edit, p);
    ++p;
    // The separator has already been passed when the loop ends, so the cursor lands behind it, and
    // blanks that follow are skipped next.
    if (kWordSeparators.find(examined) != std::string_view::npos) break;
  }
  while (p < edit.width && p <= length && At(edit, p) == ' ') ++p;
}

EditStep ApplySpecialKey(FieldEdit& edit, int code) {
  int& p = edit.position;
  switch (code) {
    case kLeft:
      p = std::max(p - 1, 1);
      break;
    case kRight:
      p = std::min(p + 1, edit.width);
      break;
    case kHome:
      p = 1;
      break;
    case kEnd:
      // In a full field this is one past the width; ApplyEditKey clamps it back to the last
      // column.
      p = Length(edit) + 1;
      break;
    case kShiftTab:
      p = std::max(p - kTabMove, 1);
      break;
    case kIns:
      edit.insert = !edit.insert;
      break;
    case kDel:
      if (p <= Length(edit)) edit.text.erase(static_cast<std::size_t>(p - 1), 1);
      break;
    case kCtrlEnd:
      if (p <= Length(edit)) edit.text.resize(static_cast<std::size_t>(p - 1));
      break;
    case kCtrlLeft:
      WordLeft(edit);
      break;
    case kCtrlRight:
      WordRight(edit);
      break;
    case kF1:
      return EditStep::kShowHelp;
    default:
      break;  // the other special keys do nothing here
  }
  return EditStep::kGoOn;
}

EditStep Apply(FieldEdit& edit, const KeyPress& key) {
  const int code = key.code;
  // Tested before the control codes further down, so a line feed accepts the field even while Ctrl
  // is held.
  if (code == kEnter || code == kLineFeed) return EditStep::kAccept;
  if (code == kEscape) return EditStep::kCancel;
  if (code == kTab) {
    edit.position = std::min(edit.position + kTabMove, edit.width);
    return EditStep::kGoOn;
  }
  if (code == kBackspace) {
    if (edit.insert)
      BackspaceInInsert(edit);
    else
      edit.position = std::max(edit.position - 1, 1);
    return EditStep::kGoOn;
  }
  if (code > kSpecial) return ApplySpecialKey(edit, code);
  if (code <= 0 || code == kSpecial) return EditStep::kGoOn;
  // The listed codes are refused in either case, the other codes below 32 only with Ctrl held;
  // without it they are typed as characters.
  if (IsRefusedCode(code) || (code < 32 && key.controlHeld)) return EditStep::kRefused;
  return TypeCharacter(edit, static_cast<char>(code));
}

}  // namespace

EditStep ApplyEditKey(FieldEdit& edit, const KeyPress& key) {
  edit.width = std::max(edit.width, 1);
  // The helpers index the text with position - 1 and rely on it being at least 1. Raising width to
  // 1 beforehand keeps the clamp's bounds in order.
  edit.position = std::clamp(edit.position, 1, edit.width);
  const EditStep step = Apply(edit, key);
  edit.position = std::clamp(edit.position, 1, edit.width);
  return step;
}

}  // namespace vorkel::utility
