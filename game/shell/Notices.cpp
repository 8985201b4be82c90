/*
 * Keeps a short list of lines, oldest first, that posting refreshes and stepping ages out.
 */
#include "game/shell/Notices.h"

#include <algorithm>
#include <cstddef>
#include <utility>

void Notices::Post(std::u16string text) {
  if (text.empty()) return;
  std::erase_if(lines_, [&](const Line& line) { return line.text == text; });
  lines_.push_back(Line{std::move(text)});
  // With four lines, end minus three is the second, so only the oldest goes.
  if (lines_.size() > kMostLines) lines_.erase(lines_.begin(), lines_.end() - static_cast<std::ptrdiff_t>(kMostLines));
}

void Notices::Step() {
  for (Line& line : lines_) --line.stepsLeft;
  std::erase_if(lines_, [](const Line& line) { return line.stepsLeft <= 0; });
}
