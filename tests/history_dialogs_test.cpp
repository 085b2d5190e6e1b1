// Changes made in loops of their own (a dialog's OK, a menu's Paste, a box's Yes) reach the
// history in the pass that makes them: the title mark and the recovery copy follow at once, and
// one Ctrl+Z takes back exactly one change, whatever follows without a press between. The undo
// keys act on a fresh press only.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/cells.h"
#include "files/recovery.h"
#include "menu_script.h"
#include "shell/history.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

// The enemy as the history must give it back: every pixel of every frame (a Save stops at the
// first empty frame; the history does not), the game data of all frames and the speed.
struct Enemy {
  std::vector<uint8_t> pixels;
  GameData data;
  int behaviour_count = 0, frame_delay = 0;
  bool operator==(const Enemy& o) const {
    return pixels == o.pixels && same_game_data(data, o.data) &&
           behaviour_count == o.behaviour_count && frame_delay == o.frame_delay;
  }
  bool operator!=(const Enemy& o) const { return !(*this == o); }
};
Enemy enemy_now(const Editor& ed) {
  Enemy e{{}, ed.data, ed.st.behaviour_count, ed.st.frame_delay};
  for (int f = 0; f < kFrameCount; ++f)
    for (int y = 0; y < kCellSize; ++y)
      for (int x = 0; x < kCellSize; ++x)
        e.pixels.push_back(static_cast<uint8_t>(cell_pixel(ed, f, x, y)));
  return e;
}

std::string keys(std::initializer_list<int> codes) {
  std::string down, up;
  for (int c : codes) down += "keydown " + std::to_string(c) + "\n";
  for (int c : codes) up += "keyup " + std::to_string(c) + "\n";
  return down + "wait 1\n" + up + "wait 1\n";
}
const std::string kUndo = keys({29, 44}), kRedo = keys({29, 21});

// Each ends on the frame of its OK's release; the dialog closes in the frames of kCloses, which
// bring no input.
const std::string kBlurOk = choose(kEffectsMenuX, 1) + "wait 105\n" + click(205, 188);
const std::string kRotateOk =
    choose(kEffectsMenuX, 4) + "wait 2\n" + click(233, 151) + "wait 2\n" + click(205, 180);
// Hit box 1 dragged over the picture from (200, 50) to (250, 100).
const std::string kHitBoxesOk = choose(kEditMenuX, 6) + click(190, 176) + move_to(200, 50) +
                                "down left\n" + move_to(250, 100) + "up left\n" + click(205, 188);
// The up arrow makes play faster by one pass.
const std::string kPreferencesOk = choose(kEditMenuX, 7) + click(284, 54) + click(200, 180);
const std::string kCloses = "wait 2\n";
// Frame 0 copied, pasted over frame 1.
const std::string kMenuPaste =
    choose(kEditMenuX, 2) + kCloses + click(22, 115) + kCloses + choose(kEditMenuX, 3);

// What follows the OK in the very next frame.
const std::string kStroke = move_to(71, 71) + "down left\n" + move_to(81, 75) + "up left\n";
const std::string kNudge = "keydown 77\nkeyup 77\n";
const std::string kNew = choose(kFileMenuX, 1) + click(115, 112);

struct Dialog {
  const char* name;
  std::string script;
};
const Dialog kDialogs[] = {
    {"Blur OK", kBlurOk},
    {"Rotate OK", kRotateOk},
    {"Hit Boxes OK", kHitBoxesOk},
    {"Preferences OK", kPreferencesOk},
};

// An editor with a shape on frame 0, its baseline taken, keeping copies under `copies`.
std::unique_ptr<Editor> editor_with_shape(const fs::path& copies = {}) {
  auto ed = started_editor();
  fill_cell_rect(*ed, 0, 40, 40, 59, 49, 15);
  if (!copies.empty()) start_recovery(*ed, copies.string(), true);
  play(*ed, "wait 1\n");
  return ed;
}

// The info files of every copy under `copies`.
int copies_written(const fs::path& copies) {
  int count = 0;
  if (fs::exists(copies))
    for (const auto& e : fs::recursive_directory_iterator(copies))
      count += e.path().filename() == "info.txt";
  return count;
}

TEST(HistoryDialogs, TheOkMarksTheTitleAndACopyFollowsWithNoFurtherInput) {
  const Dialog changes[] = {
      kDialogs[0], kDialogs[1], kDialogs[2], kDialogs[3], {"Edit > Paste Solid", kMenuPaste}};
  for (const Dialog& d : changes) {
    SCOPED_TRACE(d.name);
    ScratchDir dir;
    const fs::path copies = fs::path(dir.path()) / "copies";
    auto ed = editor_with_shape(copies);
    ASSERT_EQ(ed->gk.window_title, "Dabwick 1.0");
    const Enemy before = enemy_now(*ed);
    play(*ed, d.script + kCloses);
    EXPECT_TRUE(enemy_now(*ed) != before);
    EXPECT_EQ(ed->gk.window_title, "Dabwick 1.0 *") << "marked in the pass of the OK";
    play(*ed, "wait 139\n");
    EXPECT_EQ(copies_written(copies), 1);
    end_recovery(*ed, true);
  }
}

