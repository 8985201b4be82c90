/*
 * Turns the farm's accounts into their saved block and back, and books milk into the stock
 * figures. Writing and reading pass the same field visitor a writer or a reader, so the order of
 * its calls is the saved format itself. Booking milk updates the stored amount together with its
 * values and average price.
 */
#include "game/accounts/FarmAccounts.h"

#include "game/data/GameParams.h"
#include "game/engine/RecordBytes.h"

namespace {

constexpr size_t kFlagsPadding = 2;   // after the two flag bytes at 76
constexpr size_t kReservedBytes = 8;  // at 124

// One field list for both directions, so the order can never differ between
// writing and reading.
// a is a const FarmAccounts when writing and a mutable one when reading.
template <class Io, class Accounts>
void VisitFields(Io& io, Accounts& a) {
  // Seventeen floats of 4 bytes fill offsets 0 to 67, which puts daysPlayed at 68.
  for (auto* f :
       {&a.cowsValue, &a.salaries, &a.storedMilk, &a.milkUnitValue, &a.effectiveUnitValue, &a.storedMilkValue,
        &a.storedMilkEffectiveValue, &a.stockEconomicFodder, &a.stockGoodFodder, &a.stockSpecialFodder, &a.stockStraw,
        &a.stockFertilizer, &a.equipmentValue, &a.buildingsValue, &a.goodsValue, &a.cash, &a.startWorth}) {
    io.F32(*f);
  }
  io.I32(a.daysPlayed);
  io.I32(a.bestDailyGain);
  io.U8(a.prizeWon);
  io.U8(a.creditsRunning);
  io.Pad(kFlagsPadding);
  io.I32(a.creditsOffset);
  io.U32(a.cowCount);
  io.U32(a.farmerCount);
  io.I32(a.pregnantCount);
  io.U32(a.flowerCount);
  for (auto* n : {&a.bullCount, &a.frisonaCount, &a.brunaCount, &a.jerseyCount, &a.maleCalfCount, &a.femaleCalfCount}) {
    io.I32(*n);
  }
  io.Pad(kReservedBytes);
  io.U32(a.directorCount);
  io.U32(a.vetCount);
  io.I32(a.equipmentCount);
  io.I32(a.buildingCount);
  io.U32(a.managedFarmers);
  io.I32(a.freeFarmers);
  for (auto& jobs : a.jobCounts) io.I32(jobs);
}

}  // namespace

void FarmAccounts::WriteAccounts(std::vector<uint8_t>& out) const {
  RecordWriter w(out);
  VisitFields(w, *this);
}

bool FarmAccounts::ReadAccounts(std::span<const uint8_t> bytes) {
  if (bytes.size() < kRecordSize) return false;
  // Longer input is accepted; only the block at its front is read.
  RecordReader r(bytes.first(kRecordSize));
  VisitFields(r, *this);
  return r.ok();
}

void FarmAccounts::AddProducedMilk(float amount, float unitValue) {
  if (brunaCount > 0 && jerseyCount > 0 && frisonaCount > 0) {
    unitValue *= 1.0f - gameParams.PERC_MALUS_3_RAZZE * 0.01f;
  }
  storedMilkEffectiveValue += unitValue * amount;
  storedMilk += amount;
  // 100 units at 0.5 joined by 100 at 0.3 are worth 80, an average of 0.4. With nothing stored the
  // last average stays, avoiding a division by zero.
  if (storedMilk > 0.0f) effectiveUnitValue = storedMilkEffectiveValue / storedMilk;
  storedMilkValue = storedMilk * milkUnitValue;
}
