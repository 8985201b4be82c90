#pragma once

// Everything placed on the farm map that is not a creature: troughs, beds,
// milking machines, freezers, silos, barns, the office, trees and the wall
// pieces of the walled areas. The World owns each one through its registry;
// cows and farmers use the stocks kept here.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/engine/Animation.h"
#include "game/engine/Drawable.h"
#include "game/engine/RecordBytes.h"
#include "game/farm/InfoLine.h"
#include "game/farm/WorldItem.h"

struct FarmAccounts;

class Building : public WorldItem {
 public:
  static constexpr size_t kNameSize = 33;
  static constexpr size_t kDisplayNameSize = 48;
  static constexpr size_t kDescriptionLines = 5;
  static constexpr size_t kDescriptionSize = 128;
  static constexpr size_t kBlockASize = 116;
  static constexpr size_t kBlockBSize = 1380;
  static constexpr size_t kRecordSize = kBlockASize + kBlockBSize;

  Building(BuildingType type, CellPos anchor);

  // A new item of the kind with the stocks, texts and resale value it is
  // bought with, its picture loaded. Stall pieces are made by MakeStallPiece.
  static std::unique_ptr<Building> Make(BuildingType type, CellPos anchor);
  // A wall piece showing the picture folder name ("StallaA", ...).
  static std::unique_ptr<Building> MakeStallPiece(const char* pictureName, CellPos anchor);

  // The picture folder name, e.g. "Abbeveratoio".
  std::string_view Name() const;
  void SetName(std::string_view pictureName);
  std::u16string_view DisplayName() const;
  void SetDisplayName(std::u16string_view text);
  std::u16string_view Description(size_t line) const;
  void SetDescription(size_t line, std::u16string_view text);
  // The display name and descriptions of the text table under the keys.
  void SetTexts(const char* displayKey, const char* descriptionKey);

  // Loads "Edifici\<name>\Finito" (frames "<name>_NN") as the shown picture
  // and takes its footprint (at least one cell).
  void LoadPicture();
  // Loads "Edifici\<name>\Negato", the picture of a ghost where it may not
  // be placed.
  void LoadNotAllowedPicture();
  // Both picture sets of the name into the animation keep.
  static void KeepPictures(std::string_view name);
  // While placed as a ghost: the allowed or the not-allowed picture set.
  void ShowPlacementPicture(bool allowed);
  bool ShowsAllowedPicture() const;

  // Marks or clears the footprint: blocked unless walked through, occupied.
  void MarkFootprint(bool on) const;

  // Once per simulation step: fill-level frame, fodder silos refilling
  // nearby feed troughs, the screen rectangle and whether it is seen.
  void Update();
  // Marks it selected (the game keeps which item that is).
  void Select() { sprite.selected = 1; }
  // Whether the screen point lies on the item's picture (beds: on its
  // rectangle).
  bool HitTest(int32_t screenX, int32_t screenY) const;
  // The information panel's texts (drawn as well); storedMilk is shown by
  // freezers and milk silos.
  std::vector<InfoLine> DrawInfo(const FarmAccounts& accounts) const;
  // The information panel's lines without drawing them.
  std::vector<InfoLine> InfoLines(const FarmAccounts& accounts) const;

  // Moves the anchor (a ghost following the pointer).
  void MoveTo(CellPos anchor);

  // The saved record: block A (116 bytes) then block B (1380 bytes).
  void Write(RecordWriter& w) const;
  // A building from a saved record, its picture not yet loaded and not yet
  // on the map (PlaceSavedBuilding does both); null when the record is cut
  // short or damaged (unknown type, name that is no picture folder).
  static std::unique_ptr<Building> Parse(RecordReader& r);

  // Saved block B beyond the World's own fields.
  float foodCapacity = 0.0f;
  float goodShare = 0.0f;  // percent of good food (hay barn, fodder troughs)
  float strawCapacity = 0.0f;
  float manure = 0.0f;
  float manureCapacity = 0.0f;
  std::array<float, 3> medicine{};  // by disease 1..3
  float medicineCapacity = 0.0f;
  int32_t directors = 0;  // office only
  int32_t veterinarians = 0;
  std::array<char, kNameSize> name{};
  std::array<std::array<char16_t, kDescriptionSize>, kDescriptionLines> descriptions{};
  float resaleValue = 0.0f;

  // Saved block A beyond the World's own fields.
  std::array<char16_t, kDisplayNameSize> displayName{};
  int32_t scale = kFullScale;
  uint8_t selectable = 1;

  // Run-time state.
  bool ghost = false;  // being placed: no stocks move, the last frame shows
  Drawable sprite;
  Animation picture;
  Animation notAllowedPicture;  // ghosts only

 private:
  static std::unique_ptr<Building> MakeNamed(BuildingType type, std::string_view pictureName, CellPos anchor);
  // Block A, then block B: the record's fields, for writing and reading.
  template <class Self, class Io>
  static void Fields(Self& b, Io& io);
  void ShowFillLevel();
  void RefillFeedTroughs();
};

// Equipment (kinds 2 to 8) and buildings (9 to 16), as the sell menus and
// the balance sheets split them.
bool IsEquipment(BuildingType type);
bool IsFarmBuilding(BuildingType type);

// Every item the World holds is a Building: the registry stores them by
// their WorldItem part.
inline Building* AsBuilding(WorldItem* item) { return static_cast<Building*>(item); }

// Once per simulation step: every placed building, equipment and wall piece.
void UpdateAllBuildings();
