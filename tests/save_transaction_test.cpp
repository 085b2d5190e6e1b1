// A save as one transaction: a save killed at any of its calls leaves the enemy wholly old or
// wholly new once it is next read (by Open or by check), and the next save leaves no temporary
// file. The kill is made at every call in turn, on an in-memory disk and on the real one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "exchange/enemy_check.h"
#include "files/enemy_file.h"
#include "files/save_journal.h"
#include "platform/directory.h"
#include "save_crash_disk.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::vector<uint8_t>>;

// Frames 0..frames-1 each hold a block of `colour` whose size tells the frame.
std::unique_ptr<Editor> enemy(int frames, int colour) {
  auto ed = std::make_unique<Editor>();
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < 10 + f; ++y)
      for (int x = 0; x < 5 + f % 7; ++x) set_frame_px(*ed, f, x, y, colour);
  ed->data.boxes[0][0] = {1, 2, 3, colour % 100, 4};
  return ed;
}

bool journal_or_temp(const std::string& name) {
  return name.find(".tmp") != std::string::npos || name.find(".journal") != std::string::npos;
}

// The enemy files on an in-memory disk, without journal and temporary files.
Files enemy_files(const MemoryDisk& disk) {
  Files out;
  for (const auto& [name, bytes] : disk.files)
    if (!journal_or_temp(name)) out[name] = bytes;
  return out;
}

bool nothing_left_over(const MemoryDisk& disk) {
  for (const auto& [name, bytes] : disk.files)
    if (journal_or_temp(name)) return false;
  return true;
}

struct Direction {
  const char* name;
  int old_frames, new_frames;  // more frames than before, and fewer (stale images to remove)
};
const Direction kDirections[] = {{"42 frames over 30", 30, 42}, {"8 frames over 42", 42, 8}};

// Every call of the save in turn is the one the process dies at; each time the enemy is read
// back wholly old or wholly new, by Open on even calls and by check on odd ones, and a save
// after it leaves nothing behind.
TEST(SaveTransaction, AKillAtAnyCallLeavesTheEnemyWholeForTheNextReader) {
  for (const Direction& d : kDirections) {
    SCOPED_TRACE(d.name);
    LockingMemoryDisk start;
    auto old_enemy = enemy(d.old_frames, 7), new_enemy = enemy(d.new_frames, 9);
    old_enemy->document_name = new_enemy->document_name = "OLD";
    ASSERT_TRUE(save_document(*old_enemy, start.services()).ok);
    const Files old_files = enemy_files(start);
    LockingMemoryDisk whole = start;
    ASSERT_TRUE(save_document(*new_enemy, whole.services()).ok);
    const Files new_files = enemy_files(whole);
    ASSERT_NE(old_files, new_files);

    int finished = 0, rolled_forward = 0;
    for (int call = 0; finished == 0; ++call) {
      SCOPED_TRACE("killed at call " + std::to_string(call));
      LockingMemoryDisk disk = start;
      KillSwitch kill{call};
      bool killed = false;
      try {
        new_enemy->document_name = "OLD";
        save_document(*new_enemy, killable(disk.services(), kill));
      } catch (const Killed&) {
        killed = true;
      }
      if (!killed) ++finished;
      disk.handles.clear();  // the kernel lets go of a dead process's locks
      const bool journal_left = !disk.files[".old.kve.journal"].empty();
      if (call % 2 == 0) {
        auto reader = std::make_unique<Editor>();
        reader->document_name = "OLD";
        ASSERT_TRUE(load_document(*reader, disk.services()).ok);
      } else {
        EXPECT_TRUE(check_enemy(disk.services(), "OLD").empty());
      }
      const Files now = enemy_files(disk);
      EXPECT_TRUE(now == old_files || now == new_files);
      if (journal_left && now == new_files) ++rolled_forward;
      if (journal_left) {
        EXPECT_EQ(disk.files.count(".old.kve.journal"), 0u) << "the reader finished it";
      }
      ASSERT_TRUE(save_document(*old_enemy, disk.services()).ok);
      EXPECT_TRUE(nothing_left_over(disk));
      EXPECT_TRUE(enemy_files(disk) == old_files);
    }
    EXPECT_GT(rolled_forward, 0) << "some kills fell among the renames";
  }
}

