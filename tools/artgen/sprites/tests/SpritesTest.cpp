// The sprite set against what the game loads: every folder and prefix, the
// footprints in the offsets trailer and the shapes drawn over them, breeds
// that can be told apart, red copies of the same shape, steady output.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "tools/artgen/sprites/BuildingSet.h"
#include "tools/artgen/sprites/Cows.h"
#include "tools/artgen/sprites/Farmers.h"
#include "tools/artgen/sprites/Flowers.h"
#include "tools/artgen/sprites/IsoView.h"
#include "tools/artgen/sprites/SpriteJob.h"
#include "tools/artgen/sprites/Sprites.h"
#include "tools/artgen/sprites/Vehicles.h"

namespace artgen::sprites {
namespace {

const char* const kBuildingNames[] = {
    "Abbeveratoio",     "Mangiatoia",       "Mangimaia", "Giaciglio", "Mungitrice",   "Freezer",
    "DispensaMedica",   "Fienile1",         "Fienile2",  "Silos",     "SilosMangimi", "CentroFormativo",
    "DepositoConcime1", "DepositoConcime2", "Pagliaio",  "Albero",    "Ufficio1",     "Ufficio2",
    "Ufficio3",         "StallaA",          "StallaS",   "StallaD",   "StallaB",      "StallaSD",
    "StallaDS",         "StallaTDS",        "StallaTSD"};

std::vector<SpriteJob> AllJobs() {
  std::vector<SpriteJob> jobs;
  for (auto list : {CowJobs(), FarmerJobs(), VehicleJobs(), BuildingJobs(), FlowerJobs()})
    for (SpriteJob& job : list) jobs.push_back(std::move(job));
  return jobs;
}

// folder -> prefix of every animation the jobs make, red copies included.
std::map<std::string, std::string> Folders(const std::vector<SpriteJob>& jobs) {
  std::map<std::string, std::string> folders;
  for (const SpriteJob& job : jobs) {
    EXPECT_TRUE(folders.emplace(job.folder, job.prefix).second) << "two jobs for " << job.folder;
    if (!job.forbiddenFolder.empty()) folders.emplace(job.forbiddenFolder, job.prefix);
  }
  return folders;
}

TEST(SpriteSet, EveryFolderTheGameLoadsIsMadeWithItsPrefix) {
  std::map<std::string, std::string> expected;
  for (const char* breed : {"Toro", "Bruna", "Jersey", "Frisona"})
    for (const char* set : {"Cammina", "Bruca", "Muggisce", "Dorme"})
      for (int d = 1; d <= 8; ++d)
        expected[std::string("Bovini\\") + breed + "\\" + set + "\\" + std::to_string(d)] = std::string(set) + "_";
  for (const char* set : {"Cammina", "CammFieno", "CammSecVuo", "CammSecPie", "Scopa", "Munge"})
    for (int d = 1; d <= 8; ++d)
      expected[std::string("Fattori\\") + set + "\\" + std::to_string(d)] = std::string(set) + "_";
  for (const char* kind : {"Ape", "Furgone", "Camion"})
    for (const char* d : {"4", "8"}) expected[std::string("Vetture\\") + kind + "\\Cammina\\" + d] = "Cammina_";
  for (const char* name : kBuildingNames)
    for (const char* state : {"Finito", "Negato"})
      expected[std::string("Edifici\\") + name + "\\" + state] = std::string(name) + "_";
  expected["Fiori\\Fiore1"] = "Fiore_";
  expected["Fiori\\Fiore2"] = "Fiore_";

  EXPECT_EQ(Folders(AllJobs()), expected);
}

TEST(SpriteSet, FootprintsSuitHowTheGameUsesThem) {
  // Upgrades and the growing office swap pictures in place; the cells they
  // marked are freed with the new picture's footprint, so it must not change.
  for (const auto& [a, b] : {std::pair{"Fienile1", "Fienile2"}, std::pair{"DepositoConcime1", "DepositoConcime2"},
                             std::pair{"Ufficio1", "Ufficio2"}, std::pair{"Ufficio1", "Ufficio3"}}) {
    EXPECT_EQ(BuildingFootprint(a).width, BuildingFootprint(b).width) << a << " / " << b;
    EXPECT_EQ(BuildingFootprint(a).height, BuildingFootprint(b).height) << a << " / " << b;
  }
  // Equipment placed by a rule on its anchor cell alone must cover only that cell.
  for (const char* name : {"Abbeveratoio", "Mangiatoia", "Mangimaia", "Giaciglio", "Mungitrice", "Freezer",
                           "SilosMangimi", "DispensaMedica", "Albero", "StallaA", "StallaTSD"}) {
    EXPECT_EQ(BuildingFootprint(name).width, 1) << name;
    EXPECT_EQ(BuildingFootprint(name).height, 1) << name;
  }
  for (const char* name : {"Fienile1", "Silos", "CentroFormativo", "DepositoConcime1", "Pagliaio"})
    EXPECT_GT(BuildingFootprint(name).width * BuildingFootprint(name).height, 1) << name << " covers several cells";
  EXPECT_EQ(BuildingFootprint("Bruna").width, 0);

  for (const SpriteJob& job : BuildingJobs()) {
    const std::string name = job.prefix.substr(0, job.prefix.size() - 1);
    EXPECT_EQ(job.footprintWidth, BuildingFootprint(name).width) << name;
    EXPECT_EQ(job.footprintHeight, BuildingFootprint(name).height) << name;
    // Drawn by its anchor's row, a building wider along -y than along +x
    // would be drawn over things standing in front of its +x side.
    EXPECT_GE(job.footprintWidth, job.footprintHeight) << name;
  }
}

// Where the game draws a building its footprint's corners lie, relative to
// the anchor pixel, at left (-1, -1.5), right (32 (w + h) - 1, 16 (w - h) -
// 1.5) and front (32 w - 1, 16 w - 1.5).
TEST(SpriteSet, BuildingsStandOnTheirFootprints) {
  const std::set<std::string> filled = {"Fienile1", "Fienile2", "CentroFormativo",  "Ufficio1",        "Ufficio2",
                                        "Ufficio3", "Silos",    "DepositoConcime1", "DepositoConcime2"};
  std::vector<SpriteJob> jobs = BuildingJobs();
  for (SpriteJob& job : jobs) {
    job.frameCount = 1;
    job.forbiddenFolder.clear();
  }
  const std::vector<AnimationSpec> specs = RenderJobs(jobs, 0);
  for (const AnimationSpec& spec : specs) {
    SCOPED_TRACE(spec.folder);
    const Frame& f = spec.frames.front();
    const double w = spec.footprintWidth, h = spec.footprintHeight;
    int left = 1 << 30, right = -(1 << 30), bottom = -(1 << 30), bottomX = 0;
    for (int y = 0; y < f.image.height; ++y)
      for (int x = 0; x < f.image.width; ++x) {
        if (f.image.At(x, y).a < 128) continue;
        left = std::min(left, f.offsetX + x);
        right = std::max(right, f.offsetX + x);
        if (f.offsetY + y > bottom) bottom = f.offsetY + y, bottomX = f.offsetX + x;
      }
    // Whatever stands there reaches no lower than the footprint's front corner
    // and touches the ground inside the footprint's width.
    EXPECT_LE(bottom, 16 * w - 1.5 + 2);
    EXPECT_GT(bottomX, -1);
    EXPECT_LT(bottomX, 32 * (w + h) - 1);
    // Buildings that fill their ground reach its corners, give or take a
    // margin (a cell is 32 pixels wide) and the eaves.
    if (filled.count(spec.prefix.substr(0, spec.prefix.size() - 1)) != 0) {
      EXPECT_NEAR(left, -1, 6);
      EXPECT_NEAR(right, 32 * (w + h) - 2, 6);
      EXPECT_NEAR(bottom, 16 * w - 2.5, 4);
    }
  }
}

TEST(SpriteSet, NotAllowedPicturesAreTheSameShapeInRed) {
  SpriteJob job = BuildingJobs().front();
  const std::vector<AnimationSpec> specs = RenderJobs({job}, 1);
  ASSERT_EQ(specs.size(), 2u);
  const AnimationSpec &finished = specs[0], &red = specs[1];
  EXPECT_EQ(red.folder, job.forbiddenFolder);
  ASSERT_EQ(red.frames.size(), finished.frames.size());
  for (size_t i = 0; i < red.frames.size(); ++i) {
    const Frame &a = finished.frames[i], &b = red.frames[i];
    EXPECT_EQ(a.offsetX, b.offsetX);
    EXPECT_EQ(a.offsetY, b.offsetY);
    ASSERT_EQ(a.image.pixels.size(), b.image.pixels.size());
    for (size_t p = 0; p < a.image.pixels.size(); ++p) {
      ASSERT_EQ(a.image.pixels[p].a, b.image.pixels[p].a) << "shape differs at pixel " << p;
      if (b.image.pixels[p].a == 0) continue;
      EXPECT_GT(b.image.pixels[p].r, b.image.pixels[p].g);
      EXPECT_EQ(b.image.pixels[p].g, b.image.pixels[p].b);
    }
  }
}

struct CoatStats {
  int pixels = 0;
  double meanLight = 0;
  double white = 0, black = 0;  // shares of very light and very dark pixels
};

CoatStats Coat(Breed breed) {
  RenderSettings side;
  side.placement = Affine::Linear(Mat3::RotateZ(PictureHeading(2)));
  const Frame f = RenderFrame(BuildCow(breed, CowAction::kWalk, 0), side);
  CoatStats s;
  for (const Rgba& p : f.image.pixels) {
    if (p.a < 128) continue;
    const double light = 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
    ++s.pixels;
    s.meanLight += light;
    s.white += light > 190;
    s.black += light < 60;
  }
  s.meanLight /= s.pixels;
  s.white /= s.pixels;
  s.black /= s.pixels;
  return s;
}

TEST(SpriteSet, BreedsAreToldApartAtAGlance) {
  const CoatStats toro = Coat(Breed::kToro), bruna = Coat(Breed::kBruna), jersey = Coat(Breed::kJersey),
                  frisona = Coat(Breed::kFrisona);
  EXPECT_GT(toro.pixels, bruna.pixels * 11 / 10) << "the bull should be larger";
  EXPECT_LT(toro.meanLight, bruna.meanLight - 25) << "the bull should be dark";
  EXPECT_LT(bruna.meanLight, jersey.meanLight - 15) << "Bruna brown, Jersey fawn";
  EXPECT_GT(frisona.white, 0.15) << "Frisona is pied";
  EXPECT_GT(frisona.black, 0.15) << "Frisona is pied";
}

TEST(SpriteSet, AnimationsMoveAndFillLevelsGrow) {
  const auto allDistinct = [](const AnimationSpec& spec) {
    for (size_t i = 1; i < spec.frames.size(); ++i)
      if (spec.frames[i].image.pixels == spec.frames[i - 1].image.pixels) return false;
    return spec.frames.size() >= 2;
  };
  std::vector<SpriteJob> jobs = {CowJobs().front(), FarmerJobs().front(), VehicleJobs().front()};
  for (const SpriteJob& job : BuildingJobs())
    if (job.prefix == "Mangiatoia_" || job.prefix == "Giaciglio_") jobs.push_back(job);
  for (SpriteJob& job : jobs) job.forbiddenFolder.clear();
  for (const AnimationSpec& spec : RenderJobs(jobs, 0)) EXPECT_TRUE(allDistinct(spec)) << spec.folder;
}

TEST(SpriteSet, OutputIsTheSameOnEveryRunAndThreadCount) {
  const std::vector<SpriteJob> jobs = VehicleJobs();
  const std::vector<AnimationSpec> one = RenderJobs(jobs, 1), two = RenderJobs(jobs, 2);
  ASSERT_EQ(one.size(), two.size());
  for (size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(one[i].folder, two[i].folder);
    ASSERT_EQ(one[i].frames.size(), two[i].frames.size());
    for (size_t f = 0; f < one[i].frames.size(); ++f) {
      EXPECT_EQ(one[i].frames[f].offsetX, two[i].frames[f].offsetX);
      EXPECT_EQ(one[i].frames[f].image.pixels, two[i].frames[f].image.pixels) << one[i].folder << " frame " << f;
    }
  }
}

}  // namespace
}  // namespace artgen::sprites
