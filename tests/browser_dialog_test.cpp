// The file browser, opened from the File menu in scripted runs of the real main loop: the name
// field's typing rules, the lists with their arrows, drag scrolling, "All Files", the folder and
// file rows, and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "menu_script.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

const std::string kOpen = choose(kFileMenuX, 2);
const std::string kSaveAs = choose(kFileMenuX, 4);

// Row r of a list shows its entry at y = 8r + 56; this is a point inside that row.
int row_y(int row) { return 8 * row + 59; }
constexpr int kFileRowX = 60, kFolderRowX = 200;

class BrowserRun : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::unique_ptr<Editor> ed = started_editor();

  void restart(const std::string& script) {
    ed = started_editor();
    play(*ed, script);
  }
  bool field_shows(const std::string& text) const {
    // The blank after the text proves nothing more was kept.
    return shows_text(*ed, kDialogLayer, text + " ", 46, 141, kColourWhite);
  }
  bool file_row_shows(int row, const std::string& text, int colour = kColourWhite) const {
    return shows_text(*ed, kDialogLayer, text, 47, 8 * row + 56, colour);
  }
  bool folder_row_shows(int row, const std::string& text) const {
    return shows_text(*ed, kDialogLayer, text, 165, 8 * row + 56, kColourWhite);
  }
  // The check box's outline runs through the mark's cell, so only the mark's own pixels count.
  bool mark_in(int colour) const {
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col)
        if ((kFont8x8['X'][row] & (0x80 >> col)) != 0 &&
            get_pixel(ed->gk, kDialogLayer, 46 + col, 154 + row) != colour)
          return false;
    return true;
  }
  bool browser_on_screen() const {
    return get_pixel(ed->gk, kScreenLayer, 200, 45) == kColourDialog;
  }
};

void make_files(const std::vector<std::string>& names) {
  for (const std::string& n : names) std::ofstream(n) << "x";
}

TEST_F(BrowserRun, TypingRulesOfTheNameField) {
  struct Case {
    std::string keys, field;
  };
  const Case cases[] = {
      {"ab1", "AB1"},
      {"c:", "C:"},   // a drive letter takes the colon
      {"ab:", "AB"},  // nowhere else
      {":a", "A"},
      {"c::", "C:"},
      {"a* ?/b", "AB"},  // asterisk, space, question mark and slash are ignored
      {"~`!()-_+\\.", "~`!()-_+\\."},
      {"\ba", "A"},  // Backspace on an empty field does nothing
      {"ab\b", "A"},
      {"x\bc:", "C:"},
  };
  for (const Case& c : cases) {
    restart(kSaveAs + typed(c.keys) + "wait 1\n");
    EXPECT_TRUE(field_shows(c.field)) << c.keys;
    EXPECT_FALSE(ed->gk.key_handler_installed) << "typed text needs the key handler out";
  }
}

TEST_F(BrowserRun, EnterAndOkWantANameAndEscLeavesWithoutSaving) {
  play(*ed, kSaveAs + typed("\r") + move_to(185, 157) + "wait 1\n");
  EXPECT_TRUE(browser_on_screen());
  // Hovering OK with an empty name leaves it white; a click on it does nothing.
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "OK", 181, 154, kColourWhite));

  restart(kSaveAs + click(185, 157) + typed("a") + "wait 2\n");
  EXPECT_TRUE(browser_on_screen());  // the empty click did not stay armed for the name
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "OK", 181, 154, kColourHighlight));
  EXPECT_FALSE(fs::exists("A.kve"));

  restart(kSaveAs + typed("a\x1b") + "wait 2\n");
  EXPECT_FALSE(browser_on_screen());
  EXPECT_TRUE(ed->gk.key_handler_installed);
  EXPECT_FALSE(fs::exists("A.kve"));
  EXPECT_EQ(ed->document_name, "");
}

TEST_F(BrowserRun, TwelveEnemyFilesScrollWithTheArrows) {
  std::vector<std::string> names;
  for (int i = 1; i <= 12; ++i) names.push_back((i < 10 ? "E0" : "E") + std::to_string(i) + ".kve");
  make_files(names);
  const std::string hover_down = kOpen + move_to(150, 130) + "wait 1\n";
  play(*ed, hover_down);
  EXPECT_TRUE(file_row_shows(1, "E01.kve"));
  EXPECT_TRUE(file_row_shows(9, "E09.kve"));
  EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, 148, 131), kColourHighlight);  // enabled
  EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, 148, 67), kColourWhite);

  const std::string one_click = "down left\nup left\n";
  restart(hover_down + one_click + "wait 1\n");
  EXPECT_TRUE(file_row_shows(1, "E02.kve"));

  // 12 - 9 = 3 steps; then the arrow is disabled and a fourth click does nothing.
  restart(hover_down + one_click + one_click + one_click + one_click + "wait 1\n");
  EXPECT_TRUE(file_row_shows(1, "E04.kve"));
  EXPECT_TRUE(file_row_shows(9, "E12.kve"));
  EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, 148, 131), kColourWhite);
  restart(hover_down + one_click + one_click + one_click + move_to(150, 66) + "wait 1\n");
  EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, 148, 67), kColourHighlight);  // up is enabled now
}

