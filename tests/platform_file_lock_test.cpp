// The lock file of an enemy's saves tells whether this call made it: only a lock file made
// new and held at once can have nothing of an earlier save beside it.
#include <gtest/gtest.h>
#include <sys/file.h>

#include <filesystem>
#include <fstream>

#include "platform/file_lock.h"
#include "support.h"

namespace fs = std::filesystem;

TEST(PlatformFileLock, ALockFileMadeNowIsSaidToBeMade) {
  ScratchDir dir(false);
  bool made = true;
  EXPECT_EQ(lock_file(".bat.kve.journal", true, false, &made), kNoLock);  // not to be made
  EXPECT_FALSE(made);
  int fd = lock_file(".bat.kve.journal", true, true, &made);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(made);
  EXPECT_TRUE(fs::exists(".bat.kve.journal"));
  unlock_file(fd);
  // There already: a save left it, or holds it.
  fd = lock_file(".bat.kve.journal", true, true, &made);
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(made);
  unlock_file(fd);
  fd = lock_file(".bat.kve.journal", false, false, &made);
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(made);
  unlock_file(fd);
  fs::remove(".bat.kve.journal");
  fd = lock_file(".bat.kve.journal", true, true, nullptr);  // nothing to tell it to
  EXPECT_GE(fd, 0);
  unlock_file(fd);
}
