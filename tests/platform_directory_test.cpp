// The directory and file services on a real scratch folder: DOS patterns, the listing order
// that the file browser shows, paths found whatever their case, the write-then-rename pair and
// the error codes the editor's handler tells apart.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "directory_support.h"
#include "platform/directory.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

// The iterator pair picks the vector's range constructor, so each character becomes one byte and
// an empty string gives an empty vector.
std::vector<uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

// A failed read is reported with its path but does not stop the test: ASSERT_EQ cannot be used in
// a function that returns a value. The caller's own comparison then runs on whatever was read.
std::string read_text(const std::string& dos_path) {
  std::vector<uint8_t> bytes;
  EXPECT_EQ(read_whole_file(dos_path, bytes), kFileOk) << dos_path;
  return {bytes.begin(), bytes.end()};
}

}  // namespace

TEST(PlatformDirectoryPattern, DosPatternsIgnoreCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // The dot counts in "*.kve", so plain "kve" fails, and the star may itself span dots, as in
  // "enemy.old.kve". Two patterns treat the dot specially: "*.*" also takes names without one, and
  // "*." takes only those. A question mark stands for one character, so "A?.SPR" takes a0.spr but
  // not a10.spr.
  const Case cases[] = {
      {"*.kve", "BAT.KVE", true},
      {"*.kve", "bat.kve", true},
      {"*.KVE", "Bat.Kve", true},
      {"*.kve", "bat.kv", false},
      {"*.kve", "bat.kvee", false},
      {"*.kve", "kve", false},
      {"*.kve", "enemy.old.kve", true},
      {"*.kve", "averylongenemyname.kve", true},
      {"*.*", "a.b", true},
      {"*.*", "readme", true},
      {"*", "anything.txt", true},
      {"*", "noext", true},
      {"*.", "noext", true},
      {"*.", "a.b", false},
      {"A?.SPR", "a0.spr", true},
      {"A?.SPR", "a10.spr", false},
      {"a*.spr", "a41.spr", true},
      {"a*.spr", "b1.spr", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dos_pattern_matches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(PlatformDirectoryFind, FoldersThenFilesInNameOrder) {
  ScratchDir dir(false);
  // The mixed capitals tell the two orders apart: by byte value Beta and Zeta would come before
  // alpha, while the listing expected below ignores case. The names that start with a dot must not
  // show up in any result.
  for (const char* f : {"Zeta", "alpha", "Beta", "dir.kve", ".hidden"}) fs::create_directory(f);
  for (const char* f : {"b.kve", "A.KVE", "c.txt", "noext", "averylongenemyname.kve", ".x.kve"})
    make_file(f);
  // One search object serves all the listings below, so a new pattern has to start afresh after an
  // earlier search has run out.
  DirectorySearch search;
  // An empty pattern asks for the next match of the running search, and an empty name means there
  // is none.
  EXPECT_EQ(find_file(search, "", kAttributeArchive), "");  // before any search

  EXPECT_EQ(all_results(search, "*", kAttributeDirectory),
            (std::vector<std::string>{".", "..", "alpha", "Beta", "dir.kve", "Zeta"}));
  EXPECT_EQ(find_file(search, "", kAttributeDirectory), "");  // stays ended
  // The folder dir.kve fits this pattern too, but the archive attribute asks for files only.
  EXPECT_EQ(all_results(search, "*.kve", kAttributeArchive),
            (std::vector<std::string>{"A.KVE", "averylongenemyname.kve", "b.kve"}));
  EXPECT_EQ(
      all_results(search, "*.*", kAttributeArchive),
      (std::vector<std::string>{"A.KVE", "averylongenemyname.kve", "b.kve", "c.txt", "noext"}));
  EXPECT_EQ(all_results(search, "*.spr", kAttributeArchive), std::vector<std::string>{});

  // A pattern may name its folder, in any case.
  fs::create_directory("bat");
  make_file("bat/a0.spr");
  make_file("bat/a1.spr");
  // Results are bare names, without the folder part of the pattern.
  EXPECT_EQ(all_results(search, "BAT\\*.SPR", kAttributeArchive),
            (std::vector<std::string>{"a0.spr", "a1.spr"}));
  // A missing folder gives an empty listing, just like a pattern that nothing fits.
  EXPECT_EQ(all_results(search, "nowhere\\*.*", kAttributeArchive), std::vector<std::string>{});
}

TEST(PlatformDirectoryPath, ComponentsFoundWhateverTheirCase) {
  ScratchDir dir(false);
  fs::create_directories("bat/Frames");
  make_file("bat/a0.spr", "frame");
  EXPECT_EQ(resolve_path("BAT\\A0.SPR"), "bat/a0.spr");
  // Each component is looked up by itself: "frames" takes the disk's spelling Frames, while x.spr,
  // which does not exist, stays as typed.
  EXPECT_EQ(resolve_path("bat\\frames\\x.spr"), "bat/Frames/x.spr");
  EXPECT_EQ(resolve_path("BAT\\NEW.SPR"), "bat/NEW.SPR");  // a new name keeps its spelling
  EXPECT_EQ(resolve_path("NOPE\\BAT"), "NOPE/BAT");        // nothing below a missing folder
  EXPECT_EQ(resolve_path("c:BAT\\A0.SPR"), "bat/a0.spr");
  EXPECT_EQ(read_text("BAT\\A0.SPR"), "frame");
  EXPECT_TRUE(file_exists("Bat\\A0.Spr"));
  EXPECT_TRUE(directory_exists("BAT\\FRAMES"));
  EXPECT_FALSE(file_exists("BAT"));
  EXPECT_FALSE(directory_exists("BAT\\A0.SPR"));
  EXPECT_FALSE(file_exists("BAT\\A1.SPR"));

  // current_directory() gives its path without the leading separator, so one is put in front to
  // make the path absolute.
  const std::string absolute = "\\" + current_directory() + "\\BAT\\A0.SPR";
  EXPECT_EQ(resolve_path(absolute), (fs::current_path() / "bat" / "a0.spr").string());
  EXPECT_EQ(resolve_path("C:" + absolute), (fs::current_path() / "bat" / "a0.spr").string());
}

TEST(PlatformDirectoryPath, CurrentDirectoryAndChangingIt) {
  ScratchDir dir(false);
  fs::create_directory("Enemies");
  // Builds the DOS form of the real path: the first slash is dropped and the others are turned
  // round, so /tmp/a would be expected as tmp\a.
  std::string expected = fs::current_path().string().substr(1);
  for (char& c : expected)
    if (c == '/') c = '\\';
  EXPECT_EQ(current_directory(), expected);
  EXPECT_EQ(current_drive(), 'C');
  EXPECT_EQ(drive_count(), 0);
  // Choosing another drive leaves the current folder where it was.
  change_drive('a');
  EXPECT_EQ(current_directory(), expected);

  EXPECT_EQ(change_directory("ENEMIES"), kFileOk);
  // The folder is reported as spelled on disk, not as it was typed.
  EXPECT_EQ(current_directory(), expected + "\\Enemies");
  EXPECT_EQ(change_directory(".."), kFileOk);
  EXPECT_EQ(current_directory(), expected);
  EXPECT_EQ(change_directory("missing"), kPathNotFound);
  // An empty path is an error, not a way to stay in place, and neither failed change moves the
  // current folder.
  EXPECT_EQ(change_directory(""), kPathNotFound);
  EXPECT_EQ(current_directory(), expected);
  // The root reads as an empty string, since the leading separator is left off. This step comes
  // last because relative paths would start from the root after it.
  EXPECT_EQ(change_directory("\\"), kFileOk);
  EXPECT_EQ(current_directory(), "");
}

TEST(PlatformDirectoryFiles, WriteThenRenameReplacesTheExistingFile) {
  ScratchDir dir(false);
  fs::create_directory("bat");
  make_file("bat/a0.spr", "old");

  std::string temp1, temp2;
  // Two temporary files for one target are alive at once, so they need different names or the
  // second would overwrite the first.
  ASSERT_EQ(write_temp_file("BAT\\A0.SPR", bytes_of("new"), temp1), kFileOk);
  ASSERT_EQ(write_temp_file("BAT\\A0.SPR", bytes_of("other"), temp2), kFileOk);
  EXPECT_NE(temp1, temp2);
  EXPECT_EQ(fs::path(temp1).parent_path(), fs::path("bat"));  // beside the target
  EXPECT_EQ(read_text("BAT\\A0.SPR"), "old");                 // untouched until committed
  DirectorySearch search;
  // Both temporary files still exist here, yet the search shows only the real one.
  EXPECT_EQ(all_results(search, "BAT\\*.*", kAttributeArchive),
            (std::vector<std::string>{"a0.spr"}));

  // The bytes are synced before the rename, so that the new name does not come to stand for data
  // not yet written out.
  EXPECT_EQ(sync_file(temp1), kFileOk);
  EXPECT_EQ(commit_file(temp1, "BAT\\A0.SPR"), kFileOk);
  // The commit used up temp1, but temp2 was never committed and has to be removed by whoever holds
  // its name.
  EXPECT_EQ(remove_file(temp2), kFileOk);
  EXPECT_EQ(read_text("bat\\a0.spr"), "new");
  // One entry in the old spelling shows that A0.SPR replaced a0.spr and did not become a second
  // file beside it.
  EXPECT_EQ(list_directory("bat"), (std::vector<std::string>{"a0.spr"}));

  EXPECT_EQ(write_whole_file("Bat\\A0.Spr", bytes_of("third")), kFileOk);
  EXPECT_EQ(write_whole_file("ENEMY.KVE", bytes_of("")), kFileOk);
  EXPECT_EQ(read_text("bat/a0.spr"), "third");
  EXPECT_EQ(read_text("enemy.kve"), "");
  // An empty path lists the current folder, with folders among the names, and the new file keeps
  // the capitals it was written with.
  EXPECT_EQ(list_directory(""), (std::vector<std::string>{"bat", "ENEMY.KVE"}));
  EXPECT_EQ(list_directory("BAT"), (std::vector<std::string>{"a0.spr"}));
}

TEST(PlatformDirectoryFiles, ReplacedFileKeepsItsPermissions) {
  ScratchDir dir(false);
  make_file("keep.kve", "old");
  chmod("keep.kve", 0640);
  ASSERT_EQ(write_whole_file("KEEP.KVE", bytes_of("new")), kFileOk);
  struct stat st;
  ASSERT_EQ(stat("keep.kve", &st), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(PlatformDirectoryFiles, RemovingByPatternEmptiesTheFrameFolder) {
  ScratchDir dir(false);
  fs::create_directories("bat/sub");
  for (const char* f : {"bat/a0.spr", "bat/A1.SPR", "bat/notes.txt", "bat/noext"}) make_file(f);
  // The pattern takes files only, noext among them, and leaves the folder sub alone.
  EXPECT_EQ(remove_file("BAT\\*.*"), kFileOk);
  EXPECT_EQ(list_directory("bat"), (std::vector<std::string>{"sub"}));
  // Only sub is left, and a folder does not count as a match, so the second call finds nothing to
  // remove.
  EXPECT_EQ(remove_file("BAT\\*.*"), kFileNotFound);
  EXPECT_EQ(remove_directory("BAT"), kPathFileAccess);  // the folder inside stays
  EXPECT_EQ(remove_directory("BAT\\SUB"), kFileOk);
  EXPECT_EQ(remove_directory("BAT"), kFileOk);
  EXPECT_FALSE(directory_exists("bat"));
  EXPECT_EQ(make_directory("BAT"), kFileOk);
  // On a file system that tells case apart, this also checks that the new folder has the spelling
  // given.
  EXPECT_TRUE(fs::is_directory("BAT"));
}

TEST(PlatformDirectoryFiles, ErrorCodes) {
  ScratchDir dir(false);
  fs::create_directories("bat/sub");
  make_file("bat/a0.spr");
  std::vector<uint8_t> bytes = bytes_of("unchanged");
  std::string temp;
  struct Case {
    const char* what;
    int code, expected;
  };
  // The calls run while this table is being built, in the order listed, and the loop below only
  // compares their results. Where a case needs something set up first, a comma expression does it
  // just before the call, as with the pipe and the temporary file z. Reading the pipe must return
  // an error and not wait for a writer.
  const Case cases[] = {
      {"read a missing file", read_whole_file("missing.bin", bytes), kFileNotFound},
      {"read in a missing folder", read_whole_file("nodir\\x.bin", bytes), kPathNotFound},
      {"read a folder", read_whole_file("BAT", bytes), kPathFileAccess},
      {"read a pipe", (mkfifo("pipe", 0644), read_whole_file("PIPE", bytes)), kPathFileAccess},
      {"read through a file", read_whole_file("bat\\a0.spr\\x", bytes), kPathNotFound},
      {"write in a missing folder", write_whole_file("nodir\\x.bin", bytes), kPathNotFound},
      {"temp in a missing folder", write_temp_file("nodir\\x.bin", bytes, temp), kPathNotFound},
      {"sync a missing file", sync_file("gone.tmp"), kFileNotFound},
      {"sync in a missing folder", sync_file("nodir\\x.bin"), kPathNotFound},
      {"commit a missing temp", commit_file("gone.tmp", "x.bin"), kFileNotFound},
      {"commit over a folder", (write_temp_file("z", bytes, temp), commit_file(temp, "BAT")),
       kPathFileAccess},
      {"remove a missing file", remove_file("missing"), kFileNotFound},
      {"remove in a missing folder", remove_file("nodir\\x"), kPathNotFound},
      {"remove a folder as a file", remove_file("BAT\\SUB"), kPathFileAccess},
      {"make an existing folder", make_directory("bat"), kPathFileAccess},
      {"make in a missing folder", make_directory("nodir\\sub"), kPathNotFound},
      {"remove a non-empty folder", remove_directory("BAT"), kPathFileAccess},
      {"remove a missing folder", remove_directory("missing"), kPathNotFound},
      {"change to a file", change_directory("BAT\\A0.SPR"), kPathNotFound},
  };
  for (const Case& c : cases) EXPECT_EQ(c.code, c.expected) << c.what;
  EXPECT_EQ(bytes, bytes_of("unchanged"));  // failed reads leave the buffer alone
  // A commit that fails must not leave its target behind.
  EXPECT_FALSE(file_exists("x.bin"));
}

TEST(PlatformDirectoryFiles, ReadOnlyFolderIsPermissionDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  ScratchDir dir(false);
  fs::create_directory("locked");
  make_file("locked/a.kve", "old");
  // Making or removing an entry needs write permission on the folder, not on the file. With 0555
  // the folder can still be searched, so a.kve stays readable while each change is refused.
  chmod("locked", 0555);
  std::string temp;
  EXPECT_EQ(write_temp_file("LOCKED\\A.KVE", bytes_of("new"), temp), kPermissionDenied);
  EXPECT_EQ(remove_file("LOCKED\\A.KVE"), kPermissionDenied);
  EXPECT_EQ(make_directory("LOCKED\\SUB"), kPermissionDenied);
  EXPECT_EQ(read_text("locked\\a.kve"), "old");
  // Until write permission is back, a.kve could not be deleted and the scratch folder could not be
  // cleared.
  chmod("locked", 0755);
}