// The wheel over a list, its frame and arrow column included (files 45..155, folders 163..273,
// both 62..136), scrolls that list a row a notch, as far as its arrows would.
TEST_F(BrowserRun, TheWheelScrollsTheListUnderThePointer) {
  std::vector<std::string> names;
  for (int i = 1; i <= 12; ++i) names.push_back((i < 10 ? "E0" : "E") + std::to_string(i) + ".kve");
  make_files(names);
  for (int i = 1; i <= 12; ++i) fs::create_directory("D" + std::to_string(10 + i));
  struct Case {
    int x, y;
    std::vector<int> notches;
    const char* first_file;    // shown on row 1 of the files
    const char* first_folder;  // and of the folders
  };
  const Case cases[] = {
      {kFileRowX, row_y(3), {-1}, "E02.kve", "."},
      {kFileRowX, row_y(3), {-5}, "E04.kve", "."},  // 12 files, 9 rows: 3 steps
      {kFileRowX, row_y(3), {-3, 1}, "E03.kve", "."},
      {kFileRowX, row_y(3), {1}, "E01.kve", "."},
      {150, 100, {-1}, "E02.kve", "."},  // the arrow column
      {45, 62, {-1}, "E02.kve", "."},
      {155, 136, {-1}, "E02.kve", "."},
      {44, 100, {-1}, "E01.kve", "."},
      {100, 61, {-1}, "E01.kve", "."},
      {100, 137, {-1}, "E01.kve", "."},
      {156, 100, {-1}, "E01.kve", "."},
      {kFolderRowX, row_y(3), {-1}, "E01.kve", ".."},
      {163, 62, {-2}, "E01.kve", "D11"},
      {273, 136, {-1}, "E01.kve", ".."},
      {162, 100, {-1}, "E01.kve", "."},
      {274, 100, {-1}, "E01.kve", "."},
  };
  for (const Case& c : cases) {
    std::string script = kOpen + move_to(c.x, c.y);
    for (int n : c.notches) script += "wheel " + std::to_string(n) + "\n";
    restart(script + "wait 1\n");
    EXPECT_TRUE(file_row_shows(1, c.first_file)) << c.x << "," << c.y;
    EXPECT_TRUE(folder_row_shows(1, c.first_folder)) << c.x << "," << c.y;
  }
}

TEST_F(BrowserRun, HoldingAnArrowOrDraggingOutOfAListRepeatsEveryTenPasses) {
  std::vector<std::string> names;
  for (int i = 1; i <= 30; ++i) names.push_back("F" + std::to_string(100 + i) + ".kve");
  make_files(names);
  // A held arrow steps at once, then on every tenth pass.
  const std::string hold = kOpen + move_to(150, 130) + "down left\n";
  restart(hold + "wait 9\n");
  EXPECT_TRUE(file_row_shows(1, "F102.kve"));
  restart(hold + "wait 10\n");
  EXPECT_TRUE(file_row_shows(1, "F103.kve"));
  // Dragging below the list while held counts from where the count stood, here from the 0 of
  // a fresh dialog: the first step comes on the tenth pass out of the list.
  const std::string drag = kOpen + move_to(kFileRowX, row_y(1)) + "down left\n" + move_to(150, 140);
  restart(drag + "wait 8\n");
  EXPECT_TRUE(file_row_shows(1, "F101.kve"));
  restart(drag + "wait 9\n");
  EXPECT_TRUE(file_row_shows(1, "F102.kve"));
  restart(drag + "wait 18\n");
  EXPECT_TRUE(file_row_shows(1, "F102.kve"));
  restart(drag + "wait 19\n");
  EXPECT_TRUE(file_row_shows(1, "F103.kve"));
}

