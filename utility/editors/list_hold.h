// Holding a list file while an editor has it open, so that a gateway run waits for it.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace vorkel::editors {

/// One list file held with an exclusive lock: the gateway's openings of it count as held (55)
/// until the hold ends.  The editor reads and writes the file through the hold itself, since
/// an opening of its own would be refused by its own lock.
class ListHold {
 public:
  ListHold() = default;
  ListHold(const ListHold&) = delete;
  ListHold& operator=(const ListHold&) = delete;
  ~ListHold() { Release(); }

  /// Holds path's file under the spelling it has on disk (VORKEL.CFG may name it in another
  /// case); a missing file is made empty, and Release removes it again while it stays empty.
  /// A file another program has open at that moment is tried again a few times over a
  /// second.  Returns the status (55 when it stays held), also in ErrorStatus; a failed Take
  /// holds nothing.
  int Take(const std::string& path);
  bool Held() const { return holder_ != nullptr; }
  /// The held file, positioned anywhere: callers seek first.  Only while Held().
  platform::File& File() { return *holder_; }
  /// The name the file is held under.
  const std::string& Path() const { return path_; }
  /// The whole held file into data; the status (52 when nothing is held).
  int ReadWhole(std::string& data);
  /// Replaces the file's contents with data through a temporary file (a failed write leaves
  /// the old file whole) and ends the hold.  The status; a failure also in StatusMessage
  /// ("< " + path + " not saved:" + the utility's text for it + "! >").
  int ReplaceAndRelease(std::string_view data);
  /// Ends the hold (nothing when none is held).
  void Release();
  /// Ends the hold without removing a file it made: the file has been replaced or renamed.
  void Forget();

 private:
  std::unique_ptr<platform::File> holder_;
  std::string path_;
  bool made_ = false;
};

}  // namespace vorkel::editors
