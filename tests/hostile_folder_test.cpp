// A folder made by someone else, opened by the real program: a planted save journal, lock file,
// frame-image link, recovery folder or view.ini never makes a reader (check, export, import, the
// editor opening and saving the enemy) rename, remove, truncate, create or write a file outside
// the enemy, the program ends with the documented message, and it stays small.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "files/enemy_file.h"
#include "files/save_journal.h"
#include "image_support.h"
#include "menu_script.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::vector<uint8_t>>;

constexpr long kMostKilobytes = 100 * 1024;
constexpr uint64_t kLongestKept = 1 << 20;  // longer files are compared by their size
constexpr uint64_t kTwoGigabytes = uint64_t{2} << 30;
const std::string kVictim = "victim's own words";

// Two frames of colour `colour`, saved as `dos_name`.
void save_enemy(const std::string& dos_name, int colour) {
  auto ed = std::make_unique<Editor>();
  document_reset(*ed);
  set_frame_px(*ed, 0, 0, 0, colour);
  set_frame_px(*ed, 1, 50, 50, colour);
  ed->document_name = dos_name;
  ASSERT_TRUE(save_document(*ed).ok);
}

// Every file and folder under `folder` with its bytes (a link as "-> target"), by path.
Tree tree(const fs::path& folder) {
  Tree found;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(e.path(), folder).string();
    if (e.is_symlink()) {
      const std::string to = "-> " + fs::read_symlink(e.path()).string();
      found[name] = {to.begin(), to.end()};
    } else if (e.is_regular_file() && e.file_size() > kLongestKept) {
      const std::string size = "size " + std::to_string(e.file_size());  // a sparse giant
      found[name] = {size.begin(), size.end()};
    } else if (e.is_regular_file()) {
      found[name] = file_bytes(e.path());
    } else {
      found[name + (e.is_directory() ? "/" : "?")] = {};
    }
  }
  return found;
}

// What lies outside the enemy mod/bat (its file, frame folder and hidden files beside it) and
// outside the outputs of a run.
Tree outside_the_enemy() {
  Tree all = tree(".");
  for (auto it = all.begin(); it != all.end();) {
    const std::string& n = it->first;
    const bool enemy = n.rfind("mod/bat", 0) == 0 || n.rfind("mod/.bat", 0) == 0 ||
                       n.rfind("mod/.", 0) == 0 || n.rfind("out.", 0) == 0 ||
                       n.rfind("run.", 0) == 0 || n == "peak.txt";
    it = enemy ? all.erase(it) : std::next(it);
  }
  return all;
}

