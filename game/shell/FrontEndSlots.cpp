#include "game/shell/FrontEndSlots.h"

#include <cstdio>
#include <filesystem>

#include "game/engine/Animation.h"
#include "game/engine/BMPSurf.h"
#include "game/engine/Cp1252.h"
#include "game/engine/ShowError.h"
#include "game/shell/Game.h"
#include "game/shell/SaveSlots.h"

namespace fs = std::filesystem;

namespace FrontEndSlots {

namespace {

using State = SaveSlots::Summary::State;

// The lines sit on the icon's dark board, one under the other.
constexpr int32_t kLineX = 6;
constexpr int32_t kFirstLineY = 5;
constexpr int32_t kLineStep = 20;

bool WriteMarker(int32_t slot) {
  std::FILE* file = std::fopen(SaveSlots::PathOf(slot).c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite("SAVE", 1, 4, file) == 4;
  return std::fclose(file) == 0 && written;
}

// The date, the hour and the farm value of a used slot; a damaged one says
// so on its middle line.
void AddLines(int32_t slot, const SaveSlots::Summary& summary, std::vector<SlotLine>& lines) {
  const int32_t x = IconX(slot) + kLineX, y = IconY(slot) + kFirstLineY;
  if (summary.state == State::kDamaged) {
    lines.push_back({x, y + kLineStep, Utf16ToCp1252(SaveSlots::DateText(summary))});
    return;
  }
  lines.push_back({x, y, Utf16ToCp1252(summary.clock.text)});
  lines.push_back({x, y + kLineStep, Utf16ToCp1252(summary.clock.HourText())});
  lines.push_back({x, y + 2 * kLineStep, Utf16ToCp1252(SaveSlots::ValueText(summary))});
}

}  // namespace

int32_t IconX(int32_t slot) { return 800 * (345 + 221 * ((slot - 1) / 5)) / 1024; }
int32_t IconY(int32_t slot) { return 600 * (184 + 96 * ((slot - 1) % 5)) / 768; }

void WriteSlotMarker(int32_t slot) {
  std::error_code error;
  if (fs::exists(SaveSlots::PathOf(slot), error)) return;
  if (WriteMarker(slot)) return;
  if (!SaveSlots::MakeFolder()) {
    ShowError(kErrorGeneral, "ERRORE DI I/O DURANTE IL SALVATAGGIO");
    return;
  }
  WriteMarker(slot);  // a second failure gives up without a word
}

bool SlotExists(int32_t slot) { return SaveSlots::ReadSummary(slot, game.volumeSerial).state == State::kSaved; }

bool ChooseSlot(int32_t slot) {
  if (!SlotExists(slot)) return false;
  game.loadAtMatchStart = true;
  game.loadSlot = slot;
  return true;
}

std::vector<SlotLine> DrawSlotIcons(BMPSurf& background) {
  std::vector<SlotLine> lines;
  Animation icon;
  const bool loaded = icon.LoadAnimation("Intro\\LoadSave", "ICONA_", false);
  const BMPSurf* picture = loaded && icon.frameCount > 0 ? Animation::PictureOf(icon.frames[0]) : nullptr;
  // Read once for the screen: its slot buttons ask the same summaries.
  game.RefreshSlotSummaries();
  for (int32_t slot = 1; slot <= SaveSlots::kSlots; ++slot) {
    const SaveSlots::Summary& summary = game.slotSummaries[slot];
    if (summary.state == State::kEmpty) continue;
    if (picture) background.CopyFrom(IconX(slot), IconY(slot), *picture);
    AddLines(slot, summary, lines);
  }
  if (loaded) icon.Unload();
  return lines;
}

}  // namespace FrontEndSlots
