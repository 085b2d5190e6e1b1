// The one record the whole editor works on: services, shared state, the document's game data,
// the work buffers and the built-in bitmaps. It is passed by reference everywhere; a test builds
// a fresh one for each case.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "core/game_data.h"
#include "core/history.h"
#include "core/view_aids.h"
#include "platform/directory.h"
#include "platform/file_lock.h"
#include "platform/graphics.h"
#include "platform/recovery_store.h"

// Layer roles.
constexpr int kScreenLayer = 0;
constexpr int kComposeLayer = 1;
constexpr int kUiLayer = 2;
constexpr int kDialogLayer = 3;
constexpr int kColourCacheLayer = 13;
constexpr int kRotateLayer = 14;

// Cell numbers: frames 0..41, then the work cells.
constexpr int kClipboardCell = 42;
constexpr int kPasteWorkCell = 43;
constexpr int kFloatingCell = 45;
constexpr int kOutlineCell = 46;
constexpr int kAntsCell = 47;
constexpr int kMaskCell = 48;
constexpr int kScratchCell = 53;

// Colours with fixed roles.
constexpr int kColourEmpty = 0;
constexpr int kColourBusy = 8;
constexpr int kColourWhite = 15;
constexpr int kColourHighlight = 47;
constexpr int kColourDialog = 112;

// Single-precision values become coordinates and counts by rounding halves to even.
inline int round_even(float v) { return static_cast<int>(std::nearbyint(v)); }
inline int round_even(double v) { return static_cast<int>(std::nearbyint(v)); }

struct Palette {
  std::array<Rgb6, 256> entries{};
};

// The tools of the tool strip, top to bottom.
enum class Tool { Brush = 0, Select = 1, Shapes = 2, NoAction = 3, Behaviours = 4, Zoom = 5 };
constexpr int kToolCount = 6;

// Which frame pixels a tool may change (the mode button cycles the first three).
enum class DrawMode { Anywhere = 0, OnPixels = 1, BehindPixels = 2, InSelection = 3 };

struct EditorState {
  int current_frame = 0;     // frame shown and painted, 0..41; 45 (the floating cell) while a
                             // selection floats
  int underlying_frame = 0;  // the frame under a floating selection; 0 without one
  int selection_active = 0;  // 1 while a selection floats, else 0
  int zoom = 1;              // magnification of the view, 1..8
  float scroll_x = 0, scroll_y = 0;  // frame position of the view's top-left pixel, 0..100 - S
  Tool current_tool = Tool::Brush;   // the tool chosen in the tool strip
  int sub_tool = 0;                  // brush size 0..9, select 0 rectangle or 1 lasso, shape 0..3
  int current_colour = 47;           // palette index painted with, 0..255
  DrawMode draw_mode = DrawMode::Anywhere;  // InSelection exactly while a selection floats
  int pointer_x = 0, pointer_y = 0;         // pointer on the 320 x 200 screen, sampled once a pass
  int mouse_buttons = 0;                    // bit 0 left, bit 1 right
  int line_width = 0;                       // shape line width 0..9 (0 the thinnest)
  int saved_line_width = 0;                 // the width to restore when the polygon leaves width 0
  int border_colour = 0;                    // palette index of shape borders
  int border_on = 1, filled_on = 1, closed_on = 1;  // shape check boxes, 1 ticked
  int current_behaviour = 1;      // highlighted behaviour row, 1..behaviour_count + 1
  int behaviour_count = 0;        // behaviours in use, 0..20
  int behaviour_list_scroll = 0;  // first behaviour row shown in the list
  int step_list_scroll = 0;       // first step shown in the step list
  int frame_delay = 5;            // passes a frame stays up while playing, saved in the enemy
  int name_list_count = 0;        // named values the name list gives, 0..10
  int clipboard_filled = 0;       // 1 once Copy has filled the clipboard cell
  int cell_layer = 4, cell_x = 0, cell_y = 0;  // the last located cell: layer and corner
};