// The disk as a save leaves it when killed with its journal written whole and no file renamed.
LockingMemoryDisk killed_before_the_first_rename(const LockingMemoryDisk& start, Editor& ed) {
  for (int call = 0;; ++call) {
    LockingMemoryDisk disk = start;
    KillSwitch kill{call};
    try {
      save_document(ed, killable(disk.services(), kill));
      ADD_FAILURE() << "never killed with a whole journal";
      return disk;
    } catch (const Killed&) {
    }
    disk.handles.clear();
    SaveJournal journal;
    if (read_journal(disk.files[".old.kve.journal"], "", journal)) return disk;
  }
}

// A journal that does not read whole (cut short while written) and one whose temporary file is
// damaged both undo the save: the temporary files go, the old enemy stays.
TEST(SaveTransaction, AJournalThatIsNotWholeIsUndone) {
  LockingMemoryDisk start;
  auto old_enemy = enemy(3, 7), new_enemy = enemy(3, 9);
  old_enemy->document_name = new_enemy->document_name = "OLD";
  ASSERT_TRUE(save_document(*old_enemy, start.services()).ok);
  const Files old_files = enemy_files(start);

  struct Damage {
    const char* name;
    std::function<void(LockingMemoryDisk&)> apply;
  };
  const Damage damages[] = {
      {"the journal's last line lost",
       [](LockingMemoryDisk& disk) {
         auto& j = disk.files[".old.kve.journal"];
         j.resize(j.size() - 3);
       }},
      {"a byte of the journal changed",
       [](LockingMemoryDisk& disk) { disk.files[".old.kve.journal"][30] ^= 1; }},
      {"a temporary image cut short",
       [](LockingMemoryDisk& disk) {
         for (auto& [name, bytes] : disk.files)
           if (name.rfind("OLD\\a1.spr.tmp", 0) == 0) bytes.pop_back();
       }},
      {"a pixel of a temporary image changed, its size kept",
       [](LockingMemoryDisk& disk) {
         for (auto& [name, bytes] : disk.files)
           if (name.rfind("OLD\\a1.spr.tmp", 0) == 0) bytes.back() ^= 1;
       }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    LockingMemoryDisk disk = killed_before_the_first_rename(start, *new_enemy);
    ASSERT_TRUE(enemy_files(disk) == old_files);
    d.apply(disk);
    auto reader = std::make_unique<Editor>();
    reader->document_name = "OLD";
    ASSERT_TRUE(load_document(*reader, disk.services()).ok);
    EXPECT_TRUE(enemy_files(disk) == old_files);
    EXPECT_TRUE(nothing_left_over(disk));
  }
}

// The journal's own sum guards every byte of it, not only its sizes: a journal whose stale-image
// line was changed to name a0.spr is undone, never acted on (acted on, it would commit the new
// images and then delete the new a0.spr).
TEST(SaveTransaction, AJournalChangedAnywhereIsUndone) {
  LockingMemoryDisk start;
  auto old_enemy = enemy(8, 7), new_enemy = enemy(3, 9);
  old_enemy->document_name = new_enemy->document_name = "OLD";
  ASSERT_TRUE(save_document(*old_enemy, start.services()).ok);
  const Files old_files = enemy_files(start);
  LockingMemoryDisk disk = killed_before_the_first_rename(start, *new_enemy);
  std::vector<uint8_t>& journal = disk.files[".old.kve.journal"];
  std::string text(journal.begin(), journal.end());
  const size_t stale = text.find("stale OLD\\a7.spr");
  ASSERT_NE(stale, std::string::npos) << text;
  text.replace(stale, 16, "stale OLD\\a0.spr");
  journal.assign(text.begin(), text.end());
  auto reader = std::make_unique<Editor>();
  reader->document_name = "OLD";
  ASSERT_TRUE(load_document(*reader, disk.services()).ok);
  EXPECT_TRUE(enemy_files(disk) == old_files);
}

// The enemy file is renamed into place last, after every image: a kill between the renames
// leaves the old enemy file naming the frames, never a new one naming images not yet there.
TEST(SaveTransaction, TheEnemyFileIsRenamedLast) {
  LockingMemoryDisk start;
  auto old_enemy = enemy(3, 7), new_enemy = enemy(5, 9);
  old_enemy->document_name = new_enemy->document_name = "OLD";
  ASSERT_TRUE(save_document(*old_enemy, start.services()).ok);
  std::vector<DiskCall> log;
  ASSERT_TRUE(save_document(*new_enemy, recorded(start.services(), log)).ok);
  std::vector<std::string> commits;
  for (const DiskCall& c : log)
    if (c.call == "commit") commits.push_back(c.path);
  ASSERT_EQ(commits.size(), 6u);
  EXPECT_EQ(commits.back(), "OLD.kve");
}

// A journal that cannot be emptied once its save is finished is no finished save: check says
// the save could not be finished.
TEST(SaveTransaction, AJournalThatCannotBeEmptiedIsNotAFinishedSave) {
  LockingMemoryDisk start;
  auto old_enemy = enemy(3, 7), new_enemy = enemy(3, 9);
  old_enemy->document_name = new_enemy->document_name = "OLD";
  ASSERT_TRUE(save_document(*old_enemy, start.services()).ok);
  LockingMemoryDisk disk = killed_before_the_first_rename(start, *new_enemy);
  FileServices services = disk.services();
  services.write_locked = [](int, const std::vector<uint8_t>&) { return int(kPermissionDenied); };
  const std::vector<EnemyProblem> problems = check_enemy(services, "OLD");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problem_line("OLD.kve", problems[0]),
            "OLD.kve: a save was cut short and could not be finished");
}

