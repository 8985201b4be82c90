// The table of building pictures and their render jobs.
#include "tools/artgen/sprites/BuildingSet.h"

#include "tools/artgen/sprites/BuildingModels.h"

namespace artgen::sprites {
namespace {

// Frames of the fill-level pictures; the game picks the frame from the stock.
constexpr int kFillFrames = 5;

std::vector<BuildingInfo> MakeCatalogue() {
  const auto wall = [](bool px, bool mx, bool py, bool my) { return [=](int) { return StallWall(px, mx, py, my); }; };
  // Upgrades keep the footprint of what they replace (the barn, the depot
  // and the office change picture in place).
  return {
      {"Abbeveratoio", 1, 1, 1, false, DrinkingTrough},
      {"Mangiatoia", 1, 1, kFillFrames, false, [](int f) { return FodderTrough(f, kFillFrames); }},
      {"Mangimaia", 1, 1, 1, false, FeedTrough},
      {"Giaciglio", 1, 1, kFillFrames, true, [](int f) { return StrawBed(f, kFillFrames); }},
      {"Mungitrice", 1, 1, 1, false, MilkingMachine},
      {"Freezer", 1, 1, 1, false, Freezer},
      {"DispensaMedica", 1, 1, 1, false, MedicineCupboard},
      {"Fienile1", 3, 3, 1, false, HayBarn},
      {"Fienile2", 3, 3, 1, false, BigHayBarn},
      {"Silos", 2, 2, 1, false, MilkSilo},
      {"SilosMangimi", 1, 1, 1, false, FeedSilo},
      {"CentroFormativo", 3, 3, 1, false, TrainingCentre},
      {"DepositoConcime1", 2, 2, 1, false, ManureDepot},
      {"DepositoConcime2", 2, 2, 1, false, BigManureDepot},
      {"Pagliaio", 2, 2, 1, false, StrawStack},
      {"Albero", 1, 1, 1, false, Tree},
      {"Ufficio1", 3, 3, 1, false, [](int) { return Office(1); }},
      {"Ufficio2", 3, 3, 1, false, [](int) { return Office(2); }},
      {"Ufficio3", 3, 3, 1, false, [](int) { return Office(3); }},
      // Wall pieces by the corner or side of the walled area they make:
      // A top, S left, D right, B bottom corner; SD along x, DS along y;
      // TDS and TSD where a wall along y meets a wall running on along x.
      {"StallaA", 1, 1, 1, false, wall(true, false, true, false)},
      {"StallaS", 1, 1, 1, false, wall(true, false, false, true)},
      {"StallaD", 1, 1, 1, false, wall(false, true, true, false)},
      {"StallaB", 1, 1, 1, false, wall(false, true, false, true)},
      {"StallaSD", 1, 1, 1, false, wall(true, true, false, false)},
      {"StallaDS", 1, 1, 1, false, wall(false, false, true, true)},
      {"StallaTDS", 1, 1, 1, false, wall(true, true, true, false)},
      {"StallaTSD", 1, 1, 1, false, wall(true, true, false, true)},
  };
}

}  // namespace

const std::vector<BuildingInfo>& BuildingCatalogue() {
  static const std::vector<BuildingInfo> catalogue = MakeCatalogue();
  return catalogue;
}

std::vector<SpriteJob> BuildingJobs() {
  std::vector<SpriteJob> jobs;
  for (const BuildingInfo& info : BuildingCatalogue()) {
    SpriteJob job;
    job.folder = "Edifici\\" + info.name + "\\Finito";
    job.forbiddenFolder = "Edifici\\" + info.name + "\\Negato";
    job.prefix = info.name + "_";
    job.frameCount = info.frames;
    job.footprintWidth = info.width;
    job.footprintHeight = info.height;
    job.settings.groundShade = !info.flat;
    job.build = info.build;
    jobs.push_back(std::move(job));
  }
  return jobs;
}

}  // namespace artgen::sprites
