// Taking the document out of the editor for its files, and putting a read document back.
#include "files/document_snapshot.h"

#include <algorithm>

#include "core/cells.h"
#include "core/view.h"
#include "tools/selection.h"

namespace {

// Runs `fn` with the located cell saved, so that saving leaves the editor on the cell it was on.
template <typename Fn>
void keeping_located_cell(Editor& ed, Fn fn) {
  const int layer = ed.st.cell_layer, x = ed.st.cell_x, y = ed.st.cell_y;
  fn();
  ed.st.cell_layer = layer;
  ed.st.cell_x = x;
  ed.st.cell_y = y;
}

void put_behaviour(GameData& d, int b, const BehaviourRecord& behaviour) {
  d.behaviour_text_a[b] = behaviour.text_a;
  d.behaviour_text_b[b] = behaviour.text_b;
  // The file holds the extra numbers only after a second text; without one they stay.
  if (!behaviour.text_b.empty())
    for (int n = 0; n < 4; ++n) d.behaviour_extra[n][b] = behaviour.extra[n];
  const size_t steps = std::min(behaviour.steps.size(), size_t{kMaxSteps});
  d.behaviour_step_count[b] = static_cast<int>(steps);
  for (size_t k = 1; k <= steps; ++k) {
    d.step_frame[k][b] = behaviour.steps[k - 1].frame;
    d.step_move_a[k][b] = behaviour.steps[k - 1].move_a;
    d.step_move_b[k][b] = behaviour.steps[k - 1].move_b;
  }
  for (int n = 0; n < 3; ++n) {
    if (b < kFollowRows) {
      d.behaviour_follow[n][b] = behaviour.follow[n];
    } else {
      d.follow_of_row_20[n] = behaviour.follow[n];
    }
  }
}

BehaviourRecord take_behaviour(const GameData& d, int b) {
  BehaviourRecord behaviour;
  behaviour.text_a = d.behaviour_text_a[b];
  behaviour.text_b = d.behaviour_text_b[b];
  for (int n = 0; n < 4; ++n) behaviour.extra[n] = d.behaviour_extra[n][b];
  const int steps = std::clamp(d.behaviour_step_count[b], 0, kStepRows - 1);
  for (int k = 1; k <= steps; ++k)
    behaviour.steps.push_back({d.step_frame[k][b], d.step_move_a[k][b], d.step_move_b[k][b]});
  for (int n = 0; n < 3; ++n)
    behaviour.follow[n] = b < kFollowRows ? d.behaviour_follow[n][b] : d.follow_of_row_20[n];
  return behaviour;
}

// Runs `fn` with a floating selection's pixels laid over the frame beneath them, as the screen
// shows it, and then puts that frame back: the selection keeps floating.
template <typename Fn>
void with_floating_pixels_merged(Editor& ed, Fn fn) {
  if (ed.st.selection_active != 1) {
    fn();
    return;
  }
  const int frame = ed.st.underlying_frame;
  std::vector<uint8_t> beneath(kCellSize * kCellSize);
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize; ++x)
      beneath[y * kCellSize + x] = static_cast<uint8_t>(cell_pixel(ed, frame, x, y));
  merge_floating_frame(ed);
  fn();
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize; ++x) set_cell_pixel(ed, frame, x, y, beneath[y * kCellSize + x]);
}

}  // namespace

