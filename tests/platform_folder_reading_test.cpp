// What the readings of a folder keep: the names a command or a save keeps to spell missing
// names whatever their case, and the listing a file search keeps between scroll steps. Both
// must give what a fresh reading gives, after this program's own changes and others'.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "directory_support.h"
#include "platform/directory.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A folder's change times move on by the tick of the system's clock: a change made by another
// program within the tick of the last reading would look like none.
void let_the_clock_tick() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

}  // namespace

TEST(PlatformFolderReading, KeptNamesSpellAsAFreshReadingDoes) {
  ScratchDir dir(false);
  for (const char* f : {"BAT.kve", "bat.kve", "Bird.kve", "zz"}) make_file(f);
  fs::create_directory("Frames");
  make_file("Frames/a0.spr");
  struct Case {
    const char* dos_path;
    const char* expected;
  };
  const Case cases[] = {
      {"bat.kve", "bat.kve"},    // the exact name, though another spelling is first
      {"Bat.KVE", "BAT.kve"},    // several spellings: the first in listing order
      {"BIRD.KVE", "Bird.kve"},  //
      {"frames\\A0.SPR", "Frames/a0.spr"},
      {"FRAMES\\NEW.SPR", "Frames/NEW.SPR"},
      {"NEW.KVE", "NEW.KVE"},  // missing: spelled as asked
      {"NEW\\A0.SPR", "NEW/A0.SPR"},
      {"ZZ", "zz"},
  };
  for (const Case& c : cases) EXPECT_EQ(resolve_path(c.dos_path), c.expected) << c.dos_path;
  const KeptFolderNames kept;
  for (int pass = 0; pass < 2; ++pass)  // the first reads the folders, the second only keeps
    for (const Case& c : cases) EXPECT_EQ(resolve_path(c.dos_path), c.expected) << c.dos_path;
}

TEST(PlatformFolderReading, KeptNamesFollowThisProgramsChanges) {
  ScratchDir dir(false);
  make_file("TWO.kve");
  make_file("two.kve");
  const KeptFolderNames kept;
  EXPECT_EQ(resolve_path("NEW.KVE"), "NEW.KVE");  // the folder is read and its names kept
  ASSERT_EQ(write_whole_file("new.kve", bytes("enemy")), kFileOk);
  EXPECT_EQ(resolve_path("NEW.KVE"), "new.kve");
  ASSERT_EQ(make_directory("New"), kFileOk);
  EXPECT_EQ(resolve_path("NEW\\A0.SPR"), "New/A0.SPR");
  ASSERT_EQ(write_whole_file("NEW\\a0.spr", bytes("frame")), kFileOk);
  EXPECT_EQ(resolve_path("NEW\\A0.SPR"), "New/a0.spr");
  // The temporary name of a write is gone from the kept names once the file is in place.
  std::string temp;
  ASSERT_EQ(write_temp_file("new.kve", bytes("again"), temp), kFileOk);
  std::string shouted = temp;
  for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(resolve_path(shouted), temp);
  ASSERT_EQ(commit_file(temp, "new.kve"), kFileOk);
  EXPECT_EQ(resolve_path(shouted), shouted);

  // Two spellings: when the first goes, the other is found.
  EXPECT_EQ(resolve_path("Two.Kve"), "TWO.kve");
  ASSERT_EQ(remove_file("TWO.kve"), kFileOk);
  EXPECT_EQ(resolve_path("Two.Kve"), "two.kve");
  ASSERT_EQ(remove_file("NEW\\*.*"), kFileOk);
  EXPECT_EQ(resolve_path("NEW\\A0.SPR"), "New/A0.SPR");
  ASSERT_EQ(remove_directory("NEW"), kFileOk);
  EXPECT_EQ(resolve_path("NEW\\A0.SPR"), "NEW/A0.SPR");
  ASSERT_EQ(remove_file("NEW.KVE"), kFileOk);
  EXPECT_EQ(resolve_path("NEW.KVE"), "NEW.KVE");
}

TEST(PlatformFolderReading, KeptNamesSeeOtherProgramsChanges) {
  ScratchDir dir(false);
  fs::create_directory("bat");
  const KeptFolderNames kept;
  EXPECT_EQ(resolve_path("OTHER.KVE"), "OTHER.KVE");
  EXPECT_EQ(resolve_path("BAT\\A0.SPR"), "bat/A0.SPR");
  let_the_clock_tick();
  make_file("other.kve");
  make_file("bat/a0.spr");
  EXPECT_EQ(resolve_path("OTHER.KVE"), "other.kve");
  EXPECT_EQ(resolve_path("BAT\\A0.SPR"), "bat/a0.spr");
  let_the_clock_tick();
  fs::remove("other.kve");
  fs::rename("bat", "Bat");
  EXPECT_EQ(resolve_path("OTHER.KVE"), "OTHER.KVE");
  EXPECT_EQ(resolve_path("BAT\\A0.SPR"), "Bat/a0.spr");
}