TEST_F(BrowserRun, AllFilesListsEveryFileAndShowsTheMark) {
  make_files({"A.kve", "B.kve"});
  play(*ed, kOpen + "wait 1\n");
  EXPECT_TRUE(file_row_shows(2, "B.kve"));
  EXPECT_TRUE(file_row_shows(3, "            "));
  EXPECT_TRUE(mark_in(kColourDialog));  // drawn unseen

  restart(kOpen + click(60, 157) + "wait 1\n");
  EXPECT_TRUE(mark_in(kColourHighlight));
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "All Files", 56, 154, kColourHighlight));
  restart(kOpen + click(60, 157) + move_to(250, 45) + "wait 1\n");
  EXPECT_TRUE(mark_in(kColourWhite));
  // The shipped data files are listed too, by name whatever the case.
  EXPECT_TRUE(file_row_shows(3, "dabwik.prf"));
  EXPECT_TRUE(file_row_shows(4, "default.pal"));
  EXPECT_TRUE(file_row_shows(5, "names.txt"));
}

TEST_F(BrowserRun, FolderRowsChangeTheDirectoryForGood) {
  fs::create_directory("SUB");
  make_files({"SUB/IN.kve"});
  play(*ed, kOpen + "wait 1\n");
  EXPECT_TRUE(folder_row_shows(1, "."));
  EXPECT_TRUE(folder_row_shows(2, ".."));
  EXPECT_TRUE(folder_row_shows(3, "SUB"));
  EXPECT_TRUE(file_row_shows(1, "            "));

  // An empty row names no folder: nothing changes.
  restart(kOpen + click(kFolderRowX, row_y(8)) + "wait 1\n");
  EXPECT_EQ(fs::current_path(), fs::path(dir.path()));

  restart(kOpen + click(kFolderRowX, row_y(3)) + "wait 1\n");
  EXPECT_TRUE(file_row_shows(1, "IN.kve"));
  EXPECT_TRUE(folder_row_shows(3, "            "));
  // The path line ends with the folder entered, however deep the scratch directory lies.
  const int shown = std::min(static_cast<int>(current_directory().size()) + 3, 29);
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "\\SUB", 45 + 8 * (shown - 4), 44, kColourWhite));
  fs::current_path(dir.path());
  restart(kOpen + click(kFolderRowX, row_y(3)) + click(240, 157) + "wait 2\n");
  EXPECT_FALSE(browser_on_screen());
  EXPECT_EQ(fs::current_path(), fs::path(dir.path()) / "SUB");  // Cancel keeps the change
}

TEST_F(BrowserRun, FileRowsFillTheNameOnlyWhenOpening) {
  make_files({"A.kve", "ABCDEFGHIJKLMNOP.kve"});
  play(*ed, kOpen + click(kFileRowX, row_y(2)) + "wait 1\n");
  // A long name is clipped to twelve characters in its row but kept whole.
  EXPECT_TRUE(file_row_shows(2, "ABCDEFGHIJKL ", kColourHighlight));
  EXPECT_TRUE(field_shows("ABCDEFGHIJKLMNOP.kve"));

  restart(kOpen + click(kFileRowX, row_y(1)) + click(kFileRowX, row_y(5)) + "wait 1\n");
  EXPECT_TRUE(field_shows(""));  // an empty row empties the field

  restart(kSaveAs + click(kFileRowX, row_y(1)) + "wait 1\n");
  EXPECT_TRUE(field_shows(""));
}

TEST_F(BrowserRun, FailedOpenIsReportedAndKeepsTheDocument) {
  set_frame_px(*ed, 0, 5, 5, 61);
  ed->document_name = "BAT";
  play(*ed, kOpen + typed("nope\r") + "wait 1\n");
  // Centred in the notice box (x 40..280): 14 and 21 characters of 8 pixels.
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Could not open", 160 - 56, 80, kColourWhite));
  EXPECT_TRUE(shows_text(*ed, kDialogLayer, "NOPE.kve is not there", 160 - 84, 89, kColourWhite));
  EXPECT_EQ(ed->document_name, "BAT");
  EXPECT_EQ(frame_pixel(*ed, 0, 5, 5), 61);

  restart(kOpen + typed("nope\r") + click(150, 112) + "wait 2\n");
  EXPECT_FALSE(browser_on_screen());
  EXPECT_TRUE(ed->gk.key_handler_installed);
}

TEST_F(BrowserRun, CrowdedDirectoryFillsTheListWithoutOverflow) {
  std::vector<std::string> names;
  for (int i = 0; i < 520; ++i) names.push_back("N" + std::to_string(1000 + i) + ".kve");
  make_files(names);
  play(*ed, kOpen + "wait 1\n");
  EXPECT_TRUE(file_row_shows(1, "N1000.kve"));
  EXPECT_TRUE(file_row_shows(9, "N1008.kve"));
}

}  // namespace
