// The real program saving while it is killed with SIGKILL, and two of it saving one enemy at
// once. The kills are timed from what the save does on disk (seen through inotify): from its
// first temporary file over the whole save, and from its journal over the renames. The run
// with kills makes 100 of them; DABWICK_SAVE_KILLS=N makes N.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "files/enemy_file.h"
#include "files/save_journal.h"
#include "menu_script.h"
#include "support.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using Files = std::map<std::string, std::vector<uint8_t>>;

const std::string kYes = click(115, 112) + "wait 3\n";
std::string save_as(const std::string& name) {
  return choose(kFileMenuX, 4) + typed(name + "\r") + "wait 3\n";
}
const std::string kSave = choose(kFileMenuX, 3) + "wait 8\n";
const std::string kDab = click(51, 41) + "wait 2\n";  // colour 47 at frame pixel (50, 40)

void write_text(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// An enemy of `frames` frames, each a block of `colour` whose size tells the frame, saved as
// `name`.
void save_enemy(const std::string& name, int frames, int colour) {
  auto ed = std::make_unique<Editor>();
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < 20 + f; ++y)
      for (int x = 0; x < 30 + f % 11; ++x) set_frame_px(*ed, f, x, y, colour);
  ed->document_name = name;
  ASSERT_TRUE(save_document(*ed).ok);
}

// The enemy's files, hidden ones apart.
Files files_of(const std::string& base) {
  Files out;
  out[base + ".kve"] = file_bytes(base + ".kve");
  if (fs::exists(base))
    for (const std::string& name : names_in(base))
      if (name[0] != '.') out[name] = file_bytes(fs::path(base) / name);
  return out;
}

std::vector<std::string> hidden_names(const fs::path& folder) {
  std::vector<std::string> out;
  for (const std::string& name : names_in(folder))
    if (name[0] == '.') out.push_back(name);
  return out;
}

