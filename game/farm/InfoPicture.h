#pragma once

// The picture of the selected thing in the information panel.

#include "game/engine/Animation.h"

// The shown frame at the panel's top right, scaled down to at most 80 pixels
// high and never enlarged. Nothing without a frame.
void DrawInfoPicture(const Animation* shown);

// The shown frame at the panel's top right at the given scale (a cow shows
// at its own size). A wide picture (a grown bull), drawn with its frame's
// offsets, is moved right as far as needed to keep off the panel's frame.
void DrawInfoPictureScaled(const Animation* shown, int32_t scale);
