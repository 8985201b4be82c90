/*
 * Draws each bar as a one-pixel frame and then a green level inside it, straight onto the
 * display's draw target.
 */
#include "game/ui/InfoBars.h"

#include <algorithm>
#include <cmath>

#include "game/engine/Display.h"
#include "game/engine/TextDraw.h"

namespace {

constexpr TextColour kLevelGreen{0x50, 0xDC, 0x8C};

void DrawInfoBar(Surface& screen, const InfoBar& bar) {
  const auto grey = static_cast<uint8_t>(bar.frameGrey);
  const uint32_t frame = PixelOf(TextColour{grey, grey, grey});
  // Right and bottom lie one past the bar, as Fill leaves out its end edges; hence the - 1 for the
  // last row and column.
  const int32_t right = bar.x + bar.width, bottom = bar.y + bar.height;
  screen.Fill({bar.x, bar.y, right, bar.y + 1}, frame);
  screen.Fill({bar.x, bottom - 1, right, bottom}, frame);
  screen.Fill({bar.x, bar.y, bar.x + 1, bottom}, frame);
  screen.Fill({right - 1, bar.y, right, bottom}, frame);
  // A bar without a maximum shows empty.
  if (!(bar.maximum > 0.0f)) return;
  const float full = std::clamp(bar.amount / bar.maximum, 0.0f, 1.0f);
  // The frame takes two pixels of the width. A bar 10 wide at 50 of 100 fills lround(0.5 * 8) = 4
  // pixels.
  const auto level = static_cast<int32_t>(std::lround(full * static_cast<float>(bar.width - 2)));
  if (level > 0) screen.Fill({bar.x + 1, bar.y + 1, bar.x + 1 + level, bottom - 1}, PixelOf(kLevelGreen));
}

}  // namespace

void DrawInfoBars(const std::vector<InfoBar>& bars) {
  Surface& screen = display.DrawTarget();
  for (const InfoBar& bar : bars) DrawInfoBar(screen, bar);
}
