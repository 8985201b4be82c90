#pragma once

// The front end's saved-game slots: the numbered slots of SaveSlots, the
// icons and lines the load and save screens show on used slots, and the
// slot a LOAD= line chooses for the match that follows.

#include <cstdint>
#include <string>
#include <vector>

class BMPSurf;

namespace FrontEndSlots {

// Where the icon of slot n (1 to 10) goes: two columns of five, laid out on
// a 1024 x 768 design and scaled to the 800 x 600 screen.
int32_t IconX(int32_t slot);
int32_t IconY(int32_t slot);

// Writes the marker "SAVE" into slot n's file when the slot holds nothing
// (a saved game there is never written over: the front end has no match to
// save), making the folder when it is missing (a file of its name goes
// first); a folder that cannot be made is reported.
void WriteSlotMarker(int32_t slot);
// Whether slot n holds a saved game this computer can load.
bool SlotExists(int32_t slot);
// Slot n's saved game is loaded as the match starts; false, with nothing
// chosen, when the slot holds none.
bool ChooseSlot(int32_t slot);

// A line the screen writes over a slot, in the front end's narrow text.
struct SlotLine {
  int32_t x = 0, y = 0;
  std::string text;
};
// The icon "Intro\LoadSave" onto the background at every used or damaged
// slot, and the lines that tell its date and farm value, or its damage.
// Every slot's file is read once, into the game's slot summaries.
std::vector<SlotLine> DrawSlotIcons(BMPSurf& background);

}  // namespace FrontEndSlots
