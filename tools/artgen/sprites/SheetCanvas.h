#pragma once

// Drawing sprite frames and map outlines with Cairo, for the contact sheets.

#include <cairo.h>

#include "tools/artgen/AssetSink.h"

namespace artgen::sprites {

// Draws the frame the way the game does: its top-left corner at the anchor
// pixel (ax, ay) plus the frame's offsets; black-keyed pixels stay clear.
void DrawFrame(cairo_t* cr, const Frame& frame, double ax, double ay);

// Outline of the terrain tile under a thing whose anchor pixel is (ax, ay).
void TileDiamond(cairo_t* cr, double ax, double ay);

// Outline of a building's footprint of w x h cells from its anchor pixel:
// the anchor cell's left corner, cells growing toward +x (down right) and -y
// (up right).
void FootprintOutline(cairo_t* cr, double ax, double ay, int w, int h);

}  // namespace artgen::sprites
