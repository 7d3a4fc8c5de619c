// The transport scripts as the UUCP and news sides run them: where they are, their settings
// file, a run with chosen input, and what they left in the gateway's spool.
#pragma once
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/child_process.h"
#include "e2e/import_road.h"

namespace vorkel::e2e {

/// Host path of a script of scripts/transport/ in the source tree.
inline std::string TransportScript(const std::string& name) {
  return std::string(VORKEL_SOURCE_DIR) + "/scripts/transport/" + name;
}

/// Writes a settings file of name=value lines.
inline void WriteTransportSettings(const std::string& path, const std::vector<std::string>& lines) {
  std::string text = "# written by the test\n";
  for (const std::string& line : lines) text += line + "\n";
  ASSERT_TRUE(WriteHostFile(path, text)) << path;
}

struct ScriptRun {
  int exitStatus = -1;
  std::string output;  // standard output and error
};

/// Runs script (a name in scripts/transport/) with "-c" settings and then args, standard input
/// from inputPath, in dir, with PATH the only variable of its environment.
inline ScriptRun RunTransportScript(const std::string& script, const std::string& settings,
                                    const std::vector<std::string>& args,
                                    const std::string& inputPath, const std::string& dir) {
  std::vector<std::string> words{TransportScript(script), "-c", settings};
  words.insert(words.end(), args.begin(), args.end());
  const std::string outputPath = dir + "script-output.txt";
  ScriptRun run;
  run.exitStatus = RunChild(words, {std::string("PATH=") + kToolPath}, dir, inputPath, outputPath);
  run.output = ReadHostFile(outputPath);
  return run;
}

/// Every name in dir, hidden ones included, sorted.
inline std::vector<std::string> AllNames(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

/// The names in dir that a script gives a finished file: eight hexadecimal digits (upper case),
/// ".", extension.
inline std::vector<std::string> SpooledNames(const std::string& dir, const std::string& extension) {
  const std::regex form("[0-9A-F]{8}\\." + extension);
  std::vector<std::string> names;
  for (const std::string& name : AllNames(dir))
    if (std::regex_match(name, form)) names.push_back(name);
  return names;
}

/// Lets another user (the news or uucp user the transport runs as) reach dir through its
/// parents up to root and write in dir itself.
inline void OpenToTransport(const std::filesystem::path& dir) {
  ASSERT_EQ(::chmod(dir.c_str(), 01777), 0) << dir;
  for (std::filesystem::path up = dir.parent_path(); up != up.root_path(); up = up.parent_path()) {
    struct stat info {};
    if (::stat(up.c_str(), &info) == 0) ::chmod(up.c_str(), info.st_mode | 0055);
  }
}

}  // namespace vorkel::e2e
