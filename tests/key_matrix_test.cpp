// Every key the main screen takes beyond the original screen's arrow keys is in the key table
// (shell/key_table.h) or on a "More" row, and nothing else is: each scan code 1..88 is pressed
// alone and with Ctrl, Shift and Alt on the main screen of a known enemy, and the screen, every
// page, the document, the folder's files and the window's full-screen switch are compared with
// how they stood before the press.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/cells.h"
#include "files/document_snapshot.h"
#include "files/enemy_file.h"
#include "menu_script.h"
#include "platform/backends.h"
#include "platform/script.h"
#include "shell/key_list.h"
#include "shell/key_table.h"
#include "shell/main_loop.h"
#include "shell/more_menu_entries.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFirstCode = 1, kLastCode = 88;
constexpr int kCursorUp = 72, kCursorLeft = 75, kCursorRight = 77, kCursorDown = 80;

struct Modifier {
  const char* name;
  int code;  // 0 for none
};
constexpr Modifier kModifiers[] = {
    {"alone", 0}, {"Ctrl", scan::kCtrl}, {"Shift", scan::kLeftShift}, {"Alt", scan::kAlt}};

bool is_modifier(int code) {
  return code == scan::kCtrl || code == scan::kLeftShift || code == scan::kRightShift ||
         code == scan::kAlt;
}
bool is_arrow(int code) {
  return code == kCursorUp || code == kCursorLeft || code == kCursorRight || code == kCursorDown;
}

bool fits(Held rule, bool held) { return rule == Held::either || (rule == Held::yes) == held; }

// The key table's rows, or the "More" rows (taken without Ctrl and Alt), that a press of `code`
// with `modifier` held runs.
std::vector<std::string> rows_for(int code, int modifier) {
  const bool ctrl = modifier == scan::kCtrl, shift = modifier == scan::kLeftShift;
  const bool alt = modifier == scan::kAlt;
  std::vector<std::string> rows;
  for (const KeyRow& r : kKeyRows)
    if (r.use == KeyUse::press && r.scan_code == code && fits(r.ctrl, ctrl) &&
        fits(r.shift, shift) && fits(r.alt, alt))
      rows.push_back(r.key_text);
  for (const MoreEntry& e : more_menu_entries())
    if (e.scan_code == code && !ctrl && !alt) rows.push_back(e.key_text);
  return rows;
}

std::string tap(int code) {
  return "keydown " + std::to_string(code) + "\nkeyup " + std::to_string(code) + "\n";
}
std::string chord(int modifier, int code) {
  const std::string m = std::to_string(modifier);
  return "keydown " + m + "\n" + tap(code) + "keyup " + m + "\n";
}

struct State {
  std::vector<Layer> layers;
  std::vector<uint8_t> document;
  std::map<std::string, std::vector<uint8_t>> files;
};

State state_of(Editor& ed) {
  State s;
  s.layers = ed.gk.layers;
  const DocumentFiles doc = snapshot_document(ed);
  s.document = enemy_file_bytes(doc.data);
  for (const auto& image : doc.images)
    s.document.insert(s.document.end(), image.begin(), image.end());
  for (const auto& entry : fs::recursive_directory_iterator(fs::current_path()))
    if (entry.is_regular_file()) s.files[entry.path().string()] = file_bytes(entry.path());
  return s;
}

// The known enemy: frames 0, 1 and 2 painted where the view shows them at zoom 4, a hit box on
// frame 1, saved as KNOWN. Then, through the main loop: frame 0 copied, frame 1 shown, zoom 4,
// two dabs of which the second is undone (so there is a change to undo and one to redo), and
// the pointer at rest off the canvas.
std::unique_ptr<Editor> known_enemy() {
  auto ed = started_editor();
  fill_cell_rect(*ed, 0, 40, 40, 50, 50, 20);
  fill_cell_rect(*ed, 1, 45, 45, 55, 50, 30);
  fill_cell_rect(*ed, 2, 50, 40, 60, 60, 40);
  ed->data.boxes[kHitBox1][1] = {42, 42, 58, 58, 1};
  ed->document_name = "KNOWN";
  EXPECT_TRUE(save_document(*ed).ok);
  const std::string zoom_in = tap(scan::kEquals) + "wait 1\n";
  fullscreen_switches_in(*ed, "wait 1\n" + chord(scan::kCtrl, scan::kKeyC) + "wait 1\n" +
                                  tap(scan::kPageDown) + "wait 1\n" + zoom_in + zoom_in + zoom_in +
                                  click(22 + 4 * 7 + 1, 135 + 1) + click(60, 60) + "wait 1\n" +
                                  click(70, 30) + "wait 1\n" + chord(scan::kCtrl, scan::kKeyZ) +
                                  move_to(200, 160) + "wait 3\n");
  return ed;
}

