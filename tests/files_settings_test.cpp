// The settings file and the name list file: reading at start-up, the error codes of broken or
// missing files, and the rewritten settings file.
#include <gtest/gtest.h>

#include "files/settings_file.h"
#include "files_memory_disk.h"

namespace {

// Records the codes; like the editor's handler it lets missing files pass and ends on the rest.
struct Report {
  // Kept in the order reported, since the tests compare the whole sequence.
  std::vector<int> codes;
  void operator()(int code) {
    codes.push_back(code);
    // The throw stops the reading at the first code that is not a missing file, so such a code is
    // the last one recorded.
    if (code != kFileNotFound && code != kPathNotFound) throw ProgramExit{1};
  }
};

// Runs read_settings on the given disk and returns the codes it reported; an empty result means
// that nothing went wrong. What was read before a failure stays in ed.
std::vector<int> read_with(Editor& ed, MemoryDisk& disk) {
  Report report;
  try {
    // The lambda holds a reference, so the codes land in this report even if the callable is
    // copied, and they outlive the throw because report is declared outside the try.
    read_settings(ed, disk.services(), [&](int code) { report(code); });
  } catch (const ProgramExit&) {
  }
  return report.codes;
}

}  // namespace

TEST(FilesSettings, ReadsTheListFileNamedInTheSettings) {
  MemoryDisk disk;
  // The list file's name comes first, then the frame delay; the name decides which file is opened
  // next.
  disk.files[kSettingsFile] = bytes_of("ENEMY.TXT\r\n 5 \r\n");
  disk.files["ENEMY.TXT"] = bytes_of(" 3 \r\nHitPts\r\n   Speed\r\nDamage\r\n");
  Editor ed;
  EXPECT_TRUE(read_with(ed, disk).empty());
  EXPECT_EQ(ed.name_list_file, "ENEMY.TXT");
  EXPECT_EQ(ed.st.frame_delay, 5);
  EXPECT_EQ(ed.st.name_list_count, 3);
  EXPECT_EQ(ed.data.name_list[1], "HitPts");
  EXPECT_EQ(ed.data.name_list[2], "Speed") << "leading blanks of a name are dropped";
  EXPECT_EQ(ed.data.name_list[3], "Damage");
}

TEST(FilesSettings, NameListCounts) {
  std::string eleven = " 11 \r\n";
  for (int i = 1; i <= 11; ++i) eleven += "N" + std::to_string(i) + "\r\n";
  // The count is held to 0..10: 11 names give 10, and -2 gives 0. With a count of 0 the list's old
  // entries are not cleared, which is why "before" is still there.
  const std::pair<std::string, int> cases[] = {{" 0 \r\n", 0}, {eleven, 10}, {"-2 \r\n", 0}};
  for (const auto& [list, count] : cases) {
    MemoryDisk disk;
    disk.files[kSettingsFile] = bytes_of("list\r\n 5 \r\n");
    disk.files["list"] = bytes_of(list);
    Editor ed;
    ed.data.name_list[1] = "before";
    EXPECT_TRUE(read_with(ed, disk).empty()) << list;
    EXPECT_EQ(ed.st.name_list_count, count) << list;
    EXPECT_EQ(ed.data.name_list[1], count ? "N1" : "before") << list;
  }
}

TEST(FilesSettings, BrokenOrMissingFilesGiveTheirErrorCodes) {
  struct Case {
    const char* why;
    const char* settings;  // nullptr: no such file
    const char* list;
    std::vector<int> codes;
  };
  // A missing file gives two codes: the handler returns after kFileNotFound, reading goes on
  // without an open file, and kBadFileNumber then ends it. The other cases fail once, at the first
  // item that is absent or of the wrong kind.
  const Case cases[] = {
      {"no settings file: the open is passed over, the first read fails",
       nullptr,
       " 0 \r\n",
       {kFileNotFound, kBadFileNumber}},
      {"no list file", "names.txt\r\n 5 \r\n", nullptr, {kFileNotFound, kBadFileNumber}},
      {"settings end before the speed", "names.txt\r\n", " 0 \r\n", {kInputPastEnd}},
      {"empty settings file", "", " 0 \r\n", {kInputPastEnd}},
      {"speed is text", "names.txt\r\nfast\r\n", " 0 \r\n", {13}},
      {"list ends before its names", "names.txt\r\n 5 \r\n", " 3 \r\nA\r\nB\r\n", {kInputPastEnd}},
      {"list without a count", "names.txt\r\n 5 \r\n", "", {kInputPastEnd}},
  };
  for (const Case& c : cases) {
    MemoryDisk disk;
    // A null pointer leaves the file off the disk, while "" creates a file of no bytes; the two
    // must give different codes.
    if (c.settings) disk.files[kSettingsFile] = bytes_of(c.settings);
    if (c.list) disk.files["names.txt"] = bytes_of(c.list);
    Editor ed;
    EXPECT_EQ(read_with(ed, disk), c.codes) << c.why;
  }
}

