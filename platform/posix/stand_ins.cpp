// The built-in stand-ins for the PC outside programs.
#include "platform/posix/stand_ins.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <vector>

#include "common/text/ascii_text.h"
#include "platform/posix/child_process.h"
#include "platform/posix/zip_listing.h"

namespace vorkel::platform {

namespace {

using Words = std::vector<std::string>;

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

std::string BaseName(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirName(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// The path without its extension (the dot after the last "/").
std::string WithoutExtension(const std::string& path) {
  std::size_t dot = path.rfind('.');
  std::size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

// For tools that run in another working directory.
std::string Absolute(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  char buffer[4096];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return path;
  return std::string(buffer) + "/" + path;
}

// A PC option: one of optionMarks and one to four letters or digits ("/st", "-vbn").  Host
// paths begin with "/" as well, but hold a second "/" or a dot.
bool IsOption(const std::string& word, std::string_view optionMarks) {
  if (word.size() < 2 || word.size() > 5 ||
      optionMarks.find(word.front()) == std::string_view::npos)
    return false;
  return std::all_of(word.begin() + 1, word.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

struct SplitWords {
  Words options;
  Words rest;
};

// The words split into options and the rest, each in order.
SplitWords SplitOptions(const Words& args, std::string_view optionMarks) {
  SplitWords parts;
  for (const std::string& word : args)
    (IsOption(word, optionMarks) ? parts.options : parts.rest).push_back(word);
  return parts;
}

bool Failed(int status) { return status == kNotStarted || status == 1; }

// Runs the tool with its standard output into target; a failed run leaves no target.  A
// symbolic link in target's place is refused, never written through.
int RunInto(const Words& argv, const std::string& target, const StandInCall& call) {
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return 1;
  int status = RunChild(argv, {fd, call.err, {}, call.maxFileBytes}, true);
  ::close(fd);
  if (Failed(status)) ::unlink(target.c_str());
  return status;
}

// zip, arj and arc add their own extension to an archive name that has none: such an archive
// is worked on under name + suffix and given its name back afterwards.
int UnderToolName(const std::string& archive, const std::string& suffix,
                  const std::function<int(const std::string&)>& run) {
  if (BaseName(archive).find('.') != std::string::npos || Exists(archive + suffix))
    return run(archive);
  std::string toolName = archive + suffix;
  if (Exists(archive) && ::rename(archive.c_str(), toolName.c_str()) != 0) return run(archive);
  int status = run(toolName);
  if (Exists(toolName)) ::rename(toolName.c_str(), archive.c_str());
  return status;
}

// The target directory word of an unpacker ("." when none), in directory form.
std::string TargetDir(const Words& rest, std::size_t index) {
  std::string dir = index < rest.size() ? rest[index] : std::string(".");
  if (dir.back() != '/') dir += '/';
  return dir;
}

int Zcat(const StandInCall& call) {
  const Words& args = call.line.args;
  if (args.empty()) return 1;
  Words argv{"gzip", "-dc", args[0]};
  if (args.size() < 2) return RunChild(argv, call.Io(), true);
  return RunInto(argv, args[1], call);
}

// COMPRESS replaces the file by base.DXZ, as the transport job then renames it back.
int Compress(const StandInCall& call) {
  const Words& args = call.line.args;
  if (args.empty()) return 1;
  int status = RunInto({"compress", "-c", args[0]}, WithoutExtension(args[0]) + ".DXZ", call);
  if (status == 0) ::unlink(args[0].c_str());
  return status;
}

int Pkzip(const StandInCall& call) {
  const SplitWords split = SplitOptions(call.line.args, "-");
  const Words& options = split.options;
  const Words& rest = split.rest;
  if (rest.size() < 2) return 1;
  Words flags{"-j", "-q"};
  for (const std::string& option : options) {
    if (text::LowerCased(option) == "-ex") flags.push_back("-9");
    if (text::LowerCased(option) == "-o") flags.push_back("-o");  // "-a" (add) is zip's default
  }
  return UnderToolName(rest[0], ".zip", [&](const std::string& archive) {
    Words argv{"zip"};
    argv.insert(argv.end(), flags.begin(), flags.end());
    argv.push_back(archive);
    argv.insert(argv.end(), rest.begin() + 1, rest.end());
    return RunChild(argv, call.Io(), true);
  });
}

int Pkunzip(const StandInCall& call) {
  const SplitWords split = SplitOptions(call.line.args, "-");
  const Words& options = split.options;
  const Words& rest = split.rest;
  if (rest.empty()) return 1;
  for (const std::string& option : options)
    if (option.size() > 1 && text::LowerCased(option[1]) == 'v')
      return WriteZipListing(rest[0], call.out, call.err);
  return RunChild({"unzip", "-o", "-j", "-qq", rest[0], "-d", TargetDir(rest, 1)}, call.Io(), true);
}

int Arj(const StandInCall& call) {
  const SplitWords split = SplitOptions(call.line.args, "-");
  const Words& rest = split.rest;
  if (rest.size() < 2) return 1;
  std::string command = text::LowerCased(rest[0]);
  std::string archive = rest[1];
  return UnderToolName(archive, ".arj", [&](const std::string& name) {
    if (command == "a") {
      Words argv{"arj", "a", "-e", "-u", "-y", name};
      argv.insert(argv.end(), rest.begin() + 2, rest.end());
      return RunChild(argv, call.Io(), true);
    }
    if (command == "e")
      return RunChild({"arj", "e", "-y", name, TargetDir(rest, 2)}, call.Io(), true);
    return 1;
  });
}

// lha stores the path it is given, so each file is added from its own directory; its update
// leaves base.bak behind, which is removed again.
int LhaAdd(const std::string& archive, const Words& files, const StandInCall& call) {
  std::string backup = WithoutExtension(archive) + ".bak";
  bool hadBackup = Exists(backup);
  int status = 0;
  for (const std::string& file : files) {
    status = RunChild({"lha", "aq", Absolute(archive), BaseName(file)},
                      call.Io(DirName(Absolute(file))), true);
    if (status != 0) break;
  }
  if (!hadBackup) ::unlink(backup.c_str());
  return status;
}

int Lha(const StandInCall& call) {
  const SplitWords split = SplitOptions(call.line.args, "-/");
  const Words& rest = split.rest;
  if (rest.size() < 2) return 1;
  std::string command = text::LowerCased(rest[0]);
  if (command == "a") return LhaAdd(rest[1], Words(rest.begin() + 2, rest.end()), call);
  if (command != "e") return 1;
  std::string into = "eqifw=" + TargetDir(rest, 2);
  int status = RunChild({"lha", into, rest[1]}, call.Io(), true);
  if (status != 0) status = RunChild({"lhasa", into, rest[1]}, call.Io(), true);
  return status;
}

// arc extracts into its working directory; nomarch reads what arc cannot.
int ArcExtract(const std::string& archive, const std::string& dir, const StandInCall& call) {
  std::string path = Absolute(archive);
  int status = UnderToolName(path, ".arc", [&](const std::string& name) {
    return RunChild({"arc", "xonw", name}, call.Io(dir), true);
  });
  if (status != 0) status = RunChild({"nomarch", path}, call.Io(dir), true);
  return status;
}

int Pak(const StandInCall& call) {
  const SplitWords split = SplitOptions(call.line.args, "/");
  const Words& options = split.options;
  const Words& rest = split.rest;
  for (const std::string& option : options)
    if (text::LowerCased(option) == "/e")
      return rest.empty() ? 1 : ArcExtract(rest[0], TargetDir(rest, 1), call);
  if (rest.size() < 3 || text::LowerCased(rest[0]) != "a") return 1;
  return UnderToolName(rest[1], ".arc", [&](const std::string& archive) {
    Words argv{"arc", "anw", archive};
    argv.insert(argv.end(), rest.begin() + 2, rest.end());
    return RunChild(argv, call.Io(), true);
  });
}

int Arce(const StandInCall& call) {
  const Words& args = call.line.args;
  return args.empty() ? 1 : ArcExtract(args[0], TargetDir(args, 1), call);
}

struct Entry {
  const char* name;
  StandIn run;
  StandInTool tool;  // the first tool run; the fallbacks (lhasa, nomarch) only add to it
};
constexpr Entry kStandIns[] = {
    {"ZCAT", Zcat, {"gzip", "gzip"}}, {"COMPRESS", Compress, {"compress", "ncompress"}},
    {"PKZIP", Pkzip, {"zip", "zip"}}, {"PKUNZIP", Pkunzip, {"unzip", "unzip"}},
    {"ARJ", Arj, {"arj", "arj"}},     {"LHA", Lha, {"lha", "jlha-utils"}},
    {"PAK", Pak, {"arc", "arc"}},     {"ARCE", Arce, {"arc", "arc"}}};

const Entry* FindEntry(const std::string& programName) {
  for (const Entry& entry : kStandIns)
    if (programName == entry.name) return &entry;
  return nullptr;
}

}  // namespace

StandIn FindStandIn(const std::string& programName) {
  const Entry* entry = FindEntry(programName);
  return entry == nullptr ? nullptr : entry->run;
}

const StandInTool* FindStandInTool(const std::string& programName) {
  const Entry* entry = FindEntry(programName);
  return entry == nullptr ? nullptr : &entry->tool;
}

}  // namespace vorkel::platform
