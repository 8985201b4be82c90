// The whole sprite set: every job of every kind, rendered and handed over.
#include "tools/artgen/sprites/Sprites.h"

#include "tools/artgen/sprites/BuildingSet.h"
#include "tools/artgen/sprites/Cows.h"
#include "tools/artgen/sprites/Farmers.h"
#include "tools/artgen/sprites/Flowers.h"
#include "tools/artgen/sprites/SpriteJob.h"
#include "tools/artgen/sprites/Vehicles.h"

namespace artgen {

// Gathers the jobs of every kind into one list, so that a single batch keeps the threads busy
// across kinds. The order of the appends is the order in which GenerateSprites feeds the sink,
// since RenderJobs keeps job order. BuildingFootprint only searches the catalogue and renders
// nothing.
std::vector<AnimationSpec> RenderSprites(unsigned threads) {
  std::vector<sprites::SpriteJob> jobs;
  for (auto& job : sprites::CowJobs()) jobs.push_back(std::move(job));
  for (auto& job : sprites::FarmerJobs()) jobs.push_back(std::move(job));
  for (auto& job : sprites::VehicleJobs()) jobs.push_back(std::move(job));
  for (auto& job : sprites::BuildingJobs()) jobs.push_back(std::move(job));
  for (auto& job : sprites::FlowerJobs()) jobs.push_back(std::move(job));
  return sprites::RenderJobs(jobs, threads);
}

void GenerateSprites(AssetSink& sink) {
  // Rendering finishes before the first animation is handed over, and the sink is called from this
  // thread only.
  for (const AnimationSpec& spec : RenderSprites()) sink.Animation(spec);
}

Footprint BuildingFootprint(std::string_view name) {
  for (const sprites::BuildingInfo& info : sprites::BuildingCatalogue())
    if (info.name == name) return {info.width, info.height};
  return {};
}

}  // namespace artgen
