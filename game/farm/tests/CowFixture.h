#pragma once

// A fresh World, parameters and screen for the bovine tests, with every
// picture of the bull's and the Bruna's folders on disk; each picture set
// has its own width, so a test can tell which set a cow shows.

#include <memory>
#include <string>
#include <vector>

#include "game/data/GameParams.h"
#include "game/engine/Random.h"
#include "game/farm/Cow.h"
#include "game/farm/Farm.h"
#include "game/farm/Farmer.h"
#include "game/farm/Herd.h"
#include "game/farm/World.h"
#include "tests/kit/AnimationFiles.h"

class CowTestBase : public AnimationTestBase {
 protected:
  static constexpr const char *kSetFolders[4] = {"Cammina", "Bruca", "Muggisce", "Dorme"};

  void SetUp() override {
    AnimationTestBase::SetUp();
    ClearWorld();
    world.ResetWorld();
    GameParams::Reset();
    gameParams.UNITA_ACQUA_PER_UNITA_LATTE = 3.0f;
    // As shipped: an empty udder is not a full one.
    gameParams.MAX_LATTE_MUCCA_CONTIENE = 20.0f;
    gameParams.VALORE_LATTE_BRUNE = 0.5f;
    gameParams.VALORE_LATTE_JERSEY = 0.75f;
    gameParams.VALORE_LATTE_FRISONE = 0.25f;
    for (const char *breed : {"Toro", "Bruna"}) WriteBreed(breed);
    Seed(1, 1, 3, 4, 5);
  }
  void TearDown() override {
    ClearWorld();
    GameParams::Reset();
    AnimationTestBase::TearDown();
  }

  static int32_t SetWidth(int32_t set) { return 4 + 2 * set; }

  void WriteBreed(const std::string &breed) const {
    for (int32_t set = 0; set < 4; ++set) {
      const int32_t width = SetWidth(set);
      TestOffsets offsets;
      offsets.frames = {{-width / 2, -5}, {-width / 2, -5}};
      const std::string prefix = std::string(kSetFolders[set]) + "_";
      for (int32_t d = 1; d <= 8; ++d) {
        WriteAnimation("Bovini/" + breed + "/" + kSetFolders[set] + "/" + std::to_string(d), prefix, offsets,
                       {SolidBmp(width, 5, {200, 40, 40}), SolidBmp(width, 5, {40, 200, 40})});
      }
    }
  }

  // The picture set the cow shows, -1 for none.
  static int32_t ShownSet(const Cow &cow) {
    const Animation::Frame *frame = cow.sprite.animation ? cow.sprite.animation->CurrentFrame() : nullptr;
    return frame ? (frame->width - 4) / 2 : -1;
  }

  // A Bruna cow of the age, made for the farm but not in its herd.
  std::unique_ptr<Cow> Bruna(uint32_t age) { return Cow::Create(0, 1, age, 0, false, -1, 1000.0f, 40.0f, farm); }

  // The farm the cows live in: its accounts, an empty herd and what it
  // notes for the player.
  FarmAccounts accounts;
  EntityTables tables;
  FarmEvents events;
  Farm farm{accounts, tables, events};
};
