/*
 * Turns the farm's accounts into their 184-byte saved block and back, and books milk into the
 * stock figures. Both directions run through one field visitor: an adapter around the record
 * writer or reader decides whether a field is copied out or filled in. The order of the visits is
 * therefore the saved layout, and moving one shifts the fields after it.
 */
#include "game/accounts/FarmAccounts.h"

#include "game/data/GameParams.h"
#include "game/engine/RecordBytes.h"

namespace {

constexpr size_t kFlagsPadding = 2;  // after the two flag bytes at 76
constexpr size_t kReservedBytes = 8;  // at 124

// One field list for both directions, so the order can never differ between
// writing and reading.
// a is a const FarmAccounts when writing and a mutable one when reading.
template <class Io, class Accounts>
void VisitFields(Io& io, Accounts& a) {
  // Seventeen floats of 4 bytes fill offsets 0 to 67, so daysPlayed lands at 68.
  for (auto* f : {&a.cowsValue, &a.salaries, &a.storedMilk, &a.milkUnitValue, &a.effectiveUnitValue,
                  &a.storedMilkValue, &a.storedMilkEffectiveValue, &a.stockEconomicFodder,
                  &a.stockGoodFodder, &a.stockSpecialFodder, &a.stockStraw, &a.stockFertilizer,
                  &a.equipmentValue, &a.buildingsValue, &a.goodsValue, &a.cash, &a.startWorth}) {
    io.F32(*f);
  }
  io.I32(a.daysPlayed);
  io.I32(a.bestDailyGain);
  io.U8(a.prizeWon);
  io.U8(a.creditsRunning);
  io.Zeros(kFlagsPadding);
  io.I32(a.creditsOffset);
  io.U32(a.cowCount);
  io.U32(a.farmerCount);
  io.I32(a.pregnantCount);
  io.U32(a.flowerCount);
  for (auto* n : {&a.bullCount, &a.frisonaCount, &a.brunaCount, &a.jerseyCount, &a.maleCalfCount,
                  &a.femaleCalfCount}) {
    io.I32(*n);
  }
  io.Zeros(kReservedBytes);
  io.U32(a.directorCount);
  io.U32(a.vetCount);
  io.I32(a.equipmentCount);
  io.I32(a.buildingCount);
  io.U32(a.managedFarmers);
  io.I32(a.freeFarmers);
  // Seven counts from offset 156 end the block at 184.
  for (auto& jobs : a.jobCounts) io.I32(jobs);
}

// Adapters giving the writer and the reader the same calls over references.
struct Out {
  RecordWriter w;
  void F32(float v) { w.F32(v); }
  void I32(int32_t v) { w.I32(v); }
  void U32(uint32_t v) { w.U32(v); }
  void U8(uint8_t v) { w.U8(v); }
  void Zeros(size_t n) { w.Zeros(n); }
};

struct In {
  RecordReader r;
  void F32(float& v) { v = r.F32(); }
  void I32(int32_t& v) { v = r.I32(); }
  void U32(uint32_t& v) { v = r.U32(); }
  void U8(uint8_t& v) { v = r.U8(); }
  // Padding is skipped unread, so whatever a saved block holds there is lost when it is written
  // again.
  void Zeros(size_t n) { r.Skip(n); }
};

}  // namespace

void FarmAccounts::WriteAccounts(std::vector<uint8_t>& out) const {
  Out io{RecordWriter(out)};
  VisitFields(io, *this);
}

bool FarmAccounts::ReadAccounts(std::span<const uint8_t> bytes) {
  // Checked before the first field is assigned, so a short block leaves the accounts as they were.
  if (bytes.size() < kRecordSize) return false;
  In io{RecordReader(bytes.first(kRecordSize))};
  VisitFields(io, *this);
  return io.r.ok();
}

void FarmAccounts::AddProducedMilk(float amount, float unitValue) {
  if (brunaCount > 0 && jerseyCount > 0 && frisonaCount > 0) {
    // With a malus of 10, a unit worth 2.0 is booked at 1.8.
    unitValue *= 1.0f - gameParams.PERC_MALUS_3_RAZZE * 0.01f;
  }
  storedMilkEffectiveValue += unitValue * amount;
  storedMilk += amount;
  // With no milk left the last average stays, which also avoids a division by zero.
  if (storedMilk > 0.0f) effectiveUnitValue = storedMilkEffectiveValue / storedMilk;
  storedMilkValue = storedMilk * milkUnitValue;
}
