#include "tools/nuvoplay/Summary.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string_view>

#include "game/accounts/Calendar.h"
#include "game/engine/Display.h"
#include "game/engine/DrawList.h"
#include "game/engine/Drawable.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/Vehicle.h"
#include "game/farm/World.h"
#include "game/score/ScorePoints.h"
#include "game/shell/FrontEnd.h"
#include "game/shell/Game.h"
#include "game/ui/ControlPanel.h"
#include "game/ui/MessagePanel.h"
#include "platform/GameFolders.h"
#include "platform/HeadlessBackend.h"

uint64_t FrameHash(const std::vector<uint32_t>& pixels) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (const uint32_t pixel : pixels) {
    for (int shift = 0; shift < 32; shift += 8) {
      hash ^= (pixel >> shift) & 0xFF;
      hash *= 0x100000001B3ull;
    }
  }
  return hash;
}

namespace {

// The things of the map that show in the view now.
size_t VisibleCount() {
  size_t count = 0;
  for (const Drawable* item : drawList.Items()) count += item->visible ? 1 : 0;
  return count;
}

// A JSON list of one number per entry of a creature table.
template <class Entity, class Number>
std::string NumberList(std::span<const OwnedEntity<Entity>> entries, Number (*of)(const Entity&)) {
  std::string list = "[";
  for (const OwnedEntity<Entity>& entry : entries) {
    if (list.size() > 1) list += ',';
    list += std::to_string(of(*entry));
  }
  return list + "]";
}

// Each cow's activity and zone in herd order and the milk their udders hold, each
// farmer's task phase and job, what is being placed, and the milk vehicle.
std::string CreaturesLine() {
  float udders = 0.0f;
  for (const OwnedEntity<Cow>& cow : game.herd.Used(game.cowCount)) udders += cow->udder;
  const Vehicle* vehicle = game.vehicle.get();
  char line[200];
  std::snprintf(line, sizeof line, ",\"udders\":%.2f,\"vehicleState\":%d,\"vehicleKind\":%d,\"vehicleLoad\":%.2f",
                udders, vehicle ? vehicle->state : -1, vehicle ? vehicle->kind : -1, vehicle ? vehicle->load : 0.0f);
  const auto farmers = game.farmers.Used(game.farmerCount);
  return ",\"activities\":" +
         NumberList<Cow, uint32_t>(game.herd.Used(game.cowCount), [](const Cow& c) { return c.activity; }) +
         ",\"cowZones\":" +
         NumberList<Cow, int32_t>(game.herd.Used(game.cowCount),
                                  [](const Cow& c) { return world.CellAt(c.Cell()).zone; }) +
         ",\"farmerPhases\":" + NumberList<Farmer, int32_t>(farmers, [](const Farmer& f) { return f.phase; }) +
         ",\"farmerJobs\":" + NumberList<Farmer, int32_t>(farmers, [](const Farmer& f) { return f.job; }) + line;
}

// A JSON string of a wide text: ASCII as it is, the rest escaped.
std::string JsonText(std::u16string_view text) {
  std::string json = "\"";
  for (const char16_t c : text) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      json += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      json += escaped;
    }
  }
  return json + "\"";
}

// What is being placed and whether its preview shows (and, for a building,
// whether where it stands will do), what is selected (list and registry
// indices, -1 for none), how many things the pointer marks and the name
// it shows, the items on the map, and whether the pointer is held in the
// map view.
std::string PointerLine(const platform::HeadlessBackend& backend) {
  const auto flag = [](bool on) { return on ? "true" : "false"; };
  const bool ghostShown =
      (game.creatureGhost && game.creatureGhost->Shown()) || (game.buildingGhost && game.buildingGhost->sprite.visible);
  const bool ghostAllowed = game.buildingGhost && game.buildingGhost->ShowsAllowedPicture();
  const Cow* cow = game.SelectedCow();
  const Farmer* farmer = game.SelectedFarmer();
  const Building* building = game.SelectedBuilding();
  int hovered = 0;
  for (const OwnedEntity<Cow>& c : game.herd.Used(game.cowCount)) hovered += c->sprite.highlighted;
  for (const OwnedEntity<Farmer>& f : game.farmers.Used(game.farmerCount)) hovered += f->sprite.highlighted;
  for (int32_t i = 0; i < world.ItemCount(); ++i) hovered += AsBuilding(world.Item(i))->sprite.highlighted;
  if (game.vehicle) hovered += game.vehicle->sprite.highlighted;
  char line[400];
  std::snprintf(line, sizeof line,
                ",\"placing\":%d,\"ghostShown\":%s,\"ghostAllowed\":%s,\"selectedCow\":%d,"
                "\"selectedFarmer\":%d,\"selectedBuilding\":%d,\"vehicleSelected\":%s,\"hovered\":%d,"
                "\"items\":%d,\"pointerConfined\":%s,\"hoverText\":",
                game.placeCommand, flag(ghostShown), flag(ghostAllowed), cow ? cow->listIndex : -1,
                farmer ? farmer->listIndex : -1, building ? building->index : -1, flag(game.VehicleSelected()), hovered,
                world.ItemCount(), flag(backend.ConfinedTo().has_value()));
  return line + JsonText(game.hoverText);
}

// The notices shown, oldest first, one a line.
std::u16string NoticeLines() {
  std::u16string lines;
  for (const Notices::Line& line : game.notices.Lines()) {
    if (!lines.empty()) lines += u'\n';
    lines += line.text;
  }
  return lines;
}

// The rows of the options' slot list, "Nuvo.sav" first, one a line.
std::u16string SlotLines() {
  std::u16string lines;
  for (int32_t slot = 0; slot < ControlPanel::kSaveRows; ++slot) {
    if (slot > 0) lines += u'\n';
    lines += ControlPanel::SaveRowText(slot);
  }
  return lines;
}

