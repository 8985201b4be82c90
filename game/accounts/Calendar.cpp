#include "game/accounts/Calendar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/data/TextTable.h"
#include "game/engine/RecordBytes.h"

Calendar calendar;

void ResetCalendar() { calendar = Calendar{}; }

void Calendar::Advance() {
  seconds += speed;
  if (seconds < 60) return;
  // Not the remainder: every step divides 60, so nothing is lost at a step
  // (a speed between the steps, from a saved game's top speed, loses the
  // seconds past the minute).
  seconds = 0;
  if (++minutes < 60) return;
  minutes = 0;
  if (++hours < 24) return;
  hours = 0;
}

uint32_t Calendar::SecondsUntilMorning() const {
  const int64_t a = 3600 - 60 * int64_t{minutes} - seconds;
  int64_t h = 7 - int64_t{hours};
  if (h < 0) h += 24;
  const int64_t s = a > 0 ? (h - 1) * 3600 + a : h * 3600 + a;
  return static_cast<uint32_t>(std::max<int64_t>(s, 0));
}

float Calendar::WorkingDayFraction() const {
  if (!IsDaytime()) return 1.0f;
  // One working day is the 46 800 seconds from 07:00 to 20:00.
  return static_cast<float>(3600 * hours + 60 * minutes + seconds - 25200) * 0.000021367521f;
}

void Calendar::Faster() {
  if (!CanGoFaster()) return;
  // A top speed between the steps, or above the last, is reached as well.
  const auto next = std::upper_bound(kSpeedSteps.begin(), kSpeedSteps.end(), speed);
  speed = next == kSpeedSteps.end() ? topSpeed : std::min(*next, topSpeed);
}

void Calendar::Slower() {
  if (!CanGoSlower()) return;
  // The largest step below the speed, also from a speed between the steps;
  // 1 is below every speed that passes.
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

std::u16string Calendar::HourText() const {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02u:%02u", hours % 100, minutes % 100);
  return std::u16string(digits, digits + std::strlen(digits));
}

std::u16string Calendar::DateAndHourText() const { return text + u" - " + HourText(); }

template <class Self, class Io>
void Calendar::Fields(Self& c, Io& io) {
  for (auto* field : {&c.seconds, &c.minutes, &c.hours, &c.day, &c.month, &c.year, &c.speed, &c.topSpeed}) {
    io.U32(*field);
  }
}

void Calendar::Write(std::vector<uint8_t>& out) const {
  RecordWriter w(out);
  Fields(*this, w);
}

bool Calendar::Read(std::span<const uint8_t> bytes) {
  if (bytes.size() < kRecordSize) return false;
  RecordReader r(bytes);
  Fields(*this, r);
  return true;
}
