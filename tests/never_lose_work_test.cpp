// Hostile cases driven through the real editor: each starts from an enemy saved on disk, does
// what a careless user or a bad disk would, and checks that nothing earlier was lost or changed
// unless the user agreed, and that the user was told.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

#include "files/enemy_file.h"
#include "menu_script.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::vector<uint8_t>>;

// Every file under the current folder but the editor's own data, by its relative path.
Files files_here() {
  Files files;
  for (const auto& e : fs::recursive_directory_iterator(".")) {
    if (!e.is_regular_file()) continue;
    const std::string name = fs::relative(e.path(), ".").string();
    if (name == "default.pal" || name == "names.txt") continue;
    files[name] = file_bytes(e.path());
  }
  return files;
}

const std::string kOpen = choose(kFileMenuX, 2);
const std::string kSave = choose(kFileMenuX, 3);
const std::string kSaveAs = choose(kFileMenuX, 4);
const std::string kYes = click(115, 112), kNo = click(190, 112), kOk = click(150, 112);
// After a notice over the browser the main loop needs a few frames before a menu click counts.

// Frames 0..2 painted, one behaviour of one step: the enemy BAT as the editor saves it.
void save_bat() {
  auto ed = started_editor();
  for (int f = 0; f < 3; ++f)
    for (int y = 10; y < 20 + f; ++y)
      for (int x = 30; x < 40; ++x) set_frame_px(*ed, f, x, y, 40 + f);
  ed->st.behaviour_count = 1;
  ed->data.behaviour_text_a[1] = "Fly";
  ed->data.behaviour_step_count[1] = 1;
  ed->data.step_frame[1][1] = 2;
  ed->document_name = "BAT";
  ASSERT_TRUE(save_document(*ed).ok);
}

// The notice or question on the dialog page: its lines centred on x 160 from y 80, 9 apart.
bool tells(const Editor& ed, const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const int width = static_cast<int>(lines[i].size()) * 8;
    if (!shows_text(ed, kDialogLayer, lines[i], 160 - width / 2, 80 + 9 * static_cast<int>(i),
                    kColourWhite))
      return false;
  }
  return true;
}

struct Case {
  const char* name;
  std::function<void(Editor&)> before;  // on disk and in the editor, after BAT is saved
  std::string script;                   // ends where the user is told
  std::vector<std::string> told;        // the lines of the notice or question, none if none
  std::string answer;                   // the user's answer, then the run goes on to its end
  // What the disk holds at the end, given what it held before the run.
  std::function<void(const Files& before, const Files& after, const Editor&)> check;
  // The case aims at the file system's root: it runs where the root is its scratch folder.
  bool at_root = false;
};

void unchanged(const Files& before, const Files& after, const Editor&) { EXPECT_EQ(after, before); }

void run_case(const Case& c, bool with_answer);

// Runs `body` in a child process whose root is the current (scratch) folder, working in its
// subfolder home/ with the editor's data, so that a save the root-folder refusal lets slip
// lands in the scratch folder, not in the real root. Only root may change its root; for anyone
// else the real root is not writable, and the body runs here.
void in_scratch_root(const std::function<void()>& body) {
  if (geteuid() != 0) return body();
  fs::create_directory("home");
  for (const char* data : {"default.pal", "dabwik.prf", "names.txt"})
    fs::rename(data, fs::path("home") / data);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (chroot(".") != 0 || chdir("/home") != 0) _exit(3);
    body();
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the case failed in its scratch root (status " << status << ")";
}

void check_case(const Case& c, bool with_answer) {
  SCOPED_TRACE(std::string(c.name) + (with_answer ? ", answered" : ", told"));
  ScratchDir dir;
  if (c.at_root)
    in_scratch_root([&] { run_case(c, with_answer); });
  else
    run_case(c, with_answer);
}

