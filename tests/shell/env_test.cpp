#include "shell/env.h"

#include <gtest/gtest.h>

#include "support/test_env.h"

namespace quorb {
namespace {

using testing::ReadText;
using testing::TempDir;
using testing::WriteText;

TEST(PosixEnv, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
  Env& env = DefaultEnv();
  TempDir dir;
  WriteText(dir / "Items.csv", "old");
  env.WriteFileAtomic(dir / "Items.csv", "new content");
  EXPECT_EQ(ReadText(dir / "Items.csv"), "new content");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(PosixEnv, AtomicWriteIntoMissingFolderThrowsNamingTheFile) {
  TempDir dir;
  try {
    DefaultEnv().WriteFileAtomic(dir / "missing" / "x.txt", "x");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("x.txt"), std::string::npos) << e.what();
  }
}

TEST(PosixEnv, CopyDeleteRemoveFolder) {
  Env& env = DefaultEnv();
  TempDir dir;
  WriteText(dir / "a" / "b" / "c.txt", "c");
  env.CopyFile(dir / "a" / "b" / "c.txt", dir / "d.txt");
  EXPECT_EQ(ReadText(dir / "d.txt"), "c");
  EXPECT_TRUE(env.DeleteFile(dir / "d.txt"));
  EXPECT_FALSE(env.FileExists(dir / "d.txt"));
  EXPECT_TRUE(env.DeleteFile(dir / "d.txt"));  // already gone
  EXPECT_TRUE(env.RemoveFolder(dir / "a"));
  EXPECT_FALSE(env.FileExists(dir / "a"));
  EXPECT_THROW(env.CopyFile(dir / "none", dir / "e.txt"), std::runtime_error);
}

TEST(PosixEnv, RunAndWaitRunsInTheWorkingFolderWithoutAShell) {
  Env& env = DefaultEnv();
  TempDir dir;
  const int status = env.RunAndWait(
      "/bin/sh", {"-c", "pwd > where.txt; echo \"$1\" > arg.txt; exit 3", "sh", "a b;c"},
      dir.path());
  EXPECT_EQ(status, 3);
  EXPECT_EQ(ReadText(dir / "where.txt"), dir.path().string() + "\n");
  EXPECT_EQ(ReadText(dir / "arg.txt"), "a b;c\n");
  EXPECT_THROW(env.RunAndWait(dir / "no-such-program", {}, dir.path()), std::runtime_error);
}

}  // namespace
}  // namespace quorb
