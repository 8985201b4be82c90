// Every button of the play screen: its folder under "Pulsanti", the size its
// place on the side panel leaves it, its pictogram and its short label.
#include "tools/artgen/ButtonPainter.h"
#include "tools/artgen/Generators.h"

namespace artgen {

namespace {

using G = Glyph;
using S = ButtonShape;

// Sizes follow from the positions of the buttons: commands sit 61 pixels
// apart in rows 25 apart; town sub-menus 26 apart; the management jobs 21
// apart with their counters written 48 pixels to the right, and the
// farmer's orders share those pictures; skills 30 apart; list rows run from
// x 606 to the scroll buttons at 766. The third column of commands starts
// at x 736 and the side panel's light inner area ends at x 790, so a
// command is 53 wide to keep inside it.
constexpr int kCommandW = 53, kCommandH = 22;
// A job button of 46 by 20 leaves one pixel free below it in rows 21 apart, and two pixels before
// a counter that starts 48 to its right. A command of 53 by 22 leaves 8 pixels to the next column
// and 3 to the next row, and in the third column it covers x 736 to 788, just inside 790. Change a
// size only together with the positions it follows from, or pictures will run into their
// neighbours or the counters.
constexpr int kJobW = 46, kJobH = 20;

constexpr ButtonDesign kPlayButtons[] = {
    // window buttons of the top strip, and the message panel's close button
    {"ChiudiFinestra", 10, 9, S::kWindow, {G::kClose}, ""},
    {"RitornaFinestra", 10, 9, S::kWindow, {G::kRestore}, ""},
    {"IconizzaFinestra", 10, 9, S::kWindow, {G::kMinimise}, ""},
    // status strip and clock
    {"InformazioniSu", 30, 22, S::kPlain, {G::kInfo}, ""},
    {"Credits", 30, 22, S::kPlain, {G::kStar}, ""},
    {"NuovoGiorno", 20, 20, S::kPlain, {G::kSun}, ""},
    {"Cala", 20, 20, S::kPlain, {G::kMinus}, ""},
    {"Aumenta", 20, 20, S::kPlain, {G::kPlus}, ""},
    {"QualitaOttima", 44, 22, S::kPlain, {G::kQuality0}, ""},
    {"QualitaBuona", 44, 22, S::kPlain, {G::kQuality1}, ""},
    {"QualitaDiscreta", 44, 22, S::kPlain, {G::kQuality2}, ""},
    {"QualitaMediocre", 44, 22, S::kPlain, {G::kQuality3}, ""},
    // tabs
    {"Fattoria", 56, 32, S::kTab, {G::kBarn}, "Fattoria"},
    {"Citta", 56, 32, S::kTab, {G::kTown}, "Citt\u00e0"},
    {"Opzioni", 56, 32, S::kTab, {G::kGear}, "Opzioni"},
    // town sub-menus
    {"Emporio", 24, 24, S::kPlain, {G::kShop}, ""},
    {"Cantiere", 24, 24, S::kPlain, {G::kHammer}, ""},
    {"Mangimi", 24, 24, S::kPlain, {G::kSack}, ""},
    {"Farmacia", 24, 24, S::kPlain, {G::kMedCross}, ""},
    {"Mercato", 24, 24, S::kPlain, {G::kCowFrisona}, ""},
    {"Collocamento", 24, 24, S::kPlain, {G::kFarmer, G::kBadgePlus}, ""},
    {"ContattaSito", 24, 24, S::kPlain, {G::kGlobe}, ""},
    // store
    {"CompraAbbeveratoio", kCommandW, kCommandH, S::kPlain, {G::kWaterTrough}, "Acqua"},
    {"CompraMangiatoia", kCommandW, kCommandH, S::kPlain, {G::kHayTrough}, "Fieno"},
    {"CompraMangimaia", kCommandW, kCommandH, S::kPlain, {G::kFeedTrough}, "Mangime"},
    {"CompraGiaciglio", kCommandW, kCommandH, S::kPlain, {G::kStrawBed}, "Lettiera"},
    {"CompraMungitrice", kCommandW, kCommandH, S::kPlain, {G::kMilkingMachine}, "Mungitrice"},
    {"CompraFreezer", kCommandW, kCommandH, S::kPlain, {G::kCooler}, "Frigo"},
    {"CompraDispensaMedica", kCommandW, kCommandH, S::kPlain, {G::kCupboard}, "Armadio"},
    {"VendiAttrezzatura", kCommandW, kCommandH, S::kPlain, {G::kTools, G::kCoin}, "Vendi"},
    // yard
    {"CostruisciFienile", kCommandW, kCommandH, S::kPlain, {G::kHayBarn}, "Fienile"},
    {"MiglioraFienile", kCommandW, kCommandH, S::kPlain, {G::kHayBarn, G::kBadgeUp}, "Amplia"},
    {"CostruisciPagliaio", kCommandW, kCommandH, S::kPlain, {G::kStrawStack}, "Pagliaio"},
    {"CostruisciDepositoConcime", kCommandW, kCommandH, S::kPlain, {G::kManure}, "Concime"},
    {"MiglioraDepositoConcime", kCommandW, kCommandH, S::kPlain, {G::kManure, G::kBadgeUp}, "Amplia"},
    {"CostruisciSilos", kCommandW, kCommandH, S::kPlain, {G::kMilkSilo}, "Silos"},
    {"CostruisciSilosMangimi", kCommandW, kCommandH, S::kPlain, {G::kFodderSilo}, "Silos M."},
    {"CostruisciCentroFormativo", kCommandW, kCommandH, S::kPlain, {G::kSchool}, "Scuola"},
    {"CompraTerreno", kCommandW, kCommandH, S::kPlain, {G::kFence, G::kBadgePlus}, "Terreno"},
    {"VendiEdificio", kCommandW, kCommandH, S::kPlain, {G::kBarn, G::kCoin}, "Vendi"},
    // fodder
    {"CompraMangimeEconomico", kCommandW, kCommandH, S::kPlain, {G::kSack1}, "Econom."},
    {"CompraMangimeBuono", kCommandW, kCommandH, S::kPlain, {G::kSack2}, "Buono"},
    {"CompraMangimeSpeciale", kCommandW, kCommandH, S::kPlain, {G::kSack3}, "Speciale"},
    {"CompraPaglia", kCommandW, kCommandH, S::kPlain, {G::kBale}, "Paglia"},
    {"SpargiConcime", kCommandW, kCommandH, S::kPlain, {G::kManure, G::kGrass}, "Spargi"},
    {"SmaltisciConcime", kCommandW, kCommandH, S::kPlain, {G::kManure, G::kBadgeCross}, "Smaltisci"},
    // pharmacy
    {"CompraFarmaco1", kCommandW, kCommandH, S::kPlain, {G::kBottle1}, "Farmaco 1"},
    {"CompraFarmaco2", kCommandW, kCommandH, S::kPlain, {G::kBottle2}, "Farmaco 2"},
    {"CompraFarmaco3", kCommandW, kCommandH, S::kPlain, {G::kBottle3}, "Farmaco 3"},
    {"Diagnosi", kCommandW, kCommandH, S::kPlain, {G::kMagnifier}, "Diagnosi"},
    // market
    {"CompraBruna", kCommandW, kCommandH, S::kPlain, {G::kCowBruna}, "Bruna"},
    {"CompraJersey", kCommandW, kCommandH, S::kPlain, {G::kCowJersey}, "Jersey"},
    {"CompraFrisona", kCommandW, kCommandH, S::kPlain, {G::kCowFrisona}, "Frisona"},
    {"CompraToro", kCommandW, kCommandH, S::kPlain, {G::kCowToro}, "Toro"},
    {"VendiBovino", kCommandW, kCommandH, S::kPlain, {G::kCowFrisona, G::kCoin}, "Vendi"},
    // employment
    {"AssumiFattore", kCommandW, kCommandH, S::kPlain, {G::kFarmer, G::kBadgePlus}, "Fattore"},
    {"AssumiVeterinario", kCommandW, kCommandH, S::kPlain, {G::kVet, G::kBadgePlus}, "Veterin."},
    {"LicenziaFattore", kCommandW, kCommandH, S::kPlain, {G::kFarmer, G::kBadgeCross}, "Fattore"},
    {"LicenziaDirettore", kCommandW, kCommandH, S::kPlain, {G::kDirector, G::kBadgeCross}, "Direttore"},
    {"LicenziaVeterinario", kCommandW, kCommandH, S::kPlain, {G::kVet, G::kBadgeCross}, "Veterin."},
    // contact site
    {"InviaPunteggio", kCommandW, kCommandH, S::kPlain, {G::kTrophy}, "Invia"},
    // options
    {"Pausa", 34, 24, S::kPlain, {G::kPause}, ""},
    {"Riprendi", 34, 24, S::kPlain, {G::kPlay}, ""},
    {"AudioOn", 34, 24, S::kPlain, {G::kSpeakerOn}, ""},
    {"AudioOff", 34, 24, S::kPlain, {G::kSpeakerOff}, ""},
    {"SalvaPartita", 34, 24, S::kPlain, {G::kFloppy}, ""},
    {"CaricaPartita", 34, 24, S::kPlain, {G::kFolder}, ""},
    {"EsciDalGioco", 34, 24, S::kPlain, {G::kDoor}, ""},
    // farm sub-menus
    {"Mucche", 44, 24, S::kPlain, {G::kCowBruna}, ""},
    {"Aiutanti", 44, 24, S::kPlain, {G::kFarmers}, ""},
    {"Direzione", 44, 24, S::kPlain, {G::kTie}, ""},
    {"Bilanci", 44, 24, S::kPlain, {G::kLedger}, ""},
    // management jobs; four of them are also the selected farmer's orders
    {"FattoreMunge", kJobW, kJobH, S::kPlain, {G::kBucket}, "Mungi"},
    {"FattoreMungeAuto", kJobW, kJobH, S::kPlain, {G::kMilkingMachine}, "Mungit."},
    {"FattorePulisce", kJobW, kJobH, S::kPlain, {G::kBroom}, "Pulisci"},
    {"FattorePrendeFieno", kJobW, kJobH, S::kPlain, {G::kPitchfork}, "Fieno"},
    {"FattorePrendePaglia", kJobW, kJobH, S::kPlain, {G::kBale}, "Paglia"},
    {"FattorePortaStalla", kJobW, kJobH, S::kPlain, {G::kBarn, G::kCowFrisona}, "Stalla"},
    {"FattorePortaPascolo", kJobW, kJobH, S::kPlain, {G::kGrass, G::kCowFrisona}, "Pascolo"},
    // balance sheets
    {"BilancioBovini", kCommandW, kCommandH, S::kPlain, {G::kCowBruna}, "Bovini"},
    {"BilancioAiutanti", kCommandW, kCommandH, S::kPlain, {G::kFarmers}, "Aiutanti"},
    {"BilancioAttrezzature", kCommandW, kCommandH, S::kPlain, {G::kTools}, "Attrezzi"},
    {"BilancioProduzione", kCommandW, kCommandH, S::kPlain, {G::kMilkCan}, "Latte"},
    {"BilancioGenerale", kCommandW, kCommandH, S::kPlain, {G::kChart}, "Generale"},
    // lists
    {"MuccaFelice", 155, 19, S::kListRow, {G::kCowHappy}, ""},
    {"MuccaArrabbiata", 155, 19, S::kListRow, {G::kCowAngry}, ""},
    {"Fattore", 155, 19, S::kListRow, {G::kFarmer}, ""},
    // a saved-game slot's row: no pictogram, its whole width is for the text
    {"Salvataggio", 155, 19, S::kListRow, {G::kNone}, ""},
    {"ListaSu", 20, 19, S::kPlain, {G::kArrowUp}, ""},
    {"ListaGiu", 20, 19, S::kPlain, {G::kArrowDown}, ""},
    // the selected farmer's other orders
    {"FattoreMuove", kJobW, kJobH, S::kPlain, {G::kFootprints}, "Vai"},
    {"FattoreScaricaFieno", kJobW, kJobH, S::kPlain, {G::kPitchfork, G::kBadgeDown}, "Scarica"},
    {"FattoreScaricaLatte", kJobW, kJobH, S::kPlain, {G::kMilkCan, G::kBadgeDown}, "Scarica"},
    {"FattoreScaricaPaglia", kJobW, kJobH, S::kPlain, {G::kBale, G::kBadgeDown}, "Scarica"},
    {"FattorePrendeMucca", kJobW, kJobH, S::kPlain, {G::kCowFrisona, G::kBadgeUp}, "Prendi"},
    {"FattoreLasciaMucca", kJobW, kJobH, S::kPlain, {G::kCowFrisona, G::kBadgeDown}, "Lascia"},
    // skills
    {"SkillTrasporto", 28, 20, S::kPlain, {G::kWheelbarrow}, ""},
    {"SkillMungitura", 28, 20, S::kPlain, {G::kBucket}, ""},
    {"SkillPulizia", 28, 20, S::kPlain, {G::kBroom}, ""},
    {"SkillAffinita", 28, 20, S::kPlain, {G::kHeart}, ""},
    {"FattorePromozione", 28, 20, S::kPlain, {G::kChevrons}, ""},
};

}  // namespace

// Pairs every entry of the table with every state in kButtonStates and hands the sink one
// animation of a single frame for each pair, so a new button needs only a new entry. The names
// form a contract with the sheets: SheetWriter recognises a button by the top folder "Pulsanti"
// and then looks for the states Enabled, Disabled, Selected and Pressed below its folder.
void GenerateButtons(AssetSink& sink) {
  // The order of the entries does not matter for the result, because each path is built from the
  // entry's own folder and not from its place in the table.
  for (const ButtonDesign& design : kPlayButtons) {
    // With the states in the inner loop, one button is complete before the next begins. A state
    // added to kButtonStates is painted for every button, but it shows on the contact sheet only
    // when the list of states in SheetWriter::WriteSheets names it too.
    for (ButtonState state : kButtonStates) {
      // A fresh spec for each pass: the frame is appended below, so a spec shared between passes
      // would carry the pictures of earlier states along. The cycle time and the ping-pong flag
      // keep their defaults, as a single frame has nothing to cycle through.
      AnimationSpec animation;
      // The entry "Citta" in its Enabled state gives "Pulsanti\Citta\Enabled". The chain has to
      // start with a std::string, because + cannot join two plain C strings. SheetWriter cuts the
      // button's name out between the first and the last backslash, so the state must stay the
      // last part.
      animation.folder = std::string("Pulsanti\\") + design.folder + "\\" + StateName(state);
      // The state appears again in the prefix, "Enabled_" in the same example, the pattern the
      // mouse pointers follow with "Default_".
      animation.prefix = std::string(StateName(state)) + "_";
      // The offsets are zero in every state, so whatever sets a pressed button apart has to be in
      // the picture itself and not in a shift of the frame.
      animation.frames.push_back({PaintButton(design, state), 0, 0});
      // The spec is gone after this pass, so a sink that needs it later must keep its own copy, as
      // SheetWriter does.
      sink.Animation(animation);
    }
  }
}

}  // namespace artgen
