/*
 * Combines short word tables into the full list of asset names by nested loops, so that a new
 * button, breed or sound needs one new table entry. Build runs once, and GameAssetManifest hands
 * out the same finished list from then on. Front-end names are taken from the tables of the
 * frontend namespace and put below the Intro and wav folders here. An animation is kept as folder
 * and prefix; OffsetsName and FrameName turn that pair into file names.
 */
#include "tools/artgen/AssetManifest.h"

#include <cstdio>

#include "tools/artgen/FrontEndNames.h"

namespace artgen {

namespace {

// clang-format off
constexpr const char* kButtonFolders[] = {
    // fixed buttons and the milk-quality indicator
    "ChiudiFinestra", "RitornaFinestra", "IconizzaFinestra", "InformazioniSu", "Credits", "NuovoGiorno", "Cala",
    "Aumenta", "QualitaOttima", "QualitaBuona", "QualitaDiscreta", "QualitaMediocre",
    // tabs
    "Fattoria", "Citta", "Opzioni",
    // town
    "Emporio", "Cantiere", "Mangimi", "Farmacia", "Mercato", "Collocamento", "ContattaSito", "CompraAbbeveratoio",
    "CompraMangiatoia", "CompraMangimaia", "CompraGiaciglio", "CompraMungitrice", "CompraFreezer",
    "CompraDispensaMedica", "VendiAttrezzatura", "CostruisciFienile", "MiglioraFienile", "CostruisciPagliaio",
    "CostruisciDepositoConcime", "MiglioraDepositoConcime", "CostruisciSilos", "CostruisciSilosMangimi",
    "CostruisciCentroFormativo", "CompraTerreno", "VendiEdificio", "CompraMangimeEconomico", "CompraMangimeBuono",
    "CompraMangimeSpeciale", "CompraPaglia", "SpargiConcime", "SmaltisciConcime", "CompraFarmaco1", "CompraFarmaco2",
    "CompraFarmaco3", "Diagnosi", "CompraBruna", "CompraJersey", "CompraFrisona", "CompraToro", "VendiBovino",
    "AssumiFattore", "AssumiVeterinario", "LicenziaFattore", "LicenziaDirettore", "LicenziaVeterinario",
    "InviaPunteggio",
    // options
    "Pausa", "Riprendi", "AudioOn", "AudioOff", "SalvaPartita", "CaricaPartita", "EsciDalGioco",
    // farm tab: sub-menus, jobs, balance sheets, lists
    "Mucche", "Aiutanti", "Direzione", "Bilanci", "FattoreMunge", "FattoreMungeAuto", "FattorePulisce",
    "FattorePrendeFieno", "FattorePrendePaglia", "FattorePortaStalla", "FattorePortaPascolo", "BilancioBovini",
    "BilancioAiutanti", "BilancioAttrezzature", "BilancioProduzione", "BilancioGenerale", "MuccaFelice",
    "MuccaArrabbiata", "Fattore", "Salvataggio", "ListaSu", "ListaGiu",
    // the selected farmer's orders and skills
    "FattoreMuove", "FattoreScaricaFieno", "FattoreScaricaLatte", "FattoreScaricaPaglia", "FattorePrendeMucca",
    "FattoreLasciaMucca", "SkillTrasporto", "SkillMungitura", "SkillPulizia", "SkillAffinita", "FattorePromozione",
};
// clang-format on

constexpr const char* kButtonStates[] = {"Enabled", "Disabled", "Selected", "Pressed"};

// Buildings the player places: they have a "not allowed" picture set too.
// clang-format off
constexpr const char* kPlacedBuildings[] = {
    "Abbeveratoio", "Mangiatoia", "Mangimaia", "Giaciglio",       "Mungitrice",       "Freezer",  "DispensaMedica",
    "Fienile1",     "Silos",      "SilosMangimi", "CentroFormativo", "DepositoConcime1", "Pagliaio",
};
// clang-format on
// clang-format off
constexpr const char* kOtherBuildings[] = {
    "Fienile2", "DepositoConcime2", "Albero",    "Ufficio1",  "Ufficio2",  "Ufficio3",  "StallaA",
    "StallaS",  "StallaD",          "StallaB",   "StallaSD",  "StallaDS",  "StallaTDS", "StallaTSD",
};
// clang-format on

constexpr const char* kBreeds[] = {"Toro", "Bruna", "Jersey", "Frisona"};
// Each word serves twice: as a folder name and, with an underscore added, as the prefix of the
// files in it.
constexpr const char* kCowSets[] = {"Cammina", "Bruca", "Muggisce", "Dorme"};
constexpr const char* kFarmerSets[] = {"Cammina", "CammFieno", "CammSecVuo", "CammSecPie", "Scopa", "Munge"};
constexpr const char* kVehicles[] = {"Ape", "Furgone", "Camion"};

// clang-format off
constexpr const char* kSounds[] = {
    "Muggito_Vitellino", "Muggito_Vitello", "Muggito_Toro", "Muggito_Bruna", "Muggito_Jersey", "Muggito_Frisona",
    "FattorePulisce",    "PrendiFieno",     "PosaFieno",    "PrendiPaglia",  "PosaPaglia",     "Ape",
    "Furgone",           "Camion",          "Ape_Clacson",  "Furgone_Clacson", "Camion_Clacson",
};
// clang-format on

void AddDirections(AssetManifest& m, const std::string& folder, const std::string& prefix) {
  // All eight directions share the prefix, so the numbered folder alone tells them apart.
  for (int direction = 1; direction <= 8; ++direction)
    m.animations.push_back({folder + "\\" + std::to_string(direction), prefix});
}

// Entries are appended without a check for duplicates: a name that stands in two tables would be
// listed twice.
AssetManifest Build() {
  AssetManifest m;
  // This assignment replaces the whole list, so it must stay ahead of the loop that appends the
  // front-end screens. Selector_01 is also the name FrameName gives for frame 1 of the Selector
  // pointer added below.
  m.pictures = {"Levels\\Tiles", "Screens\\GameScr", "Screens\\Credits", "Intro\\Cursor",
                "Anim\\Mouse\\Selector\\Selector_01"};
  // The first piece is wrapped in std::string because two plain character pointers cannot be
  // joined with +.
  for (const char* pointer : {"Default", "Selector", "Finger"})
    m.animations.push_back({std::string("Mouse\\") + pointer, std::string(pointer) + "_"});

  // The state is both the last folder and the prefix: Pulsanti\Cala\Pressed goes with Pressed_.
  // The state words equal those StateName in ButtonPainter.cpp returns, so change them together.
  for (const char* folder : kButtonFolders)
    for (const char* state : kButtonStates)
      m.animations.push_back({std::string("Pulsanti\\") + folder + "\\" + state, std::string(state) + "_"});

  // Both sets use the building's name as prefix and differ in the folder, Finito or Negato; 13
  // buildings give 26 animations.
  for (const char* building : kPlacedBuildings) {
    m.animations.push_back({std::string("Edifici\\") + building + "\\Finito", std::string(building) + "_"});
    m.animations.push_back({std::string("Edifici\\") + building + "\\Negato", std::string(building) + "_"});
  }
  // Moving a name from this table to the placed buildings adds a Negato set to the list, which the
  // asset tree must then hold.
  for (const char* building : kOtherBuildings)
    m.animations.push_back({std::string("Edifici\\") + building + "\\Finito", std::string(building) + "_"});

  // 4 breeds, 4 sets and 8 directions make 128 animations, such as folder Bovini\Toro\Dorme\3 with
  // prefix Dorme_.
  for (const char* breed : kBreeds)
    for (const char* set : kCowSets)
      AddDirections(m, std::string("Bovini\\") + breed + "\\" + set, std::string(set) + "_");
  for (const char* set : kFarmerSets) AddDirections(m, std::string("Fattori\\") + set, std::string(set) + "_");
  // Vehicles are listed with directions 4 and 8 alone, so AddDirections, which adds all eight,
  // does not fit here.
  for (const char* vehicle : kVehicles)
    for (const char* direction : {"4", "8"})
      m.animations.push_back({std::string("Vetture\\") + vehicle + "\\Cammina\\" + direction, "Cammina_"});
  // Both flowers use the prefix Fiore_ without their number; the medals further down carry theirs
  // in folder and prefix alike.
  m.animations.push_back({"Fiori\\Fiore1", "Fiore_"});
  m.animations.push_back({"Fiori\\Fiore2", "Fiore_"});

  m.animations.push_back({"Extra\\GameOver", "GameOver_"});
  m.animations.push_back({"Extra\\Pausa", "Pausa_"});
  // Folder and prefix differ in the capital T. Keep both spellings, since a file system that tells
  // case apart finds nothing under another one.
  m.animations.push_back({"Extra\\Segnatempo", "SegnaTempo_"});
  for (int medal = 1; medal <= 4; ++medal)
    m.animations.push_back({"Extra\\Medaglia" + std::to_string(medal), "Medaglia" + std::to_string(medal) + "_"});

  // Written out by hand because the prefix is not the folder's name, unlike the front-end entries
  // below, whose prefix is derived from it.
  m.animations.push_back({"Intro\\LoadSave", "ICONA_"});
  for (const frontend::ScreenName& screen : frontend::kScreens)
    m.pictures.push_back(std::string("Intro\\") + screen.name);
  for (const frontend::AnimationName& animation : frontend::kAnimations)
    m.animations.push_back({std::string("Intro\\") + animation.name, std::string(animation.name) + "_"});
  // Buttons land in the same Intro folder as the animations above, so a button and an animation of
  // equal name would mean the same files.
  for (const frontend::ButtonName& button : frontend::kButtons)
    m.animations.push_back({std::string("Intro\\") + button.name, std::string(button.name) + "_"});

  for (const char* sound : kSounds) m.sounds.push_back(std::string("wav\\") + sound);
  for (int k = 1; k <= kRandomSoundCount; ++k) {
    // "Random", two digits and the closing null take 9 bytes; snprintf would cut a longer name
    // short rather than write past the end.
    char name[16];
    std::snprintf(name, sizeof name, "Random%02i", k);
    m.sounds.push_back(std::string("wav\\") + name);
  }
  for (const char* sound : frontend::kButtonSounds) m.sounds.push_back(std::string("wav\\Intro\\") + sound);
  // These go straight into wav, beside the match's sounds, while the button sounds have a folder
  // of their own. Equal names in the two kSounds tables would mean one file.
  for (const char* sound : frontend::kSounds) m.sounds.push_back(std::string("wav\\") + sound);

  m.dataFiles = {"Params.txt", "Strings.txt", "Levels\\Buildings.txt", "Intro\\StartMenu.txt"};
  return m;
}

}  // namespace

const AssetManifest& GameAssetManifest() {
  // Built at the first call; C++ runs this initialisation once even when several threads arrive
  // together. The reference stays valid until the program ends.
  static const AssetManifest manifest = Build();
  return manifest;
}

// No number stands between prefix and extension: Fiori\Fiore1 with Fiore_ gives
// Anim\Fiori\Fiore1\Fiore_.ofs.
std::string OffsetsName(const ManifestAnimation& animation) {
  return "Anim\\" + animation.folder + "\\" + animation.prefix + ".ofs";
}

std::string FrameName(const ManifestAnimation& animation, int k) {
  char number[8];
  // Pads to two digits but does not cut: 3 becomes 03, 12 stays 12 and 100 stays 100. The buffer
  // has room for seven digits and the closing null.
  std::snprintf(number, sizeof number, "%02i", k);
  return "Anim\\" + animation.folder + "\\" + animation.prefix + number;
}

}  // namespace artgen
