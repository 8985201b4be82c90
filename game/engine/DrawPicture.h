#pragma once

// Copying pictures onto a surface: with or without the colour key, clipped,
// and stretched. Every routine writes only inside the target and reads only
// inside the source.

#include <cstdint>

#include "game/engine/BMPSurf.h"
#include "game/engine/Surface.h"

// Copies sourceRect of source to target with its top-left corner at (x, y),
// leaving the target unchanged where the source is black (index 0). The
// destination is cut to clip and to the target; the source loses the same
// pixels on the same sides. A sourceRect reaching outside the source draws
// nothing.
void BlitKeyed(Surface& target, int32_t x, int32_t y, const BMPSurf& source, const Rect& sourceRect, const Rect& clip);
// The whole picture.
void BlitKeyed(Surface& target, int32_t x, int32_t y, const BMPSurf& source, const Rect& clip);

// As BlitKeyed, but every pixel is copied, black included.
void BlitOpaque(Surface& target, int32_t x, int32_t y, const Surface& source, const Rect& sourceRect, const Rect& clip);

// Stretches sourceRect of source onto destRect of target (nearest pixel),
// keyed. The caller has already cut both rectangles to its clipping area;
// pixels of destRect off the target are skipped, and a sourceRect reaching
// outside the source draws nothing.
void BlitStretchedKeyed(Surface& target, const Rect& destRect, const BMPSurf& source, const Rect& sourceRect);
