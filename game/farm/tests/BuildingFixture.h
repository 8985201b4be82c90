/*
 * Gives a test a world whose costs, limits and labels are known numbers and strings. SetUp lets
 * the base fixture prepare first, then resets the world and fills in the parameters, and passes
 * the labels through StringsImage to TextTable::Parse. TearDown undoes this in reverse, clearing
 * the text table before the base fixture cleans up.
 */
#pragma once

// A fresh World with the prices and capacities the building tests read, and
// a few text-table labels for the information panel.

#include <string>
#include <vector>

#include "game/accounts/FarmAccounts.h"
#include "game/data/TextTable.h"
#include "game/engine/PackFile.h"
#include "game/farm/Building.h"
#include "game/farm/tests/WorldFixture.h"

// The UTF-16 image of a Strings.txt holding the lines.
inline std::vector<uint8_t> StringsImage(const std::string& lines) {
  // FF FE marks little-endian UTF-16. Each char then becomes its own unit, 'A' giving 41 00, so
  // lines must be plain ASCII.
  std::vector<uint8_t> image = {0xFF, 0xFE};
  for (const char c : lines) {
    image.push_back(static_cast<uint8_t>(c));
    image.push_back(0);
  }
  return image;
}

class BuildingTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    SetGamePack(nullptr);  // no pictures: every item works without frames
    world.ResetWorld();
    gameParams.COSTO_ABBEVERATOIO = 100.0f;
    gameParams.COSTO_MANGIATOIA = 200.0f;
    gameParams.COSTO_FIENILE = 5000.0f;
    gameParams.COSTO_MIGLIORA_FIENILE = 3000.0f;
    gameParams.COSTO_DEPOSITO_CONCIME = 800.0f;
    gameParams.COSTO_MIGLIORA_DEPOSITO_CONCIME = 600.0f;
    gameParams.COSTO_SILOS = 400.0f;
    gameParams.MAX_CIBO_MANGIATOIA = 20.0f;
    gameParams.MAX_PAGLIA_GIACIGLIO = 4.0f;
    gameParams.MAX_CIBO_FIENILE1 = 1000.0f;
    gameParams.MAX_CIBO_FIENILE2 = 2000.0f;
    gameParams.MAX_CONCIME_DEPOSITO1 = 50.0f;
    gameParams.MAX_CONCIME_DEPOSITO2 = 120.0f;
    gameParams.MAX_CIBO_SILOS_MANGIMI = 40.0f;
    gameParams.STIPENDIO_DIRIGENTE = 150.0f;
    gameParams.STIPENDIO_VETERINARIO = 90.0f;
    TextTable::Parse(
        StringsImage("GRANARY1=Fienile\r\nGRANARY2=Fienile ampliato\r\nFODDER2_TROUGH=Mangimaia\r\n"
                     "DESC_FODDER2TROUGH(1)=Mangime speciale\r\nSPECIAL_FOOD=Mangime:\r\nDIRECTORS=Direttori:\r\n"
                     "SALARIES=Stipendi:\r\nVETERINARY_MISSING=Nessun veterinario\r\nVALUE=Valore:\r\n"));
    // More than any single COSTO_ price, but less than the seven together, which come to 10100.
    accounts.cash = 10000.0f;
  }
  void TearDown() override {
    TextTable::Reset();
    WorldTest::TearDown();
  }

  // The cast is unchecked: index must name an existing item that is a Building.
  static Building& Placed(int32_t index) { return *static_cast<Building*>(world.Item(index)); }

  FarmAccounts accounts;
};
