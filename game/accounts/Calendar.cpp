#include "game/accounts/Calendar.h"

#include <algorithm>
#include <string>

#include "game/data/TextTable.h"
#include "game/engine/RecordBytes.h"

Calendar calendar;

void ResetCalendar() { calendar = Calendar{}; }

void Calendar::Advance() {
  seconds += speed;
  if (seconds < 60) return;
  // Not the remainder: every speed divides 60, so nothing is lost.
  seconds = 0;
  if (++minutes < 60) return;
  minutes = 0;
  if (++hours < 24) return;
  hours = 0;
}

bool Calendar::CanGoFaster() const {
  const auto next = std::upper_bound(kSpeedSteps.begin(), kSpeedSteps.end(), speed);
  return next != kSpeedSteps.end() && *next <= topSpeed;
}

void Calendar::Faster() {
  if (CanGoFaster()) speed = *std::upper_bound(kSpeedSteps.begin(), kSpeedSteps.end(), speed);
}

void Calendar::Slower() {
  if (!CanGoSlower()) return;
  // The largest step below the speed; 1 is below every speed that passes.
  const auto at = std::lower_bound(kSpeedSteps.begin(), kSpeedSteps.end(), speed);
  speed = *(at - 1);
}

void Calendar::AdvanceMonth() {
  if (++month > 12) {
    month = 1;
    ++year;
  }
  RebuildText();
}

void Calendar::RebuildText() {
  text = TextTable::Get("MONTHNAMES(%i)=", static_cast<int>(month));
  text += u' ';
  for (const char digit : std::to_string(static_cast<int32_t>(year))) text += static_cast<char16_t>(digit);
}

void Calendar::Write(std::vector<uint8_t>& out) const {
  RecordWriter w(out);
  for (const uint32_t field : {seconds, minutes, hours, day, month, year, speed, topSpeed}) w.U32(field);
}

bool Calendar::Read(std::span<const uint8_t> bytes) {
  if (bytes.size() < kRecordSize) return false;
  RecordReader r(bytes);
  for (uint32_t* field : {&seconds, &minutes, &hours, &day, &month, &year, &speed, &topSpeed}) *field = r.U32();
  return true;
}
