#pragma once

// The picture of the selected thing in the information panel.

#include "game/engine/Animation.h"

// The shown frame at the panel's top right, scaled down to at most 80 pixels
// high and never enlarged. Nothing without a frame.
void DrawInfoPicture(const Animation* shown);
