/*
 * Fills numbered slots from the front, with count as both the number in use and the next slot to
 * load.
 */
#include "game/engine/PictureTable.h"

#include "game/engine/ShowError.h"

PictureTable pictureTable;

bool PictureTable::AddPicture(const char* name) {
  if (count >= kSlots) return ShowError(kErrorGeneral, "Too many pictures: %s", name);
  auto picture = std::make_unique<BMPSurf>();
  if (!picture->LoadNamed(name)) {
    slots[count].reset();
    return ShowError(kErrorFileNotFound, "%s", name);
  }
  // count moves only after a successful load, so a failed name's slot goes to the next picture.
  slots[count++] = std::move(picture);
  return true;
}

void PictureTable::RestoreAll() {
  for (int32_t i = 0; i < count; ++i) {
    if (slots[i]) slots[i]->Restore();
  }
}

void PictureTable::FreeAll() {
  for (int32_t i = 0; i < count; ++i) slots[i].reset();
  count = 0;
}
