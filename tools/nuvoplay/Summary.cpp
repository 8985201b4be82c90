#include "tools/nuvoplay/Summary.h"

#include <cinttypes>
#include <cstdio>
#include <span>

#include "game/accounts/Calendar.h"
#include "game/engine/Display.h"
#include "game/engine/DrawList.h"
#include "game/engine/Drawable.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/Vehicle.h"
#include "game/farm/World.h"
#include "game/shell/Game.h"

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
  std::snprintf(line, sizeof line,
                ",\"udders\":%.2f,\"placing\":%d,\"ghostShown\":%s,\"vehicleState\":%d,\"vehicleKind\":%d,"
                "\"vehicleLoad\":%.2f",
                udders, game.placeCommand, game.creatureGhost && game.creatureGhost->Shown() ? "true" : "false",
                vehicle ? vehicle->state : -1, vehicle ? vehicle->kind : -1, vehicle ? vehicle->load : 0.0f);
  const auto farmers = game.farmers.Used(game.farmerCount);
  return ",\"activities\":" +
         NumberList<Cow, uint32_t>(game.herd.Used(game.cowCount), [](const Cow& c) { return c.activity; }) +
         ",\"cowZones\":" +
         NumberList<Cow, int32_t>(game.herd.Used(game.cowCount), [](const Cow& c) { return world.CellAt(c.Cell()).zone; }) +
         ",\"farmerPhases\":" + NumberList<Farmer, int32_t>(farmers, [](const Farmer& f) { return f.phase; }) +
         ",\"farmerJobs\":" + NumberList<Farmer, int32_t>(farmers, [](const Farmer& f) { return f.job; }) + line;
}

}  // namespace

std::string SummaryLine(const std::vector<uint32_t>& frame) {
  const auto flag = [](bool on) { return on ? "true" : "false"; };
  char line[1024];
  std::snprintf(line, sizeof line,
                "{\"tick\":%" PRIu64 ",\"date\":\"%04u-%02u-%02u %02u:%02u:%02u\",\"speed\":%u,"
                "\"mode\":\"%s\",\"paused\":%s,\"matchOver\":%s,"
                "\"cash\":%.2f,\"goodsValue\":%.2f,\"farmValue\":%.2f,\"milkPrice\":%.2f,"
                "\"milkStored\":%.2f,\"milkSold\":%.2f,\"herd\":%u,\"farmers\":%u,\"flowers\":%u,"
                "\"daysPlayed\":%d,\"bestDailyGain\":%d,\"score\":%lld,\"startWorth\":%.2f,"
                "\"drawList\":%zu,\"visible\":%zu,\"frameHash\":\"%016" PRIx64 "\"",
                game.ticksRun, calendar.year, calendar.month, calendar.day, calendar.hours, calendar.minutes,
                calendar.seconds, calendar.speed, display.bitsPerPixel == 8 ? "8bit" : "truecolour",
                flag(game.paused), flag(game.matchOver), game.cash, game.goodsValue, game.cash + game.goodsValue,
                game.milkUnitValue, game.storedMilk, game.milkSold, game.cowCount, game.farmerCount,
                game.flowerCount, game.daysPlayed, game.bestDailyGain, 50LL * game.bestDailyGain, game.startWorth,
                drawList.Items().size(), VisibleCount(), FrameHash(frame));
  return line + CreaturesLine() + "}";
}
