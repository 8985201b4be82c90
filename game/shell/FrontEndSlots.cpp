#include "game/shell/FrontEndSlots.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "game/engine/Animation.h"
#include "game/engine/BMPSurf.h"
#include "game/engine/ShowError.h"
#include "platform/GameFolders.h"

namespace fs = std::filesystem;

namespace FrontEndSlots {

namespace {

fs::path SlotFolder() { return platform::WritableFile("SavedGames"); }

fs::path SlotFile(int32_t slot) { return SlotFolder() / (std::to_string(slot) + ".sav"); }

bool WriteMarker(int32_t slot) {
  std::ofstream file(SlotFile(slot), std::ios::binary | std::ios::trunc);
  return file && file.write("SAVE", 4);
}

// The slots lie in two columns of five on a 1024 x 768 design, scaled to the
// 800 x 600 screen.
int32_t IconX(int32_t index) { return 800 * (345 + 221 * (index / 5)) / 1024; }
int32_t IconY(int32_t index) { return 600 * (184 + 96 * (index % 5)) / 768; }

}  // namespace

void WriteSlotMarker(int32_t slot) {
  if (WriteMarker(slot)) return;
  std::error_code error;
  if (!fs::is_directory(SlotFolder(), error)) {
    fs::remove(SlotFolder(), error);
    if (!fs::create_directory(SlotFolder(), error)) {
      ShowError(kErrorGeneral, "ERRORE DI I/O DURANTE IL SALVATAGGIO");
      return;
    }
  }
  WriteMarker(slot);  // a second failure gives up without a word
}

void ReadSlotMarker(int32_t slot) {
  std::ifstream file(SlotFile(slot), std::ios::binary);
  char marker[4];
  if (file) file.read(marker, sizeof marker);
}

bool SlotExists(int32_t slot) {
  std::error_code error;
  return fs::is_regular_file(SlotFile(slot), error) && std::ifstream(SlotFile(slot)).good();
}

void DrawSlotIcons(BMPSurf& background) {
  Animation icon;
  if (!icon.LoadAnimation("Intro\\LoadSave", "ICONA_", false)) return;
  const BMPSurf* picture = icon.frameCount > 0 ? Animation::PictureOf(icon.frames[0]) : nullptr;
  for (int32_t index = 0; picture && index < kSlots; ++index) {
    if (SlotExists(index + 1)) background.CopyFrom(IconX(index), IconY(index), *picture);
  }
  icon.Unload();
}

}  // namespace FrontEndSlots
