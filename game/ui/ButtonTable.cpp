/*
 * Holds the constant table of the play screen's named buttons and the two lookups into it. Each
 * row carries what a button is built from, together with the menu, id and place command from which
 * CommandFor picks its action; the control panel walks the rows to create, show and release
 * buttons. A row's position equals the number of its id, which is proved at compile time, so an id
 * can serve directly as an index. Prices are kept as a pointer to a parameter field or as a breed
 * index and become amounts only when Price::Of is handed the parameters.
 */
#include "game/ui/ButtonTable.h"

namespace {

using B = ButtonId;
using M = Menu;
using P = GameParams;
// L and N keep the latching column one letter wide. L belongs on a button whose pressed state
// means something afterwards, such as a tab, a shop or a chosen job: the control panel opens a
// menu while the button above it is latched, so a tab marked N could not hold its menu open. N is
// for buttons that act once per click.
constexpr bool L = true;  // latching
constexpr bool N = false;

// Both members keep their defaults, a null field and breed -1, for which Of returns 0. It also
// serves a button whose price is told in another way: the farmer's row is Free, and
// ControlPanel::Build writes his salary into the tool-tip as text.
constexpr Price Free{};
// Keeps which field to read and not its value, because the table is a compile-time constant while
// the parameters are known only at run time. The breed is set to -1 for clarity alone, since Of
// does not look at it once a field is given.
constexpr Price Cost(float GameParams::*field) { return Price{field, -1}; }
// The number is an index into the parameters' purchasePrice. The market rows use 1, 2 and 3 for
// the three cows and 0 for the bull, so 0 is a real breed and the mark for no breed has to be -1.
constexpr Price Breed(int8_t breed) { return Price{nullptr, breed}; }

// clang-format off
constexpr std::array<ButtonRow, kButtonCount> kTable{{
    // Fixed buttons: the window's, the message panel's, the status strip's
    // and the clock's.
    {B::kCloseWindow, M::kWindow, "ChiudiFinestra", "CLOSE_WINDOW=", 790, 1, N, Free, 0, 0},
    {B::kRestoreWindow, M::kWindow, "RitornaFinestra", "RESIZE_WINDOW=", 779, 1, N, Free, 0, 0},
    {B::kMinimiseWindow, M::kWindow, "IconizzaFinestra", "ICONIZE_WINDOW=", 768, 1, N, Free, 0, 0},
    {B::kAbout, M::kFixed, "InformazioniSu", "ABOUT=", 606, 568, N, Free, 0, 0},
    {B::kCloseMessage, M::kFixed, "ChiudiFinestra", "CLOSE_ABOUT=", 415, 219, N, Free, 0, 0},
    {B::kCredits, M::kFixed, "Credits", "CREDITS=", 765, 568, N, Free, 0, 0},
    {B::kNewDay, M::kFixed, "NuovoGiorno", "NEW_DAY=", 686, 42, N, Free, 0, 0},
    {B::kSlower, M::kFixed, "Cala", "DECR_TIME_SPEED=", 641, 568, N, Free, 0, 0},
    {B::kFaster, M::kFixed, "Aumenta", "INCR_TIME_SPEED=", 667, 568, N, Free, 0, 0},
    {B::kQualityBest, M::kQuality, "QualitaOttima", "VERY_GOOD_QUALITY=", 488, 568, N, Free, 0, 0},
    {B::kQualityGood, M::kQuality, "QualitaBuona", "GOOD_QUALITY=", 488, 568, N, Free, 0, 0},
    {B::kQualityFair, M::kQuality, "QualitaDiscreta", "BAD_QUALITY=", 488, 568, N, Free, 0, 0},
    {B::kQualityPoor, M::kQuality, "QualitaMediocre", "VERY_BAD_QUALITY=", 488, 568, N, Free, 0, 0},
    // The three tabs.
    {B::kFarmTab, M::kTab, "Fattoria", "MAIN_FARM=", 606, 112, L, Free, 0, 0},
    {B::kTownTab, M::kTab, "Citta", "MAIN_TOWN=", 674, 112, L, Free, 0, 0},
    {B::kOptionsTab, M::kTab, "Opzioni", "MAIN_OPTIONS=", 742, 112, L, Free, 0, 0},
    // The farm: herd and farmer lists, management, balance sheets.
    {B::kCows, M::kFarm, "Mucche", "FARM_COWS=", 605, 150, L, Free, 0, 0},
    {B::kFarmers, M::kFarm, "Aiutanti", "FARM_FARMERS=", 651, 150, L, Free, 0, 0},
    {B::kManagement, M::kFarm, "Direzione", "FARM_MANAGEMENT=", 697, 150, L, Free, 1, 0},
    {B::kBalances, M::kFarm, "Bilanci", "FARM_BALANCES=", 743, 150, L, Free, 0, 0},
    {B::kJobMilking, M::kManagement, "FattoreMunge", "FARM_MANAGEMENT_MILKING=", 609, 189, L, Free, 0, 0},
    {B::kJobAutoMilking, M::kManagement, "FattoreMungeAuto", "FARM_MANAGEMENT_AUTOMILKING=", 609, 210, L, Free, 0, 0},
    {B::kJobCleaning, M::kManagement, "FattorePulisce", "FARM_MANAGEMENT_CLEANING=", 609, 231, L, Free, 0, 0},
    {B::kJobFeeding, M::kManagement, "FattorePrendeFieno", "FARM_MANAGEMENT_FOODING=", 609, 252, L, Free, 0, 0},
    {B::kJobBedding, M::kManagement, "FattorePrendePaglia", "FARM_MANAGEMENT_PALLETING=", 728, 189, L, Free, 0, 0},
    {B::kJobStabling, M::kManagement, "FattorePortaStalla", "FARM_MANAGEMENT_STABLING=", 728, 210, L, Free, 0, 0},
    {B::kJobPasturing, M::kManagement, "FattorePortaPascolo", "FARM_MANAGEMENT_PASTURING=", 728, 231, L, Free, 0, 0},
    {B::kJobRemove, M::kManagement, "Cala", "FARM_MANAGEMENT_REMOVE=", 728, 252, N, Free, 0, 0},
    {B::kJobAdd, M::kManagement, "Aumenta", "FARM_MANAGEMENT_ADD=", 750, 252, N, Free, 0, 0},
    {B::kSheetHerd, M::kBalances, "BilancioBovini", "FARM_BALANCES_COWS=", 614, 189, L, Free, 0, 0},
    {B::kSheetStaff, M::kBalances, "BilancioAiutanti", "FARM_BALANCES_WORKERS=", 675, 189, L, Free, 0, 0},
    {B::kSheetEquipment, M::kBalances, "BilancioAttrezzature", "FARM_BALANCES_EQUIPMENT=", 736, 189, L, Free, 0, 0},
    {B::kSheetProduction, M::kBalances, "BilancioProduzione", "FARM_BALANCES_PRODUCTION=", 614, 214, L, Free, 0, 0},
    {B::kSheetGeneral, M::kBalances, "BilancioGenerale", "FARM_BALANCES_GENERAL=", 675, 214, L, Free, 0, 0},
    // The town's shops and offices.
    {B::kStore, M::kTown, "Emporio", "TOWN_STORE=", 607, 150, L, Free, 0, 0},
    {B::kYard, M::kTown, "Cantiere", "TOWN_YARD=", 633, 150, L, Free, 0, 0},
    {B::kFodder, M::kTown, "Mangimi", "TOWN_FODDER=", 659, 150, L, Free, 0, 0},
    {B::kPharmacy, M::kTown, "Farmacia", "TOWN_PHARMACY=", 685, 150, L, Free, 0, 0},
    {B::kMarket, M::kTown, "Mercato", "TOWN_MARKET=", 711, 150, L, Free, 0, 0},
    {B::kEmployment, M::kTown, "Collocamento", "TOWN_EMPLOYMENT=", 737, 150, L, Free, 0, 0},
    {B::kContactSite, M::kTown, "ContattaSito", "TOWN_CONTACT_SITE=", 763, 150, L, Free, 0, 0},
    {B::kBuyDrinkingTrough, M::kStore, "CompraAbbeveratoio", "TOWN_STORE_ADDWATER=", 614, 189, L, Cost(&P::COSTO_ABBEVERATOIO), 0, 3},
    {B::kBuyHayTrough, M::kStore, "CompraMangiatoia", "TOWN_STORE_ADDFODDER1=", 675, 189, L, Cost(&P::COSTO_MANGIATOIA), 0, 4},
    {B::kBuyFeedTrough, M::kStore, "CompraMangimaia", "TOWN_STORE_ADDFODDER2=", 736, 189, L, Cost(&P::COSTO_MANGIMAIA), 3, 5},
    {B::kBuyBed, M::kStore, "CompraGiaciglio", "TOWN_STORE_ADDPALLET=", 614, 214, L, Cost(&P::COSTO_GIACIGLIO), 0, 6},
    {B::kBuyMilkingMachine, M::kStore, "CompraMungitrice", "TOWN_STORE_ADDMILKER=", 675, 214, L, Cost(&P::COSTO_MUNGITRICE), 2, 7},
    {B::kBuyCooler, M::kStore, "CompraFreezer", "TOWN_STORE_ADDFREEZER=", 736, 214, L, Cost(&P::COSTO_FREEZER), 0, 8},
    {B::kBuyCupboard, M::kStore, "CompraDispensaMedica", "TOWN_STORE_ADDCUPBOARD=", 614, 239, L, Cost(&P::COSTO_DISPENSA_MEDICA), 0, 15},
    {B::kSellEquipment, M::kStore, "VendiAttrezzatura", "TOWN_STORE_SELLEQUIPMENT=", 736, 239, N, Free, 0, 0},
    {B::kBuildHayBarn, M::kYard, "CostruisciFienile", "TOWN_YARD_BUILDGRANARY=", 614, 189, L, Cost(&P::COSTO_FIENILE), 0, 9},
    {B::kUpgradeHayBarn, M::kYard, "MiglioraFienile", "TOWN_YARD_UPGRADEGRANARY=", 614, 189, L, Cost(&P::COSTO_MIGLIORA_FIENILE), 0, 0},
    {B::kBuildStrawStack, M::kYard, "CostruisciPagliaio", "TOWN_YARD_BUILDSTRAWSTACK=", 675, 189, L, Cost(&P::COSTO_PAGLIAIO), 0, 14},
    {B::kBuildDepot, M::kYard, "CostruisciDepositoConcime", "TOWN_YARD_BUILDFERTILIZERDEPOT=", 736, 189, L, Cost(&P::COSTO_DEPOSITO_CONCIME), 0, 13},
    {B::kUpgradeDepot, M::kYard, "MiglioraDepositoConcime", "TOWN_YARD_UPGRADEFERTILIZERDEPOT=", 736, 189, L, Cost(&P::COSTO_MIGLIORA_DEPOSITO_CONCIME), 0, 0},
    {B::kBuildMilkSilo, M::kYard, "CostruisciSilos", "TOWN_YARD_BUILDSILOS=", 614, 214, L, Cost(&P::COSTO_SILOS), 0, 10},
    {B::kBuildFodderSilo, M::kYard, "CostruisciSilosMangimi", "TOWN_YARD_BUILDFODDERSILOS=", 675, 214, L, Cost(&P::COSTO_SILOS_MANGIMI), 0, 11},
    {B::kBuildSchool, M::kYard, "CostruisciCentroFormativo", "TOWN_YARD_BUILDSCHOOL=", 736, 214, L, Cost(&P::COSTO_CENTRO_FORMATIVO), 0, 12},
    {B::kBuyLand, M::kYard, "CompraTerreno", "TOWN_YARD_INCRFENCE=", 614, 239, N, Cost(&P::COSTO_TERRENO), 15, 0},
    {B::kSellBuilding, M::kYard, "VendiEdificio", "TOWN_YARD_SELLBUILDING=", 736, 239, N, Free, 0, 0},
    {B::kEconomyFodder, M::kFodder, "CompraMangimeEconomico", "TOWN_FODDER_BUYECONOMICFOOD=", 614, 189, N, Cost(&P::COSTO_MANGIME_ECONOMICO), 4, 0},
    {B::kGoodFodder, M::kFodder, "CompraMangimeBuono", "TOWN_FODDER_BUYGOODFOOD=", 675, 189, N, Cost(&P::COSTO_MANGIME_BUONO), 5, 0},
    {B::kSpecialFodder, M::kFodder, "CompraMangimeSpeciale", "TOWN_FODDER_BUYSPECIALFOOD=", 736, 189, N, Cost(&P::COSTO_MANGIME_SPECIALE), 3, 0},
    {B::kBuyStraw, M::kFodder, "CompraPaglia", "TOWN_FODDER_BUYSTRAW=", 614, 214, N, Cost(&P::COSTO_PAGLIA), 6, 0},
    {B::kSpreadManure, M::kFodder, "SpargiConcime", "TOWN_FODDER_USEFERTILIZER=", 675, 214, N, Free, 7, 0},
    {B::kDisposeManure, M::kFodder, "SmaltisciConcime", "TOWN_FODDER_DISCHARGEFERTILIZER=", 736, 214, N, Cost(&P::COSTO_SMALTIMENTO_CONCIME), 7, 0},
    {B::kMedicine1, M::kPharmacy, "CompraFarmaco1", "TOWN_PHARMACY_BUYMEDICINE1=", 614, 189, N, Cost(&P::COSTO_FARMACO_1), 8, 0},
    {B::kMedicine2, M::kPharmacy, "CompraFarmaco2", "TOWN_PHARMACY_BUYMEDICINE2=", 675, 189, N, Cost(&P::COSTO_FARMACO_2), 8, 0},
    {B::kMedicine3, M::kPharmacy, "CompraFarmaco3", "TOWN_PHARMACY_BUYMEDICINE3=", 736, 189, N, Cost(&P::COSTO_FARMACO_3), 8, 0},
    {B::kDiagnosis, M::kPharmacy, "Diagnosi", "TOWN_PHARMACY_DIAGNOSIS=", 614, 214, N, Cost(&P::COSTO_DIAGNOSI), 14, 0},
    {B::kBuyBruna, M::kMarket, "CompraBruna", "TOWN_MARKET_ADDBRUNA=", 614, 189, L, Breed(1), 0, 16},
    {B::kBuyJersey, M::kMarket, "CompraJersey", "TOWN_MARKET_ADDJERSEY=", 675, 189, L, Breed(2), 0, 17},
    {B::kBuyFrisona, M::kMarket, "CompraFrisona", "TOWN_MARKET_ADDFRISONA=", 736, 189, L, Breed(3), 0, 18},
    {B::kBuyBull, M::kMarket, "CompraToro", "TOWN_MARKET_ADDBULL=", 614, 214, L, Breed(0), 0, 19},
    {B::kSellBovine, M::kMarket, "VendiBovino", "TOWN_MARKET_SELLCOW=", 736, 214, N, Free, 0, 0},
    {B::kHireFarmer, M::kEmployment, "AssumiFattore", "TOWN_EMPLOYMENT_ADDFARMER=", 614, 189, L, Free, 0, 20},
    {B::kHireVet, M::kEmployment, "AssumiVeterinario", "TOWN_EMPLOYMENT_ADDVETERINARY=", 675, 189, N, Free, 1, 0},
    {B::kFireFarmer, M::kEmployment, "LicenziaFattore", "TOWN_EMPLOYMENT_FIREFARMER=", 614, 214, N, Free, 0, 0},
    {B::kFireDirector, M::kEmployment, "LicenziaDirettore", "TOWN_EMPLOYMENT_FIREDIRECTOR=", 675, 214, N, Free, 1, 0},
    {B::kFireVet, M::kEmployment, "LicenziaVeterinario", "TOWN_EMPLOYMENT_FIREVETERINARY=", 736, 214, N, Free, 0, 0},
    {B::kSendScore, M::kContactSite, "InviaPunteggio", "TOWN_CONTACT_SITE_SEND_SCORE=", 614, 189, N, Free, 0, 0},
    // The options.
    {B::kPause, M::kOptions, "Pausa", "OPTIONS_PAUSE=", 605, 150, N, Free, 0, 0},
    {B::kResume, M::kOptions, "Riprendi", "OPTIONS_UNPAUSE=", 605, 150, N, Free, 0, 0},
    {B::kAudioOn, M::kOptions, "AudioOn", "OPTIONS_AUDIO_ON=", 642, 150, N, Free, 0, 0},
    {B::kAudioOff, M::kOptions, "AudioOff", "OPTIONS_AUDIO_OFF=", 642, 150, N, Free, 0, 0},
    {B::kSave, M::kOptions, "SalvaPartita", "OPTIONS_SAVEGAME=", 679, 150, N, Free, 0, 0},
    {B::kLoad, M::kOptions, "CaricaPartita", "OPTIONS_LOADGAME=", 716, 150, N, Free, 0, 0},
    {B::kExit, M::kOptions, "EsciDalGioco", "OPTIONS_EXITGAME=", 753, 150, N, Free, 0, 0},
    // The selected farmer's orders and skills.
    {B::kOrderMove, M::kOrders, "FattoreMuove", "FARMER_MOVE=", 614, 420, N, Free, 0, 1},
    {B::kOrderGetFood, M::kOrders, "FattorePrendeFieno", "FARMER_GETFOOD=", 675, 420, N, Free, 4, 0},
    {B::kOrderDropFood, M::kOrders, "FattoreScaricaFieno", "FARMER_DROPFOOD=", 675, 420, N, Free, 12, 0},
    {B::kOrderGetMilk, M::kOrders, "FattoreMunge", "FARMER_GETMILK=", 736, 420, N, Free, 0, 0},
    {B::kOrderDropMilk, M::kOrders, "FattoreScaricaLatte", "FARMER_DROPMILK=", 736, 420, N, Free, 11, 0},
    {B::kOrderClean, M::kOrders, "FattorePulisce", "FARMER_CLEANSTABLES=", 614, 445, N, Free, 7, 0},
    {B::kOrderGetStraw, M::kOrders, "FattorePrendePaglia", "FARMER_GETSTRAW=", 675, 445, N, Free, 6, 0},
    {B::kOrderDropStraw, M::kOrders, "FattoreScaricaPaglia", "FARMER_DROPSTRAW=", 675, 445, N, Free, 13, 0},
    {B::kOrderGetCow, M::kOrders, "FattorePrendeMucca", "FARMER_GETCOW=", 736, 445, N, Free, 0, 2},
    {B::kOrderDropCow, M::kOrders, "FattoreLasciaMucca", "FARMER_DROPCOW=", 736, 445, N, Free, 0, 0},
    {B::kSkillTransport, M::kSkills, "SkillTrasporto", "FARMER_TRANSPORTSKILL=", 614, 476, N, Cost(&P::COSTO_UPGRADE_TRASPORTO), 9, 0},
    {B::kSkillMilking, M::kSkills, "SkillMungitura", "FARMER_MILKINGSKILL=", 644, 476, N, Cost(&P::COSTO_UPGRADE_MUNGITURA), 9, 0},
    {B::kSkillCleaning, M::kSkills, "SkillPulizia", "FARMER_CLEANINGSKILL=", 674, 476, N, Cost(&P::COSTO_UPGRADE_PULITURA), 9, 0},
    {B::kSkillAffinity, M::kSkills, "SkillAffinita", "FARMER_AFFINITYSKILL=", 704, 476, N, Cost(&P::COSTO_UPGRADE_AFFINITA), 9, 0},
    {B::kPromotion, M::kSkills, "FattorePromozione", "FARMER_ADVANCEMENT=", 734, 476, N, Free, 10, 0},
    // The open list's scroll buttons.
    {B::kListUp, M::kListScroll, "ListaSu", "LIST_UP=", 766, 184, N, Free, 0, 0},
    {B::kListDown, M::kListScroll, "ListaGiu", "LIST_DOWN=", 766, 268, N, Free, 0, 0},
}};
// clang-format on

constexpr bool InIdOrder() {
  // Compares each row's id with its position. The array's length is fixed by kButtonCount, so a
  // forgotten row does not shorten it: the elements left over at the end are zero-filled, carry id
  // 0 and fail the comparison. One row too many does not compile in the first place.
  for (size_t i = 0; i < kTable.size(); ++i) {
    // kCloseWindow is 0 and kRestoreWindow is 1; with these two rows swapped, position 0 would
    // hold id 1 and the answer would be false at once.
    if (static_cast<size_t>(kTable[i].id) != i) return false;
  }
  return true;
}
// Stops the build when an id is added without its row, or a row is moved without its id; RowOf
// would otherwise hand out another button's row. It does not guard the runs of ids that the
// control panel steps through by number: the four qualities from kQualityBest, the jobs from
// kJobMilking to kJobPasturing, the three medicines and the skills from kSkillTransport. Those
// must stay together and in their order, in the enum and here alike.
static_assert(InIdOrder(), "the rows follow the ids");

}  // namespace

