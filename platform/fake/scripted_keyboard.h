// The test keyboard: keys pushed by the test, read in order.
#pragma once
#include <deque>
#include <string_view>

#include "platform/keyboard.h"

namespace vorkel::platform {

class ScriptedKeyboard : public Keyboard {
 public:
  /// Queues one key code (keyboard.h).
  void Push(int key) { keys_.push_back(key); }
  /// Queues each character of text as its code.
  void Type(std::string_view text) {
    for (char c : text) keys_.push_back(static_cast<unsigned char>(c));
  }
  void SetCtrl(bool down) { ctrl_ = down; }
  void SetAlt(bool down) { alt_ = down; }
  /// Keys not read yet.
  std::size_t Pending() const { return keys_.size(); }

  int ReadKey() override {
    if (keys_.empty()) return key::kNone;
    int key = keys_.front();
    keys_.pop_front();
    return key;
  }
  bool CtrlDown() const override { return ctrl_; }
  bool AltDown() const override { return alt_; }

 private:
  std::deque<int> keys_;
  bool ctrl_ = false;
  bool alt_ = false;
};

}  // namespace vorkel::platform
