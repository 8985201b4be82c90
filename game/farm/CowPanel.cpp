// What the player is shown of a bovine: its information panel, its place in
// the herd list, and being selected.

#include <algorithm>

#include "game/data/GameParams.h"
#include "game/data/TextTable.h"
#include "game/farm/Cow.h"
#include "game/farm/InfoPicture.h"
#include "game/farm/InfoText.h"

namespace {

// The rows lie 16 pixels apart. InfoLines and InfoBars share these constants, so moving a row
// moves its label and its bar together.
constexpr int32_t kRaceY = 400;
constexpr int32_t kAgeY = 416;
constexpr int32_t kStatusY = 432;
constexpr int32_t kDiseaseY = 448;
constexpr int32_t kMilkY = 464;
constexpr int32_t kHealthY = 480;
constexpr int32_t kMoodY = 496;
constexpr int32_t kValueY = 512;
constexpr int32_t kBarX = 646;
// A bar sits 3 pixels below the top of its label.
constexpr int32_t kBarDrop = 3;
constexpr int32_t kBarWidth = 102;
constexpr int32_t kBarHeight = 8;
constexpr uint32_t kBarFrameGrey = 0x22;

std::u16string Labelled(const char *labelKey, const char16_t *text) {
  return std::u16string(TextTable::Get(labelKey)) + u" " + text;
}

}  // namespace

void Cow::Select() {
  sprite.highlighted = 1;
  sprite.selected = 1;
}

// The limit of 2 must match kHiddenMonths in CowLife.cpp. MonthlyUpdate lowers health and sets
// diseaseKnown when monthsIll reaches 3, which is also the first month this returns true.
bool Cow::IllnessShows() const { return disease != kHealthy && monthsIll > 2; }

// StepMood leaves moodRising alone while the cow wanders or is led, so the picture then keeps its
// last state. A hidden illness does not change it.
const char *Cow::HerdListPicture() const {
  return moodRising == 1 && !IllnessShows() ? "MuccaFelice" : "MuccaArrabbiata";
}

std::vector<InfoLine> Cow::InfoLines() const {
  std::vector<InfoLine> lines;
  lines.push_back({kInfoNameY, std::u16string(displayName.data())});
  // The table's entries count from 1 and breed from 0, so breed 0 reads "COWS_RACE(1)=". Status
  // and disease are shifted the same way.
  lines.push_back({kRaceY, Labelled("RACE=", TextTable::Get("COWS_RACE(%i)=", breed + 1))});
  lines.push_back({kAgeY, Figure("AGE=", "%u", age) + u" " + TextTable::Get(age == 1 ? "MONTH=" : "MONTHS=")});
  lines.push_back({kStatusY, Labelled("STATUS=", TextTable::Get("COWS_STATUS(%i)=", status + 1))});
  // An illness is hidden for its first months, and unnamed until diagnosed.
  const char16_t *illness = TextTable::Get("DISEASE_NAME(%i)=", kHealthy + 1);
  // Until the illness shows, the row keeps the entry for a healthy cow, so a sick one looks well
  // here.
  if (IllnessShows())
    illness = diseaseKnown ? TextTable::Get("DISEASE_NAME(%i)=", disease + 1) : TextTable::Get("UNKNOWN=");
  lines.push_back({kDiseaseY, Labelled("DISEASE=", illness)});
  // A male's milk row stays empty and the rows below keep their places. InfoBars skips the bar on
  // the same condition.
  if (!isMale) lines.push_back({kMilkY, std::u16string(TextTable::Get("MILK="))});
  lines.push_back({kHealthY, std::u16string(TextTable::Get("HEALTH="))});
  lines.push_back({kMoodY, std::u16string(TextTable::Get("MOOD="))});
  lines.push_back({kValueY, Figure("VALUE=", "%.2f", double{value})});
  return lines;
}

std::vector<InfoBar> Cow::InfoBars() const {
  const auto bar = [](int32_t labelY, float amount, float maximum) {
    return InfoBar{kBarX, labelY + kBarDrop, kBarWidth, kBarHeight, kBarFrameGrey, amount, maximum};
  };
  std::vector<InfoBar> bars;
  if (!isMale) bars.push_back(bar(kMilkY, udder, gameParams.MAX_LATTE_MUCCA_CONTIENE));
  // 100 is the ceiling that TakeMedicine puts on health and StepMood on mood, so a full bar means
  // the most either can reach there.
  bars.push_back(bar(kHealthY, health, 100.0f));
  bars.push_back(bar(kMoodY, mood, 100.0f));
  return bars;
}

// Draws the text and the picture but not the bars, which InfoBars supplies separately.
std::vector<InfoLine> Cow::DrawInfo() const {
  std::vector<InfoLine> lines = InfoLines();
  for (const InfoLine &line : lines) DrawText(kInfoX, line.y, line.text, kInfoColour);
  DrawInfoPictureScaled(picture, sprite.scale);
  return lines;
}