// The press of the main loop: which zone it latched and what it has done so far. The handlers
// of the zones (tools, dialogs, panels) read and end it.
struct PressState {
  int press_zone = 0;      // the latched zone (core/zones.h), 0 none, -1 used up until release
  int press_handled = 0;   // 1 once a once-per-press handler has acted; for the brush, 1
                           // while the stroke has a last dab at (stroke_x, stroke_y)
  int option_handled = 0;  // the same for the check boxes of the options panel
  int hold_passes = 0;     // passes the press has been held (repeat delay of arrow buttons)
  int repeat_gate = 0;     // counts passes between repeats while held
  int stroke_x = 0, stroke_y = 0;                  // frame position of the brush stroke's last dab
  int stroke_pointer_x = 0, stroke_pointer_y = 0;  // screen position of the pointer at that dab
};

// The selection outline and the arrow-key nudge.
struct OutlineState {
  int outline_waits = 0;  // 1 while the outline waits: an arrow key is down or the canvas is
                          // pressed
  int outline_dirty = 0;  // 1 when the outline must be rebuilt from the mask before the ants
                          // show
  std::array<int, 4> nudge_count{9, 9, 9, 9};  // passes each arrow key has been held: left,
                                               // right, up, down
};

struct Bitmaps {
  std::array<SpriteBuffer, 2> pointer_images;  // 0 arrow, 1 magnifier
  std::array<SpriteBuffer, 4> draw_mode_icons;
  std::array<SpriteBuffer, 4> panel_state_icons;  // A0, A1, B0, B1
  std::array<SpriteBuffer, 6> tool_icons;
  std::array<SpriteBuffer, 19> icon_table;  // 0..9 brushes, 10 lasso, 11..14 blank, 15..18 shapes
};

// The recovery copy this editor keeps of work not saved (files/recovery.h).
struct RecoveryState {
  std::string root;        // the folder of all editors' copies; "" when none are kept
  std::string folder;      // this editor's own folder in it, locked while the editor runs
  std::string started_in;  // the folder the editor was started in (DOS form)
  int lock_fd = -1;        // -1 while the folder is not made and locked yet
  int generation = 0;      // the copy is written to a new folder g<generation> each time
  bool copy_present = false;
  uint64_t written_changes = 0;  // the history's change count the copy holds
  uint64_t written_edits = 0;    // and its count of edits not yet recorded
  long last_write_frame = 0;     // when the last copy was begun (or tried)
  bool written_once = false;
  // The batch in hand: the generation it writes and the counts it holds, taken in once written.
  bool writing = false;
  int writing_generation = 0;
  uint64_t writing_changes = 0, writing_edits = 0;
  bool writing_unrecorded = false, written_unrecorded = false;  // held changes not yet a step
  bool failing = false;        // the last copy could not be written; the title says so
  std::string failure;         // why, in words
  bool failure_shown = false;  // the message box has told it (once while it lasts)
  std::shared_ptr<BackgroundWriter> writer;
  std::string unusable;  // a recovery folder asked for that cannot be written, to report
};

// The animator's hands beyond the tools: the view dragged by Space + left or the middle button,
// and a colour pick armed from the "More" menu.
struct HandState {
  bool panning = false;
  int pan_pointer_x = 0, pan_pointer_y = 0;  // the screen point the drag began at
  float pan_frame_x = 0, pan_frame_y = 0;    // the frame point under it then, kept under it
  bool pick_armed = false;                   // the next left press on the canvas picks its colour
};

struct Editor {
  GraphicsKit gk;
  EditorState st;
  PressState press;
  OutlineState outline;
  GameData data;
  Palette palette;
  Bitmaps bitmaps;
  SpriteBuffer big_buffer{64004};
  SpriteBuffer small_buffer{10022};
  DirectorySearch search;  // the directory listing of find_file
  std::string document_name;
  FolderHold document_hold;  // the enemy it is named after, held while open (files/document_hold.h)
  std::string name_list_file;
  std::string settings_path;  // the settings file read at start-up, as a full path ("" before)
  History history;
  RecoveryState recovery;
  ViewAids view_aids;
  HandState hands;
  int startup_phase = 0;
  // A start from the desktop (--desktop): the reason of a fatal end is shown in a message box,
  // as nobody there reads the error stream.
  bool reason_in_message_box = false;
  int ants_counter = 0, ants_phase = 0;
  int arrow_repeat = 0;  // behaviours panel scroll arrows
};

// Clears the document: frames, boxes, behaviours, named values; prints "Frame: 0".
void document_reset(Editor& ed);

// Samples pointer and buttons into pointer_x, pointer_y and mouse_buttons (1 left, 2 right).
void sample_pointer(Editor& ed);