// A lock file name fits 255 bytes: "." + the enemy file's name + ".journal", the name cut where
// it would not fit (an enemy name of 242 characters fits whole, one of 243 is cut by one).
TEST(SaveTransaction, TheLockFileNameFitsAFileName) {
  for (const size_t length : {242u, 243u, 250u}) {
    SCOPED_TRACE(length);
    const std::string base(length, 'b');
    const DocumentNames names = document_names(base);
    const std::string name = journal_name(names);
    EXPECT_LE(name.size(), 255u);
    EXPECT_EQ(name.substr(name.size() - 8), ".journal");
    if (length == 242) {
      EXPECT_EQ(name, "." + base + ".kve.journal");
    }
  }
}

// A save that finds another still holding the enemy's lock after the wait writes nothing and
// says the enemy is busy.
TEST(SaveTransaction, ASaveWaitedOutByAnotherWritesNothing) {
  LockingMemoryDisk disk;
  auto old_enemy = enemy(3, 7), new_enemy = enemy(3, 9);
  old_enemy->document_name = new_enemy->document_name = "OLD";
  ASSERT_TRUE(save_document(*old_enemy, disk.services()).ok);
  const Files old_files = enemy_files(disk);
  FileServices services = disk.services();
  services.lock = [](const std::string&, bool, bool, bool& made) {
    made = false;
    return kLockBusy;
  };
  const FileResult saved = save_document(*new_enemy, services);
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.message, "OLD.kve is busy");
  EXPECT_TRUE(enemy_files(disk) == old_files);
}

// The largest frame image there can be, 64,011 bytes (a 7-byte header and the 64,004 bytes of
// the buffer: the width and height words and 320 x 200 pixels), is read; one byte more is not.
// An enemy file over 1 MB is refused as too large.
TEST(SaveTransaction, TheLargestReadsAreAsLargeAsTheFilesCanBe) {
  LockingMemoryDisk disk;
  auto one = enemy(1, 7);
  one->document_name = "OLD";
  ASSERT_TRUE(save_document(*one, disk.services()).ok);
  std::vector<uint8_t> image = {0xFD, 0, 0, 0, 0, 0x04, 0xFA, 0x00, 0x0A, 200, 0};
  image.resize(64011, 40);
  for (const bool one_more : {false, true}) {
    SCOPED_TRACE(one_more ? "64,012 bytes" : "64,011 bytes");
    disk.files["OLD\\a0.spr"] = image;
    if (one_more) disk.files["OLD\\a0.spr"].push_back(40);
    auto reader = std::make_unique<Editor>();
    reader->document_name = "OLD";
    const LoadResult read = load_document(*reader, disk.services());
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.unread_frames, one_more ? std::vector<int>{0} : std::vector<int>{});
  }
  disk.files["OLD.kve"].resize(size_t{2} << 20, ' ');
  auto reader = std::make_unique<Editor>();
  reader->document_name = "OLD";
  const LoadResult read = load_document(*reader, disk.services());
  EXPECT_FALSE(read.ok);
  EXPECT_NE(read.message.find("too large"), std::string::npos) << read.message;
}

