// A start from the desktop entry (--desktop) is made in the home folder, which holds no palette
// or settings: it works in $XDG_DATA_HOME/dabwick/enemies, made on the first such start from the
// installed data and told once, and a fatal end shows its reason in a message box. A start
// without the option keeps the rule of the current folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "files/enemy_file.h"
#include "platform/host_paths.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kShipped[] = {"default.pal", "dabwik.prf", "names.txt"};
const std::string kPastTitle = kKeyPastTitle + "wait 3\n";

// A scratch folder without data whose "home" is HOME, with XDG_DATA_HOME unset; the process's
// environment is its own (ctest runs each test in a process of its own).
struct EmptyHome {
  ScratchDir dir{false};
  std::string home = dir.path() + "/home";
  EmptyHome() {
    fs::create_directory(home);
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
  }
  std::string work() const { return home + "/.local/share/dabwick/enemies"; }
};

ProgramOptions desktop_run(const std::string& script = kPastTitle) {
  ProgramOptions o;
  o.desktop = true;
  o.headless = true;
  o.script_text = script;
  o.data_folder = DABWICK_DATA_DIR;
  return o;
}

struct Ended {
  int status;
  std::string errors;
};

Ended run_capturing_errors(ProgramOptions options, Editor& ed) {
  testing::internal::CaptureStderr();
  const int status = run_editor(std::move(options), &ed);
  return {status, testing::internal::GetCapturedStderr()};
}

// The notice in the wide box (x 40..280, lines from y 80 a step of 9), each line centred on 160.
bool shows_work_folder_notice(const Editor& ed) {
  return shows_text(ed, kDialogLayer, "Your enemies are kept in", 160 - 24 * 4, 80, kColourWhite) &&
         shows_text(ed, kDialogLayer, "~/.local/share/dabwick/", 160 - 23 * 4, 89, kColourWhite) &&
         shows_text(ed, kDialogLayer, "enemies", 160 - 7 * 4, 98, kColourWhite);
}

// A backend that keeps the message boxes it is asked to show.
class BoxBackend : public QueueBackend {
 public:
  std::vector<std::pair<std::string, std::string>> boxes;
  void show_message_box(const std::string& title, const std::string& text) override {
    boxes.emplace_back(title, text);
  }
};

}  // namespace

TEST(DesktopStart, TheFirstStartMakesTheWorkFolderFromTheDataAndSaysSoOnce) {
  EmptyHome h;
  Editor first;
  const Ended one = run_capturing_errors(desktop_run(), first);
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(one.errors, "dabwick: your enemies are kept in " + h.work() + "\n");
  for (const char* name : kShipped)
    EXPECT_EQ(file_bytes(fs::path(h.work()) / name), file_bytes(fs::path(DABWICK_DATA_DIR) / name))
        << name;
  EXPECT_EQ(host_current_directory(), h.work());
  EXPECT_TRUE(shows_work_folder_notice(first));
  EXPECT_EQ(first.gk.palette[47].r, first.palette.entries[47].r);  // the palette was read there

  // The next start says nothing, and leaves the user's own files as they are; one the user
  // removed comes back from the data.
  std::ofstream(fs::path(h.work()) / "names.txt") << "1\nmine\n";
  fs::remove(fs::path(h.work()) / "dabwik.prf");
  fs::current_path(h.home);
  Editor second;
  const Ended two = run_capturing_errors(desktop_run(), second);
  EXPECT_EQ(two.status, 0);
  EXPECT_EQ(two.errors, "");
  EXPECT_FALSE(shows_work_folder_notice(second));
  EXPECT_EQ(file_bytes(fs::path(h.work()) / "names.txt"),
            (std::vector<uint8_t>{'1', '\n', 'm', 'i', 'n', 'e', '\n'}));
  EXPECT_EQ(file_bytes(fs::path(h.work()) / "dabwik.prf"),
            file_bytes(fs::path(DABWICK_DATA_DIR) / "dabwik.prf"));
}

TEST(DesktopStart, TheWorkFolderLiesInAnAbsoluteXdgDataHome) {
  const struct {
    const char* data_home;  // relative to the scratch folder when it starts without '/'
    bool absolute;
    const char* work;  // under the scratch folder
  } cases[] = {{"data", true, "data/dabwick/enemies"},
               {"data", false, "home/.local/share/dabwick/enemies"}};  // a relative one is ignored
  for (const auto& c : cases) {
    EmptyHome h;
    const std::string value = (c.absolute ? h.dir.path() + "/" : std::string()) + c.data_home;
    setenv("XDG_DATA_HOME", value.c_str(), 1);
    Editor ed;
    EXPECT_EQ(run_capturing_errors(desktop_run(), ed).status, 0) << value;
    EXPECT_TRUE(fs::is_regular_file(h.dir.path() + "/" + c.work + "/default.pal")) << value;
    EXPECT_EQ(host_current_directory(), h.dir.path() + "/" + c.work) << value;
  }
}