// Each thread keeps its own names, and none outlive the KeptFolderNames that kept them.
TEST(PlatformFolderReading, KeptNamesBelongToTheirThreadAndTheirTime) {
  ScratchDir dir(false);
  {
    const KeptFolderNames kept;
    EXPECT_EQ(resolve_path("LATE.KVE"), "LATE.KVE");
    std::thread([] {
      make_file("late.kve");  // unseen by the kept names, but this thread keeps none
      EXPECT_EQ(resolve_path("LATE.KVE"), "late.kve");
    }).join();
  }
  EXPECT_EQ(resolve_path("LATE.KVE"), "late.kve");
}

TEST(PlatformFolderReading, KeptListingAsAFreshOne) {
  ScratchDir dir(false);
  for (const char* f : {"b.kve", "A.KVE", "notes.txt"}) make_file(f);
  fs::create_directory("beta");
  fs::create_directory("Alpha");
  // Links are listed as what they name; a link to nothing and a pipe are not listed.
  fs::create_symlink("b.kve", "link.kve");
  fs::create_directory_symlink("beta", "gamma");
  fs::create_symlink("nothing", "dangling.kve");
  ASSERT_EQ(mkfifo("pipe.kve", 0600), 0);
  const std::vector<std::string> folders{".", "..", "Alpha", "beta", "gamma"};
  const std::vector<std::string> kve{"A.KVE", "b.kve", "link.kve"};
  DirectorySearch search;
  // As the file dialog asks at every step: files, then folders, again and again.
  for (int step = 0; step < 3; ++step) {
    EXPECT_EQ(all_results(search, "*.kve", kAttributeArchive), kve) << step;
    EXPECT_EQ(all_results(search, "*", kAttributeDirectory), folders) << step;
  }
  EXPECT_EQ(all_results(search, "*.*", kAttributeArchive),
            (std::vector<std::string>{"A.KVE", "b.kve", "link.kve", "notes.txt"}));
  EXPECT_EQ(all_results(search, "ALPHA", kAttributeDirectory), std::vector<std::string>{"Alpha"});

  let_the_clock_tick();
  make_file("C.kve");
  fs::remove("A.KVE");
  EXPECT_EQ(all_results(search, "*.kve", kAttributeArchive),
            (std::vector<std::string>{"b.kve", "C.kve", "link.kve"}));
  // Another folder is another listing.
  make_file("beta/x.kve");
  EXPECT_EQ(all_results(search, "BETA\\*.KVE", kAttributeArchive),
            std::vector<std::string>{"x.kve"});
  EXPECT_EQ(all_results(search, "*.kve", kAttributeArchive),
            (std::vector<std::string>{"b.kve", "C.kve", "link.kve"}));
}