void run_case(const Case& c, bool with_answer) {
  save_bat();
  auto ed = started_editor();
  if (c.before) c.before(*ed);
  const Files before = files_here();
  play(*ed, c.script + (with_answer ? c.answer + "wait 2\n" : "wait 1\n"));
  if (!with_answer) {
    if (!c.told.empty()) {
      EXPECT_TRUE(tells(*ed, c.told));
    }
    return;
  }
  const Files after = files_here();
  try {
    c.check(before, after, *ed);
  } catch (const std::out_of_range&) {
    ADD_FAILURE() << "a file is missing before or after";
  }
}

TEST(NeverLoseWork, HostileCases) {
  const Case cases[] = {
      {"a name that ends in a folder",
       nullptr,
       kSaveAs + typed("bat\\\r"),
       {"Could not save", "no name"},
       kOk,
       unchanged},
      {"the root", nullptr, kSaveAs + typed("\\\r"), {"Could not save", "no name"}, kOk, unchanged},
      {"a drive's root",
       nullptr,
       kSaveAs + typed("c:\\\r"),
       {"Could not save", "no name"},
       kOk,
       unchanged},
      {"into the root folder by name",
       nullptr,
       kSaveAs + typed("\\x\r"),
       {"Could not save", "not into the root folder"},
       kOk,
       [](const Files& before, const Files& after, const Editor&) {
         EXPECT_EQ(after, before);
         EXPECT_FALSE(fs::exists("/X.kve"));
       },
       true},
      {"up and down again",
       [](Editor& ed) {
         fs::create_directory("SUB");
         set_frame_px(ed, 0, 1, 1, 9);
       },
       kSaveAs + typed("sub\\..\\x\r"),
       {},
       "",
       [](const Files& before, const Files& after, const Editor& ed) {
         for (const auto& [name, bytes] : after) {
           if (name == "X.kve" || name == "X/a0.spr") continue;
           EXPECT_EQ(bytes, before.at(name)) << name;
         }
         EXPECT_EQ(after.count("X.kve"), 1u);
         EXPECT_EQ(after.count("X/a0.spr"), 1u);
         EXPECT_TRUE(fs::is_empty("SUB"));
         EXPECT_EQ(ed.document_name, "X");
       }},
      {"Save As over another enemy, No",
       [](Editor& ed) { set_frame_px(ed, 0, 1, 1, 9); },
       kSaveAs + typed("bat\r"),
       {"BAT.KVE exists. Replace it?"},
       kNo,
       [](const Files& before, const Files& after, const Editor& ed) {
         EXPECT_EQ(after, before);
         EXPECT_EQ(ed.document_name, "");
       }},
      {"Save As over another enemy, Yes",
       [](Editor& ed) { set_frame_px(ed, 0, 1, 1, 9); },
       kSaveAs + typed("bat\r"),
       {"BAT.KVE exists. Replace it?"},
       kYes,
       [](const Files&, const Files& after, const Editor& ed) {
         EXPECT_EQ(ed.document_name, "BAT");
         EXPECT_EQ(after.count("BAT/a1.spr"), 0u) << "the user agreed to replace BAT whole";
         const std::string file(after.at("BAT.kve").begin(), after.at("BAT.kve").end());
         EXPECT_EQ(file.substr(0, 19), " 0 \r\n 1  1  1  1 \r\n");
       }},
      {"a missing image, then Save, No",
       [](Editor&) { fs::remove("BAT/a1.spr"); },
       kOpen + typed("bat\r") + kOk + "wait 8\n" + kSave,
       {"Frame 1 is empty: frames", "after it are not saved. Save?"},
       kNo,
       unchanged},
      {"a missing image, then Save, Yes",
       [](Editor&) { fs::remove("BAT/a1.spr"); },
       kOpen + typed("bat\r") + kOk + "wait 8\n" + kSave,
       {"Frame 1 is empty: frames", "after it are not saved. Save?"},
       kYes,
       [](const Files& before, const Files& after, const Editor&) {
         EXPECT_EQ(after.at("BAT/a0.spr"), before.at("BAT/a0.spr"));
         EXPECT_EQ(after.count("BAT/a2.spr"), 0u) << "the user agreed to save frame 0 alone";
         const std::string file(after.at("BAT.kve").begin(), after.at("BAT.kve").end());
         EXPECT_EQ(file.substr(0, 5), " 0 \r\n");
       }},
      {"a damaged image, then Save, No",
       [](Editor&) { std::ofstream("BAT/a1.spr", std::ios::binary) << "\xFD\x00"; },
       kOpen + typed("bat\r") + kOk + "wait 8\n" + kSave,
       {"Frame 1 is empty: frames", "after it are not saved. Save?"},
       kNo,
       unchanged},
      {"a read-only enemy file",
       [](Editor&) { fs::permissions("BAT.kve", fs::perms::owner_read | fs::perms::group_read); },
       kOpen + typed("bat\r") + "wait 8\n" + click(81, 81) + "wait 2\n" + kSave,
       {"Could not save", "BAT.kve is read-only"},
       kOk,
       unchanged},
      {"a link to the enemy file",
       [](Editor&) {
         fs::create_directory("REAL");
         fs::rename("BAT.kve", "REAL/BAT.kve");
         fs::create_symlink("REAL/BAT.kve", "BAT.kve");
       },
       kOpen + typed("bat\r") + "wait 8\n" + click(81, 81) + "wait 2\n" + kSave,
       {},
       "",
       [](const Files& before, const Files& after, const Editor&) {
         EXPECT_TRUE(fs::is_symlink("BAT.kve")) << "the link stays a link";
         EXPECT_NE(after.at("REAL/BAT.kve"), before.at("REAL/BAT.kve")) << "its target is saved";
         EXPECT_EQ(file_bytes("BAT.kve"), after.at("REAL/BAT.kve"));
       }},
      {"a link to the settings file",
       [](Editor&) {
         fs::create_directory("CONF");
         fs::rename("dabwik.prf", "CONF/dabwik.prf");
         fs::create_symlink("CONF/dabwik.prf", "dabwik.prf");
       },
       choose(kEditMenuX, 7) + click(284, 54) + click(200, 180),
       {},
       "",
       [](const Files&, const Files& after, const Editor&) {
         EXPECT_TRUE(fs::is_symlink("dabwik.prf"));
         const std::string text(after.at("CONF/dabwik.prf").begin(),
                                after.at("CONF/dabwik.prf").end());
         EXPECT_NE(text.find("\r\n 4 \r\n"), std::string::npos) << text;
       }},
      {"a 250-character name",
       [](Editor& ed) { set_frame_px(ed, 0, 1, 1, 9); },
       kSaveAs + typed(std::string(250, 'a') + "\r"),
       {},
       "",
       [](const Files&, const Files& after, const Editor&) {
         const std::string name(250, 'A');
         EXPECT_EQ(after.count(name + ".kve"), 1u);
         EXPECT_EQ(after.count(name + "/a0.spr"), 1u);
       }},
  };
  for (const Case& c : cases) {
    check_case(c, false);
    check_case(c, true);
  }
}

