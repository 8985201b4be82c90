#pragma once

// The small pictures on the play screen's buttons, each drawn in a unit
// square so that one drawing serves every button size.

#include <cairo/cairo.h>

#include "tools/artgen/Image.h"

namespace artgen {

// clang-format off
enum class Glyph {
  kNone,
  // window and fixed buttons
  kClose, kRestore, kMinimise, kInfo, kStar, kSun, kMinus, kPlus,
  kQuality0, kQuality1, kQuality2, kQuality3,
  // tabs and menus
  kBarn, kTown, kGear, kShop, kHammer, kSack, kMedCross, kGlobe, kFarmers, kTie, kLedger,
  // things to buy and build
  kWaterTrough, kHayTrough, kFeedTrough, kStrawBed, kMilkingMachine, kCooler, kCupboard, kCoin,
  kHayBarn, kStrawStack, kManure, kMilkSilo, kFodderSilo, kSchool, kFence, kBale,
  kSack1, kSack2, kSack3, kBottle1, kBottle2, kBottle3, kMagnifier, kTrophy,
  // animals and people
  kCowBruna, kCowJersey, kCowFrisona, kCowToro, kCowHappy, kCowAngry, kFarmer, kVet, kDirector,
  // options
  kPause, kPlay, kSpeakerOn, kSpeakerOff, kFloppy, kFolder, kDoor,
  // work, orders, skills, sheets, lists
  kBucket, kBroom, kPitchfork, kGrass, kFootprints, kMilkCan, kWheelbarrow, kHeart, kChevrons,
  kTools, kChart, kArrowUp, kArrowDown,
  // corner badges
  kBadgePlus, kBadgeCross, kBadgeUp, kBadgeDown,
};
// clang-format on

// A main glyph and, in its lower right corner, an optional smaller one.
struct Pictogram {
  Glyph main = Glyph::kNone;
  Glyph badge = Glyph::kNone;
};

// The glyph filling the unit square (0, 0)..(1, 1) of cr's current matrix.
void DrawGlyph(cairo_t* cr, Glyph glyph);

// The pictogram as a picture of size x size pixels; greyed: in the flat
// greys of a button that cannot be used.
Image RenderPictogram(const Pictogram& pictogram, int size, bool greyed);

}  // namespace artgen
