// The commands that switch the view aids (core/view_aids.h): O steps the onion skin through off,
// the previous frame, the previous and next frames; E shows the empty pixels; G the grid. Each
// redraws the view and keeps the choice in view.ini when the run keeps one. X outlines the
// frame's boxes and M mirrors painting about the frame's middle; both last for the run only.
#pragma once

#include "core/editor.h"
#include "kit/view_aid_colours.h"

void cycle_onion_skin(Editor& ed);
void toggle_empty_pixels(Editor& ed);
void toggle_grid(Editor& ed);
void toggle_box_outlines(Editor& ed);
void toggle_mirrored_painting(Editor& ed);
// Whether each is on, for the marks of the More menu.
bool box_outlines_on(const Editor& ed);
bool mirrored_painting_on(const Editor& ed);
bool reference_picture_on(const Editor& ed);
