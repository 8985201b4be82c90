#pragma once

// The generators of the asset set. Each makes one family of assets and hands
// them to the sink; they share nothing, so they may run in parallel.

#include "tools/artgen/AssetSink.h"

namespace artgen {

// "Levels\Tiles": the terrain tile sheet.
void GenerateTerrain(AssetSink& sink);
// "Screens\GameScr" and "Screens\Credits".
void GenerateScreens(AssetSink& sink);
// "Mouse\Default", "Mouse\Selector", "Mouse\Finger" and "Intro\Cursor".
void GeneratePointers(AssetSink& sink);
// Every "Pulsanti\<folder>\<state>" of the play screen.
void GenerateButtons(AssetSink& sink);
// "Extra\...": game-over and pause overlays, the time marker, the medals.
void GenerateExtras(AssetSink& sink);
// The front end's screens, animations and buttons, and "Intro\LoadSave".
void GenerateFrontEnd(AssetSink& sink);

}  // namespace artgen
