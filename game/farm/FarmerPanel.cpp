// What the player is shown of a farmer: his information panel with the cow
// he leads, his skill bars and medals, and being selected.

#include "game/data/TextTable.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/InfoText.h"

namespace {

constexpr int32_t kBringsY = 366;
constexpr int32_t kLoadY = 382;
constexpr int32_t kSalaryY = 512;
// The skill buttons' row, 30 pixels apart; the training bar goes under the
// promotion button after them. Bars lie 22 pixels below a button, medals 10
// pixels to its right.
constexpr int32_t kSkillButtonX = 614;
constexpr int32_t kSkillButtonStep = 30;
constexpr int32_t kSkillButtonY = 476;
constexpr int32_t kBarDrop = 22;
constexpr int32_t kMedalShift = 10;
constexpr uint32_t kBarFrameGrey = 0x22;

int32_t ButtonX(int32_t slot) { return kSkillButtonX + kSkillButtonStep * slot; }

InfoBar BarUnder(int32_t slot, const SkillBar &bar) {
  return InfoBar{ButtonX(slot),
                 kSkillButtonY + kBarDrop,
                 bar.width,
                 bar.height,
                 kBarFrameGrey,
                 static_cast<float>(bar.value),
                 static_cast<float>(bar.maximum)};
}

}  // namespace

void Farmer::Select() {
  sprite.highlighted = 1;
  sprite.selected = 1;
}

std::vector<InfoLine> Farmer::InfoLines(const Farm &farm) const {
  std::vector<InfoLine> lines;
  lines.push_back({kInfoNameY, std::u16string(displayName.data())});
  if (const Cow *cow = farm.CowAt(cowLed)) {
    lines.push_back({kBringsY, std::u16string(TextTable::Get("BRINGS=")) + u" " + cow->displayName.data()});
  }
  if (foodCarried > 0.0f) {
    lines.push_back({kLoadY, Figure("FOOD=", "%.02f", double{foodCarried})});
  } else if (milkCarried > 0.0f) {
    lines.push_back({kLoadY, Figure("MILK=", "%.02f", double{milkCarried})});
  } else if (strawCarried > 0.0f) {
    lines.push_back({kLoadY, Figure("STRAW=", "%.02f", double{strawCarried})});
  }
  lines.push_back({kSalaryY, Figure("SALARY=", "%.02f", double{salary})});
  return lines;
}

std::vector<InfoLine> Farmer::DrawInfo(const Farm &farm) const {
  std::vector<InfoLine> lines = InfoLines(farm);
  for (const InfoLine &line : lines) DrawText(kInfoX, line.y, line.text, kInfoColour);
  if (const Animation::Frame *frame = picture ? picture->CurrentFrame() : nullptr) {
    picture->DrawOnScreen(695 - frame->width, 308 + frame->height, false);
  }
  const Cow *cow = farm.CowAt(cowLed);
  const Animation::Frame *cowFrame = cow && cow->picture ? cow->picture->CurrentFrame() : nullptr;
  if (!cowFrame) return lines;
  const int32_t s = cow->sprite.scale;
  if (s < kFullScale) {
    // A calf is drawn at its own scale, a little further right.
    cow->picture->DrawScaledOnScreen(754 - cowFrame->width * s / kFullScale, 354 + cowFrame->height * s / 256, s,
                                     false);
  } else {
    cow->picture->DrawOnScreen(750 - cowFrame->width, 354 + cowFrame->height / 2, false);
  }
  return lines;
}

std::vector<InfoBar> Farmer::InfoBars() const {
  std::vector<InfoBar> bars;
  for (int32_t skill = 0; skill < kSkillCount; ++skill) {
    bars.push_back(BarUnder(skill, skillBars[static_cast<size_t>(skill)]));
  }
  bars.push_back(BarUnder(kSkillCount, trainingBar));
  return bars;
}

std::vector<Farmer::Medal> Farmer::Medals() const {
  std::vector<Medal> medals;
  for (int32_t skill = 0; skill < kSkillCount; ++skill) {
    if (skillBars[static_cast<size_t>(skill)].Full()) {
      medals.push_back({skill, ButtonX(skill) + kMedalShift, kSkillButtonY});
    }
  }
  return medals;
}
