#include "shell/history.h"

#include <algorithm>
#include <cstring>

#include "core/cells.h"
#include "core/view.h"
#include "core/zones.h"
#include "files/settings_file.h"
#include "shell/key_table.h"
#include "shell/side_panels.h"
#include "tools/selection.h"

namespace {

// The undo keys' codes are the key table's (shell/key_table.h).
constexpr int kCtrl = scan::kCtrl, kLeftShift = scan::kLeftShift, kRightShift = scan::kRightShift;
constexpr int kZ = code_of(Key::Undo), kY = code_of(Key::Redo);
constexpr int kRepeatDelay = 30;       // passes before a held key repeats, about 0.4 s
constexpr int kRepeatEvery = 4;        // then about 17 times a second
constexpr size_t kBlockOverhead = 16;  // what the heap adds to each block it hands out

uint8_t* cell_row(Editor& ed, int frame, int y) {
  const CellPlace p = cell_place(frame);
  return &ed.gk.layers[p.layer][(p.y + y) * kScreenWidth + p.x];
}

uint8_t* baseline_row(History& h, int frame, int y) {
  return &h.frames[static_cast<size_t>(frame) * kCellBytes + static_cast<size_t>(y) * kCellSize];
}

EnemyData enemy_of(const Editor& ed) { return {ed.data, ed.st.behaviour_count, ed.st.frame_delay}; }

bool same_enemy(const EnemyData& a, const EnemyData& b) {
  return a.behaviour_count == b.behaviour_count && a.frame_delay == b.frame_delay &&
         same_game_data(a.data, b.data);
}

void put_enemy(Editor& ed, const EnemyData& e) {
  const bool speed_changed = ed.st.frame_delay != e.frame_delay;
  ed.data = e.data;
  ed.st.behaviour_count = e.behaviour_count;
  ed.st.frame_delay = e.frame_delay;
  // Preferences OK stored the speed in the settings file; taking it back or giving it again
  // stores the speed it puts in place.
  if (speed_changed) write_settings_file(ed);
}

void take_baseline(Editor& ed) {
  History& h = ed.history;
  for (int f = 0; f < kFrameCount; ++f)
    for (int y = 0; y < kCellSize; ++y)
      std::memcpy(baseline_row(h, f, y), cell_row(ed, f, y), kCellSize);
  h.enemy = std::make_shared<const EnemyData>(enemy_of(ed));
  h.name = ed.document_name;
  h.baseline_taken = true;
}

// The rows of `frame` that differ from the baseline, which is brought up to date; none when
// the frame is as it was.
std::optional<FrameRows> changed_rows(Editor& ed, int frame) {
  History& h = ed.history;
  int top = -1, bottom = -1;
  for (int y = 0; y < kCellSize; ++y) {
    if (std::memcmp(baseline_row(h, frame, y), cell_row(ed, frame, y), kCellSize) == 0) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  if (top < 0) return std::nullopt;
  FrameRows rows{frame, top, {}, {}};
  const size_t length = static_cast<size_t>(bottom - top + 1) * kCellSize;
  rows.before.assign(baseline_row(h, frame, top), baseline_row(h, frame, top) + length);
  rows.after.resize(length);
  for (int y = top; y <= bottom; ++y) {
    std::memcpy(&rows.after[static_cast<size_t>(y - top) * kCellSize], cell_row(ed, frame, y),
                kCellSize);
    std::memcpy(baseline_row(h, frame, y), cell_row(ed, frame, y), kCellSize);
  }
  return rows;
}

// The step and what it brought: its rows, and the one copy of the enemy data it made (its data
// before is the one the previous change made, or the start's).
size_t step_bytes(const HistoryStep& s) {
  size_t bytes = sizeof(HistoryStep) + kBlockOverhead;
  for (const FrameRows& r : s.frames)
    bytes += sizeof(FrameRows) + r.before.size() + r.after.size() + 2 * kBlockOverhead;
  if (s.data_after) bytes += sizeof(EnemyData) + kBlockOverhead;
  if (s.name_before) bytes += s.name_before->size() + s.name_after->size();
  return bytes;
}

// The steps that could have been redone go when a new change comes.
void drop_redo_steps(History& h) {
  while (h.steps.size() > h.position) {
    h.bytes -= h.steps.back().bytes;
    h.steps.pop_back();
  }
  if (h.saved_position && *h.saved_position > h.position) h.saved_position.reset();
}

// The oldest steps go first; the newest always stays.
void keep_to_budget(History& h) {
  while (h.bytes > h.budget && h.steps.size() > 1) {
    h.bytes -= h.steps.front().bytes;
    h.steps.pop_front();
    --h.position;
    if (h.saved_position) {
      if (*h.saved_position == 0)
        h.saved_position.reset();
      else
        --*h.saved_position;
    }
  }
}

void record(History& h, HistoryStep step) {
  drop_redo_steps(h);
  step.bytes = step_bytes(step);
  h.bytes += step.bytes;
  h.steps.push_back(std::move(step));
  ++h.position;
  ++h.changes;
  keep_to_budget(h);
}

void take_step(Editor& ed);

// No press is under way (a press seen for the first time has not acted yet, so what differs
// from the baseline came before it), no arrow key is down and no selection floats.
bool at_rest(const Editor& ed) {
  const bool pressing = ed.st.mouse_buttons != 0 && ed.history.buttons_last_pass != 0;
  return !pressing && ed.outline.outline_waits == 0 && ed.st.selection_active == 0;
}

void update_unsaved(Editor& ed) {
  History& h = ed.history;
  h.unsaved = ed.st.selection_active == 1 || h.saved_position != h.position;
}

void put_rows(Editor& ed, int frame, int top, const std::vector<uint8_t>& rows) {
  const int count = static_cast<int>(rows.size()) / kCellSize;
  for (int y = 0; y < count; ++y) {
    const uint8_t* from = &rows[static_cast<size_t>(y) * kCellSize];
    std::memcpy(cell_row(ed, frame, top + y), from, kCellSize);
    std::memcpy(baseline_row(ed.history, frame, top + y), from, kCellSize);
  }
}

// The view after an undo or redo: the frame the change touched, and the panel beside the view.
void show_change(Editor& ed, const HistoryStep& step) {
  EditorState& st = ed.st;
  if (!step.frames.empty()) st.current_frame = step.frames.front().frame;
  st.current_behaviour = std::clamp(st.current_behaviour, 1, std::max(1, st.behaviour_count + 1));
  if (st.behaviour_list_scroll > std::max(0, st.behaviour_count - 6)) st.behaviour_list_scroll = 0;
  st.step_list_scroll = 0;
  locate_frame(ed, st.current_frame);
  redraw_canvas_view(ed);
  show_frame_number(ed, st.current_frame);
  if (step.data_before) draw_options_panel(ed);
}

void apply(Editor& ed, const HistoryStep& step, bool forward) {
  for (const FrameRows& r : step.frames) put_rows(ed, r.frame, r.top, forward ? r.after : r.before);
  History& h = ed.history;
  if (step.data_before) {
    h.enemy = forward ? step.data_after : step.data_before;
    put_enemy(ed, *h.enemy);
  }
  if (step.name_before) {
    h.name = forward ? *step.name_after : *step.name_before;
    ed.document_name = h.name;
  }
  show_change(ed, step);
}

// Ctrl+Z while a selection floats: the selection goes and the frame is as it was before the
// lift, which is what the baseline holds.
void cancel_selection(Editor& ed) {
  const int frame = ed.st.underlying_frame;
  discard_selection(ed);
  // The frame buttons may have carried the selection on from the frame it was cut from.
  for (int f = 0; f < kFrameCount; ++f)
    for (int y = 0; y < kCellSize; ++y)
      std::memcpy(cell_row(ed, f, y), baseline_row(ed.history, f, y), kCellSize);
  ed.st.current_frame = frame;
  locate_frame(ed, frame);
  redraw_canvas_view(ed);
  show_frame_number(ed, frame);
}

}  // namespace

void note_pass(Editor& ed) {
  History& h = ed.history;
  h.buttons_last_pass = ed.st.mouse_buttons;
  if (any_key_down(ed.gk)) {
    h.maybe_changed = true;
    ++h.edits;
  }
  if (ed.st.mouse_buttons == 0) return;
  ++h.edits;
  if (ed.press.press_zone != kZoneCanvas) {
    h.maybe_changed = true;
    return;
  }
  for (int f : {ed.st.current_frame, ed.st.underlying_frame})
    if (f >= 0 && f < kFrameCount) h.touched[static_cast<size_t>(f)] = true;
}

void note_own_loops(Editor& ed, long frames_before) {
  if (ed.gk.frames == frames_before) return;
  History& h = ed.history;
  h.maybe_changed = true;
  ++h.edits;
  // Keys still down when the main loop gets them back were pressed for the loop that ended.
  if (h.key_held_passes != 0) h.key_held_passes = kKeysHeldOver;
  // A button held now belongs to a press the next pass sees begin.
  if (mouse_left_down(ed.gk) != 0 || mouse_right_down(ed.gk) != 0) {
    update_unsaved(ed);
    return;
  }
  const int buttons = ed.st.mouse_buttons;
  ed.st.mouse_buttons = 0;
  note_changes(ed);
  ed.st.mouse_buttons = buttons;
}

void note_change_now(Editor& ed) {
  History& h = ed.history;
  h.maybe_changed = true;
  ++h.edits;
  const int buttons = ed.st.mouse_buttons;
  ed.st.mouse_buttons = 0;  // a command that ran on a press's release is at rest
  note_changes(ed);
  ed.st.mouse_buttons = buttons;
}

void note_changes(Editor& ed) {
  History& h = ed.history;
  if (!h.baseline_taken) take_baseline(ed);
  const bool touched = std::find(h.touched.begin(), h.touched.end(), true) != h.touched.end();
  if ((!h.maybe_changed && !touched) || !at_rest(ed)) {
    update_unsaved(ed);
    return;
  }
  take_step(ed);
}

void record_put_down(Editor& ed) {
  if (!ed.history.baseline_taken) take_baseline(ed);
  ed.history.maybe_changed = true;
  take_step(ed);
}

namespace {

void take_step(Editor& ed) {
  History& h = ed.history;
  HistoryStep step;
  for (int f = 0; f < kFrameCount; ++f) {
    if (!h.maybe_changed && !h.touched[static_cast<size_t>(f)]) continue;
    if (auto rows = changed_rows(ed, f)) step.frames.push_back(std::move(*rows));
  }
  h.maybe_changed = false;
  h.touched.fill(false);
  EnemyData now = enemy_of(ed);
  if (!same_enemy(now, *h.enemy)) {
    step.data_before = h.enemy;
    step.data_after = std::make_shared<const EnemyData>(std::move(now));
    h.enemy = step.data_after;
  }
  const bool changed = !step.frames.empty() || step.data_before;
  // Save As renames the document without changing it; New and Open rename it as they change it.
  if (ed.document_name != h.name && changed) {
    step.name_before = h.name;
    step.name_after = ed.document_name;
  }
  h.name = ed.document_name;
  if (changed) record(h, std::move(step));
  if (h.save_pending) {
    h.saved_position = h.position;
    h.save_pending = false;
  }
  update_unsaved(ed);
}

}  // namespace

void undo(Editor& ed) {
  if (ed.st.selection_active == 1) {
    cancel_selection(ed);
    update_unsaved(ed);
    return;
  }
  History& h = ed.history;
  if (h.position == 0) return;
  --h.position;
  ++h.changes;
  apply(ed, h.steps[h.position], false);
  update_unsaved(ed);
}

void redo(Editor& ed) {
  History& h = ed.history;
  if (ed.st.selection_active == 1 || h.position >= h.steps.size()) return;
  apply(ed, h.steps[h.position], true);
  ++h.position;
  ++h.changes;
  update_unsaved(ed);
}

void read_history_keys(Editor& ed) {
  const GraphicsKit& gk = ed.gk;
  const bool ctrl = key_down(gk, kCtrl) != 0;
  const bool shift = key_down(gk, kLeftShift) != 0 || key_down(gk, kRightShift) != 0;
  const bool z = key_down(gk, kZ) != 0, y = key_down(gk, kY) != 0;
  const bool undoing = ctrl && z && !shift, redoing = ctrl && ((z && shift) || y);
  int& held = ed.history.key_held_passes;
  if (!undoing && !redoing) {
    held = 0;
    return;
  }
  // The keys act on a fresh press only: one of them goes down now, in the main loop, with no
  // button held. Keys held through a press, a dialog or a field wait to be pressed again.
  const bool fresh = key_pressed(gk, kCtrl) || key_pressed(gk, kZ) || key_pressed(gk, kY) ||
                     (z && (key_pressed(gk, kLeftShift) || key_pressed(gk, kRightShift)));
  if (ed.st.mouse_buttons != 0 || (held == 0 && !fresh)) held = kKeysHeldOver;
  if (held == kKeysHeldOver) return;
  const bool acts =
      held == 0 || (held >= kRepeatDelay && (held - kRepeatDelay) % kRepeatEvery == 0);
  ++held;
  if (!acts) return;
  if (undoing) undo(ed);
  if (redoing) redo(ed);
}

std::string window_title(const Editor& ed) {
  std::string title = "Dabwick 1.0";
  if (!ed.document_name.empty()) title += " - " + ed.document_name;
  if (ed.history.unsaved) title += " *";
  if (ed.recovery.failing) title += " (no recovery copy)";
  return title;
}
