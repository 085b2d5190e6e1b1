// The Blur dialog: a box blur with radius, hardness and amount, previewed one row per pass so
// the dialog keeps answering the pointer, and stamped into the current frame on OK.
#include "effects/blur.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/cells.h"
#include "core/dialog_controls.h"
#include "core/view.h"
#include "effects/colour.h"

namespace {

constexpr int kFrameSide = 100;
constexpr int kPreviewX = 185, kPreviewY = 27;  // the preview's top left on the dialog page
constexpr int kChannelMax = 63;

enum Control { kNone = 0, kCancel = 1, kOk = 2, kRadius = 3, kHardness = 4, kAmount = 5 };

constexpr int kButtonRow = 183;
constexpr Slider kRadiusSlider{143, 131, 157};
constexpr Slider kHardnessSlider{160, 148, 174};
constexpr Slider kAmountSlider{177, 165, 191};

struct BlurDialog {
  BlurSettings settings;
  int cell = 0;
  CellPlace frame;
  bool busy = true;
  int row = 0;
  DialogControls controls;
  bool done = false;
};

struct Rgb {
  int r = 0, g = 0, b = 0;
};

Rgb channels(const Editor& ed, int colour) {
  const Rgb6& e = ed.palette.entries[colour & 0xFF];
  return {e.r, e.g, e.b};
}

int frame_pixel_at(const Editor& ed, const CellPlace& frame, int x, int y) {
  return ed.gk.layers[frame.layer][(frame.y + y) * kScreenWidth + frame.x + x];
}

// A weight sum near 0 (hardness below 100) can throw a channel far out of range; it is brought
// to the nearer end of 0..63 before matching.
int mixed_channel(int amount, float sum, float weight, int own) {
  const float mixed = static_cast<float>(amount) * sum / (weight * 100) +
                      static_cast<float>(own) * static_cast<float>(100 - amount) / 100;
  if (!(mixed > 0)) return 0;  // also catches NaN
  if (mixed > kChannelMax) return kChannelMax;
  return round_even(mixed);
}

Rgb blurred_pixel(const Editor& ed, const BlurSettings& s, const CellPlace& frame, int x, int y) {
  const float radius = s.radius, reach = radius * radius;
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  const int i0 = std::max(0, round_even(fx - radius)), i1 = std::min(99, round_even(fx + radius));
  const int j0 = std::max(0, round_even(fy - radius)), j1 = std::min(99, round_even(fy + radius));
  float weight = 0, sum_r = 0, sum_g = 0, sum_b = 0;
  for (int i = i0; i <= i1; ++i) {
    for (int j = j0; j <= j1; ++j) {
      const int di = i - x, dj = j - y;
      // The rounded distance is held against the square of the radius, not the radius: radius
      // 1 takes the whole 3 x 3 square, and a radius below 1 only the pixel itself.
      const int dist = round_even(std::sqrt(static_cast<float>(di * di + dj * dj)));
      if (static_cast<float>(dist) > reach) continue;
      const float w = radius + static_cast<float>((s.hardness - 100) * dist) / 100;
      const Rgb c = channels(ed, frame_pixel_at(ed, frame, i, j));
      weight += w;
      sum_r += static_cast<float>(c.r) * w;
      sum_g += static_cast<float>(c.g) * w;
      sum_b += static_cast<float>(c.b) * w;
    }
  }
  if (!(weight > 0)) return {};
  const Rgb own = channels(ed, frame_pixel_at(ed, frame, x, y));
  return {mixed_channel(s.amount, sum_r, weight, own.r),
          mixed_channel(s.amount, sum_g, weight, own.g),
          mixed_channel(s.amount, sum_b, weight, own.b)};
}

void preview_row(Editor& ed, BlurDialog& d) {
  blur_preview_row(ed, d.settings, d.cell, d.row);
  if (++d.row == kFrameSide) d.busy = false;
}

void draw_preview_frame(Editor& ed, int colour) {
  draw_rect(ed.gk, kDialogLayer, kPreviewX - 1, kPreviewY - 1, kPreviewX + kFrameSide,
            kPreviewY + kFrameSide, colour);
}

// The start labels have a blank after every colon; the labels written after a drag do not for
// hardness and amount.
void draw_label(Editor& ed, const Slider& slider, const std::string& text) {
  const int label_row = slider.track_row - 11;
  fill_rect(ed.gk, kDialogLayer, 182, label_row, 294, label_row + 13, kColourDialog);
  draw_text(ed.gk, kDialogLayer, text, 184, label_row, kColourWhite);
  draw_slider_track(ed, slider);
}

void draw_dialog(Editor& ed, BlurDialog& d) {
  GraphicsKit& gk = ed.gk;
  clear_layer(gk, kDialogLayer);
  draw_dialog_panel(ed, {170, 12, 300, 198}, "Blur:", 212, 14);
  draw_push_button(ed, cancel_button(kButtonRow));
  draw_push_button(ed, ok_button(kButtonRow));
  grab_block(gk, d.frame.layer, d.frame.x, d.frame.y, d.frame.x + 99, d.frame.y + 99,
             ed.big_buffer);
  draw_preview_frame(ed, kColourWhite);
  set_stamp_transparent(gk);  // the frame's empty pixels show the panel's grey
  stamp_block(gk, kDialogLayer, kPreviewX, kPreviewY, ed.big_buffer);
  const struct {
    Slider slider;
    const char* label;
    int thumb;
  } start[] = {{kRadiusSlider, "Radius: 2", 191},
               {kHardnessSlider, "Hardness: 100%", 233},
               {kAmountSlider, "Amount: 100%", 283}};
  for (const auto& s : start) {
    draw_text(gk, kDialogLayer, s.label, 184, s.slider.track_row - 11, kColourWhite);
    draw_slider_track(ed, s.slider);
    draw_slider_thumb(ed, s.slider, s.thumb);
  }
}

void restart_preview(BlurDialog& d) {
  d.busy = true;
  d.row = 0;
}

void drag_sliders(Editor& ed, BlurDialog& d, const DialogPointer& in) {
  BlurSettings& s = d.settings;
  const float from_left = static_cast<float>(in.x - kSliderLeft);
  const Slider* moved = nullptr;
  std::string label;
  if (slider_drags(d.controls, kRadius, kRadiusSlider, in)) {
    s.radius = std::min(5.0f, from_left / 4);
    moved = &kRadiusSlider;
    label = "Radius: " + label_number(s.radius);
  } else if (slider_drags(d.controls, kHardness, kHardnessSlider, in)) {
    s.hardness = 2 * in.x - 366;
    moved = &kHardnessSlider;
    label = "Hardness:" + label_number(static_cast<float>(s.hardness)) + "%";
  } else if (slider_drags(d.controls, kAmount, kAmountSlider, in)) {
    s.amount = in.x - kSliderLeft;
    moved = &kAmountSlider;
    label = "Amount:" + label_number(static_cast<float>(s.amount)) + "%";
  }
  if (moved == nullptr) return;
  draw_label(ed, *moved, label);
  draw_slider_thumb(ed, *moved, in.x);  // follows the pointer even where the radius stops at 5
  restart_preview(d);
}

// OK stamps the preview transparently, so preview pixels of colour 0 leave the frame as it was.
void apply_preview(Editor& ed, const BlurDialog& d) {
  grab_block(ed.gk, kDialogLayer, kPreviewX, kPreviewY, kPreviewX + 99, kPreviewY + 99,
             ed.big_buffer);
  set_stamp_transparent(ed.gk);
  stamp_block(ed.gk, d.frame.layer, d.frame.x, d.frame.y, ed.big_buffer);
  redraw_canvas_view(ed);
}

void run_pass(Editor& ed, BlurDialog& d) {
  if (d.busy) {
    preview_row(ed, d);
    draw_preview_frame(ed, kColourBusy);
  } else {
    draw_preview_frame(ed, kColourWhite);
  }
  const DialogPointer in = read_dialog_pointer(ed);
  compose_dialog(ed);
  PushButton cancel = cancel_button(kButtonRow), ok = ok_button(kButtonRow);
  ok.live = !d.busy;
  const std::array<HotArea, 5> areas{
      hot_area(kCancel, cancel), hot_area(kOk, ok), hot_area(kRadius, kRadiusSlider),
      hot_area(kHardness, kHardnessSlider), hot_area(kAmount, kAmountSlider)};
  update_hot_control(d.controls, in, control_under(areas, in.x, in.y));
  if (run_push_button(ed, d.controls, kCancel, cancel, in)) d.done = true;
  if (run_push_button(ed, d.controls, kOk, ok, in)) {
    apply_preview(ed, d);
    d.done = true;
  }
  drag_sliders(ed, d, in);
}

}  // namespace

void blur_preview_row(Editor& ed, const BlurSettings& settings, int cell, int row) {
  if (row < 0 || row >= kFrameSide) return;
  const CellPlace frame = bounded_cell_place(cell);
  for (int x = 0; x < kFrameSide; ++x) {
    const Rgb c = blurred_pixel(ed, settings, frame, x, row);
    set_pixel(ed.gk, kDialogLayer, kPreviewX + x, kPreviewY + row,
              nearest_colour(ed, c.r, c.g, c.b));
  }
}

void blur_dialog(Editor& ed) {
  BlurDialog d;
  d.cell = ed.st.current_frame;
  d.frame = bounded_cell_place(d.cell);
  draw_dialog(ed, d);
  while (!d.done) run_pass(ed, d);
}
