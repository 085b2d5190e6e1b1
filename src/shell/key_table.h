// Every key and button the editor takes beyond the original screen's arrow keys, in one table:
// the shortcuts, the undo keys, the frame commands and the pick and pan of the main screen, and
// the keys of the fields and the preview. The main loop's readers (shell/shortcuts.cpp,
// shell/timeline_keys.cpp, shell/history.cpp, shell/main_loop.cpp, shell/view_pan.cpp) take
// their scan codes and modifiers from here; the key list (F1) shows it, with the "More" menu's
// rows (shell/more_menu_entries.cpp, the keys O, E, G, H, V and F1) after it; and the key test
// presses every key to hold it to the table.
#pragma once

#include <array>
#include <span>

// Whether a modifier must be held, must not be, or may be either.
enum class Held { no, yes, either };

enum class KeyUse {
  press,      // acts once when the key goes down on the main screen with the modifiers as given
  hold,       // changes what a press of the mouse does while held; nothing alone
  pointer,    // a button or the wheel, no key
  elsewhere,  // a key of a field, a dialog or the preview, not of the main screen
};

struct KeyRow {
  const char* key_text;  // as the key list and the guide write it
  const char* what;      // what it does, at most 25 characters (the key list's column)
  const char* since;     // the day of the change that brought it, or "original"
  KeyUse use;
  int scan_code;  // PC set 1 (the extended keys by their base key's code); 0 for none
  Held ctrl, shift, alt;
  bool in_more_menu;  // a "More" row shows it too, so the key list does not list it twice
};

// The rows by name, in the table's order.
enum class Key {
  New,
  Open,
  Save,
  SaveAs,
  Quit,
  Copy,
  PasteSolid,
  Undo,
  Redo,
  RedoShifted,
  PreviousFrame,
  NextFrame,
  FirstFrame,
  LastFrame,
  ZoomIn,
  ZoomInKeypad,
  ZoomOut,
  ZoomOutKeypad,
  FullScreen,
  FullScreenAltEnter,
  InsertFrame,
  DuplicateFrame,
  DeleteFrame,
  MoveFrameBack,
  MoveFrameOn,
  CopyBoxesToNext,
  CopyBoxesToPainted,
  Preview,
  PickHeld,
  PanHeld,
  SelectCopy,
  Wheel,
  PickClick,
  MiddleDrag,
  RightButton,
  PlayAll,
  CloseMenu,
  Digits,
  Backspace,
  Enter,
  Esc,
  PreviewPause,
  PreviewStep,
  PreviewBoxes,
  PreviewEmpty,
  PreviewScale,
  PreviewLeave,
  ReplaceEveryFrame,
  SheetDrag,
  SheetFrameKeys,
  SheetDuplicate,
  PageMoveFrame,
};

// PC scan codes (set 1) the table names.
namespace scan {
constexpr int kEsc = 1, kMinus = 12, kEquals = 13, kBackspace = 14, kKeyQ = 16, kKeyY = 21;
constexpr int kKeyI = 23, kKeyO = 24, kEnter = 28, kCtrl = 29, kKeyS = 31, kKeyD = 32;
constexpr int kLeftShift = 42, kKeyZ = 44, kKeyC = 46, kKeyV = 47, kKeyB = 48, kKeyN = 49;
constexpr int kRightShift = 54, kAlt = 56, kSpace = 57, kF5 = 63, kHome = 71, kPageUp = 73;
constexpr int kKeypadMinus = 74, kKeypadPlus = 78, kEnd = 79, kPageDown = 81, kInsert = 82;
constexpr int kDelete = 83, kF11 = 87;
}  // namespace scan