bool find_frame_rect(const GraphicsKit& gk, int layer, int cell_x, int cell_y, FrameRect& rect) {
  int left = 100, top = 100, right = -1, bottom = -1;
  const Layer& page = gk.layers[layer];
  for (int y = 0; y < 100; ++y) {
    const uint8_t* row = &page[(cell_y + y) * kScreenWidth + cell_x];
    for (int x = 0; x < 100; ++x) {
      if (row[x] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  if (right < 0) return false;
  rect = {left, top, right - left + 1, bottom - top + 1};
  return true;
}

DocumentFiles snapshot_document(Editor& ed) {
  DocumentFiles files;
  EnemyFileData& data = files.data;
  keeping_located_cell(ed, [&] {
    with_floating_pixels_merged(ed, [&] {
      // The game takes the frames up to the first empty one; later frames are not saved.
      for (int f = 0; f < kFrameCount; ++f) {
        locate_frame(ed, f);
        SavedFrame frame;
        if (!find_frame_rect(ed.gk, ed.st.cell_layer, ed.st.cell_x, ed.st.cell_y, frame.rect))
          break;
        const int x = ed.st.cell_x + frame.rect.left, y = ed.st.cell_y + frame.rect.top;
        grab_block(ed.gk, ed.st.cell_layer, x, y, x + frame.rect.width - 1,
                   y + frame.rect.height - 1, ed.big_buffer);
        files.images.push_back(frame_image_bytes(ed.big_buffer));
        for (int kind = 0; kind < 4; ++kind) frame.boxes[kind] = ed.data.boxes[kind][f];
        data.frames.push_back(frame);
      }
    });
  });
  const int behaviours = std::clamp(ed.st.behaviour_count, 0, kMaxBehaviours);
  for (int b = 1; b <= behaviours; ++b) data.behaviours.push_back(take_behaviour(ed.data, b));
  for (int i = 0; i < kNamedValueCount; ++i) data.named_values[i] = ed.data.named_values[i + 1];
  data.frame_delay = ed.st.frame_delay;
  return files;
}

std::vector<bool> painted_frames(Editor& ed) {
  std::vector<bool> painted(kFrameCount, false);
  keeping_located_cell(ed, [&] {
    with_floating_pixels_merged(ed, [&] {
      for (int f = 0; f < kFrameCount; ++f) {
        locate_frame(ed, f);
        FrameRect rect;
        painted[f] = find_frame_rect(ed.gk, ed.st.cell_layer, ed.st.cell_x, ed.st.cell_y, rect);
      }
    });
  });
  return painted;
}

void stamp_frame_image(Editor& ed, int frame, const FrameRect& rect, const FrameImageRead& image) {
  if (!image.ok || image.block.size() > ed.big_buffer.bytes.size()) return;
  if (frame < 0 || frame >= kFrameCount) return;
  std::copy(image.block.begin(), image.block.end(), ed.big_buffer.bytes.begin());
  locate_frame(ed, frame);
  // An image larger than its cell would spill into the neighbouring frames; the cell bounds it.
  set_clip_box(ed.gk, ed.st.cell_x, ed.st.cell_y, ed.st.cell_x + 99, ed.st.cell_y + 99);
  set_stamp_transparent(ed.gk);
  stamp_block(ed.gk, ed.st.cell_layer, ed.st.cell_x + rect.left, ed.st.cell_y + rect.top,
              ed.big_buffer);
  reset_clip_box(ed.gk);
}

void apply_document(Editor& ed, const EnemyFileData& data,
                    const std::vector<FrameImageRead>& images) {
  // The floating pixels belong to the document being replaced, and so does everything the
  // file does not list. The view of the panel (the current behaviour, the step list's scroll)
  // stays as it was.
  discard_selection(ed);
  document_reset(ed);
  for (auto& follow : ed.data.behaviour_follow) follow.fill(0);
  ed.data.follow_of_row_20.fill(0);
  // The counts were checked on reading; the bounds here only keep a caller's record in range.
  const size_t frames = std::min(data.frames.size(), size_t{kFrameCount});
  const size_t behaviours = std::min(data.behaviours.size(), size_t{kMaxBehaviours});
  for (size_t f = 0; f < frames && f < images.size(); ++f)
    stamp_frame_image(ed, static_cast<int>(f), data.frames[f].rect, images[f]);
  for (size_t f = 0; f < frames; ++f)
    for (int kind = 0; kind < 4; ++kind) ed.data.boxes[kind][f] = data.frames[f].boxes[kind];
  ed.st.behaviour_count = static_cast<int>(behaviours);
  for (size_t b = 1; b <= behaviours; ++b)
    put_behaviour(ed.data, static_cast<int>(b), data.behaviours[b - 1]);
  for (int i = 0; i < kNamedValueCount; ++i) ed.data.named_values[i + 1] = data.named_values[i];
  ed.st.current_frame = 0;
  locate_frame(ed, 0);
  redraw_canvas_view(ed);
  show_frame_number(ed, 0);
}