// The program started in the current folder, its output dropped.
pid_t start_program(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> argv{const_cast<char*>(DABWICK_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(DABWICK_BINARY, argv.data());
    _exit(127);
  }
  return pid;
}

int wait_for_end(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// What a save does in the folders watched: its files made, its journal written and removed.
class SaveWatch {
 public:
  SaveWatch(const std::string& journal, const std::vector<std::string>& folders)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), journal_(journal) {
    for (const std::string& f : folders)
      inotify_add_watch(fd_, f.c_str(), IN_CREATE | IN_MODIFY | IN_DELETE);
  }
  ~SaveWatch() { close(fd_); }
  void drain() {
    char buf[8192];
    while (read(fd_, buf, sizeof buf) > 0) {
    }
  }
  enum Event { kTemp, kJournalWritten, kJournalGone };
  // Waits (polling, at most `limit`) for `wanted`; false when it did not come.
  bool wait_for(Event wanted, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    alignas(inotify_event) char buf[8192];
    while (Clock::now() < end) {
      const ssize_t n = read(fd_, buf, sizeof buf);
      for (ssize_t at = 0; n > 0 && at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
        const std::string name = e->len ? e->name : "";
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        if (wanted == kTemp && (e->mask & IN_CREATE) && name.find('~') != std::string::npos)
          return true;
        if (wanted == kJournalWritten && (e->mask & IN_MODIFY) && name == journal_) return true;
        if (wanted == kJournalGone && (e->mask & IN_DELETE) && name == journal_) return true;
      }
      if (n <= 0) std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    return false;
  }

 private:
  int fd_;
  std::string journal_;
};

int kills_wanted() {
  const char* n = std::getenv("DABWICK_SAVE_KILLS");
  return n != nullptr && std::atoi(n) > 0 ? std::atoi(n) : 100;
}

// Save As of a 42-frame enemy over another, killed again and again: from the first temporary
// file at a moment spread over the whole save, or from the journal at a moment spread over the
// renames. Each time `check` reads the enemy wholly as it was or wholly as the killed save was
// to leave it, and the next save leaves no temporary file.
TEST(SaveKill, ASaveAsKilledAtAnyMomentLeavesTheEnemyWholeForCheck) {
  ScratchDir dir;
  save_enemy("SRCA", 42, 9);
  save_enemy("SRCB", 42, 11);
  save_enemy("OLD", 30, 7);
  const Files source[2] = {files_of("SRCA"), files_of("SRCB")};
  auto as_old = [](Files f, const std::string& from) {
    f["OLD.kve"] = f[from + ".kve"];
    f.erase(from + ".kve");
    return f;
  };
  const Files target[2] = {as_old(source[0], "SRCA"), as_old(source[1], "SRCB")};
  const std::string script = kKeyPastTitle + save_as("old") + kYes + "wait 8\n";
  write_text("save_as.txt", script);
  auto args = [](int which) {
    return std::vector<std::string>{"--headless", "--script", "save_as.txt",
                                    which == 0 ? "SRCA.kve" : "SRCB.kve"};
  };
  SaveWatch watch(".old.kve.journal", {".", "OLD"});

  // How long a whole save and its renames take here, from two runs left alone.
  long save_us = 0, renames_us = 0;
  for (int which = 0; which < 2; ++which) {
    watch.drain();
    const pid_t pid = start_program(args(which));
    ASSERT_TRUE(watch.wait_for(SaveWatch::kTemp, std::chrono::seconds(20)));
    const auto first = Clock::now();
    ASSERT_TRUE(watch.wait_for(SaveWatch::kJournalWritten, std::chrono::seconds(20)));
    const auto journal = Clock::now();
    ASSERT_TRUE(watch.wait_for(SaveWatch::kJournalGone, std::chrono::seconds(20)));
    const auto gone = Clock::now();
    wait_for_end(pid);
    save_us = std::max<long>(
        save_us, std::chrono::duration_cast<std::chrono::microseconds>(gone - first).count());
    renames_us = std::max<long>(
        renames_us, std::chrono::duration_cast<std::chrono::microseconds>(gone - journal).count());
    ASSERT_TRUE(files_of("OLD") == target[which]);
  }

  std::mt19937 rng(22);
  Files before = files_of("OLD");
  int old_kept = 0, new_made = 0, unfinished = 0, kills = 0;
  const int wanted = kills_wanted();
  // Runs that end on their own before the kill lands count as runs, not kills.
  int runs = 0;
  for (int i = 0; kills < wanted && i < 3 * wanted; ++i, ++runs) {
    const int which = i % 2;
    const bool over_renames = i % 3 != 0;
    SCOPED_TRACE("kill " + std::to_string(i));
    watch.drain();
    const pid_t pid = start_program(args(which));
    const bool seen = watch.wait_for(over_renames ? SaveWatch::kJournalWritten : SaveWatch::kTemp,
                                     std::chrono::seconds(20));
    const long spread = over_renames ? renames_us : save_us;
    std::this_thread::sleep_for(std::chrono::microseconds(
        std::uniform_int_distribution<long>(0, i % 3 == 2 ? 0 : spread)(rng)));
    kill(pid, SIGKILL);
    const int status = wait_for_end(pid);
    ASSERT_TRUE(seen) << "the save never began";
    if (WIFSIGNALED(status)) ++kills;

    std::vector<uint8_t> journal;
    SaveJournal whole;
    if (read_whole_file(".old.kve.journal", journal) == 0 && read_journal(journal, "", whole))
      ++unfinished;
    const BinaryRun check = run_binary("check OLD.kve");
    EXPECT_EQ(check.status, 0) << check.output;
    const Files now = files_of("OLD");
    const bool old = now == before, made = now == target[which];
    EXPECT_TRUE(old || made) << "mixed: neither the enemy before nor the one saved";
    old_kept += old && !made;
    new_made += made;
    before = now;
    EXPECT_FALSE(fs::exists(".old.kve.journal")) << "check finished the save";
  }
  std::printf(
      "%d kills of %d runs: %d left the enemy as it was, %d as saved, %d with a whole "
      "journal\n",
      kills, runs, old_kept, new_made, unfinished);
  EXPECT_GE(kills, wanted);
  EXPECT_GT(unfinished, 0) << "some kills fell among the renames";
  EXPECT_GT(old_kept, 0);
  EXPECT_GT(new_made, 0);

  // The next save, left alone, leaves no temporary file of the killed ones.
  const pid_t pid = start_program(args(0));
  wait_for_end(pid);
  EXPECT_TRUE(files_of("OLD") == target[0]);
  EXPECT_TRUE(hidden_names(".").empty()) << hidden_names(".")[0];
  EXPECT_TRUE(hidden_names("OLD").empty()) << hidden_names("OLD")[0];
}

// Save As "bat" over an enemy spelled "Bat", killed among its renames, and then read first by
// export or import, which take the names of their command line exactly: each finishes the save
// onto "Bat" as Open and check would, so export reads the enemy wholly old or wholly new, and
// import leaves no second enemy file or frame folder beside it.
TEST(SaveKill, ACaseDifferentSaveAsIsFinishedWhollyByExportAndImport) {
  ScratchDir dir;
  save_enemy("SRCA", 42, 9);
  save_enemy("Bat", 30, 7);
  ASSERT_EQ(run_binary("export SRCA.kve --sheet sheet.png").status, 0);
  ASSERT_EQ(run_binary("import sheet.png --to REF.kve").status, 0);
  Files saved = files_of("SRCA");
  saved["Bat.kve"] = saved["SRCA.kve"];
  saved.erase("SRCA.kve");
  write_text("save_as.txt", kKeyPastTitle + save_as("bat") + kYes + "wait 8\n");
  const std::vector<std::string> args{"--headless", "--script", "save_as.txt", "SRCA.kve"};
  SaveWatch watch(".bat.kve.journal", {".", "Bat"});
  std::mt19937 rng(32);
  const int wanted = std::max(kills_wanted() / 2, 4);
  int finished_by_reader = 0, kills = 0;
  for (int i = 0; kills < wanted && i < 3 * wanted; ++i) {
    const bool by_export = i % 2 == 0;
    SCOPED_TRACE("kill " + std::to_string(i) + (by_export ? ", export" : ", import"));
    save_enemy("Bat", 30, 7);
    const Files before = files_of("Bat");
    watch.drain();
    const pid_t pid = start_program(args);
    ASSERT_TRUE(watch.wait_for(SaveWatch::kJournalWritten, std::chrono::seconds(20)));
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<long>(0, 3000)(rng)));
    kill(pid, SIGKILL);
    if (WIFSIGNALED(wait_for_end(pid))) ++kills;
    finished_by_reader += fs::exists(".bat.kve.journal");
    if (by_export) {
      const BinaryRun run = run_binary("export Bat.kve --sheet out.png");
      EXPECT_EQ(run.status, 0) << run.output;
      const Files now = files_of("Bat");
      EXPECT_TRUE(now == before || now == saved) << "mixed: neither the old enemy nor the new";
    } else {
      const BinaryRun run = run_binary("import sheet.png --to Bat.kve --force");
      EXPECT_EQ(run.status, 0) << run.output;
      EXPECT_EQ(file_bytes("Bat.kve"), file_bytes("REF.kve"));
    }
    fs::remove("out.png");
    EXPECT_EQ(names_in("."), (std::set<std::string>{"Bat", "Bat.kve", "REF", "REF.kve", "SRCA",
                                                    "SRCA.kve", "dabwik.prf", "default.pal",
                                                    "names.txt", "save_as.txt", "sheet.png"}))
        << "no second enemy beside Bat";
    EXPECT_TRUE(hidden_names("Bat").empty());
  }
  std::printf("%d kills, %d left a journal for the reader\n", kills, finished_by_reader);
  EXPECT_GT(finished_by_reader, 0) << "some kills fell among the renames";
}