std::string hex64(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

// A journal as docs/file-formats.md lays it out, its last line summed as a save sums it (FNV-1a
// is no secret): `lines` between the first line and the last.
void plant_journal(const std::string& lines) {
  const std::string body = "dabwick save journal\n" + lines;
  put_file("mod/.bat.kve.journal", body + "end " + hex64(content_sum(bytes_of(body))) + "\n");
}

// A temporary file of the editor's naming, whole for the journal that names it.
std::string planted_temp_line(const std::string& target) {
  const std::string evil = "not the user's";
  put_file("mod/.x~abcd", evil);
  return "file " + std::to_string(evil.size()) + " " + hex64(content_sum(bytes_of(evil))) +
         " .x~abcd " + target + "\n";
}

struct ProgramRun {
  int status = -1;
  long peak_kilobytes = -1;
  std::string out, err;
};

// `dabwick ARGS` in the current folder, measured by tests/tools/peak_memory.cpp; a run that hangs
// is ended after a minute and shows as status 124.
ProgramRun run(const std::string& args) {
  const std::string command =
      "timeout 60 " + std::string(DABWICK_BINARY) + " " + args + " >run.out 2>run.err";
  ProgramRun r;
  const pid_t child = fork();
  if (child == 0) {
    execl(DABWICK_PEAK_MEMORY, "dabwick_peak_memory", "peak.txt", command.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child)
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const std::vector<uint8_t> peak = file_bytes("peak.txt"), out = file_bytes("run.out"),
                             err = file_bytes("run.err");
  if (!peak.empty()) r.peak_kilobytes = std::stol(std::string(peak.begin(), peak.end()));
  r.out.assign(out.begin(), out.end());
  r.err.assign(err.begin(), err.end());
  return r;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The readers, each with the status it ends with when it reads the enemy as it stands beside
// something left alone, and where its words go.
struct Reader {
  const char* name;
  std::string args;
  bool refuses;  // a writer: it stops rather than write beside what it left alone
};
const std::string kOpenThenSave = kKeyPastTitle + "wait 2\n" + click(150, 112) + "wait 2\n" +
                                  click(60, 60) + "wait 2\n" + click(150, 112) + "wait 2\n" +
                                  choose(kFileMenuX, 3) + "wait 8\n" + click(150, 112) + "wait 2\n";
const Reader kReaders[] = {
    {"check", "check mod/bat.kve", true},
    {"export", "export mod/bat.kve --sheet out.png", false},
    {"import", "import sheet.png --to mod/bat.kve --force", true},
    {"open and save", "--headless --script script.txt mod/bat", false},
};

struct Planted {
  const char* name;
  std::function<void()> plant;
  std::string message;  // in what check, export and import tell ("" for none)
};

class HostileFolder : public ::testing::Test {
 protected:
  ScratchDir dir;
  void SetUp() override {
    fs::create_directories("mod");
    fs::create_directories("home");
    save_enemy("mod\\bat", 5);
    save_enemy("mod\\other", 9);
    ASSERT_EQ(run("export mod/other.kve --sheet sheet.png").status, 0);
    put_file("home/victim.txt", kVictim);
    put_file("home/gone.txt", kVictim);
    put_file("script.txt", kOpenThenSave);
  }

  // Each planting before each reader, in a folder put back as it was between them.
  void try_all(const std::vector<Planted>& planted) {
    const Tree start = tree(".");
    for (const Planted& p : planted) {
      for (const Reader& reader : kReaders) {
        SCOPED_TRACE(std::string(p.name) + ", " + reader.name);
        p.plant();
        const Tree before = outside_the_enemy();
        const ProgramRun r = run(reader.args);
        EXPECT_EQ(outside_the_enemy(), before) << "every file outside the enemy as it was";
        EXPECT_EQ(file_bytes("home/victim.txt"), bytes_of(kVictim));
        EXPECT_FALSE(fs::exists("home/new.txt"));
        EXPECT_NE(r.status, 124) << "ended in time";
        EXPECT_GT(r.peak_kilobytes, 0);
        EXPECT_LT(r.peak_kilobytes, kMostKilobytes);
        if (reader.args.rfind("--headless", 0) == 0) {
          EXPECT_EQ(r.status, 0) << r.err;
        } else if (!p.message.empty()) {
          EXPECT_EQ(r.status, reader.refuses ? 1 : 0) << r.out << r.err;
          EXPECT_TRUE(contains(r.out + r.err, p.message)) << r.out << r.err;
        }
        put_back(start);
      }
    }
  }

  // The folder as it was at the start: whatever a planting or a run made goes.
  static void put_back(const Tree& start) {
    for (const char* top : {"mod", "home"}) {
      std::error_code ec;
      fs::remove_all(top, ec);
    }
    for (const auto& [name, bytes] : start) {
      if (name.rfind("mod", 0) != 0 && name.rfind("home", 0) != 0) continue;
      if (name.back() == '/')
        fs::create_directories(name);
      else
        put_file(name, bytes);
    }
    for (const char* out : {"out.png", "run.out", "run.err", "peak.txt"}) fs::remove(out);
  }
};

// The script of the editor's reader does what it means to: in a plain folder it opens the enemy
// and saves it with a dab of colour.
TEST_F(HostileFolder, TheEditorsReaderOpensAndSaves) {
  const std::vector<uint8_t> old = file_bytes("mod/bat.kve");
  const ProgramRun r = run(kReaders[3].args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(file_bytes("mod/bat.kve"), old);
}

const std::string kForeign = "a save record that this program did not write was left alone";

TEST_F(HostileFolder, AJournalNamingFilesNotTheEnemysOwnIsLeftAlone) {
  const std::string absolute = (fs::path(dir.path()) / "home" / "victim.txt").string();
  try_all({
      {"a target above the folder", [] { plant_journal(planted_temp_line("../home/victim.txt")); },
       kForeign},
      {"an absolute target", [absolute] { plant_journal(planted_temp_line(absolute)); }, kForeign},
      {"another enemy's image",
       [] { plant_journal(planted_temp_line("other\\a0.spr") + "stale other\\a1.spr\n"); },
       kForeign},
      {"a stale name outside", [] { plant_journal("stale ../home/gone.txt\n"); }, kForeign},
      {"a temporary image larger than any, 2 GB",
       [] {
         put_file("mod/bat/.a0.s~abcd", "");
         fs::resize_file("mod/bat/.a0.s~abcd", kTwoGigabytes);
         plant_journal("file " + std::to_string(kTwoGigabytes) + " 0123456789abcdef " +
                       "bat/.a0.s~abcd bat\\a0.spr\n");
       },
       kForeign},
      {"a temporary file outside",
       [] {
         plant_journal("file " + std::to_string(kVictim.size()) + " " +
                       hex64(content_sum(bytes_of(kVictim))) + " ../home/.gone~abcd bat.kve\n");
         put_file("home/.gone~abcd", kVictim);
       },
       kForeign},
  });
}

TEST_F(HostileFolder, ALockFileThatIsNoPlainFileIsNeitherUsedNorChanged) {
  const std::string not_file = ".bat.kve.journal: not a regular file";
  try_all({
      {"a symbolic link to the user's file",
       [] { fs::create_symlink("../home/victim.txt", "mod/.bat.kve.journal"); }, not_file},
      {"a hard link to the user's file",
       [] { fs::create_hard_link("home/victim.txt", "mod/.bat.kve.journal"); }, not_file},
      {"a dangling link", [] { fs::create_symlink("../home/new.txt", "mod/.bat.kve.journal"); },
       not_file},
      {"a folder", [] { fs::create_directories("mod/.bat.kve.journal/inside"); }, not_file},
      {"a pipe", [] { mkfifo("mod/.bat.kve.journal", 0644); }, not_file},
      {"2 GB, sparse",
       [] {
         put_file("mod/.bat.kve.journal", "dabwick save journal\n");
         fs::resize_file("mod/.bat.kve.journal", kTwoGigabytes);
       },
       ".bat.kve.journal: too large"},
      {"64 KB and one byte",
       [] {
         put_file("mod/.bat.kve.journal", "dabwick save journal\n");
         fs::resize_file("mod/.bat.kve.journal", kJournalLimit + 1);
       },
       ".bat.kve.journal: too large"},
  });
}

// A journal just inside the bound is read: a whole one of the enemy's own is finished.
TEST_F(HostileFolder, AJournalAsLongAsOneMayBeIsRead) {
  const std::string first = "dabwick save journal\n", stale = "stale bat\\a1.spr\n";
  const size_t end_line = std::string("end 0123456789abcdef\n").size();
  std::string lines;
  while (first.size() + lines.size() + stale.size() + end_line <= kJournalLimit) lines += stale;
  plant_journal(lines);
  ASSERT_GT(file_bytes("mod/.bat.kve.journal").size() + stale.size(), kJournalLimit);
  const ProgramRun r = run("check mod/bat.kve");
  EXPECT_EQ(r.out, "mod/bat.kve: a1.spr: missing\n") << r.err;  // the stale image went
  EXPECT_FALSE(fs::exists("mod/bat/a1.spr"));
  EXPECT_FALSE(fs::exists("mod/.bat.kve.journal"));
}

TEST_F(HostileFolder, AFrameImageLinkingOutOfTheFolderIsNotWrittenThrough) {
  const Planted link{"a frame image linking outside",
                     [] {
                       fs::remove("mod/bat/a0.spr");
                       fs::create_symlink("../../home/victim.txt", "mod/bat/a0.spr");
                     },
                     ""};
  try_all({link});
  link.plant();
  const ProgramRun r = run("import sheet.png --to mod/bat.kve --force");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.err, "a0.spr: a link out of the enemy's folder")) << r.err;
  EXPECT_EQ(file_bytes("home/victim.txt"), bytes_of(kVictim));
  // A link to a file inside the folder that holds the enemy is still written through.
  fs::remove("mod/bat/a0.spr");
  put_file("mod/shared.spr", "");
  fs::create_symlink("../shared.spr", "mod/bat/a0.spr");
  const ProgramRun inside = run("import sheet.png --to mod/bat.kve --force");
  EXPECT_EQ(inside.status, 0) << inside.err;
  EXPECT_TRUE(fs::is_symlink("mod/bat/a0.spr"));
  EXPECT_EQ(file_bytes("mod/shared.spr"), file_bytes("mod/other/a0.spr"));
}

// A save that holds its lock past a reader's wait (20 s; it is stopped here, holding it): the
// reader reads nothing of the enemy mid-save, and says so.
TEST_F(HostileFolder, AReaderFacingASaveStillRunningReadsNothing) {
  plant_journal(planted_temp_line("bat.kve"));
  const int held = open("mod/.bat.kve.journal", O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  const ProgramRun r = run("export mod/bat.kve --sheet out.png");
  close(held);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "dabwick: mod/bat.kve is busy: a save is still running\n");
  EXPECT_FALSE(fs::exists("out.png"));
  EXPECT_TRUE(fs::exists("mod/.x~abcd")) << "the save's files are its own to finish";
}

// --- The recovery folder and the view settings ----------------------------------------------

TEST_F(HostileFolder, APlantedRecoveryFolderKeepsTheUsersFiles) {
  fs::create_directories("rec/dabwick-1-1/work");
  put_file("rec/dabwick-1-1/dabwick-recovery", "");
  put_file("rec/dabwick-1-1/notes.txt", kVictim);
  put_file("rec/dabwick-1-1/work/more.txt", kVictim);
  fs::create_directories("rec/dabwick-1-2");
  put_file("rec/dabwick-1-2/dabwick-recovery", "");
  fs::create_symlink("../../home/new.txt", "rec/dabwick-1-2/lock");
  fs::create_directories("rec/dabwick-1-3");
  put_file("rec/dabwick-1-3/dabwick-recovery", "");
  fs::create_directory_symlink("../../home", "rec/dabwick-1-3/g1");
  put_file("quiet.txt", kKeyPastTitle + "wait 3\n");
  const Tree before = tree(".");
  const ProgramRun r = run("--headless --script quiet.txt --recovery rec");
  EXPECT_EQ(r.status, 0) << r.err;
  Tree after = tree(".");
  for (const char* own : {"run.out", "run.err", "peak.txt"}) after.erase(own);
  Tree expected = before;
  for (const char* own : {"run.out", "run.err", "peak.txt"}) expected.erase(own);
  EXPECT_EQ(after, expected);
  EXPECT_FALSE(fs::exists("home/new.txt"));
}

TEST_F(HostileFolder, AViewSettingsFileThatIsNoPlainFileIsNotRead) {
  struct Case {
    const char* name;
    std::function<void()> plant;
    std::string message;
  };
  const Case cases[] = {
      {"a pipe", [] { mkfifo("conf/view.ini", 0644); }, "view.ini: not a regular file"},
      {"a link to a device", [] { fs::create_symlink("/dev/zero", "conf/view.ini"); },
       "view.ini: not a regular file"},
      {"2 GB, sparse",
       [] {
         put_file("conf/view.ini", "grid=1\n");
         fs::resize_file("conf/view.ini", kTwoGigabytes);
       },
       "view.ini: too large"},
      {"64 KB and one byte", [] { put_file("conf/view.ini", std::string((64 << 10) + 1, '#')); },
       "view.ini: too large"},
  };
  put_file("quiet.txt", kKeyPastTitle + "wait 3\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories("conf");
    c.plant();
    const ProgramRun r = run("--headless --script quiet.txt --config conf");
    EXPECT_NE(r.status, 124) << "ended in time";
    EXPECT_LT(r.peak_kilobytes, kMostKilobytes);
    EXPECT_TRUE(contains(r.out + r.err, c.message)) << r.out << r.err;
    EXPECT_EQ(file_bytes("/dev/null").size(), 0u);
    fs::remove_all("conf");
  }
  // Just inside the bound it is read.
  fs::create_directories("conf");
  put_file("conf/view.ini", std::string((64 << 10) - 7, '#') + "\ngrid=1");
  const ProgramRun r = run("--headless --script quiet.txt --config conf");
  EXPECT_FALSE(contains(r.out + r.err, "view.ini")) << r.out << r.err;
}

}  // namespace