// A save cut short in a folder that may no longer be written cannot be finished: check says so,
// the journal stays for a reader that can, and nothing is changed.
TEST(SaveTransaction, CheckSaysWhenASaveCutShortCannotBeFinished) {
  LockingMemoryDisk start;
  auto old_enemy = enemy(3, 7), new_enemy = enemy(3, 9);
  old_enemy->document_name = new_enemy->document_name = "OLD";
  ASSERT_TRUE(save_document(*old_enemy, start.services()).ok);
  LockingMemoryDisk disk = killed_before_the_first_rename(start, *new_enemy);
  const LockingMemoryDisk killed = disk;
  disk.read_only = {"", "OLD"};
  const std::vector<EnemyProblem> problems = check_enemy(disk.services(), "OLD");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problem_line("OLD.kve", problems[0]),
            "OLD.kve: a save was cut short and could not be finished");
  EXPECT_TRUE(disk.files == killed.files);

  disk.read_only.clear();
  EXPECT_TRUE(check_enemy(disk.services(), "OLD").empty());
  EXPECT_TRUE(nothing_left_over(disk));

  // Only the frame folder read-only: the journal, in the enemy's folder, could be removed, and
  // must not be, or the save would stay half done for good; by check, and by the next Save.
  for (const bool by_save : {false, true}) {
    SCOPED_TRACE(by_save ? "Save" : "check");
    disk = killed;
    disk.read_only = {"OLD"};
    if (by_save) {
      const FileResult saved = save_document(*new_enemy, disk.services());
      EXPECT_FALSE(saved.ok);
      EXPECT_EQ(saved.message, "could not finish the last save");
    } else {
      ASSERT_EQ(check_enemy(disk.services(), "OLD").size(), 1u);
    }
    EXPECT_EQ(disk.files[".old.kve.journal"], killed.files.at(".old.kve.journal"));
    disk.read_only.clear();
    EXPECT_TRUE(check_enemy(disk.services(), "OLD").empty());
    EXPECT_TRUE(nothing_left_over(disk));
  }
}

// A journal may give an image no more bytes than an image file can hold, 64,011: one that gives
// it 64,012 is no journal of this program's and is left alone; at 64,011 it is this program's
// (and, its temporary file not holding that many, the save is undone).
TEST(SaveTransaction, AJournalGivesAnImageNoMoreThanAnImageHolds) {
  LockingMemoryDisk start;
  auto old_enemy = enemy(3, 7), new_enemy = enemy(3, 9);
  old_enemy->document_name = new_enemy->document_name = "OLD";
  ASSERT_TRUE(save_document(*old_enemy, start.services()).ok);
  const LockingMemoryDisk killed = killed_before_the_first_rename(start, *new_enemy);
  for (const uint64_t size : {uint64_t{64011}, uint64_t{64012}}) {
    SCOPED_TRACE(size);
    LockingMemoryDisk disk = killed;
    SaveJournal journal;
    ASSERT_TRUE(read_journal(disk.files[".old.kve.journal"], "", journal));
    journal.files[0].size = size;
    disk.files[".old.kve.journal"] = journal_bytes(journal, "");
    const std::vector<EnemyProblem> problems = check_enemy(disk.services(), "OLD");
    const bool left_alone =
        !problems.empty() &&
        problem_line("OLD.kve", problems[0]).find("did not write") != std::string::npos;
    EXPECT_EQ(left_alone, size == 64012);
  }
}

