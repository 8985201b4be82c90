// What a farmer learns at the training centre, what each level costs, and
// when he may become a director.

#include "game/data/GameParams.h"
#include "game/farm/Building.h"
#include "game/farm/Farmer.h"
#include "game/farm/World.h"

namespace {

constexpr int32_t kMostDirectors = 3;

// Guards the indexing of skillBars, which takes the skill number as it comes.
bool KnownSkill(int32_t skill) { return skill >= 0 && skill < Farmer::kSkillCount; }

}  // namespace

float Farmer::SkillPrice(int32_t skill) {
  switch (skill) {
    case kTransport: return gameParams.COSTO_UPGRADE_TRASPORTO;
    case kMilkingSkill: return gameParams.COSTO_UPGRADE_MUNGITURA;
    case kCleaningSkill: return gameParams.COSTO_UPGRADE_PULITURA;
    case kAffinity: return gameParams.COSTO_UPGRADE_AFFINITA;
    default: return 0.0f;
  }
}

bool Farmer::SkillOffered(int32_t skill) const {
  return KnownSkill(skill) && !skillBars[static_cast<size_t>(skill)].Full() && world.items.trainingCentre != nullptr;
}

// Every check comes before the first change, so a refusal leaves farmer and cash untouched. Cash
// equal to the price is enough.
bool Farmer::LearnSkill(int32_t skill, FarmAccounts &accounts) {
  if (!SkillOffered(skill) || accounts.cash < SkillPrice(skill)) return false;
  switch (skill) {
    case kTransport: foodCapacity += gameParams.INCR_MAX_CIBO_TRASPORTATO; break;
    case kMilkingSkill: milkingSpeed += gameParams.INCR_VELOCITA_FATTORE_MUNGE; break;
    case kCleaningSkill: cleaningSpeed += gameParams.INCR_VELOCITA_FATTORE_PULISCE; break;
    // SkillOffered has already refused unknown numbers, so this branch is left to affinity.
    default: affinity += gameParams.INCR_AFFINITA_FATTORE_MUCCHE; break;
  }
  salary += gameParams.INCR_STIPENDIO_FATTORE;
  accounts.cash -= SkillPrice(skill);
  skillBars[static_cast<size_t>(skill)].value += 1;
  // The training bar counts lessons of every skill together and may fill before the single skills
  // do. The test keeps its value within the maximum, which OwnBlockValid demands when the farmer
  // is loaded again.
  if (!trainingBar.Full()) trainingBar.value += 1;
  return true;
}

bool Farmer::PromotionOffered() const {
  const Building *office = AsBuilding(world.items.office);
  // Without an office there is no count of directors to compare, so the limit does not apply; the
  // null test must stay ahead of the read.
  return trainingBar.Full() && world.items.trainingCentre != nullptr && (!office || office->directors < kMostDirectors);
}
