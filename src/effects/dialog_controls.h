// The look and input scheme shared by the modal dialogs.
#pragma once

#include <string>

#include "editor/editor.h"

void draw_rect_lines(Editor& ed, int layer, float x1, float y1, float x2, float y2, float colour);
void draw_arrow_frame(Editor& ed, int layer, float x1, float y1, float x2, float y2);

// A panel: its rectangle filled with 112 on the UI page, outlined and filled on the dialog page.
struct DialogPanel {
  int x1, y1, x2, y2;
};
void draw_dialog_panel(Editor& ed, const DialogPanel& panel, const std::string& title,
                       int title_x, int title_y);

struct PushButton {
  int x1, y1, x2, y2;  // the outline box; reacts strictly inside it
  std::string label;
  int label_x, label_y;
  bool live = true;  // an inert button neither arms nor acts and keeps its label white
};
void draw_push_button(Editor& ed, const PushButton& button);
bool inside_button(const PushButton& button, int x, int y);

struct Slider {
  int track_row;
  int band_top, band_bottom;  // drag band rows
};
bool inside_slider(const Slider& slider, int x, int y);

// Hot-control bookkeeping of one dialog pass.
struct DialogInput {
  int hot = 0;
  bool armed = false;
};
// Runs the button rule for `button` numbered `id`; returns true when it acts this pass.
bool update_push_button(Editor& ed, DialogInput& in, int id, const PushButton& button);

void blur_dialog(Editor& ed);