// A file system whose times are coarse (the page's keeps whole seconds, FAT two) shows a change
// made within one step of its clock as no change at all: here the kept listing's times are set
// to the folder's new ones, as such a file system would leave them.
void times_stood_still(DirectorySearch& search) {
  struct stat st;
  ASSERT_EQ(stat(search.kept.folder.empty() ? "." : search.kept.folder.c_str(), &st), 0);
  search.kept.changed = {st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
  search.kept.modified = {st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
  search.kept.size = st.st_size;
}

TEST(PlatformFolderReading, KeptListingReadAgainWhileItsTimesCannotTellAChange) {
  ScratchDir dir(false);
  make_file("A.kve");
  DirectorySearch search;
  EXPECT_EQ(all_results(search, "*.kve", kAttributeArchive), std::vector<std::string>{"A.kve"});
  // Read just after the folder changed: a change now might leave its times as they are.
  EXPECT_FALSE(search.kept.settled);
  make_file("B.kve");
  times_stood_still(search);
  EXPECT_EQ(all_results(search, "*.kve", kAttributeArchive),
            (std::vector<std::string>{"A.kve", "B.kve"}));

  // Read again once the last change lies further back than the times' resolution: that
  // reading stands while the times do, for the dialog's every step.
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_EQ(all_results(search, "*.kve", kAttributeArchive),
            (std::vector<std::string>{"A.kve", "B.kve"}));
  EXPECT_TRUE(search.kept.settled);
  make_file("C.kve");
  times_stood_still(search);
  EXPECT_EQ(all_results(search, "*.kve", kAttributeArchive),
            (std::vector<std::string>{"A.kve", "B.kve"}));
  // This program's own write into the folder makes it be read again whatever its times say.
  forget_listing(search);
  EXPECT_EQ(all_results(search, "*.kve", kAttributeArchive),
            (std::vector<std::string>{"A.kve", "B.kve", "C.kve"}));
}

// A folder of more entries than a search orders at first: the files come in name order
// (case-blind, the exact spelling deciding between names equal but for case) all the way,
// past the first few hundred, also when a search of the folders comes between.
TEST(PlatformFolderReading, ManyEntriesComeInNameOrderAllTheWay) {
  ScratchDir dir(false);
  std::vector<std::string> files, folders{".", ".."};
  uint32_t seed = 12345;
  for (int i = 0; i < 1500; ++i) {
    seed = seed * 1103515245u + 12345u;
    std::string name;
    for (int k = 0; k < 6; ++k)
      name += static_cast<char>((seed >> (3 * k + 8)) % 2 ? 'A' + (seed >> (2 * k)) % 4
                                                          : 'a' + (seed >> (2 * k)) % 4);
    name += "-" + std::to_string(i % 700) + ".kve";
    if (fs::exists(name)) continue;
    make_file(name);
    files.push_back(name);
  }
  // Names that sort before "." still come after "." and "..".
  for (const char* early : {"#old", "-tmp", "!"}) {
    folders.push_back(early);
    fs::create_directory(early);
  }
  for (int i = 0; i < 30; ++i) {
    folders.push_back("Dir" + std::to_string(29 - i));
    fs::create_directory(folders.back());
  }
  auto name_order = [](const std::string& a, const std::string& b) {
    std::string la = a, lb = b;
    for (char& c : la) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : lb) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return la != lb ? la < lb : a < b;
  };
  std::sort(files.begin(), files.end(), name_order);
  std::sort(folders.begin() + 2, folders.end(), name_order);
  ASSERT_GT(files.size(), 1400u);
  DirectorySearch search;
  std::vector<std::string> first;
  for (std::string n = find_file(search, "*.kve", kAttributeArchive); first.size() < 600;
       n = find_file(search, "", kAttributeArchive))
    first.push_back(n);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), files.begin()));
  EXPECT_EQ(all_results(search, "*", kAttributeDirectory), folders);
  EXPECT_EQ(all_results(search, "*.kve", kAttributeArchive), files);
  // "*." is the names without an extension, as a name without a dot has an empty one.
  make_file("NOTES");
  make_file("readme");
  let_the_clock_tick();
  EXPECT_EQ(all_results(search, "*.", kAttributeArchive),
            (std::vector<std::string>{"NOTES", "readme"}));
}

// Save As takes the names of the folder its file dialog has just listed, while the folder is
// unchanged, instead of reading it again: every entry is there, hidden ones and those the
// dialog does not list included, and names are spelled as a reading spells them.
TEST(PlatformFolderReading, KeptNamesTakenFromAStandingListingAsFromAReading) {
  ScratchDir dir(false);
  for (const char* f : {"BAT.kve", "bat.kve", "Bird.kve", ".BAT.k~a0z9"}) make_file(f);
  ASSERT_EQ(mkfifo("Pipe.kve", 0600), 0);
  fs::create_symlink("nothing", "Gone.kve");
  struct Case {
    const char* dos_path;
    const char* expected;
  };
  const Case cases[] = {
      {"Bat.KVE", "BAT.kve"},          // the first spelling in listing order
      {"BIRD.KVE", "Bird.kve"},        //
      {"PIPE.KVE", "Pipe.kve"},        // not listed by the dialog, but there
      {"GONE.KVE", "Gone.kve"},        // a link to nothing: the same
      {".bat.K~A0Z9", ".BAT.k~a0z9"},  // hidden: the same
      {"NEW.KVE", "NEW.KVE"},          // missing
  };
  DirectorySearch search;
  ASSERT_EQ(all_results(search, "*.kve", kAttributeArchive),
            (std::vector<std::string>{"BAT.kve", "bat.kve", "Bird.kve"}));
  for (const bool from_listing : {false, true}) {
    SCOPED_TRACE(from_listing ? "from the listing" : "read");
    const auto kept = from_listing ? std::make_unique<KeptFolderNames>(search.kept)
                                   : std::make_unique<KeptFolderNames>();
    for (const Case& c : cases) EXPECT_EQ(resolve_path(c.dos_path), c.expected) << c.dos_path;
    EXPECT_EQ(kept->folders_read(), from_listing ? 0u : 1u);
  }
  {
    // This program's own changes are followed as in names read; the leftovers of a save are
    // found among them. (The clock ticks first, so that the change moves the folder's times.)
    let_the_clock_tick();
    const KeptFolderNames kept(search.kept);
    ASSERT_EQ(write_whole_file("Other.kve", bytes("enemy")), kFileOk);
    EXPECT_EQ(resolve_path("OTHER.KVE"), "Other.kve");
    remove_leftover_temps("", {"bat.kve"});
    EXPECT_FALSE(fs::exists(".BAT.k~a0z9"));
    EXPECT_EQ(kept.folders_read(), 0u);
  }
  // A listing older than the folder's last change is not taken.
  const KeptFolderNames kept(search.kept);
  EXPECT_EQ(resolve_path("OTHER.KVE"), "Other.kve");
  EXPECT_EQ(kept.folders_read(), 1u);
}
