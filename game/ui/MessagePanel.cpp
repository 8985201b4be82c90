/*
 * Keeps the message and its visibility in the game object, so the panel has no state of its own,
 * and paints it on request without checking whether it is shown.
 */
#include "game/ui/MessagePanel.h"

#include "game/engine/Display.h"
#include "game/engine/TextDraw.h"
#include "game/shell/Game.h"

MessagePanel messagePanel;

namespace {

// The border's raw pixel value, and the panel's white.
constexpr uint32_t kBorder = 255;
constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace

void MessagePanel::SetText(std::u16string text) { game.messageText = std::move(text); }

void MessagePanel::Show() { game.messageShown = true; }

void MessagePanel::Hide() { game.messageShown = false; }

bool MessagePanel::Visible() const { return game.messageShown; }

void MessagePanel::Draw() const {
  Surface& screen = display.DrawTarget();
  // The border rectangle is one pixel larger on each side and must be filled first, as the white
  // then covers all but its rim.
  screen.Fill({kX - 1, kY - 1, kX + kWidth, kY + kHeight}, kBorder);
  screen.Fill({kX, kY, kX + kWidth - 1, kY + kHeight - 1}, kWhite);
  DrawText(kX + kWidth / 2, kY + kTextDrop, game.messageText, TextColour{0, 0, 0}, TextAlign::Centre);
}