// Without a press between, the change after the OK is a change of its own: one Ctrl+Z takes
// back exactly it, a second one the dialog's, and Ctrl+Y gives both again.
TEST(HistoryDialogs, OneUndoTakesBackExactlyTheChangeAfterTheOk) {
  ScratchDir dir;
  const Dialog follows[] = {{"a stroke", kStroke}, {"a nudge", kNudge}, {"New", kNew}};
  for (const Dialog& d : kDialogs) {
    for (const Dialog& f : follows) {
      SCOPED_TRACE(std::string(d.name) + " then " + f.name);
      auto ed = editor_with_shape();
      const Enemy start = enemy_now(*ed);
      play(*ed, d.script + kCloses + f.script + kCloses);
      const Enemy both = enemy_now(*ed);
      play(*ed, kUndo);
      const Enemy after_dialog = enemy_now(*ed);
      EXPECT_TRUE(after_dialog != both) << "the second change is undone";
      EXPECT_TRUE(after_dialog != start) << "and the dialog's change stays";
      play(*ed, kUndo);
      EXPECT_TRUE(enemy_now(*ed) == start);
      play(*ed, kRedo + kRedo);
      EXPECT_TRUE(enemy_now(*ed) == both);
    }
  }
}

// Blur OK, a lift with the select tool and Ctrl+Z: the cancel goes back to the frame before the
// lift, which has the blur.
TEST(HistoryDialogs, CancellingASelectionKeepsTheChangeBeforeIt) {
  ScratchDir dir;
  auto ed = editor_with_shape();
  play(*ed, click(116, 27) + "wait 1\n");  // the select tool
  play(*ed, kBlurOk);
  const Enemy blurred = enemy_now(*ed);
  play(*ed, move_to(30, 30) + "down left\n" + move_to(70, 70) + "up left\nwait 2\n");
  ASSERT_EQ(ed->st.selection_active, 1);
  play(*ed, kUndo);
  ASSERT_EQ(ed->st.selection_active, 0);
  EXPECT_TRUE(enemy_now(*ed) == blurred);
}

// Undoing a Preferences OK puts the speed back in the settings file too; redoing it again.
TEST(HistoryDialogs, UndoingPreferencesRewritesTheSettingsFile) {
  ScratchDir dir;
  auto ed = editor_with_shape();
  const std::vector<uint8_t> original = file_bytes("dabwik.prf");
  play(*ed, kPreferencesOk + "wait 1\n");
  const std::vector<uint8_t> faster = file_bytes("dabwik.prf");
  ASSERT_NE(faster, original);
  play(*ed, kUndo);
  EXPECT_EQ(file_bytes("dabwik.prf"), original);
  play(*ed, kRedo);
  EXPECT_EQ(file_bytes("dabwik.prf"), faster);
}

// Ctrl+Z still held when a dialog, a press or a box ends does nothing; pressed again it undoes.
TEST(HistoryDialogs, UndoKeysHeldOverActOnlyWhenPressedAgain) {
  const std::string hold = "keydown 29\nkeydown 44\nwait 3\n";
  const std::string release = "wait 40\nkeyup 44\nkeyup 29\nwait 1\n";
  const Dialog cases[] = {
      {"Preferences Cancel", choose(kEditMenuX, 7) + hold + click(265, 180)},
      {"Preferences OK", choose(kEditMenuX, 7) + hold + click(200, 180)},
      {"a stroke", move_to(21, 21) + "down left\n" + hold + move_to(31, 25) + "up left\n"},
      {"Blur Cancel", choose(kEffectsMenuX, 1) + hold + "wait 105\n" + click(265, 188)},
  };
  for (const Dialog& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    auto ed = editor_with_shape();
    play(*ed, click(21, 21) + "wait 1\n");  // a dab the held keys must not take back
    play(*ed, c.script + release);
    EXPECT_EQ(frame_pixel(*ed, 0, 20, 20), 47) << "the dab is still there";
    const Enemy now = enemy_now(*ed);
    play(*ed, kUndo);
    EXPECT_TRUE(enemy_now(*ed) != now) << "a fresh press undoes";
  }
}

// Slips the history must not let through.
TEST(HistoryDialogs, RedoWithNothingToRedoThenAChangeThenUndo) {
  ScratchDir dir;
  auto ed = editor_with_shape();
  const Enemy start = enemy_now(*ed);
  play(*ed, kRedo + click(21, 21) + "wait 1\n" + kUndo);
  EXPECT_TRUE(enemy_now(*ed) == start);
  EXPECT_EQ(ed->gk.window_title, "Dabwick 1.0");
}

