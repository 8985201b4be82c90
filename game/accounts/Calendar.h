#pragma once

// The game clock: time of day, month and year, how many clock seconds one
// simulation step advances, and the month, year and hour the play screen shows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class Calendar {
 public:
  // Bytes of the saved block: the eight fields below, in this order.
  static constexpr size_t kRecordSize = 32;
  // Every speed divides 60, so stepping by any of them lands on each minute.
  static constexpr uint32_t kFirstDayHour = 7;
  static constexpr uint32_t kLastDayHour = 20;
  static constexpr std::array<uint32_t, 11> kSpeedSteps = {1, 2, 3, 4, 5, 6, 10, 15, 20, 30, 60};
  // A new match starts at 07:00 of March 2003 and may run at most 20 clock
  // seconds a step.
  static constexpr uint32_t kMatchStartYear = 2003;
  static constexpr uint32_t kMatchStartMonth = 3;
  static constexpr uint32_t kMatchTopSpeed = 20;

  // One simulation step: seconds grow by speed; at 60 or more they restart
  // from 0 and the minute grows, carrying into the hour. Day, month and year
  // change only at the end of a day.
  void Advance();
  // The next speed step, or topSpeed where that comes first: a saved game
  // may carry a top speed that is no step, and it is reached all the same.
  void Faster();
  // The step below the speed, never below 1.
  void Slower();
  bool CanGoFaster() const { return speed < topSpeed; }
  bool CanGoSlower() const { return speed > 1; }

  // Clock hours 7 to 20 are the day; the rest is the night.
  bool IsDaytime() const { return hours >= kFirstDayHour && hours <= kLastDayHour; }
  // How many clock seconds one simulation step advances, as a rate factor.
  float SpeedFactor() const { return static_cast<float>(speed); }

  // Clock seconds from now to the next 07:00 (60 at 06:59:00, 36000 at
  // 21:00:00); 0 within the hour from 07:00, the morning being there.
  uint32_t SecondsUntilMorning() const;
  // How much of the working day from 07:00 to 20:00 has gone: 0 at 07:00,
  // 1 from 20:00 on and through the night.
  float WorkingDayFraction() const;

  // The month after the current one (January of the next year after
  // December), with its text.
  void AdvanceMonth();
  // "%s %i" of the month's name from the text table and the year.
  void RebuildText();
  // The clock's hour and minute, "07:05".
  std::u16string HourText() const;
  // The top line of the play screen: the month and year, then the hour
  // ("Marzo 2003 - 07:05").
  std::u16string DateAndHourText() const;

  void Write(std::vector<uint8_t>& out) const;
  // Replaces the eight fields from the front of bytes (the text is left to
  // RebuildText). False, with nothing changed, when fewer than 32 bytes are
  // given.
  bool Read(std::span<const uint8_t> bytes);
  // The eight fields, for writing and reading.
  template <class Self, class Io>
  static void Fields(Self& c, Io& io);

  uint32_t seconds = 0;
  uint32_t minutes = 0;
  uint32_t hours = 0;
  uint32_t day = 0;    // set to 1 when a match starts, never changed by play
  uint32_t month = 0;  // 1 to 12
  uint32_t year = 0;
  uint32_t speed = 0;  // clock seconds per simulation step
  uint32_t topSpeed = 0;
  std::u16string text;
};

extern Calendar calendar;

// Back to the zeroed clock of program start (tests).
void ResetCalendar();
