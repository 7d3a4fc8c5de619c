// The real file system: PC status codes, case-insensitive names, held files, listings.
#include "platform/posix/posix_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/platform_test.h"

namespace vorkel::platform {
namespace {

// Runs PosixFiles on real files in the fixture's tree and checks both the status it returns and
// what is left on disk. OpenStatus keeps the opened file in file_, so later steps of a test work
// on it until the next opening takes its place. The fixture's WriteFile, ReadFile and Exists take
// names relative to the tree and go by exact spelling, which makes them the independent witness.
// HeldByChild adds a second process for the tests of locked files.
class PosixFilesTest : public test::PlatformTest {
 protected:
  // Opens rel and returns the status; keeps the file open in file_.
  int OpenStatus(const std::string& rel, OpenMode mode) {
    return files_.Open(Path(rel), mode, file_);
  }

  std::string ReadAllOf(File& file) {
    // A single read of at most 1024 bytes from the current position, which is enough for the short
    // texts used here.
    std::string text(1024, '\0');
    std::size_t got = 0;
    EXPECT_EQ(file.Read(text.data(), text.size(), got), 0);
    text.resize(got);
    return text;
  }

  // Declared before file_, so it is destroyed after the file that was opened through it.
  PosixFiles files_;
  std::unique_ptr<File> file_;
};

TEST_F(PosixFilesTest, FindsExistingFilesWhateverTheCase) {
  WriteFile("cfg/vorkel.cfg", "settings");
  ASSERT_EQ(OpenStatus("cfg/VORKEL.CFG", OpenMode::kRead), 0);
  EXPECT_EQ(ReadAllOf(*file_), "settings");
  file_->Close();

  ASSERT_EQ(OpenStatus("cfg/Vorkel.Cfg", OpenMode::kAppend), 0);
  ASSERT_EQ(file_->Write("+more", 5), 0);
  file_->Close();
  ASSERT_EQ(OpenStatus("cfg/VORKEL.cfg", OpenMode::kUpdate), 0);
  // The 8 bytes of "settings" and the 5 of "+more" make 13, so both openings reached the same
  // file.
  EXPECT_EQ(file_->Size(), 13);
  file_->Close();
  EXPECT_EQ(ReadFile("cfg/vorkel.cfg"), "settings+more");
  // The host tells upper from lower case, so this shows that no second file was made under the
  // other spelling.
  EXPECT_FALSE(Exists("cfg/VORKEL.CFG"));
  EXPECT_FALSE(files_.ExactNameExists(Path("cfg/VORKEL.CFG")));
  EXPECT_TRUE(files_.ExactNameExists(Path("cfg/vorkel.cfg")));

  std::int64_t size = 0;
  EXPECT_EQ(files_.FileSize(Path("cfg/VORKEL.CFG"), size), 0);
  EXPECT_EQ(size, 13);
  // The old name is found in any spelling, while the new one is used as given.
  EXPECT_EQ(files_.Rename(Path("cfg/VORKEL.CFG"), Path("cfg/moved.cfg")), 0);
  EXPECT_TRUE(Exists("cfg/moved.cfg"));
  EXPECT_EQ(files_.Remove(Path("cfg/MOVED.CFG")), 0);
  EXPECT_FALSE(Exists("cfg/moved.cfg"));
}

TEST_F(PosixFilesTest, ExactNameWinsAndNewFilesKeepTheGivenName) {
  // With both spellings present, the search for other spellings must not get ahead of the exact
  // name.
  WriteFile("a/name.txt", "lower");
  WriteFile("a/NAME.TXT", "upper");
  ASSERT_EQ(OpenStatus("a/NAME.TXT", OpenMode::kRead), 0);
  EXPECT_EQ(ReadAllOf(*file_), "upper");
  WriteFile("b/old.pkt", "x");
  // Opening for write does not look for other spellings: it makes OLD.PKT and leaves old.pkt
  // alone. Append and update do go to the existing file.
  ASSERT_EQ(OpenStatus("b/OLD.PKT", OpenMode::kWrite), 0);
  file_->Close();
  EXPECT_TRUE(Exists("b/OLD.PKT"));
  EXPECT_EQ(ReadFile("b/old.pkt"), "x");
}

TEST_F(PosixFilesTest, ReportsPcStatusCodes) {
  WriteFile("d/here.txt", "x");
  MakeDir("d/sub");
  // 53 is a missing file in a directory that exists, and 76 a missing directory or a path that
  // runs through a file. 58 means the name is taken, 75 that it is a directory.
  const struct {
    const char* rel;
    OpenMode mode;
    int status;
  } kCases[] = {
      {"d/missing.txt", OpenMode::kRead, 53}, {"nodir/x.txt", OpenMode::kRead, 76},
      {"nodir/x.txt", OpenMode::kWrite, 76},  {"d/here.txt", OpenMode::kCreateNew, 58},
      {"d/sub", OpenMode::kRead, 75},         {"d/sub", OpenMode::kWrite, 75},
      {"d/here.txt/x", OpenMode::kRead, 76},  {"d/new.txt", OpenMode::kCreateNew, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.rel);
    EXPECT_EQ(OpenStatus(c.rel, c.mode), c.status);
    EXPECT_EQ(file_ != nullptr, c.status == 0);
  }
  std::int64_t size = 1;
  EXPECT_EQ(files_.FileSize(Path("d/none"), size), 53);
  EXPECT_EQ(files_.Remove(Path("nodir/x")), 76);
}

TEST_F(PosixFilesTest, ReadsWritesSeeksAndRefusesAfterClose) {
  ASSERT_EQ(OpenStatus("f.dat", OpenMode::kUpdate), 0);
  ASSERT_EQ(file_->Write("0123456789", 10), 0);
  // Positions count from 0, so "ab" replaces the characters 4 and 5.
  ASSERT_EQ(file_->Seek(4), 0);
  ASSERT_EQ(file_->Write("ab", 2), 0);
  ASSERT_EQ(file_->Seek(0), 0);
  EXPECT_EQ(ReadAllOf(*file_), "0123ab6789");
  EXPECT_EQ(file_->Close(), 0);
  // Starts at 7 to show that a refused read sets the count to 0.
  std::size_t got = 7;
  char byte;
  EXPECT_EQ(file_->Read(&byte, 1, got), 52);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(file_->Write("x", 1), 52);
  EXPECT_EQ(file_->Close(), 52);

  ASSERT_EQ(OpenStatus("f.dat", OpenMode::kUpdate), 0);  // update never truncates
  EXPECT_EQ(file_->Size(), 10);
  // file_ still holds the update opening at this point, and that must not get in the way of the
  // new one.
  ASSERT_EQ(OpenStatus("f.dat", OpenMode::kWrite), 0);  // write does
  EXPECT_EQ(file_->Size(), 0);
}

TEST_F(PosixFilesTest, TruncateTakesBackAnAppendAndTheNextAppendFollowsIt) {
  ASSERT_EQ(OpenStatus("p.tmp", OpenMode::kAppend), 0);
  ASSERT_EQ(file_->Write("whole;cut sh", 12), 0);
  // Keeps the 6 bytes of "whole;". The next append must start right there, with no gap where the
  // cut text was.
  EXPECT_EQ(file_->Truncate(6), 0);
  EXPECT_EQ(file_->Sync(), 0);
  ASSERT_EQ(file_->Write("next;", 5), 0);
  EXPECT_EQ(file_->Close(), 0);
  EXPECT_EQ(ReadFile("p.tmp"), "whole;next;");
  EXPECT_EQ(file_->Truncate(0), 52);
  EXPECT_EQ(file_->Sync(), 52);
}

TEST_F(PosixFilesTest, WritingModesCreateMissingNamesAndKeepExistingFiles) {
  // Update writes from the start without truncating, so "new" over "old!" leaves "new!". Append
  // gives "old!new".
  const struct {
    OpenMode mode;
    bool existed;
    const char* after;  // the file once "new" is written through the opening
  } kCases[] = {
      {OpenMode::kWrite, false, "new"},     {OpenMode::kWrite, true, "new"},
      {OpenMode::kAppend, false, "new"},    {OpenMode::kAppend, true, "old!new"},
      {OpenMode::kUpdate, false, "new"},    {OpenMode::kUpdate, true, "new!"},
      {OpenMode::kCreateNew, false, "new"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.existed);
    // Each case starts with an empty directory, or a file left by the case before would stand in
    // for a missing one.
    std::filesystem::remove_all(Path("w"));
    MakeDir("w");
    if (c.existed) WriteFile("w/f.dat", "old!");
    ASSERT_EQ(OpenStatus("w/f.dat", c.mode), 0);
    ASSERT_EQ(file_->Write("new", 3), 0);
    EXPECT_EQ(file_->Close(), 0);
    EXPECT_EQ(ReadFile("w/f.dat"), c.after);
    // None of the modes creates a missing directory.
    EXPECT_EQ(OpenStatus("nodir/f.dat", c.mode), 76);
  }
}

// Holds a file from another process, as a mailer or tosser would.
class HeldByChild {
 public:
  // On Linux these two kinds of lock do not see each other, so a file may be held by either one
  // alone.
  enum Kind { kFlock, kFcntl };
  // Returns only after the child has reported over the pipe, so the lock is in place, or has
  // failed, before the test goes on. If the pipe cannot be made, held() stays false.
  HeldByChild(const std::string& path, Kind kind) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    // A real second process is needed because fcntl locks belong to a process and do not conflict
    // within it.
    pid_ = ::fork();
    if (pid_ == 0) {
      int fd = ::open(path.c_str(), O_RDWR);
      // The zeroed start and length make the lock cover the whole file.
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      bool held = fd >= 0 &&
                  (kind == kFlock ? ::flock(fd, LOCK_EX) == 0 : ::fcntl(fd, F_SETLK, &lock) == 0);
      char byte = held ? 1 : 0;
      // After reporting, the child only sleeps, which keeps its lock until it is killed and stops
      // it from running on into the test.
      [[maybe_unused]] ssize_t n = ::write(ready[1], &byte, 1);
      ::pause();
      ::_exit(0);
    }
    char byte = 0;
    held_ = ::read(ready[0], &byte, 1) == 1 && byte == 1;
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~HeldByChild() {
    // The check matters because kill with -1 would signal every process the user may reach.
    // Waiting for the child makes sure that its lock is gone when the destructor returns.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

TEST_F(PosixFilesTest, FileHeldByAnotherProgramIsAlreadyOpen) {
  for (HeldByChild::Kind kind : {HeldByChild::kFlock, HeldByChild::kFcntl}) {
    SCOPED_TRACE(kind == HeldByChild::kFlock ? "flock" : "fcntl");
    WriteFile("held.pkt", "packet");
    {
      // Lives only in this block, so the lock is released before the last opening below.
      HeldByChild holder(Path("held.pkt"), kind);
      ASSERT_TRUE(holder.held());
      for (OpenMode mode :
           {OpenMode::kRead, OpenMode::kWrite, OpenMode::kAppend, OpenMode::kUpdate})
        EXPECT_EQ(OpenStatus("held.pkt", mode), 55);
      // Write is left out because under another spelling it would create a new file instead of
      // meeting the lock.
      for (OpenMode mode : {OpenMode::kRead, OpenMode::kAppend, OpenMode::kUpdate})
        EXPECT_EQ(OpenStatus("HELD.PKT", mode), 55);  // found under its other spelling
      EXPECT_EQ(ReadFile("held.pkt"), "packet");      // the refused write open did not truncate
    }
    EXPECT_EQ(OpenStatus("held.pkt", OpenMode::kRead), 0);
  }
}

TEST_F(PosixFilesTest, RenameNeverReplaces) {
  WriteFile("r/a.txt", "A");
  WriteFile("r/b.txt", "B");
  EXPECT_EQ(files_.Rename(Path("r/a.txt"), Path("r/b.txt")), 58);
  EXPECT_EQ(ReadFile("r/b.txt"), "B");
  EXPECT_EQ(ReadFile("r/a.txt"), "A");
  EXPECT_EQ(files_.Rename(Path("r/none.txt"), Path("r/c.txt")), 53);
  // The source must survive this failure, since the next rename still needs it.
  EXPECT_EQ(files_.Rename(Path("r/a.txt"), Path("nodir/c.txt")), 76);
  EXPECT_EQ(files_.Rename(Path("r/a.txt"), Path("r/c.txt")), 0);
  EXPECT_EQ(ReadFile("r/c.txt"), "A");
}

// The unnamed-file road and the temporary-name road must both leave either the whole file or
// nothing under the name, never replace, and leave no temporary behind.
TEST_F(PosixFilesTest, CreateWholeNeverReplacesAndLeavesNothingBeside) {
  const struct {
    const char* what;
    bool temporaryRoad;  // the default: a temporary name renamed
  } kRoads[] = {{"unnamed file", false}, {"temporary name", true}};
  for (const auto& road : kRoads) {
    SCOPED_TRACE(road.what);
    std::filesystem::remove_all(Path("w"));
    WriteFile("w/TAKEN.CMD", "old");
    // The link points to a file that does not exist. Its name still counts as taken, and creating
    // through it would bring "elsewhere" into being.
    ASSERT_EQ(::symlink(Path("w/elsewhere").c_str(), Path("w/LINK.CMD").c_str()), 0);
    auto create = [&](const std::string& name, std::string_view data) {
      // "NEW.CMD" gets the temporary name w/NEW.TMP.
      const std::string temporary = Path("w/" + name.substr(0, name.find('.')) + ".TMP");
      // Naming the base class in the call bypasses the override, which is how the default version
      // is reached on the same object.
      return road.temporaryRoad ? files_.Files::CreateWhole(Path("w/" + name), data, temporary)
                                : files_.CreateWhole(Path("w/" + name), data, temporary);
    };
    EXPECT_EQ(create("NEW.CMD", "S A B\n"), 0);
    EXPECT_EQ(ReadFile("w/NEW.CMD"), "S A B\n");
    EXPECT_EQ(create("EMPTY.CMD", ""), 0);
    EXPECT_EQ(ReadFile("w/EMPTY.CMD"), "");
    EXPECT_EQ(create("TAKEN.CMD", "new"), 58);
    EXPECT_EQ(ReadFile("w/TAKEN.CMD"), "old");
    EXPECT_EQ(create("LINK.CMD", "new"), 58);
    EXPECT_FALSE(Exists("w/elsewhere"));
    EXPECT_EQ(files_.CreateWhole(Path("nodir/A.CMD"), "x", Path("nodir/A.TMP")), 76);
    std::vector<std::string> names;
    ASSERT_EQ(files_.List(Path("w"), "*.*", names), 0);
    std::sort(names.begin(), names.end());
    // LINK.CMD is absent because List passes over links that lead nowhere. A leftover .TMP file
    // would show up here.
    EXPECT_EQ(names, (std::vector<std::string>{"EMPTY.CMD", "NEW.CMD", "TAKEN.CMD"}));
  }
}

TEST_F(PosixFilesTest, ReplaceRenamesOverTheFileOfAnySpelling) {
  WriteFile("p/LIST.$$$", "new");
  WriteFile("p/list.txt", "old");
  // The target is given as LIST.TXT, but the existing list.txt is the one replaced and it keeps
  // its spelling.
  EXPECT_EQ(files_.Replace(Path("p/LIST.$$$"), Path("p/LIST.TXT")), 0);
  EXPECT_EQ(ReadFile("p/list.txt"), "new");
  EXPECT_FALSE(Exists("p/LIST.TXT"));
  EXPECT_FALSE(Exists("p/LIST.$$$"));
  WriteFile("p/ONE.$$$", "first");
  EXPECT_EQ(files_.Replace(Path("p/ONE.$$$"), Path("p/ONE.TXT")), 0);
  EXPECT_EQ(ReadFile("p/ONE.TXT"), "first");
  // A missing source must fail before the target is touched.
  EXPECT_EQ(files_.Replace(Path("p/NONE.$$$"), Path("p/ONE.TXT")), 53);
  EXPECT_EQ(ReadFile("p/ONE.TXT"), "first");
}

// The kept log and journals are recognised by Identity against the Stamp of their opening.
TEST_F(PosixFilesTest, IdentityNamesTheFileStampNamesAndItsLinks) {
  WriteFile("i/LOG.TXT", "x");
  ASSERT_EQ(OpenStatus("i/LOG.TXT", OpenMode::kAppend), 0);
  FileStamp stamp, byPath, open;
  ASSERT_EQ(file_->Stamp(stamp), 0);
  ASSERT_EQ(files_.Identity(Path("i/LOG.TXT"), byPath), 0);
  ASSERT_EQ(file_->Identity(open), 0);
  EXPECT_TRUE(byPath.SameFile(stamp));
  EXPECT_TRUE(open.SameFile(stamp));
  EXPECT_EQ(open.links, 1u);
  // The open file follows its inode to the new name, while the old path will soon name a different
  // file.
  std::filesystem::rename(Path("i/LOG.TXT"), Path("i/LOG.OLD"));
  WriteFile("i/LOG.TXT", "new");
  ASSERT_EQ(files_.Identity(Path("i/LOG.TXT"), byPath), 0);
  EXPECT_FALSE(byPath.SameFile(stamp)) << "a rotated log is another file";
  std::filesystem::remove(Path("i/LOG.OLD"));
  ASSERT_EQ(file_->Identity(open), 0);
  // The file is still open but no longer has a name, which a link count of 0 reveals.
  EXPECT_EQ(open.links, 0u);
  EXPECT_EQ(files_.Identity(Path("i/NONE.TXT"), byPath), 53);
}

TEST_F(PosixFilesTest, ListsMatchingRegularFilesOnly) {
  for (const char* name : {"1.MSG", "20.msg", "x.pkt", ".hidden.msg", "NOEXT"})
    WriteFile(std::string("m/") + name, "x");
  MakeDir("m/dir.msg");
  ::symlink("20.msg", Path("m/link.msg").c_str());
  ::symlink("nowhere", Path("m/dangling.msg").c_str());
  // Patterns follow PC rules: case is ignored, "*.*" takes names without a dot too, and "*" takes
  // only those. Hidden names, directories and dangling links are left out, while a link to a
  // regular file is listed.
  const struct {
    const char* pattern;
    std::vector<std::string> names;
  } kCases[] = {
      {"*.MSG", {"1.MSG", "20.msg", "link.msg"}},
      {"*.*", {"1.MSG", "20.msg", "NOEXT", "link.msg", "x.pkt"}},
      {"*", {"NOEXT"}},
      {"?.msg", {"1.MSG"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pattern);
    std::vector<std::string> names;
    EXPECT_EQ(files_.List(Path("m"), c.pattern, names), 0);
    // The order in which a directory is read is not fixed. Sorting by byte puts capitals first, so
    // NOEXT comes before link.msg.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.names);
  }
  std::vector<std::string> names{"stale"};
  // A missing directory counts as an empty one: status 0, with old entries cleared from the list.
  EXPECT_EQ(files_.List(Path("missing/"), "*.*", names), 0);
  EXPECT_TRUE(names.empty());
}

TEST_F(PosixFilesTest, StampTellsAFileVersionApart) {
  namespace fs = std::filesystem;
  WriteFile("LIST.LST", "version one");
  FileStamp first, again;
  ASSERT_EQ(files_.Stamp(Path("LIST.LST"), first), 0);
  ASSERT_EQ(files_.Stamp(Path("LIST.LST"), again), 0);
  EXPECT_EQ(first, again);
  EXPECT_EQ(first.size, 11);
  // The same size written at another time, and another file put in its place.
  std::error_code error;
  // Both texts are 11 bytes long, so the size cannot tell the versions apart.
  WriteFile("LIST.LST", "version two");
  // The time is moved back by an hour because two quick writes could fall within the same clock
  // step.
  fs::last_write_time(Path("LIST.LST"),
                      fs::last_write_time(Path("LIST.LST"), error) - std::chrono::hours(1), error);
  FileStamp rewritten, replaced;
  ASSERT_EQ(files_.Stamp(Path("LIST.LST"), rewritten), 0);
  EXPECT_NE(rewritten, first);
  EXPECT_EQ(rewritten.inode, first.inode);
  WriteFile("NEW.LST", "version two");
  // Both files existed at once, so their inodes differ, and the rename puts the other one under
  // this name.
  fs::rename(Path("NEW.LST"), Path("LIST.LST"), error);
  ASSERT_EQ(files_.Stamp(Path("LIST.LST"), replaced), 0);
  EXPECT_NE(replaced.inode, first.inode);
  // Only the exact name is stamped; a missing one gives 53 and an empty stamp.
  EXPECT_EQ(files_.Stamp(Path("list.lst"), replaced), 53);
  EXPECT_EQ(replaced, FileStamp{});
}

TEST_F(PosixFilesTest, ChangesAndReportsCurrentDirectory) {
  MakeDir("work");
  ASSERT_EQ(files_.ChangeDirectory(Path("work/")), 0);
  char real[4096];
  // The system reports the current directory with links resolved, so the expected path has to be
  // resolved as well.
  ASSERT_NE(::realpath(Path("work").c_str(), real), nullptr);
  EXPECT_EQ(files_.CurrentDirectory(), std::string(real) + "/");
  WriteFile("work/here.d", "x");
  std::vector<std::string> names;
  // An empty directory name means the current one.
  EXPECT_EQ(files_.List("", "*.D", names), 0);
  EXPECT_EQ(names, std::vector<std::string>{"here.d"});
  EXPECT_EQ(files_.ChangeDirectory(Path("nowhere/")), 76);
  EXPECT_EQ(files_.MakeDirectory(Path("work")), 58);
  // Only the last part of a path is created, so a missing parent gives 76.
  EXPECT_EQ(files_.MakeDirectory(Path("a/b")), 76);
}

TEST_F(PosixFilesTest, WritableDirectories) {
  MakeDir("open");
  MakeDir("shut");
  WriteFile("file", "x");
  ::chmod(Path("shut").c_str(), 0555);
  // Makes the current directory a writable one, so that the row with the empty path has a known
  // answer.
  ASSERT_EQ(::chdir(Path("open").c_str()), 0);
  const bool root = ::geteuid() == 0;  // root may write into any directory
  const struct {
    const char* name;
    std::string path;
    bool writable;
  } kCases[] = {
      {"a directory", Path("open"), true},  {"with its final /", Path("open/"), true},
      {"the current one, empty", "", true}, {"read-only", Path("shut"), root},
      {"a file", Path("file"), false},      {"missing", Path("gone/"), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(files_.IsWritableDirectory(c.path), c.writable);
  }
  ::chmod(Path("shut").c_str(), 0755);
}

}  // namespace
}  // namespace vorkel::platform