TEST(HistoryDialogs, CtrlWithEitherShiftAndZRedoes) {
  for (int shift : {42, 54}) {
    SCOPED_TRACE(shift);
    ScratchDir dir;
    auto ed = editor_with_shape();
    play(*ed, click(21, 21) + "wait 1\n" + kUndo);
    ASSERT_EQ(frame_pixel(*ed, 0, 20, 20), 0);
    play(*ed, keys({29, shift, 44}));
    EXPECT_EQ(frame_pixel(*ed, 0, 20, 20), 47);
  }
}

// A floating selection over a saved enemy is a change not saved: the title says so.
TEST(HistoryDialogs, AFloatingSelectionOverASavedEnemyMarksTheTitle) {
  ScratchDir dir;
  auto ed = editor_with_shape();
  ed->document_name = "BAT";
  play(*ed, choose(kFileMenuX, 3) + "wait 2\n");
  ASSERT_EQ(ed->gk.window_title, "Dabwick 1.0 - BAT");
  play(*ed,
       click(116, 27) + move_to(30, 30) + "down left\n" + move_to(70, 70) + "up left\nwait 2\n");
  ASSERT_EQ(ed->st.selection_active, 1);
  EXPECT_EQ(ed->gk.window_title, "Dabwick 1.0 - BAT *");
}

// Random sessions through the real main loop, dialogs and menus among the actions, each action
// beginning on the frame after the last one ended: undoing everything gives back each earlier
// state in turn, redoing everything each later one.
TEST(HistoryDialogs, RandomSessionsUndoAndRedoEveryActionExactly) {
  using Rng = std::mt19937;
  const auto pick = [](Rng& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
  };
  const std::function<std::string(Rng&)> actions[] = {
      [&](Rng& r) { return click(pick(r, 2, 99), pick(r, 2, 99)); },
      [&](Rng& r) {
        return move_to(pick(r, 2, 99), pick(r, 2, 99)) + "down left\n" +
               move_to(pick(r, 2, 99), pick(r, 2, 99)) + "up left\n";
      },
      [&](Rng& r) { return click(55 + 4 * pick(r, 0, 15), 144); },  // a colour: no change
      [](Rng&) { return kNudge; },
      [](Rng&) { return kBlurOk + kCloses; },
      [](Rng&) { return kRotateOk + kCloses; },
      [](Rng&) { return kHitBoxesOk + kCloses; },
      [](Rng&) { return kPreferencesOk + kCloses; },
      [](Rng&) { return kNew + kCloses; },
      [](Rng&) { return click(4, 115); },   // the frame before: no change
      [](Rng&) { return click(22, 115); },  // the frame after
  };
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ScratchDir dir;
    Rng rng(seed);
    auto ed = editor_with_shape();
    std::vector<Enemy> states{enemy_now(*ed)};
    std::string session;
    for (int n = 0; n < 24; ++n) {
      const int which = pick(rng, 0, std::size(actions) - 1);
      const std::string action = actions[which](rng);
      session += "# action " + std::to_string(which) + "\n" + action;
      play(*ed, action);
      if (enemy_now(*ed) != states.back()) {
        states.push_back(enemy_now(*ed));
        session += "# state " + std::to_string(states.size() - 1) + "\n";
      }
    }
    for (size_t i = states.size() - 1; i > 0; --i) {
      play(*ed, kUndo);
      ASSERT_TRUE(enemy_now(*ed) == states[i - 1]) << "undo to state " << i - 1 << " of\n"
                                                   << session;
    }
    for (size_t i = 1; i < states.size(); ++i) {
      play(*ed, kRedo);
      ASSERT_TRUE(enemy_now(*ed) == states[i]) << "redo to state " << i;
    }
  }
}

// A step holds what it changed: a one-pixel dab some hundred bytes and no enemy data; a change
// of the data one copy of it, the one the next such change starts from.
TEST(HistoryDialogs, AStepCostsWhatItHolds) {
  ScratchDir dir;
  auto ed = editor_with_shape();
  set_frame_px(*ed, 0, 5, 5, 9);
  ed->history.maybe_changed = true;
  note_changes(*ed);
  ASSERT_EQ(ed->history.steps.size(), 1u);
  const HistoryStep& dab = ed->history.steps.back();
  EXPECT_EQ(dab.data_before, nullptr);
  EXPECT_EQ(dab.data_after, nullptr);
  EXPECT_LT(dab.bytes, 1024u);
  EXPECT_GE(dab.bytes, 2u * kCellSize) << "the row before and after";
  for (int value : {3, 4}) {
    ed->data.named_values[1] = value;
    ed->history.maybe_changed = true;
    note_changes(*ed);
  }
  ASSERT_EQ(ed->history.steps.size(), 3u);
  const HistoryStep& first = ed->history.steps[1];
  const HistoryStep& second = ed->history.steps[2];
  ASSERT_NE(first.data_after, nullptr);
  EXPECT_EQ(second.data_before, first.data_after) << "one copy, shared";
  EXPECT_TRUE(first.frames.empty());
  EXPECT_LT(second.bytes, sizeof(EnemyData) + 1024u);
}

}  // namespace