// A folder too long for the notice's two lines keeps its end, broken after a '/'.
TEST(DesktopStart, ALongWorkFolderKeepsItsEndInTheNotice) {
  EmptyHome h;
  const std::string data_home =
      h.dir.path() + "/" + std::string(33, 'a') + "/" + std::string(20, 'b');
  setenv("XDG_DATA_HOME", data_home.c_str(), 1);
  Editor ed;
  EXPECT_EQ(run_capturing_errors(desktop_run(), ed).status, 0);
  const std::string first = "..." + std::string(20, 'b') + "/";  // 24 characters
  EXPECT_TRUE(
      shows_text(ed, kDialogLayer, "Your enemies are kept in", 160 - 24 * 4, 80, kColourWhite));
  EXPECT_TRUE(shows_text(ed, kDialogLayer, first, 160 - 24 * 4, 89, kColourWhite));
  EXPECT_TRUE(shows_text(ed, kDialogLayer, "dabwick/enemies", 160 - 15 * 4, 98, kColourWhite));
}

// "Open With" from a file manager: an enemy in a folder set up for the editor is worked on
// there, as without the option; one elsewhere is opened into the work folder.
TEST(DesktopStart, AnEnemyNamedIsWorkedOnBesideItsDataOrInTheWorkFolder) {
  for (const bool set_up : {true, false}) {
    EmptyHome h;
    const fs::path kv = fs::path(h.dir.path()) / "kv";
    fs::create_directory(kv);
    if (set_up)
      for (const char* name : kShipped) fs::copy_file(fs::path(DABWICK_DATA_DIR) / name, kv / name);
    {
      auto maker = std::make_unique<Editor>();
      document_reset(*maker);
      set_frame_px(*maker, 0, 50, 40, 61);
      maker->document_name = "kv\\bat";  // saved from the scratch folder
      ASSERT_TRUE(save_document(*maker).ok);
    }
    // Past the title, and past the work folder's notice by its OK (x 144..166, y 108..120).
    const std::string ok = set_up ? "" : "mouse 155 113\ndown left\nup left\n";
    ProgramOptions o = desktop_run("wait 140\nwait 3\n" + ok + "wait 3\n");
    o.open_path = (kv / "bat.kve").string();
    Editor ed;
    const Ended end = run_capturing_errors(o, ed);
    EXPECT_EQ(end.status, 0) << set_up;
    EXPECT_EQ(host_current_directory(), set_up ? kv.string() : h.work()) << set_up;
    EXPECT_EQ(fs::exists(h.work()), !set_up);
    EXPECT_EQ(frame_pixel(ed, 0, 50, 40), 61) << set_up;
  }
}

// Nowhere to work: the reason on the error stream, status 1, and nothing else started.
TEST(DesktopStart, NoWorkFolderEndsWithTheReason) {
  EmptyHome h;
  std::ofstream(h.dir.path() + "/plain") << "a file, not a folder";
  const std::string data_home = h.dir.path() + "/plain";
  setenv("XDG_DATA_HOME", data_home.c_str(), 1);
  Editor ed;
  const Ended end = run_capturing_errors(desktop_run(), ed);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.errors.rfind("dabwick: no folder to work in: the folder " + data_home +
                                 "/dabwick/enemies cannot be made",
                             0),
            0u)
      << end.errors;
  EXPECT_EQ(ed.gk.frames, 0);  // not even the title was shown

  // The installed data missing is told as such.
  unsetenv("XDG_DATA_HOME");
  ProgramOptions o = desktop_run();
  o.data_folder = h.dir.path() + "/no data";
  const Ended none = run_capturing_errors(o, ed);
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.errors.find("no folder to work in: '" + h.dir.path() + "/no data/default.pal'"),
            std::string::npos)
      << none.errors;
}

// A start from a shell keeps the rule: the files of the current folder, or the message and the
// end; no work folder is made.
TEST(DesktopStart, AStartWithoutTheOptionIsUnchanged) {
  EmptyHome h;
  fs::current_path(h.home);
  ProgramOptions o = desktop_run();
  o.desktop = false;
  Editor ed;
  const Ended end = run_capturing_errors(o, ed);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.errors, "dabwick: looked for 'default.pal' in " + h.home + "\n");
  EXPECT_FALSE(fs::exists(h.home + "/.local"));
}

// A fatal end shows its reason in a message box when started from the desktop, and only then;
// otherwise the screen waits as it always did.
TEST(DesktopStart, AFatalEndShowsItsReasonInAMessageBoxOnlyFromTheDesktop) {
  for (const bool desktop : {true, false}) {
    ScratchDir dir(false);  // no palette
    BoxBackend backend;
    Editor ed;
    ed.gk.backend = &backend;
    ed.reason_in_message_box = desktop;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = -1;
    try {
      start_up_until_main_loop(ed);
    } catch (const ProgramExit& e) {
      status = e.status;
    }
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    if (!desktop) {
      EXPECT_TRUE(backend.boxes.empty());
      continue;
    }
    ASSERT_EQ(backend.boxes.size(), 1u);
    EXPECT_EQ(backend.boxes[0].first, kFatalBoxTitle);
    EXPECT_EQ(backend.boxes[0].second,
              "Could not find 'default.pal' (error 53).\nlooked for "
              "'default.pal' in " +
                  host_current_directory());
  }
}