// Opening names the frames whose image did not read; the rest of the enemy loads.
TEST(NeverLoseWork, OpenTellsWhichImagesDidNotRead) {
  ScratchDir dir;
  save_bat();
  fs::remove("BAT/a1.spr");
  std::ofstream("BAT/a2.spr", std::ios::binary) << "\xFD";
  auto ed = started_editor();
  play(*ed, kOpen + typed("bat\r") + "wait 1\n");
  EXPECT_TRUE(tells(*ed, {"Images missing or damaged:", "frames 1, 2 are empty"}));
  EXPECT_EQ(frame_pixel(*ed, 0, 30, 10), 40);
  EXPECT_EQ(ed->data.behaviour_text_a[1], "Fly");
}

// An enemy opened over another takes nothing of it along: its next Save writes the very bytes
// it was opened from.
TEST(NeverLoseWork, OpenOverAnotherEnemyThenSaveKeepsTheFile) {
  ScratchDir dir;
  save_bat();
  const Files before = files_here();
  auto ed = started_editor();
  ed->st.behaviour_count = 3;
  for (int b = 1; b <= 3; ++b) {
    ed->data.behaviour_text_a[b] = "Old";
    ed->data.behaviour_step_count[b] = 5;
    for (int k = 1; k <= 5; ++k) ed->data.step_frame[k][b] = k;
    ed->data.behaviour_follow[1][b] = 2;
  }
  ed->data.named_values[3] = 17;
  set_frame_px(*ed, 5, 50, 50, 7);
  play(*ed, kOpen + typed("bat\r") + kSave + "wait 2\n");
  EXPECT_EQ(files_here(), before);
}

