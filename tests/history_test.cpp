// Undo and redo: every change taken back and given again byte for byte, and the keys in scripted
// runs of the real editor.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "core/cells.h"
#include "effects/brush.h"
#include "files/document_snapshot.h"
#include "files/enemy_file.h"
#include "files_memory_disk.h"
#include "menu_script.h"
#include "shell/clipboard.h"
#include "shell/history.h"
#include "shell/nudge.h"
#include "support.h"
#include "tools/selection.h"
#include "tools/shapes.h"

namespace {

// What a Save made now would write: the enemy file, then every frame image.
std::vector<uint8_t> saved_bytes(Editor& ed) {
  DocumentFiles doc = snapshot_document(ed);
  std::vector<uint8_t> bytes = enemy_file_bytes(doc.data);
  for (const auto& image : doc.images) bytes.insert(bytes.end(), image.begin(), image.end());
  return bytes;
}

using Rng = std::mt19937;
int pick(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

struct Action {
  const char* name;
  std::function<void(Editor&, Rng&, MemoryDisk&)> run;
};

const Action kActions[] = {
    {"dab",
     [](Editor& ed, Rng& r, MemoryDisk&) {
       ed.st.current_frame = pick(r, 0, 5);
       locate_frame(ed, ed.st.current_frame);
       stamp_brush(ed, pick(r, 0, 99), pick(r, 0, 99), pick(r, 1, 255), pick(r, 0, 9));
     }},
    {"rectangle",
     [](Editor& ed, Rng& r, MemoryDisk&) {
       draw_bordered_rectangle(ed, pick(r, 0, 5), pick(r, 0, 99), pick(r, 0, 99), pick(r, 0, 99),
                               pick(r, 0, 99), pick(r, 1, 255), pick(r, 1, 255), pick(r, 1, 4));
     }},
    {"ellipse",
     [](Editor& ed, Rng& r, MemoryDisk&) {
       draw_bordered_ellipse(ed, pick(r, 0, 5), pick(r, 0, 99), pick(r, 0, 99), pick(r, 0, 99),
                             pick(r, 0, 99), pick(r, 1, 255), pick(r, 1, 255), pick(r, 1, 4));
     }},
    {"nudge",
     [](Editor& ed, Rng& r, MemoryDisk&) {
       ed.st.current_frame = pick(r, 0, 5);
       nudge_frame(ed, pick(r, 0, 3));
     }},
    {"copy and paste",
     [](Editor& ed, Rng& r, MemoryDisk&) {
       ed.st.current_frame = pick(r, 0, 5);
       copy_to_clipboard(ed);
       ed.st.current_frame = pick(r, 0, 5);
       paste_solid(ed);
     }},
    {"box edit",
     [](Editor& ed, Rng& r, MemoryDisk&) {
       ed.data.boxes[pick(r, 0, 3)][pick(r, 0, 5)] = {
           pick(r, 0, 99), pick(r, 0, 99), pick(r, 0, 99), pick(r, 0, 99), pick(r, 1, 9)};
     }},
    {"step edit",
     [](Editor& ed, Rng& r, MemoryDisk&) {
       const int b = pick(r, 1, 3), k = pick(r, 1, 4);
       ed.st.behaviour_count = std::max(ed.st.behaviour_count, b);
       ed.data.behaviour_step_count[b] = std::max(ed.data.behaviour_step_count[b], k);
       ed.data.step_frame[k][b] = pick(r, 0, 5);
       ed.data.step_move_a[k][b] = pick(r, -9, 9);
     }},
    {"named value", [](Editor& ed, Rng& r,
                       MemoryDisk&) { ed.data.named_values[pick(r, 1, 10)] = pick(r, 0, 19); }},
    {"frame delay", [](Editor& ed, Rng& r, MemoryDisk&) { ed.st.frame_delay = pick(r, 1, 70); }},
    {"new",
     [](Editor& ed, Rng&, MemoryDisk&) {
       document_reset(ed);
       ed.document_name.clear();
     }},
    {"open",
     [](Editor& ed, Rng&, MemoryDisk& disk) {
       ed.document_name = "OPENED";
       ASSERT_TRUE(load_document(ed, disk.services()).ok);
     }},
};

// An enemy on the memory disk for the Open action: two frames, a behaviour, a box.
void put_enemy_on(MemoryDisk& disk) {
  auto other = std::make_unique<Editor>();
  document_reset(*other);
  for (int f = 0; f < 2; ++f) set_frame_px(*other, f, 10 + f, 20, 33);
  other->st.behaviour_count = 1;
  other->data.behaviour_step_count[1] = 1;
  other->data.step_frame[1][1] = 1;
  other->data.boxes[kHitBox1][0] = {1, 2, 3, 4, 5};
  other->document_name = "OPENED";
  ASSERT_TRUE(save_document(*other, disk.services()).ok);
}

// Random sequences of actions, the saved bytes taken after each recorded change: undoing
// everything gives back each earlier state in reverse, redoing everything each later one, and
// past either end nothing happens.
TEST(History, UndoAndRedoGiveBackEveryStateByteForByte) {
  ScratchDir dir;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    MemoryDisk disk;
    put_enemy_on(disk);
    auto ed = started_editor();
    Rng rng(seed);
    note_changes(*ed);
    std::vector<std::vector<uint8_t>> states{saved_bytes(*ed)};
    for (int n = 0; n < 40; ++n) {
      const Action& a = kActions[pick(rng, 0, static_cast<int>(std::size(kActions)) - 1)];
      a.run(*ed, rng, disk);
      ed->history.maybe_changed = true;
      const size_t before = ed->history.position;
      note_changes(*ed);
      if (ed->history.position == before + 1) {
        states.push_back(saved_bytes(*ed));
      } else {
        ASSERT_EQ(ed->history.position, before) << a.name;
        ASSERT_EQ(saved_bytes(*ed), states.back()) << a.name << " changed nothing saved";
      }
    }
    for (size_t i = states.size() - 1; i > 0; --i) {
      undo(*ed);
      ASSERT_EQ(saved_bytes(*ed), states[i - 1]) << "undo to state " << i - 1;
    }
    undo(*ed);
    EXPECT_EQ(saved_bytes(*ed), states.front());
    for (size_t i = 1; i < states.size(); ++i) {
      redo(*ed);
      ASSERT_EQ(saved_bytes(*ed), states[i]) << "redo to state " << i;
    }
    redo(*ed);
    EXPECT_EQ(saved_bytes(*ed), states.back());
  }
}

// A change to every frame fills its rows; a small budget keeps only what fits, newest first, and
// a new change after an undo drops what could have been redone.
TEST(History, BudgetDropsTheOldestAndANewChangeDropsTheRedo) {
  ScratchDir dir;
  auto ed = started_editor();
  note_changes(*ed);
  ed->history.budget = 3 * 2 * kCellBytes;  // room for about one full-frame change
  for (int c = 1; c <= 3; ++c) {
    fill_cell_rect(*ed, 0, 0, 0, 99, 99, c);
    ed->history.maybe_changed = true;
    note_changes(*ed);
  }
  EXPECT_LE(ed->history.bytes, ed->history.budget);
  EXPECT_LT(ed->history.steps.size(), 3u);
  while (ed->history.position > 0) undo(*ed);
  EXPECT_NE(frame_pixel(*ed, 0, 50, 50), 0) << "the first change was dropped, not undone";

  redo(*ed);
  const size_t steps = ed->history.steps.size();
  if (steps > 1) {
    set_frame_px(*ed, 1, 0, 0, 9);
    ed->history.maybe_changed = true;
    note_changes(*ed);
    EXPECT_EQ(ed->history.steps.size(), 2u);
    EXPECT_EQ(ed->history.position, 2u);
  }
}

// --- scripted runs of the real editor -----------------------------------------------------

std::string keys(std::initializer_list<int> codes) {
  std::string down, up;
  for (int c : codes) down += "keydown " + std::to_string(c) + "\n";
  for (int c : codes) up += "keyup " + std::to_string(c) + "\n";
  return down + "wait 1\n" + up + "wait 1\n";
}
const std::string kUndo = keys({29, 44}), kRedo = keys({29, 21}), kRedoShifted = keys({29, 42, 44});
const std::string kBrushDab = click(51, 41) + "wait 1\n";  // frame pixel (50, 40) at zoom 1

class HistoryRun : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::unique_ptr<Editor> ed = started_editor();
};