// The journal names files relative to the enemy's folder, so that it reads the same from any
// current folder; names with blanks and other bytes come back as they were. A path outside the
// folder is never one a save writes: a journal naming one does not read.
TEST(SaveTransaction, TheJournalReadsBackFromAnyFolder) {
  SaveJournal j;
  j.files.push_back({"SUB/MY BAT/.a0.s~abcd", "SUB\\MY BAT\\a0.spr", 12, 0x0123456789abcdefu});
  j.files.push_back({"SUB/MY BAT/../.MY BAT.k~wxyz", "SUB\\MY BAT.kve", 300, 7});
  j.stale.push_back("SUB\\MY BAT\\a9.spr");
  j.stale.push_back("SUB\\MY BAT\\100%\n.spr");
  const std::vector<uint8_t> bytes = journal_bytes(j, "SUB\\");
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("file 12 0123456789abcdef MY%20BAT/.a0.s~abcd MY%20BAT\\a0.spr\n"),
            std::string::npos)
      << text;
  SaveJournal back;
  ASSERT_TRUE(read_journal(bytes, "..\\SUB\\", back));
  ASSERT_EQ(back.files.size(), 2u);
  EXPECT_EQ(back.files[0].temp, "..\\SUB\\MY BAT/.a0.s~abcd");
  EXPECT_EQ(back.files[0].target, "..\\SUB\\MY BAT\\a0.spr");
  EXPECT_EQ(back.files[0].sum, 0x0123456789abcdefu);
  EXPECT_EQ(back.files[1].temp, "..\\SUB\\.MY BAT.k~wxyz") << "the climb is taken out";
  EXPECT_EQ(back.stale,
            (std::vector<std::string>{"..\\SUB\\MY BAT\\a9.spr", "..\\SUB\\MY BAT\\100%\n.spr"}));
  for (size_t cut = 0; cut < bytes.size(); ++cut)
    EXPECT_FALSE(read_journal({bytes.begin(), bytes.begin() + static_cast<long>(cut)}, "", back))
        << "cut at " << cut;
  for (const std::string outside : {"/elsewhere/.real.k~wxyz", "C:\\.real.k~wxyz",
                                    "../.real.k~wxyz", "SUB/../../.real.k~wxyz", "D:\\.x~abcd"}) {
    SaveJournal far = j;
    far.files[1].temp = outside;
    EXPECT_FALSE(read_journal(journal_bytes(far, "SUB\\"), "SUB\\", back)) << outside;
  }
}

// The enemy's files on the real disk, hidden ones apart; and put back as they were.
Files files_now(const std::string& base) {
  Files out;
  out[base + ".kve"] = file_bytes(base + ".kve");
  for (const std::string& name : names_in(base))
    if (name[0] != '.') out[name] = file_bytes(fs::path(base) / name);
  return out;
}

void put_back(const std::string& base, const Files& files) {
  fs::remove_all(base);
  fs::create_directory(base);
  for (const auto& [name, bytes] : files) {
    const fs::path path = name == base + ".kve" ? fs::path(name) : fs::path(base) / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }
}

// On the real disk: killed at a spread of its calls, the save is finished or undone by the
// command `check` as it reads the enemy, and the lock file goes with it.
TEST(SaveTransaction, OnTheRealDiskCheckFinishesASaveThatWasKilled) {
  ScratchDir dir;
  auto old_enemy = enemy(30, 7), new_enemy = enemy(42, 9);
  old_enemy->document_name = new_enemy->document_name = "OLD";
  ASSERT_TRUE(save_document(*new_enemy).ok);
  const Files new_files = files_now("OLD");
  fs::remove_all("OLD");
  ASSERT_TRUE(save_document(*old_enemy).ok);
  const Files old_files = files_now("OLD");
  int rolled_forward = 0, calls = 0;
  for (int call = 0;; call += 11) {
    SCOPED_TRACE("killed at call " + std::to_string(call));
    put_back("OLD", old_files);
    KillSwitch kill{call};
    try {
      save_document(*new_enemy, killable(system_file_services(), kill));
      break;  // no call left to be killed at
    } catch (const Killed&) {
    }
    calls = kill.calls_made;
    std::vector<uint8_t> journal;
    SaveJournal whole;
    const bool journal_left =
        read_whole_file(".old.kve.journal", journal) == 0 && read_journal(journal, "", whole);
    const BinaryRun run = run_binary("check OLD.kve");
    EXPECT_EQ(run.status, 0) << run.output;
    const Files now = files_now("OLD");
    EXPECT_TRUE(now == old_files || now == new_files);
    if (journal_left) {
      EXPECT_TRUE(now == new_files) << "a whole journal is finished";
      ++rolled_forward;
    }
    EXPECT_FALSE(fs::exists(".old.kve.journal"));
  }
  EXPECT_GT(calls, 100);
  EXPECT_GT(rolled_forward, 0);
}