// The clock's line at the top of the panel; the buttons the last frame
// showed, each as its folder, its picture (E enabled, D disabled, S under the
// pointer, P pressed) and + while latched; the open list's first row;
// whether the message panel, the credits and the new-day offer show; the
// message panel's text and the notices, one a line.
std::string InterfaceLine() {
  std::string buttons;
  for (const Button* button : controlPanel.drawn) {
    if (!buttons.empty()) buttons += ' ';
    buttons += button->folder + ':' + button->StateLetter() + (button->latched ? "+" : "");
  }
  const auto flag = [](bool on) { return on ? "true" : "false"; };
  return ",\"calendarText\":" + JsonText(calendar.DateAndHourText()) + ",\"buttons\":\"" + buttons +
         "\",\"listOffset\":" + std::to_string(controlPanel.listOffset) +
         ",\"message\":" + flag(messagePanel.Visible()) + ",\"credits\":" + flag(game.creditsRunning != 0) +
         ",\"newDayOffered\":" + flag(game.newDayOffered) + ",\"messageText\":" + JsonText(messagePanel.Text()) +
         ",\"notices\":" + JsonText(NoticeLines()) + ",\"slots\":" + JsonText(SlotLines());
}

// The stocks the town's shops fill or empty (each medicine as what all
// cupboards hold of it), the office's staff and the farmers it
// manages, whether the selected cow's disease is known (-1 for no cow), and
// the bytes of the score file in the game's folder (-1 for none).
std::string StaffAndStocksLine() {
  const Building* depot = AsBuilding(world.items.depot);
  const Building* office = AsBuilding(world.items.office);
  const Cow* cow = game.SelectedCow();
  std::string jobs = "[";
  for (const int32_t count : game.jobCounts) jobs += (jobs.size() > 1 ? "," : "") + std::to_string(count);
  float medicines[3] = {};
  for (WorldItem* item : world.items.medicineCupboards) {
    for (size_t kind = 0; kind < std::size(medicines); ++kind) medicines[kind] += AsBuilding(item)->medicine[kind];
  }
  char line[600];
  std::snprintf(line, sizeof line,
                ",\"economicFodder\":%.2f,\"goodFodder\":%.2f,\"straw\":%.2f,\"firstMedicine\":%.2f,"
                "\"secondMedicine\":%.2f,\"thirdMedicine\":%.2f,"
                "\"specialFodder\":%.2f,\"fertilizer\":%.2f,\"depotManure\":%.2f,\"manureSpreads\":%d,"
                "\"directors\":%d,\"vets\":%d,\"managedFarmers\":%u,\"freeFarmers\":%d,\"diseaseKnown\":%d",
                game.stockEconomicFodder, game.stockGoodFodder, game.stockStraw, medicines[0], medicines[1],
                medicines[2], game.stockSpecialFodder, game.stockFertilizer, depot ? depot->manure : -1.0f,
                game.fertilizerSpread, office ? office->directors : 0, office ? office->veterinarians : 0,
                game.managedFarmers, game.freeFarmers, cow ? cow->diseaseKnown : -1);
  const auto farmers = game.farmers.Used(game.farmerCount);
  std::error_code error;
  const auto scoreFile = std::filesystem::file_size(platform::WritableFile("Score.dat"), error);
  return line + (",\"jobCounts\":" + jobs + "]") +
         ",\"assignedJobs\":" + NumberList<Farmer, int32_t>(farmers, [](const Farmer& f) { return f.assignedJob; }) +
         ",\"scoreFile\":" + (error ? std::string("-1") : std::to_string(scoreFile));
}

}  // namespace

std::string SummaryLine(const platform::HeadlessBackend& backend) {
  const std::vector<uint32_t>& frame = backend.LastFrame();
  const auto flag = [](bool on) { return on ? "true" : "false"; };
  char line[1024];
  std::snprintf(line, sizeof line,
                "{\"tick\":%" PRIu64
                ",\"date\":\"%04u-%02u-%02u %02u:%02u:%02u\",\"speed\":%u,"
                "\"mode\":\"%s\",\"paused\":%s,\"matchOver\":%s,"
                "\"cash\":%.2f,\"goodsValue\":%.2f,\"farmValue\":%.2f,\"milkPrice\":%.2f,"
                "\"milkStored\":%.2f,\"milkSold\":%.2f,\"herd\":%u,\"farmers\":%u,\"flowers\":%u,"
                "\"daysPlayed\":%d,\"bestDailyGain\":%d,\"score\":%lld,\"startWorth\":%.2f,"
                "\"drawList\":%zu,\"visible\":%zu,\"frameHash\":\"%016" PRIx64 "\"",
                game.ticksRun, calendar.year, calendar.month, calendar.day, calendar.hours, calendar.minutes,
                calendar.seconds, calendar.speed, display.bitsPerPixel == 8 ? "8bit" : "truecolour", flag(game.paused),
                flag(game.matchOver), game.cash, game.goodsValue, game.cash + game.goodsValue, game.milkUnitValue,
                game.storedMilk, game.milkSold, game.cowCount, game.farmerCount, game.flowerCount, game.daysPlayed,
                game.bestDailyGain, static_cast<long long>(kPointsPerGain * game.bestDailyGain), game.startWorth,
                drawList.Items().size(), VisibleCount(), FrameHash(frame));
  return line + CreaturesLine() + PointerLine(backend) + InterfaceLine() + StaffAndStocksLine() + ",\"screen\":\"" +
         FrontEnd::CurrentScreen() + "\"}";
}