TEST_F(HistoryRun, UndoAndRedoADabShowTheFrameAndMarkTheTitle) {
  play(*ed, kBrushDab);
  ASSERT_EQ(frame_pixel(*ed, 0, 50, 40), 47);
  EXPECT_EQ(ed->gk.window_title, "Dabwick 1.0 *");
  play(*ed, kUndo);
  EXPECT_EQ(frame_pixel(*ed, 0, 50, 40), 0);
  EXPECT_EQ(get_pixel(ed->gk, kUiLayer, 51, 41), 0) << "the view shows the undone frame";
  EXPECT_EQ(ed->gk.window_title, "Dabwick 1.0") << "back to the state the editor started with";
  play(*ed, kRedo);
  EXPECT_EQ(frame_pixel(*ed, 0, 50, 40), 47);
  play(*ed, kUndo + kRedoShifted);
  EXPECT_EQ(frame_pixel(*ed, 0, 50, 40), 47);
}

TEST_F(HistoryRun, AtTheEndsOfTheHistoryNothingHappens) {
  auto twin = started_editor();
  play(*twin, "wait 4\n");  // as many frames as the two keys take
  play(*ed, kUndo + kRedo);
  EXPECT_EQ(ed->gk.layers[kUiLayer], twin->gk.layers[kUiLayer]);
  play(*ed, kBrushDab + kRedo);
  EXPECT_EQ(frame_pixel(*ed, 0, 50, 40), 47);
  play(*ed, kUndo + kUndo + kUndo);
  EXPECT_EQ(frame_pixel(*ed, 0, 50, 40), 0);
}

