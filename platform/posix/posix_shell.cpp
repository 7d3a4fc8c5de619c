// The command interpreter.
#include "platform/posix/posix_shell.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/posix/child_process.h"
#include "platform/posix/operator_program.h"
#include "platform/posix/stand_ins.h"

namespace vorkel::platform {

namespace {

// The descriptor for the redirection: /dev/null for NUL, the file (created empty, as the
// PC interpreter did before the program ran), or our own standard output.
int OpenOutput(const std::string& output) {
  // A duplicate, because the caller closes whatever it gets and our own standard output must stay
  // open.
  if (output.empty()) return ::dup(1);
  if (IsNullDevice(output)) return ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  return ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

// Closes its descriptor at the end of the scope, so each early return of Run releases what was
// opened; a negative one is left alone. A copy would close the same number twice.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

int PosixShell::Run(const std::string& command, std::int64_t maxFileBytes) {
  CommandLine line = SplitCommandLine(command);
  if (line.program.empty()) return kNotStarted;
  // COPY is decided before the redirection is opened, so its output word creates no file.
  if (ProgramName(line.program) == "COPY") return Copy(line);
  Descriptor out{OpenOutput(line.output)};
  if (out.fd < 0) return kNotStarted;
  Descriptor err{IsNullDevice(line.output) ? ::open("/dev/null", O_WRONLY | O_CLOEXEC) : ::dup(2)};
  if (err.fd < 0) return kNotStarted;
  int status = RunProgram(line, out.fd, err.fd, maxFileBytes);
  // Nothing ran, so nothing may be left: not even the listing file the redirection made.
  if (status == kNotStarted && !line.output.empty() && !IsNullDevice(line.output))
    ::unlink(line.output.c_str());
  return status;
}

int PosixShell::RunProgram(const CommandLine& line, int out, int err, std::int64_t maxFileBytes) {
  std::string program = FindOperatorProgram(line.program);
  if (!program.empty()) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), line.args.begin(), line.args.end());
    // The program is already a path, so PATH is not searched.
    return RunChild(argv, {out, err, {}, maxFileBytes}, false);
  }
  StandIn standIn = FindStandIn(ProgramName(line.program));
  return standIn == nullptr ? kNotStarted : standIn({line, out, err, maxFileBytes});
}

int PosixShell::Copy(const CommandLine& line) {
  if (line.args.size() < 2) return 1;
  const std::string& source = line.args[0];
  std::string target = line.args[1];
  // Into a directory the source keeps its last component: "in/a.txt" copied to "out" becomes
  // "out/a.txt".
  if (files_.IsDirectory(target)) {
    std::size_t slash = source.rfind('/');
    if (target.back() != '/') target += '/';
    target += slash == std::string::npos ? source : source.substr(slash + 1);
  }
  std::unique_ptr<File> in;
  std::unique_ptr<File> out;
  // The source comes first because opening with kWrite empties an existing target: a missing
  // source has to fail before that.
  if (files_.Open(source, OpenMode::kRead, in) != 0) return 1;
  if (files_.Open(target, OpenMode::kWrite, out) != 0) return 1;
  std::vector<char> buffer(64 * 1024);
  int status = 0;
  // The 1 only lets the loop start; a successful read of 0 bytes is the end of the source and
  // stops it.
  for (std::size_t got = 1; status == 0 && got > 0;) {
    status = in->Read(buffer.data(), buffer.size(), got);
    if (status == 0 && got > 0) status = out->Write(buffer.data(), got);
  }
  // Closing can still report a failed write, so its result counts too, and it comes before the
  // partial target is removed.
  if (out->Close() != 0) status = 1;
  if (status != 0) {
    files_.Remove(target);
    return 1;
  }
  return 0;
}

}  // namespace vorkel::platform
