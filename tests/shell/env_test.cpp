/*
 * Exercises the POSIX Env returned by DefaultEnv on real temporary folders: whole-file and
 * streamed atomic writes, permission modes, copying and deleting, child processes, and status and
 * listing. Each test owns a TempDir, so no file outlives its test. A few tests reach the kernel
 * directly, through /proc/self/fd and RLIMIT_FSIZE, to watch descriptors and to force write
 * failures. Failures are expected as std::runtime_error whose text names the path. Misusing a
 * committed atomic file is expected as std::logic_error.
 */
#include "shell/env.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "support/test_env.h"

namespace quorb {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using testing::FolderEntries;
using ::testing::HasSubstr;
using testing::ReadText;
using testing::TempDir;
using testing::WriteText;

TEST(PosixEnv, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
  Env& env = DefaultEnv();
  TempDir dir;
  WriteText(dir / "Items.csv", "old");
  env.WriteFileAtomic(dir / "Items.csv", "new content");
  EXPECT_EQ(ReadText(dir / "Items.csv"), "new content");
  // A count of one entry shows that no temporary file was left beside the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(PosixEnv, OwnerOnlyFilesAreNotReadableByOthers) {
  Env& env = DefaultEnv();
  TempDir dir;
  env.WriteFileAtomic(dir / "log.txt", "log", FileAccess::kOwnerOnly);
  // Writing over an existing owner-only file checks that the mode holds on replacement, not only
  // on creation.
  env.WriteFileAtomic(dir / "log.txt", "log again", FileAccess::kOwnerOnly);
  env.WriteFileAtomic(dir / "SO.xml", "<SO/>");
  env.CopyFile(dir / "SO.xml", dir / "SO copy.xml", FileAccess::kOwnerOnly);
  const auto mode = [&](const char* name) { return env.StatusOf(dir / name).permissions; };
  // Exact equality with owner read and write means no group or other bit is set at all.
  EXPECT_EQ(mode("log.txt"), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(mode("SO copy.xml"), fs::perms::owner_read | fs::perms::owner_write);
  // The file written without kOwnerOnly keeps an others_read bit, so the mode is chosen on each
  // call.
  EXPECT_NE(mode("SO.xml") & fs::perms::others_read, fs::perms::none);
}

TEST(PosixEnv, AtomicWriteIntoMissingFolderThrowsNamingTheFile) {
  TempDir dir;
  try {
    // The folder "missing" is never created, so the write has to fail rather than make folders.
    DefaultEnv().WriteFileAtomic(dir / "missing" / "x.txt", "x");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // The message must contain the file name so the failing write can be told apart.
    EXPECT_NE(std::string(e.what()).find("x.txt"), std::string::npos) << e.what();
  }
}

TEST(PosixEnv, CopyDeleteRemoveFolder) {
  Env& env = DefaultEnv();
  TempDir dir;
  // WriteText creates a and a/b on the way, giving RemoveFolder a non-empty tree to remove below.
  WriteText(dir / "a" / "b" / "c.txt", "c");
  env.CopyFile(dir / "a" / "b" / "c.txt", dir / "d.txt");
  EXPECT_EQ(ReadText(dir / "d.txt"), "c");
  EXPECT_TRUE(env.DeleteFile(dir / "d.txt"));
  EXPECT_FALSE(env.FileExists(dir / "d.txt"));
  // DeleteFile returns true for a file that is already absent, so deleting twice is not an error.
  EXPECT_TRUE(env.DeleteFile(dir / "d.txt"));  // already gone
  EXPECT_TRUE(env.RemoveFolder(dir / "a"));
  EXPECT_FALSE(env.FileExists(dir / "a"));
  // A missing source throws instead of returning false.
  EXPECT_THROW(env.CopyFile(dir / "none", dir / "e.txt"), std::runtime_error);
}

TEST(PosixEnv, RunAndWaitRunsInTheWorkingFolderWithoutAShell) {
  Env& env = DefaultEnv();
  TempDir dir;
  // With sh -c the word after the script becomes $0 and "a b;c" becomes $1 as one argument. No
  // shell splits the argument list, so the blank and semicolon reach the script as they are. Exit
  // code 3 comes back as the status.
  const int status = env.RunAndWait(
      "/bin/sh", {"-c", "pwd > where.txt; echo \"$1\" > arg.txt; exit 3", "sh", "a b;c"},
      dir.path());
  EXPECT_EQ(status, 3);
  // pwd shows that the child ran in the given working folder.
  EXPECT_EQ(ReadText(dir / "where.txt"), dir.path().string() + "\n");
  EXPECT_EQ(ReadText(dir / "arg.txt"), "a b;c\n");
  // A program path that does not exist throws instead of yielding a status.
  EXPECT_THROW(env.RunAndWait(dir / "no-such-program", {}, dir.path()), std::runtime_error);
}

// A descriptor without close-on-exec (as a library may open one; dup2 gives one) does not
// reach the child, nor does any other of ours.
TEST(PosixEnv, TheChildInheritsOnlyTheStandardDescriptors) {
  TempDir dir;
  // This descriptor has close-on-exec. Its dup2 copy at 50 has that flag cleared, so only Env can
  // keep 50 from the child.
  const int fd = ::open(dir.path().c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::dup2(fd, 50), 50);
  // The script looks in /proc for its own descriptors: exit 1 means 50 reached the child, exit 2
  // means fd did, and 0 means neither did.
  const int status =
      DefaultEnv().RunAndWait("/bin/sh",
                              {"-c", "[ -e /proc/$$/fd/50 ] && exit 1; [ -e /proc/$$/fd/" +
                                         std::to_string(fd) + " ] && exit 2; exit 0"},
                              dir.path());
  ::close(50);
  ::close(fd);
  // Both descriptors are closed before the check, so they are released whatever the status.
  EXPECT_EQ(status, 0);
}

TEST(PosixEnv, AtomicFileShowsNothingUntilCommittedAndNothingWhenDropped) {
  Env& env = DefaultEnv();
  TempDir dir;
  // This is the content the atomic file must leave untouched until Commit.
  WriteText(dir / "images.tar", "old");
  // Pieces below and above the buffer, so that some are written before the commit.
  const std::string big(200 * 1024, 'b');
  {
    const auto file = env.NewAtomicFile(dir / "images.tar");
    file->Write("a");
    // The 200 KiB piece is larger than the buffer, so bytes reach the temporary file before the
    // commit while the target still reads "old".
    file->Write(big);
    file->Write("c");
    EXPECT_EQ(ReadText(dir / "images.tar"), "old");
    file->Commit();
    // Writing after Commit is a usage error, not an I/O error.
    EXPECT_THROW(file->Write("d"), std::logic_error);
  }
  EXPECT_EQ(ReadText(dir / "images.tar"), "a" + big + "c");
  // Only the target is listed, so the temporary was renamed into place and not left behind.
  EXPECT_THAT(FolderEntries(dir.path()), ElementsAre("images.tar"));

  {
    // This file is destroyed at the end of its block without Commit.
    const auto file = env.NewAtomicFile(dir / "images.tar");
    file->Write(big);
    file->Write("never committed");
  }
  // Dropping an uncommitted file discards its temporary and keeps what the first block committed.
  EXPECT_EQ(ReadText(dir / "images.tar"), "a" + big + "c");
  EXPECT_THAT(FolderEntries(dir.path()), ElementsAre("images.tar"));
}

// A file size limit makes the kernel refuse a write, as a full disk does.
class FileSizeLimit {
 public:
  // Saves the old limit and ignores SIGXFSZ, so that going over the limit makes write fail with an
  // error instead of ending the process. The hard limit is kept, so the old soft limit can be
  // restored.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Restores the limit before the handler, so no signal is raised by the old limit while SIG_IGN
  // is still removed.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  // The limit saved by the constructor and put back by the destructor.
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

// Both counts in a test are taken the same way, so a difference shows descriptors left open in
// between.
int OpenDescriptors() {
  return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

// A write that fails in the middle (a piece over the buffer) or at the commit (pieces only
// buffered until then) throws naming the file, closes the descriptor, removes the temporary
// and leaves the old file.
TEST(PosixEnv, AtomicFileWriteFailureLeavesTheOldFileAndNoTemporary) {
  // Pieces of 100 KiB pass the buffer, so the first write over the 16 KiB limit fails inside
  // Write. Pieces of 1 KiB stay buffered; twenty of them make 20 KiB, so that failure happens in
  // Commit.
  for (const std::size_t piece : {std::size_t{100 * 1024}, std::size_t{1024}}) {
    SCOPED_TRACE(piece);
    TempDir dir;
    WriteText(dir / "SO.xml", "old");
    const int descriptors = OpenDescriptors();
    try {
      // The limit lives inside the try, so its destructor restores it during unwinding, before the
      // checks below.
      const FileSizeLimit limit(16 * 1024);
      const auto file = DefaultEnv().NewAtomicFile(dir / "SO.xml");
      for (int i = 0; i < 20; ++i) file->Write(std::string(piece, 'x'));
      file->Commit();
      FAIL() << "no error";
    } catch (const std::runtime_error& e) {
      // The text after the quoted path is the system's message for the refused write.
      EXPECT_THAT(e.what(), HasSubstr("Cannot write file \"" + (dir / "SO.xml").string() +
                                      "\". File too large"));
    }
    // The descriptor of the failed temporary file has been closed.
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_EQ(ReadText(dir / "SO.xml"), "old");
    EXPECT_THAT(FolderEntries(dir.path()), ElementsAre("SO.xml"));
  }
}

TEST(PosixEnv, StatusAndListing) {
  Env& env = DefaultEnv();
  TempDir dir;
  WriteText(dir / "b.jpg", "bbb");
  WriteText(dir / "a" / "x", "");
  WriteText(dir / ".hidden", "");
  // Dot files are listed, names come in sorted order, and only direct children appear ("x" inside
  // "a" does not).
  EXPECT_THAT(env.ListFolder(dir.path()), ElementsAre(".hidden", "a", "b.jpg"));
  EXPECT_THROW(env.ListFolder(dir / "missing"), std::runtime_error);

  const FileStatus file = env.StatusOf(dir / "b.jpg");
  EXPECT_EQ(file.type, FileStatus::Type::kRegular);
  EXPECT_EQ(file.size, 3u);
  // modified holds whole seconds since the Unix epoch, derived here from the file clock.
  EXPECT_EQ(
      file.modified,
      std::chrono::duration_cast<std::chrono::seconds>(
          std::chrono::file_clock::to_sys(fs::last_write_time(dir / "b.jpg")).time_since_epoch())
          .count());
  // The mode is set explicitly, so permissions must report the real mode and not a fixed default.
  fs::permissions(dir / "b.jpg", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(env.StatusOf(dir / "b.jpg").permissions,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(env.StatusOf(dir / "a").type, FileStatus::Type::kFolder);
  EXPECT_EQ(env.StatusOf(dir / "missing").type, FileStatus::Type::kMissing);
  // A path below a regular file is reported as kMissing instead of throwing.
  EXPECT_EQ(env.StatusOf(dir / "b.jpg" / "below").type, FileStatus::Type::kMissing);
}

}  // namespace
}  // namespace quorb