TEST_F(HistoryRun, UndoShowsTheFrameTheChangeTouched) {
  set_frame_px(*ed, 3, 5, 5, 9);
  play(*ed, "wait 1\n");
  note_changes(*ed);
  ed->st.current_frame = 3;
  play(*ed, kBrushDab + click(4, 115) + "wait 1\n");  // a dab on frame 3, then the frame before
  ASSERT_EQ(ed->st.current_frame, 2);
  play(*ed, kUndo);
  EXPECT_EQ(ed->st.current_frame, 3);
  EXPECT_EQ(frame_pixel(*ed, 3, 50, 40), 0);
  EXPECT_TRUE(shows_text(*ed, kUiLayer, "3 ", 90, 112, kColourWhite));
}

// Ctrl+Z while a selection floats cancels it: the frame is as it was before the lift.
TEST_F(HistoryRun, UndoWhileASelectionFloatsCancelsIt) {
  fill_cell_rect(*ed, 0, 10, 10, 29, 29, 21);
  play(*ed, "wait 1\n");
  const std::string lift =
      click(116, 27) + move_to(5, 5) + "down left\n" + move_to(25, 25) + "up left\nwait 2\n";
  const std::string nudge = "keydown 77\nwait 1\nkeyup 77\nwait 1\n";
  play(*ed, lift + nudge);
  ASSERT_EQ(ed->st.selection_active, 1);
  ASSERT_EQ(frame_pixel(*ed, 0, 10, 10), 0) << "the lift cut the pixels out";
  play(*ed, kUndo);
  EXPECT_EQ(ed->st.selection_active, 0);
  EXPECT_EQ(ed->st.current_frame, 0);
  EXPECT_EQ(ed->st.draw_mode, DrawMode::Anywhere);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      ASSERT_EQ(frame_pixel(*ed, 0, x, y), x >= 10 && x < 30 && y >= 10 && y < 30 ? 21 : 0)
          << x << "," << y;
}