TEST(KeyMatrix, EveryKeyThatChangesTheMainScreenIsInTheKeyTableAndEveryRowChangesIt) {
  ScratchDir dir;
  {
    // The known state is what it says.
    auto ed = known_enemy();
    ASSERT_EQ(ed->st.current_frame, 1);
    ASSERT_EQ(ed->st.zoom, 4);
    ASSERT_EQ(ed->st.clipboard_filled, 1);
    ASSERT_EQ(ed->history.position + 1, ed->history.steps.size());
  }
  std::map<std::string, int> row_changes;  // each table row's key text: presses that changed
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    if (is_arrow(code)) continue;  // the original screen's own keys
    for (const Modifier& m : kModifiers) {
      if (m.code != 0 && is_modifier(code)) continue;
      SCOPED_TRACE(std::string(m.name) + " + scan code " + std::to_string(code));
      ScratchDir fresh;
      auto ed = known_enemy();
      const State before = state_of(*ed);
      const std::string press = m.code != 0 ? chord(m.code, code) : tap(code);
      const int toggles = fullscreen_switches_in(*ed, press + "wait 3\n");
      const State after = state_of(*ed);
      const bool screen = after.layers[kScreenLayer] != before.layers[kScreenLayer];
      const bool pages = after.layers != before.layers;
      const bool document = after.document != before.document;
      const bool files = after.files != before.files;
      const bool changed = screen || pages || document || files || toggles != 0;
      const std::vector<std::string> rows = rows_for(code, m.code);
      EXPECT_EQ(changed, !rows.empty())
          << (rows.empty() ? "not in the key table, yet it changed" : "in the table as " + rows[0])
          << " (screen " << screen << ", pages " << pages << ", document " << document << ", files "
          << files << ", full screen " << toggles << ")";
      for (const std::string& r : rows) row_changes[r] += changed ? 1 : 0;
      // Some rows say what they change: Save the files, the full-screen keys the window, undo
      // and redo the document.
      const std::string first = rows.empty() ? "" : rows[0];
      if (first == "Ctrl+S") {
        EXPECT_TRUE(files);
      }
      if (first == "F11" || first == "Alt+Enter") {
        EXPECT_EQ(toggles, 1);
      }
      if (first == "Ctrl+Z" || first == "Ctrl+Y") {
        EXPECT_TRUE(document);
      }
    }
  }
  // Every press row of the table and every "More" key was reached by some press above.
  for (const KeyRow& r : kKeyRows) {
    if (r.use != KeyUse::press) continue;
    const bool two_modifiers = r.ctrl == Held::yes && r.shift == Held::yes;
    if (two_modifiers) continue;  // Ctrl+Shift+S and Ctrl+Shift+Z: the matrix holds one at a time
    EXPECT_GT(row_changes[r.key_text], 0) << r.key_text;
  }
  for (const MoreEntry& e : more_menu_entries())
    if (e.scan_code != 0) {
      EXPECT_GT(row_changes[e.key_text], 0) << e.key_text;
    }
}

// The key list (F1) shows every row of the key table that no "More" row shows, then the rows.
TEST(KeyMatrix, TheKeyListShowsTheKeyTable) {
  std::vector<std::string> expected;
  for (const KeyRow& r : kKeyRows)
    if (!r.in_more_menu) expected.push_back(std::string(r.key_text) + "|" + r.what);
  for (const MoreEntry& e : more_menu_entries())
    expected.push_back(std::string(e.key_text) + "|" + e.label);
  std::vector<std::string> shown;
  for (const KeyLine& line : key_list_lines())
    shown.push_back(std::string(line.key) + "|" + line.what);
  EXPECT_EQ(shown, expected);
}

}  // namespace
