// A directory of the gateway tree made to refuse writes for one run: read-only, missing, a file
// in its place, or a full disk (a small tmpfs, root only); a tmpfs takes over the files the
// directory held and gives them back when the fault is removed.
#pragma once
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "e2e/gateway_tree.h"

namespace vorkel::e2e {

enum class DirectoryFaultKind {
  kReadOnly,     // a read-only bind mount for root, else mode 0555
  kMissing,      // removed with what it held
  kFileInPlace,  // a file under its name
  kFull,         // a tmpfs with `size` bytes free (root only)
  kNoInodes,     // a tmpfs with `size` inodes free (root only)
};

/// True when the fault needs mount rights.
inline bool NeedsRoot(DirectoryFaultKind kind) {
  return kind == DirectoryFaultKind::kFull || kind == DirectoryFaultKind::kNoInodes;
}

/// The fault, in place from construction until Remove (or destruction, which must come
/// before the tree's).
class DirectoryFault {
 public:
  DirectoryFault(GatewayTree& tree, std::string rel, DirectoryFaultKind kind, long size)
      : tree_(tree), rel_(std::move(rel)), path_(tree.Path(rel_)), kind_(kind) {
    std::error_code error;
    switch (kind_) {
      case DirectoryFaultKind::kReadOnly:
        if (::geteuid() != 0) {
          std::filesystem::permissions(path_, std::filesystem::perms(0555), error);
        } else if (::mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                   ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                           nullptr) != 0) {
          ADD_FAILURE() << "cannot mount " << path_ << " read-only";
        }
        break;
      case DirectoryFaultKind::kMissing:
      case DirectoryFaultKind::kFileInPlace:
        std::filesystem::remove_all(path_, error);
        if (kind_ == DirectoryFaultKind::kFileInPlace) tree_.WriteFile(rel_, "not a directory\n");
        break;
      case DirectoryFaultKind::kFull:
      case DirectoryFaultKind::kNoInodes: {
        // What the directory holds moves onto the tmpfs, which has `size` to spare beyond it.
        const std::string options = kind_ == DirectoryFaultKind::kFull
                                        ? "size=" + std::to_string(size + Held().bytes)
                                        : "nr_inodes=" + std::to_string(size + Held().inodes);
        MoveAside();
        if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
          ADD_FAILURE() << "cannot mount a tmpfs on " << path_;
        }
        MoveBack();
        break;
      }
    }
    active_ = true;
  }
  ~DirectoryFault() { Remove(); }
  DirectoryFault(const DirectoryFault&) = delete;
  DirectoryFault& operator=(const DirectoryFault&) = delete;

  /// Ends the fault the way an operator would: mode or mount back, the directory made again,
  /// what a full disk held moved onto the roomy one.
  void Remove() {
    if (!active_) return;
    active_ = false;
    std::error_code error;
    switch (kind_) {
      case DirectoryFaultKind::kReadOnly:
        if (::geteuid() != 0) {
          std::filesystem::permissions(path_, std::filesystem::perms(0755), error);
        } else {
          ::umount2(path_.c_str(), MNT_DETACH);
        }
        break;
      case DirectoryFaultKind::kMissing:
      case DirectoryFaultKind::kFileInPlace:
        std::filesystem::remove_all(path_, error);
        std::filesystem::create_directories(path_, error);
        break;
      case DirectoryFaultKind::kFull:
      case DirectoryFaultKind::kNoInodes: {
        MoveAside();
        ::umount2(path_.c_str(), MNT_DETACH);
        MoveBack();
        break;
      }
    }
  }

 private:
  struct Usage {
    long bytes = 0;  // in whole pages
    long inodes = 1;
  };
  Usage Held() const {
    Usage usage;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, error)) {
      ++usage.inodes;
      usage.bytes += 4096;
      if (entry.is_regular_file(error))
        usage.bytes += static_cast<long>(entry.file_size(error) / 4096 * 4096);
    }
    return usage;
  }
  std::string Holding() const { return tree_.Path(rel_ + ".held"); }
  void MoveAside() const {
    std::error_code error;
    std::filesystem::copy(path_, Holding(), std::filesystem::copy_options::recursive, error);
    for (const auto& entry : std::filesystem::directory_iterator(path_, error))
      std::filesystem::remove_all(entry.path(), error);
  }
  void MoveBack() const {
    std::error_code error;
    std::filesystem::copy(Holding(), path_, std::filesystem::copy_options::recursive, error);
    std::filesystem::remove_all(Holding(), error);
  }

  GatewayTree& tree_;
  std::string rel_, path_;
  DirectoryFaultKind kind_;
  bool active_ = false;
};

}  // namespace vorkel::e2e
