// The marching ants round a floating selection.
#pragma once

#include "core/editor.h"

// Lays the ants over the view on the compose page; every 10th call moves them on.
void draw_ants_overlay(Editor& ed);
// Redraws the ants image from the outline pattern in the next of the four phases.
void rebuild_ants_image(Editor& ed);
