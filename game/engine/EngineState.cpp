/*
 * Returns the engine's shared global objects to their starting state, one after another.
 */
#include "game/engine/EngineState.h"

#include "game/engine/Animation.h"
#include "game/engine/Asset.h"
#include "game/engine/Display.h"
#include "game/engine/DrawList.h"
#include "game/engine/DrawShapes.h"
#include "game/engine/InputDevices.h"
#include "game/engine/MapView.h"
#include "game/engine/MouseCursor.h"
#include "game/engine/PackFile.h"
#include "game/engine/PictureTable.h"
#include "game/engine/Random.h"
#include "game/engine/Sound.h"
#include "game/engine/TextDraw.h"

void ResetEngineState() {
  mouseCursor.Reset();
  pictureTable.FreeAll();
  ResetAnimationPictures();
  // Only the pointers are dropped: a Drawable that outlives this is no longer drawn, and its
  // destructor's Remove simply finds nothing.
  drawList.Clear();
  selectionMarkers.Reset();
  inputDevices.Reset();
  mapView.Reset();
  ResetGameSound();
  DeleteGameFont();
  display.Reset();
  CloseAllLooseFiles();
  CloseGamePack();
  ResetRandom();
}
