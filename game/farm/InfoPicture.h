#pragma once

// The picture of the selected thing in the information panel.

#include "game/engine/Animation.h"

// The shown frame at the panel's top right, scaled down to at most 80 pixels
// high and never enlarged. Nothing without a frame.
void DrawInfoPicture(const Animation* shown);

// The x a frame drawn at this scale is placed at: its width left of the
// panel's top right, or further right as far as its own offsets need to keep
// a wide picture (a grown bull) off the panel's frame.
int32_t InfoPictureX(const Animation::Frame& frame, int32_t scale);
