#pragma once

// The short notices at the foot of the map view: a line tells of a birth, an
// illness, a fall or an order that could not be carried out, and goes again
// after a few seconds of play. The newest line is the lowest.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Notices {
 public:
  // Five seconds: the steps run sixty a second of real time at every speed.
  static constexpr int32_t kLifetime = 300;
  // The older lines give way beyond these.
  static constexpr size_t kMostLines = 3;

  struct Line {
    std::u16string text;
    int32_t stepsLeft = kLifetime;
  };

  // A new line; one that shows already starts its time again as the newest.
  // An empty text is no notice.
  void Post(std::u16string text);
  // One simulation step: lines whose time is up go.
  void Step();
  void Clear() { lines_.clear(); }
  const std::vector<Line>& Lines() const { return lines_; }

 private:
  std::vector<Line> lines_;  // oldest first
};