// Leftovers of the editor's own naming go when the enemy is saved; a file of the user's that
// only looks like one stays. They are left as a killed save leaves them: beside its lock file,
// here empty (killed before the journal was written).
TEST(SaveTransaction, ASaveRemovesTheTemporaryFilesItsKilledSavesLeft) {
  ScratchDir dir;
  auto ed = enemy(2, 7);
  ed->document_name = "BAT";
  ASSERT_TRUE(save_document(*ed).ok);
  const std::vector<std::string> leftovers = {".BAT.k~a0z9", ".bat.K~0000", "BAT/.a0.s~0000",
                                              "BAT/.a1.s~zzzz", "BAT/.A41.S~1234"};
  const std::vector<std::string> kept = {".BAT.k~A0Z9",   "BAT/.a0.s~000", "BAT/.a0.spr~0000",
                                         ".OTHER.k~0000", "BAT/notes.txt", "BAT/.a42.s~0000"};
  for (const std::string& name : leftovers) std::ofstream(name) << "x";
  for (const std::string& name : kept) std::ofstream(name) << "x";
  std::ofstream(".bat.kve.journal").flush();
  ASSERT_TRUE(save_document(*ed).ok);
  for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(name)) << name;
  EXPECT_FALSE(fs::exists(".bat.kve.journal"));
}

// A save writes its temporary files only while it holds the lock file, and removes that last;
// so the enemy's folder, which may hold thousands of files, is looked through for leftovers
// only when the lock file was already there as the save began (a save killed earlier), and
// the small frame folder always. A reader that finds the lock file of a save killed before its
// journal was written takes the leftovers away with it, or no later save would look for them.
TEST(SaveTransaction, LeftoversAreLookedForOnlyBesideALockFileLeftBehind) {
  struct Case {
    const char* name;
    bool lock_file_left;
    bool read_first;  // check reads the enemy before the save
    bool enemy_folder_looked_through;
    bool enemy_folder_leftover_goes;
  };
  const Case cases[] = {
      {"no lock file: only the frame folder", false, false, false, false},
      {"a lock file left: both folders", true, false, true, true},
      {"a lock file left, check first", true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    auto ed = enemy(2, 7);
    ed->document_name = "BAT";
    ASSERT_TRUE(save_document(*ed).ok);
    // The first can only be a leftover when a lock file is there; the second is one whatever.
    const std::string beside = ".BAT.k~a0z9", in_frames = "BAT/.a0.s~0000";
    std::ofstream(beside) << "x";
    std::ofstream(in_frames) << "x";
    if (c.lock_file_left) std::ofstream(".bat.kve.journal").flush();
    if (c.read_first) {
      const BinaryRun run = run_binary("check BAT.kve");
      EXPECT_EQ(run.status, 0) << run.output;
      EXPECT_FALSE(fs::exists(".bat.kve.journal"));
    }
    std::vector<std::string> looked_in;
    FileServices disk = system_file_services();
    disk.remove_leftover_temps = [&](const std::string& folder,
                                     const std::vector<std::string>& names) {
      looked_in.push_back(folder);
      remove_leftover_temps(folder, names);
    };
    ASSERT_TRUE(save_document(*ed, disk).ok);
    const std::vector<std::string> frames_only = {"BAT"}, both = {"", "BAT"};
    EXPECT_EQ(looked_in, c.enemy_folder_looked_through ? both : frames_only);
    EXPECT_EQ(fs::exists(beside), !c.enemy_folder_leftover_goes);
    EXPECT_FALSE(fs::exists(in_frames));
    EXPECT_FALSE(fs::exists(".bat.kve.journal"));
  }
}

}  // namespace
