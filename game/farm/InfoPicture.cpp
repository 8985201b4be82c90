// The picture of the selected thing in the information panel.

#include "game/farm/InfoPicture.h"

#include <algorithm>

namespace {

// The picture's right edge and its bottom above the panel's first line.
constexpr int32_t kPictureRight = 695;
constexpr int32_t kPictureBottom = 304;
// The panel's light inner area starts at x 601.
constexpr int32_t kPanelInnerLeft = 604;
// 80 pixels high at full scale.
constexpr int32_t kTallestScaled = 80 * kFullScale;

// The x a frame drawn at this scale is placed at: its width left of the
// panel's top right, or further right as far as its own offsets need.
int32_t InfoPictureX(const Animation::Frame& frame, int32_t scale) {
  const int32_t x = kPictureRight - frame.width * scale / kFullScale;
  const int32_t drawnLeft = x + (scale * frame.x >> 7);
  return x + std::max(0, kPanelInnerLeft - drawnLeft);
}

}  // namespace

void DrawInfoPicture(const Animation* shown) {
  const Animation::Frame* frame = shown ? shown->CurrentFrame() : nullptr;
  if (!frame || frame->height <= 0) return;
  DrawInfoPictureScaled(shown, std::min(kFullScale, kTallestScaled / frame->height));
}

void DrawInfoPictureScaled(const Animation* shown, int32_t scale) {
  const Animation::Frame* frame = shown ? shown->CurrentFrame() : nullptr;
  if (!frame) return;
  const int32_t height = frame->height * scale / kFullScale;
  shown->DrawScaledOnScreen(InfoPictureX(*frame, scale), kPictureBottom + height, scale, false);
}
