#pragma once

// The level bars of the side panel's information: how full a cow's udder,
// health and mood are, how far a farmer's skills and training have gone.

#include <vector>

#include "game/farm/InfoLine.h"

// Each bar as a frame in its grey with its level filled in from the left.
void DrawInfoBars(const std::vector<InfoBar>& bars);