// The field decides alone when there is one, the breed counts only without it, and with neither
// the price is 0. The amount is read at the moment of the call and SpecOf copies it into the
// button's spec, so the parameters have to be loaded before the control panel is built.
float Price::Of(const GameParams& params) const {
  // The member pointer picks the field out of the object passed in: for kBuyBed, made with
  // Cost(&P::COSTO_GIACIGLIO), this is params.COSTO_GIACIGLIO.
  if (field) return params.*field;
  // Breed 0 must pass the test: the bull's row reads purchasePrice[0], while the -1 of a free
  // button falls through to 0. There is no upper limit here, so a breed written in the table has
  // to be a valid index of purchasePrice.
  return breed >= 0 ? params.purchasePrice[breed] : 0.0f;
}

// The order of the rows matters to callers beyond the lookup by id: the panel creates its buttons
// while walking them, and buttons are drawn in the order of creation, so a moved row also changes
// what lies on top. Rows at one place, such as kPause and kResume at 605, 150, are alternatives of
// which the panel shows one at a time.
const std::array<ButtonRow, kButtonCount>& ButtonTable() { return kTable; }

// Plain indexing, which the order proved above allows. The id must be that of a real button:
// kCount equals the table's size and would read past the last row. The reference is to a constant
// that lives as long as the program, so it may be kept.
const ButtonRow& RowOf(ButtonId id) { return kTable[static_cast<size_t>(id)]; }