TEST_F(HistoryRun, UndoAfterNewGivesTheDocumentBack) {
  ed->document_name = "BAT";
  play(*ed, kBrushDab + choose(kFileMenuX, 1) + click(115, 112) + "wait 2\n");
  ASSERT_EQ(frame_pixel(*ed, 0, 50, 40), 0);
  ASSERT_EQ(ed->document_name, "");
  play(*ed, kUndo);
  EXPECT_EQ(frame_pixel(*ed, 0, 50, 40), 47);
  EXPECT_EQ(ed->document_name, "BAT");
}

TEST_F(HistoryRun, UndoAfterOpenGivesThePreviousEnemyBack) {
  {
    auto other = started_editor();
    set_frame_px(*other, 0, 1, 1, 5);
    other->document_name = "BAT";
    ASSERT_TRUE(save_document(*other).ok);
  }
  const std::string open = choose(kFileMenuX, 2) + "char 98\nchar 97\nchar 116\nchar 13\nwait 8\n";
  play(*ed, kBrushDab + open);
  ASSERT_EQ(frame_pixel(*ed, 0, 1, 1), 5);
  ASSERT_EQ(frame_pixel(*ed, 0, 50, 40), 0);
  EXPECT_EQ(ed->gk.window_title, "Dabwick 1.0 - BAT") << "just opened: nothing unsaved";
  play(*ed, kUndo);
  EXPECT_EQ(frame_pixel(*ed, 0, 1, 1), 0);
  EXPECT_EQ(frame_pixel(*ed, 0, 50, 40), 47);
  EXPECT_EQ(ed->document_name, "");
  play(*ed, kRedo);
  EXPECT_EQ(frame_pixel(*ed, 0, 1, 1), 5);
  EXPECT_EQ(ed->gk.window_title, "Dabwick 1.0 - BAT") << "redone to the state on disk";
}

// Save keeps the history; undoing back to the saved state takes the mark away again.
TEST_F(HistoryRun, SaveKeepsTheHistoryAndTheMarkFollowsTheSavedState) {
  ed->document_name = "BAT";
  play(*ed, kBrushDab + choose(kFileMenuX, 3) + "wait 2\n");
  EXPECT_EQ(ed->gk.window_title, "Dabwick 1.0 - BAT");
  play(*ed, kUndo);
  EXPECT_EQ(frame_pixel(*ed, 0, 50, 40), 0);
  EXPECT_EQ(ed->gk.window_title, "Dabwick 1.0 - BAT *");
  play(*ed, kRedo);
  EXPECT_EQ(ed->gk.window_title, "Dabwick 1.0 - BAT");
}

// A dialog's OK, and a selection from its lift to its put-down, are one change each: one undo
// gives back the enemy as it was before, one redo as it was after.
TEST_F(HistoryRun, EachActionIsOneChange) {
  const std::string lift =
      click(116, 27) + move_to(35, 35) + "down left\n" + move_to(65, 65) + "up left\nwait 2\n";
  const std::string nudge = "keydown 77\nwait 1\nkeyup 77\nwait 1\n";
  struct Case {
    const char* name;
    std::string script;
  };
  const Case cases[] = {
      // OK answers once the preview is done, a row a pass.
      {"Blur OK", choose(kEffectsMenuX, 1) + "wait 105\n" + click(205, 188) + "wait 2\n"},
      // The angle slider's middle turns the frame half round.
      {"Rotate OK", choose(kEffectsMenuX, 4) + "wait 2\n" + click(233, 151) + "wait 2\n" +
                        click(205, 180) + "wait 2\n"},
      {"a selection lifted, nudged twice and put down",
       lift + nudge + nudge + click(80, 80) + "wait 2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ed = started_editor();
    fill_cell_rect(*ed, 0, 40, 40, 59, 49, 15);
    play(*ed, "wait 1\n");
    const std::vector<uint8_t> before = saved_bytes(*ed);
    play(*ed, c.script);
    ASSERT_EQ(ed->st.selection_active, 0);
    const std::vector<uint8_t> after = saved_bytes(*ed);
    ASSERT_NE(after, before);
    play(*ed, kUndo);
    EXPECT_EQ(saved_bytes(*ed), before);
    play(*ed, kRedo);
    EXPECT_EQ(saved_bytes(*ed), after);
  }
}

}  // namespace