// Save writes what the screen shows: a selection lifted off the whole drawing is saved in place.
TEST(NeverLoseWork, SaveWhileASelectionFloats) {
  ScratchDir dir;
  save_bat();
  const Files before = files_here();
  auto ed = started_editor();
  play(*ed, kOpen + typed("bat\r") + "wait 1\n");
  // The rectangle select round all of frame 0's drawing (frame (30, 10)-(39, 19) is screen
  // (31, 11)-(40, 20) at zoom 1).
  const std::string lift =
      click(116, 27) + move_to(25, 5) + "down left\n" + move_to(50, 30) + "up left\nwait 2\n";
  play(*ed, lift + kSave + "wait 2\n");
  ASSERT_EQ(ed->st.selection_active, 1);
  EXPECT_EQ(files_here(), before) << "the lifted drawing is saved where it floats";
}

// Preferences writes the settings file that was read at start-up, wherever the browser went.
TEST(NeverLoseWork, PreferencesAfterTheBrowserChangedFolder) {
  ScratchDir dir;
  fs::create_directory("SUB");
  const fs::path home = fs::current_path();
  auto ed = started_editor();
  const std::string into_sub = kOpen + click(200, 8 * 3 + 59) + click(240, 157) + "wait 8\n";
  const std::string faster = choose(kEditMenuX, 7) + click(284, 54) + click(200, 180) + "wait 1\n";
  play(*ed, into_sub + faster);
  EXPECT_EQ(fs::current_path(), home / "SUB");
  EXPECT_FALSE(fs::exists(home / "SUB" / "dabwik.prf"));
  const std::vector<uint8_t> settings = file_bytes(home / "dabwik.prf");
  const std::string text(settings.begin(), settings.end());
  EXPECT_NE(text.find("\r\n 4 \r\n"), std::string::npos) << text;
}

// The browser's path line says when the folder it stands in was deleted.
TEST(NeverLoseWork, BrowserInADeletedFolder) {
  ScratchDir dir;
  auto ed = started_editor();
  fs::create_directory("GONE");
  fs::current_path("GONE");
  fs::remove(fs::current_path());
  play(*ed, kOpen + "wait 1\n");
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "(this folder was deleted)", 45, 44, kColourWhite));
}

// A file-size limit makes the save an ordinary failure: the editor goes on, the old enemy is
// whole and no temporary file is left. The limit (the shell's ulimit, in blocks of 512 or 1024
// bytes) lets the small files through and stops a whole-frame image of 10,011 bytes.
TEST(NeverLoseWork, AFileSizeLimitFailsTheSaveAndNothingElse) {
  ScratchDir dir;
  save_bat();
  // A filled rectangle over the whole frame, held long enough to be set at its release.
  const std::string whole_frame = click(116, 37) + click(5, 145) + move_to(1, 1) + "down left\n" +
                                  move_to(100, 100) + "wait 40\nup left\nwait 2\n";
  std::ofstream("script.txt") << kKeyPastTitle << "wait 2\n"
                              << kOpen + typed("bat\r") + "wait 8\n" + whole_frame + kSave + kOk +
                                     "wait 2\n";
  const Files before = files_here();
  const BinaryRun run = run_binary("--headless --script script.txt", "ulimit -f 6;");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(files_here(), before);
}

}  // namespace