// Two editors saving one enemy at moments spread over a save: the enemy is wholly one of them.
TEST(SaveKill, TwoEditorsSavingOneEnemyAtOnceLeaveOneOfThemWhole) {
  ScratchDir dir;
  save_enemy("SRCA", 42, 9);
  save_enemy("SRCB", 20, 11);
  save_enemy("TARGET", 30, 7);
  auto as_target = [](Files f, const std::string& from) {
    f["TARGET.kve"] = f[from + ".kve"];
    f.erase(from + ".kve");
    return f;
  };
  const Files a = as_target(files_of("SRCA"), "SRCA"), b = as_target(files_of("SRCB"), "SRCB");
  write_text("save_as.txt", kKeyPastTitle + save_as("target") + kYes + "wait 8\n");
  std::mt19937 rng(7);
  for (int i = 0; i < 24; ++i) {
    SCOPED_TRACE("round " + std::to_string(i));
    const bool a_first = i % 2 == 0;
    const pid_t first =
        start_program({"--headless", "--script", "save_as.txt", a_first ? "SRCA.kve" : "SRCB.kve"});
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<long>(0, 60000)(rng)));
    const pid_t second =
        start_program({"--headless", "--script", "save_as.txt", a_first ? "SRCB.kve" : "SRCA.kve"});
    EXPECT_EQ(WEXITSTATUS(wait_for_end(first)), 0);
    EXPECT_EQ(WEXITSTATUS(wait_for_end(second)), 0);
    const Files now = files_of("TARGET");
    EXPECT_TRUE(now == a || now == b) << "mixed: neither editor's enemy";
    EXPECT_TRUE(hidden_names(".").empty());
    EXPECT_TRUE(hidden_names("TARGET").empty());
  }
}

