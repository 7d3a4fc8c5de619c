// What the installation tests share: running programs, staging directories, installed files.
#pragma once
#include <elf.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace vorkel::install {

struct CommandResult {
  int exitStatus = -1;  // -1 when it did not start or did not exit by itself
  std::string output;   // standard output, then standard error
  std::string errors;   // standard error alone
};

/// A fresh directory under /tmp, removed with everything in it by the destructor.
class TempDir {
 public:
  TempDir() {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "vorkel-install-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
      ADD_FAILURE() << "cannot make a temp directory";
    else
      path_ = pattern;
  }
  ~TempDir() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  /// The directory, without a final "/".
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Runs words (the program found along PATH) with this process's environment plus env,
/// standard input from /dev/null, and collects its output and errors.
inline CommandResult RunCommand(std::vector<std::string> words,
                                const std::vector<std::string>& env = {}) {
  const TempDir scratch;
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  environment.insert(environment.end(), env.begin(), env.end());
  const std::string outPath = scratch.Path() + "/command.out";
  const std::string errPath = scratch.Path() + "/command.err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  CommandResult result;
  if (failed != 0) return result;
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  result.errors = ReadText(errPath);
  result.output = ReadText(outPath) + result.errors;
  return result;
}

/// True when program is an executable in /usr/bin or /bin.
inline bool HaveProgram(const std::string& program) {
  return ::access(("/usr/bin/" + program).c_str(), X_OK) == 0 ||
         ::access(("/bin/" + program).c_str(), X_OK) == 0;
}

/// Runs the top-level Makefile's target on the build under test with the "NAME=value" words.
inline CommandResult RunMake(const std::string& target, const std::vector<std::string>& words) {
  std::vector<std::string> command{"make", "--no-print-directory",    "-C", VORKEL_SOURCE_DIR,
                                   target, "BUILD=" VORKEL_BINARY_DIR};
  command.insert(command.end(), words.begin(), words.end());
  return RunCommand(command);
}

/// Every regular file and symbolic link under root, by its path below root ("/usr/..."),
/// with its permission bits.
inline std::map<std::string, unsigned> FilesBelow(const std::string& root) {
  std::map<std::string, unsigned> files;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_directory(error) && !it->is_symlink(error)) continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0) continue;
    files[it->path().string().substr(root.size())] = info.st_mode & 07777;
  }
  return files;
}

/// Directories under root whose own name is "vorkel", by their paths below root.
inline std::vector<std::string> VorkelDirectoriesBelow(const std::string& root) {
  std::vector<std::string> dirs;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_directory(error) && it->path().filename() == "vorkel")
      dirs.push_back(it->path().string().substr(root.size()));
  }
  return dirs;
}

/// True when path is a 64-bit ELF file with section headers and no symbol table section.
inline bool IsStrippedElf(const std::string& path) {
  const std::string bytes = ReadText(path);
  if (bytes.size() < sizeof(Elf64_Ehdr) || bytes.compare(0, 4, ELFMAG) != 0) return false;
  Elf64_Ehdr header;
  std::copy_n(bytes.data(), sizeof header, reinterpret_cast<char*>(&header));
  if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shnum == 0) return false;
  for (unsigned i = 0; i < header.e_shnum; ++i) {
    const std::size_t at = header.e_shoff + i * std::size_t{header.e_shentsize};
    if (at + sizeof(Elf64_Shdr) > bytes.size()) return false;
    Elf64_Shdr section;
    std::copy_n(bytes.data() + at, sizeof section, reinterpret_cast<char*>(&section));
    if (section.sh_type == SHT_SYMTAB) return false;
  }
  return true;
}

}  // namespace vorkel::install
