#pragma once

// The front end's saved-game slots: marker files "SavedGames/<n>.sav" for
// n = 1 to 10, and the icons the load and save screens show on used slots.

#include <cstdint>

class BMPSurf;

namespace FrontEndSlots {

constexpr int32_t kSlots = 10;

// Writes the marker "SAVE" into slot n's file, making the folder when it is
// missing (a file of its name goes first); a folder that cannot be made is
// reported.
void WriteSlotMarker(int32_t slot);
// Reads the marker of slot n, when its file exists; nothing follows from it.
void ReadSlotMarker(int32_t slot);
bool SlotExists(int32_t slot);
// The icon "Intro\LoadSave" onto the background at every used slot.
void DrawSlotIcons(BMPSurf& background);

}  // namespace FrontEndSlots