TEST(FilesSettings, RewrittenFileHoldsTheListNameAndTheSpeed) {
  MemoryDisk disk;
  disk.files[kSettingsFile] = bytes_of("lists\\ENEMY.TXT\r\n 5 \r\n");
  disk.folders.insert("lists");
  disk.files["lists\\ENEMY.TXT"] = bytes_of(" 0 \r\n");
  Editor ed;
  EXPECT_TRUE(read_with(ed, disk).empty());
  // Differs from the 5 just read, so the expected 4 can only come from the editor's state and not
  // from the old file.
  ed.st.frame_delay = 4;
  EXPECT_EQ(store_settings_file(ed, disk.services()), 0);
  EXPECT_EQ(disk.files[kSettingsFile], bytes_of("lists\\ENEMY.TXT\r\n 4 \r\n"));
  // Just the settings and the list remain: the temporary file became the settings file through the
  // rename.
  EXPECT_EQ(disk.files.size(), 2u);
  // A negative speed takes the sign in place of the leading blank, as in other number items.
  EXPECT_EQ(settings_file_bytes("x", -3), bytes_of("x\r\n-3 \r\n"));
}

// The new settings file's bytes are on the disk before it is renamed into place, and the rename
// is made to last; a sync that fails keeps the old file and leaves no temporary file.
TEST(FilesSettings, RewriteIsSyncedBeforeTheRenameAndTheRenameMadeToLast) {
  MemoryDisk disk;
  disk.files[kSettingsFile] = bytes_of("names.txt\r\n 5 \r\n");
  Editor ed;
  ed.name_list_file = "names.txt";
  ed.st.frame_delay = 9;
  std::vector<DiskCall> log;
  EXPECT_EQ(store_settings_file(ed, recorded(disk.services(), log)), 0);
  ASSERT_EQ(log.size(), 4u) << "write, sync, rename, sync the folder";
  // With a single rename, nothing has to last before it; what is checked is the temporary file's
  // sync ahead of the rename and the folder's sync after it.
  EXPECT_EQ(durability_fault(log, kSettingsFile), "");

  // Zero makes the very next sync fail; MemoryDisk then sets the counter back to -1, so later
  // syncs succeed again.
  disk.syncs_before_failure = 0;
  EXPECT_NE(store_settings_file(ed, disk.services()), 0);
  EXPECT_EQ(disk.files.size(), 1u);
  EXPECT_EQ(disk.files[kSettingsFile], bytes_of("names.txt\r\n 9 \r\n"));
}

TEST(FilesSettings, FailedRewriteKeepsTheOldFile) {
  // The two failures come at different points: a read-only folder refuses before a temporary file
  // exists, while a full disk leaves one holding half the bytes, which the store has to remove.
  for (bool read_only : {true, false}) {
    MemoryDisk disk;
    disk.files[kSettingsFile] = bytes_of("names.txt\r\n 5 \r\n");
    // The empty string is the folder of any path without a backslash.
    if (read_only) disk.read_only.insert("");
    if (!read_only) disk.writes_before_failure = 0;
    Editor ed;
    ed.name_list_file = "names.txt";
    ed.st.frame_delay = 9;
    EXPECT_NE(store_settings_file(ed, disk.services()), 0);
    EXPECT_EQ(disk.files.size(), 1u) << "no temporary file is left";
    EXPECT_EQ(disk.files[kSettingsFile], bytes_of("names.txt\r\n 5 \r\n"));
  }
}
