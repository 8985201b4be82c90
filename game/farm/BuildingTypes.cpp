/*
 * Looks up the fixed data of a building kind in one constant table. A row is found by position,
 * not by searching its type field, so the order of the rows must match the numbering of the types.
 * The price lookup goes through the row lookup, which in turn relies on the range check.
 */
#include "game/farm/BuildingTypes.h"

#include <array>

namespace {

using T = BuildingType;
using P = GameParams;

// Indexed by type - 1.
constexpr std::array<BuildingKind, 18> kKinds = {{
    {T::StallPiece, "StallaA", nullptr, nullptr, nullptr},
    {T::DrinkingTrough, "Abbeveratoio", "DRINKING_TROUGH=", "DESC_DRINKINGTROUGH(%i)=", &P::COSTO_ABBEVERATOIO},
    {T::FodderTrough, "Mangiatoia", "FODDER1_TROUGH=", "DESC_FODDER1TROUGH(%i)=", &P::COSTO_MANGIATOIA},
    {T::FeedTrough, "Mangimaia", "FODDER2_TROUGH=", "DESC_FODDER2TROUGH(%i)=", &P::COSTO_MANGIMAIA},
    {T::Bed, "Giaciglio", "PALLET=", "DESC_PALLET(%i)=", &P::COSTO_GIACIGLIO},
    {T::MilkingMachine, "Mungitrice", "MILKER=", "DESC_MILKER(%i)=", &P::COSTO_MUNGITRICE},
    {T::MedicineCupboard, "DispensaMedica", "CUPBOARD=", "DESC_CUPBOARD(%i)=", &P::COSTO_DISPENSA_MEDICA},
    {T::Freezer, "Freezer", "FREEZER=", "DESC_FREEZER(%i)=", &P::COSTO_FREEZER},
    {T::HayBarn, "Fienile1", "GRANARY1=", "DESC_GRANARY1(%i)=", &P::COSTO_FIENILE},
    {T::BigHayBarn, "Fienile2", "GRANARY2=", "DESC_GRANARY2(%i)=", &P::COSTO_MIGLIORA_FIENILE},
    {T::MilkSilo, "Silos", "MILK_SILOS=", "DESC_SILOS(%i)=", &P::COSTO_SILOS},
    {T::FodderSilo, "SilosMangimi", "FODDER_SILOS=", "DESC_FODDERSILOS(%i)=", &P::COSTO_SILOS_MANGIMI},
    {T::TrainingCentre, "CentroFormativo", "SCHOOL=", "DESC_SCHOOL(%i)=", &P::COSTO_CENTRO_FORMATIVO},
    {T::FertilizerDepot, "DepositoConcime1",
     "FERTILIZER_DEPOT1=", "DESC_FERTILIZERDEPOT1(%i)=", &P::COSTO_DEPOSITO_CONCIME},
    {T::BigFertilizerDepot, "DepositoConcime2",
     "FERTILIZER_DEPOT2=", "DESC_FERTILIZERDEPOT2(%i)=", &P::COSTO_MIGLIORA_DEPOSITO_CONCIME},
    {T::StrawStack, "Pagliaio", "STRAWSTACK=", "DESC_STRAWSTACK(%i)=", &P::COSTO_PAGLIAIO},
    {T::Tree, "Albero", "TREE=", nullptr, nullptr},
    {T::Office, "Ufficio1", "OFFICE=", "DESC_OFFICE(%i)=", nullptr},
}};

}  // namespace

// The upper bound follows the table's size, so the check and the table cannot drift apart.
bool IsBuildingType(uint32_t value) { return value >= 1 && value <= kKinds.size(); }

const BuildingKind& KindOf(BuildingType type) {
  const uint32_t value = static_cast<uint32_t>(type);
  // Type 18 reads index 17, the office; 0 or 19 falls back to index 0, the stall piece, so the
  // index stays within the table.
  return kKinds[IsBuildingType(value) ? value - 1 : 0];
}

float PriceOf(BuildingType type) {
  const BuildingKind& kind = KindOf(type);
  // The row holds a pointer to member, not an amount, so each call reads the current value in
  // gameParams.
  return kind.price ? gameParams.*kind.price : 0.0f;
}