inline constexpr std::array kKeyRows = [] {
  using enum Held;
  using enum KeyUse;
  return std::array{
      // Since the shortcuts (2026-12-23).
      KeyRow{"Ctrl+N", "File New", "2026-12-23", press, scan::kKeyN, yes, no, no, false},
      KeyRow{"Ctrl+O", "File Open", "2026-12-23", press, scan::kKeyO, yes, no, no, false},
      KeyRow{"Ctrl+S", "File Save", "2026-12-23", press, scan::kKeyS, yes, no, no, false},
      KeyRow{"Ctrl+Shift+S", "File Save As", "2026-12-23", press, scan::kKeyS, yes, yes, no, false},
      KeyRow{"Ctrl+Q", "File Quit", "2026-12-23", press, scan::kKeyQ, yes, no, no, false},
      KeyRow{"Ctrl+C", "Edit Copy", "2026-12-23", press, scan::kKeyC, yes, no, no, false},
      KeyRow{"Ctrl+V", "Edit Paste Solid", "2026-12-23", press, scan::kKeyV, yes, no, no, false},
      KeyRow{"Ctrl+Z", "Undo", "2026-12-23", press, scan::kKeyZ, yes, no, either, false},
      KeyRow{"Ctrl+Y", "Redo", "2026-12-23", press, scan::kKeyY, yes, either, either, false},
      KeyRow{"Ctrl+Shift+Z", "Redo", "2026-12-23", press, scan::kKeyZ, yes, yes, either, false},
      KeyRow{"PgUp", "Previous frame", "2026-12-23", press, scan::kPageUp, no, either, no, false},
      KeyRow{"PgDn", "Next frame", "2026-12-23", press, scan::kPageDown, no, either, no, false},
      KeyRow{"Home", "Frame 0", "2026-12-23", press, scan::kHome, no, either, no, false},
      KeyRow{"End", "Last painted frame", "2026-12-23", press, scan::kEnd, no, either, no, false},
      KeyRow{"+ (=)", "Zoom in (view's middle)", "2026-12-23", press, scan::kEquals, no, either, no,
             false},
      KeyRow{"Keypad +", "Zoom in (view's middle)", "2026-12-23", press, scan::kKeypadPlus, no,
             either, no, false},
      KeyRow{"-", "Zoom out (view's middle)", "2026-12-23", press, scan::kMinus, no, either, no,
             false},
      KeyRow{"Keypad -", "Zoom out (view's middle)", "2026-12-23", press, scan::kKeypadMinus, no,
             either, no, false},
      KeyRow{"F11", "Full screen, and back", "2026-12-23", press, scan::kF11, no, either, no,
             false},
      KeyRow{"Alt+Enter", "Full screen, and back", "2026-12-23", press, scan::kEnter, no, either,
             yes, false},
      // Since the timeline (2026-12-25); the "More" menu shows them.
      KeyRow{"Insert", "Insert frame", "2026-12-25", press, scan::kInsert, no, no, no, true},
      KeyRow{"Ctrl+D", "Duplicate frame", "2026-12-25", press, scan::kKeyD, yes, no, no, true},
      KeyRow{"Delete", "Delete frame", "2026-12-25", press, scan::kDelete, no, no, no, true},
      KeyRow{"Ctrl+PgUp", "Move frame back", "2026-12-25", press, scan::kPageUp, yes, no, no, true},
      KeyRow{"Ctrl+PgDn", "Move frame on", "2026-12-25", press, scan::kPageDown, yes, no, no, true},
      KeyRow{"B", "Copy boxes to next", "2026-12-25", press, scan::kKeyB, no, no, no, true},
      KeyRow{"Shift+B", "Copy boxes to painted", "2026-12-25", press, scan::kKeyB, no, yes, no,
             true},
      KeyRow{"F5", "Preview", "2026-12-25", press, scan::kF5, no, no, no, true},
      // Held while the mouse acts.
      KeyRow{"I+click", "Pick the colour (canvas)", "2027-01-02", hold, scan::kKeyI, either, either,
             either, true},
      KeyRow{"Space+drag", "Pan the view", "2027-01-02", hold, scan::kSpace, either, either, either,
             false},
      KeyRow{"Alt", "Select: copy, do not cut", "original", hold, scan::kAlt, either, either, yes,
             false},
      // Buttons and the wheel.
      KeyRow{"Wheel", "Zoom at pointer; lists", "2026-12-23", pointer, 0, either, either, either,
             false},
      KeyRow{"Alt+click", "Pick the colour (canvas)", "2026-12-25", pointer, 0, either, either, yes,
             false},
      KeyRow{"Middle drag", "Pan the view", "2027-01-02", pointer, 0, either, either, either,
             false},
      KeyRow{"Right button", "Cancel shape, zoom out", "original", pointer, 0, either, either,
             either, false},
      KeyRow{"Right on >", "Play all 42 frames", "original", pointer, 0, either, either, either,
             false},
      KeyRow{"Right button", "Close a menu", "original", pointer, 0, either, either, either, false},
      // Keys of the fields, the dialogs and the preview.
      KeyRow{"Digits", "Type a number field", "original", elsewhere, 0, no, no, no, false},
      KeyRow{"Backspace", "Clear a field, a letter", "original", elsewhere, scan::kBackspace, no,
             no, no, false},
      KeyRow{"Enter", "Keep a field; OK", "original", elsewhere, scan::kEnter, no, no, no, false},
      KeyRow{"Esc", "Drop a field; Cancel", "original", elsewhere, scan::kEsc, no, no, no, false},
      KeyRow{"Space", "Preview: pause, go on", "2026-12-25", elsewhere, scan::kSpace, no, no, no,
             false},
      KeyRow{"Left Right", "Preview: step when paused", "2026-12-25", elsewhere, 0, no, no, no,
             false},
      KeyRow{"B", "Preview: boxes or none", "2026-12-25", elsewhere, scan::kKeyB, no, no, no,
             false},
      KeyRow{"E", "Preview: empty pixels", "2026-12-25", elsewhere, 0, no, no, no, false},
      KeyRow{"+ - Wheel", "Preview: scale 2x, 1x", "2026-12-25", elsewhere, 0, no, no, no, false},
      KeyRow{"Esc, right", "Preview: leave", "2026-12-25", elsewhere, scan::kEsc, no, no, no,
             false},
      // The fill tool's replace and the frame sheet (F6, a "More" row), since 2027-01-02.
      KeyRow{"Shift+click", "Replace: in every frame", "2027-01-02", pointer, 0, either, yes,
             either, false},
      KeyRow{"Drag", "Sheet: move a frame", "2027-01-02", elsewhere, 0, no, no, no, false},
      KeyRow{"Del Ins", "Sheet: frame at pointer", "2027-01-02", elsewhere, 0, no, no, no, false},
      KeyRow{"Ctrl+D", "Sheet: copy at pointer", "2027-01-02", elsewhere, 0, yes, no, no, false},
      // The page's stand-ins for the chords the browser keeps (web/page.js).
      KeyRow{"Alt+PgUp/Dn", "Page: move frame back, on", "2027-01-02", elsewhere, 0, no, no, yes,
             false},
  };
}();
static_assert(kKeyRows.size() == static_cast<size_t>(Key::PageMoveFrame) + 1);

constexpr const KeyRow& key_row(Key k) { return kKeyRows[static_cast<size_t>(k)]; }
constexpr int code_of(Key k) { return key_row(k).scan_code; }
