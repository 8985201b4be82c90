#include "game/ui/MessagePanel.h"

#include <algorithm>

#include "game/engine/Display.h"
#include "game/engine/TextDraw.h"

MessagePanel messagePanel;

namespace {

// The border's raw pixel value, and the panel's white.
constexpr uint32_t kBorder = 255;
constexpr uint32_t kWhite = 0xFFFFFF;

// How far below a line the next one starts.
int32_t StepAfter(const std::u16string& line) {
  return line.empty() ? MessagePanel::kParagraphGap : MessagePanel::kLineStep;
}

// The height of the lines, from the top of the first to the foot of the
// last.
int32_t BlockHeight(const std::vector<std::u16string>& lines) {
  if (lines.empty()) return 0;
  int32_t height = MessagePanel::kCellHeight;
  for (size_t i = 0; i + 1 < lines.size(); ++i) height += StepAfter(lines[i]);
  return height;
}

}  // namespace

void MessagePanel::SetText(std::u16string text) { text_ = std::move(text); }

void MessagePanel::Show() { shown_ = true; }

void MessagePanel::Hide() { shown_ = false; }

bool MessagePanel::Visible() const { return shown_; }

std::vector<std::u16string> MessagePanel::Lines() const { return WrapText(text_, kTextWidth); }

int32_t MessagePanel::HeightFor(const std::vector<std::u16string>& lines) {
  return std::max(kHeight, BlockHeight(lines) + 2 * kMargin);
}

void MessagePanel::Draw() const {
  const std::vector<std::u16string> lines = Lines();
  const int32_t height = HeightFor(lines);
  Surface& screen = display.DrawTarget();
  screen.Fill({kX - 1, kY - 1, kX + kWidth, kY + height}, kBorder);
  screen.Fill({kX, kY, kX + kWidth - 1, kY + height - 1}, kWhite);
  // A single line of the panel's own height has its top 58 pixels down.
  int32_t top = kY + (height - BlockHeight(lines)) / 2;
  for (const std::u16string& line : lines) {
    DrawText(kX + kWidth / 2, top, line, TextColour{0, 0, 0}, TextAlign::Centre);
    top += StepAfter(line);
  }
}
