// The overlays of the view that are drawn from the document rather than from the view's own
// choices: the reference picture under the frame, the outlines of the frame's boxes and the
// middle line of mirrored painting. Like every view aid they reach the UI page only.
#pragma once

#include "core/editor.h"
#include "core/view_map.h"

// The preview's box colours (preview/preview_stage.h), for the outlines on the canvas too.
constexpr int kViewHitBoxColour = 10, kViewAttackBoxColour = 12;
constexpr int kMirrorLineColour = kColourHighlight;
constexpr int kMirrorMiddle = 50;  // the first frame column right of the middle

// With a reference picture shown: the pixels of the view rectangle just grabbed into big_buffer
// that are still empty (after the onion skin) take the picture's shade.
void lay_reference_picture(Editor& ed);
// The outlines of the boxes of the frame shown that are in use (value not 0), hit boxes first,
// on the outermost screen pixels of each box's frame pixels, as far as the view shows them.
void lay_box_outlines(Editor& ed, const ViewMap& m);
// The first screen column that shows frame column 50, when the view shows columns 49 and 50.
void lay_mirror_line(Editor& ed, const ViewMap& m);