bool a_copy_is_left(const std::string& copies) {
  std::error_code ec;
  for (fs::recursive_directory_iterator it(copies, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename() == "info.txt") return true;
  return false;
}

// Save As, killed while it saves; the next start offers the copy, Yes, Save: the work goes to
// the name Save As gave, and the enemy it was opened from is as it was.
TEST(SaveKill, ACopyRecoveredAfterAKilledSaveAsIsSavedUnderTheNewName) {
  ScratchDir dir;
  save_enemy("BAT", 42, 9);
  const Files bat = files_of("BAT");
  const std::string copies = dir.path() + "/copies";
  write_text("work.txt", kKeyPastTitle + kDab + "wait 140\n" + save_as("keep") + "wait 8\n");
  write_text("recover.txt", kKeyPastTitle + "wait 2\n" + kYes + kSave);
  SaveWatch watch(".keep.kve.journal", {"."});
  bool killed_in_save = false;
  for (int attempt = 0; attempt < 20 && !killed_in_save; ++attempt) {
    fs::remove_all(copies);
    fs::remove_all("KEEP");
    fs::remove("KEEP.kve");
    watch.drain();
    const pid_t pid =
        start_program({"--headless", "--script", "work.txt", "--recovery", copies, "BAT.kve"});
    ASSERT_TRUE(watch.wait_for(SaveWatch::kTemp, std::chrono::seconds(20)) ||
                fs::exists("KEEP.kve"));
    kill(pid, SIGKILL);
    killed_in_save = WIFSIGNALED(wait_for_end(pid)) && a_copy_is_left(copies);
  }
  ASSERT_TRUE(killed_in_save) << "no kill fell within the save";
  ASSERT_EQ(run_binary("--headless --script recover.txt --recovery " + copies).status, 0);
  auto keep = std::make_unique<Editor>();
  keep->document_name = "KEEP";
  ASSERT_TRUE(load_document(*keep).ok);
  EXPECT_EQ(frame_pixel(*keep, 0, 50, 40), 47) << "the work is in the Save As name";
  EXPECT_TRUE(files_of("BAT") == bat) << "the enemy opened first is untouched";
}

}  // namespace
