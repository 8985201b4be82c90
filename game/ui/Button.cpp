/*
 * Runs push buttons that show one of four pictures. Update picks the picture from the mouse, the
 * pause and match state and the cash, and passes a finished click to HandleClick, which runs the
 * command. Draw then paints the last pick and clears shown, so that flag tells whether Update has
 * run since the last Draw. Constructor and destructor keep ButtonRegistry in step with the living
 * buttons.
 */
#include "game/ui/Button.h"

#include <algorithm>
#include <cstdio>

#include "game/data/TextTable.h"
#include "game/engine/MouseCursor.h"
#include "game/farm/InfoText.h"
#include "game/ui/ControlPanel.h"
#include "game/ui/PlayScreenHost.h"
#include "game/ui/Requirements.h"

namespace {

// The hover text holds this many characters at most.
constexpr size_t kHoverTextLength = 255;

void SetHoverText(std::u16string text) {
  if (text.size() > kHoverTextLength) text.resize(kHoverTextLength);
  Host().SetHoverText(std::move(text));
}

}  // namespace

std::vector<Button*>& ButtonRegistry() {
  // Built on first use, inside a button's constructor at the latest, so it outlives even static
  // buttons, whose destructors still erase from it.
  static std::vector<Button*> registry;
  return registry;
}

Button::Button(Spec spec)
    : x(spec.x),
      y(spec.y),
      latching(spec.latching),
      cost(spec.cost),
      requirement(spec.requirement),
      tooltip(std::move(spec.text)),
      folder(spec.folder),
      command(std::move(spec.command)) {
  const std::string base = std::string("Pulsanti\\") + spec.folder + "\\";
  enabledPicture.LoadAnimation((base + "Enabled").c_str(), "Enabled_", true);
  disabledPicture.LoadAnimation((base + "Disabled").c_str(), "Disabled_", true);
  selectedPicture.LoadAnimation((base + "Selected").c_str(), "Selected_", true);
  pressedPicture.LoadAnimation((base + "Pressed").c_str(), "Pressed_", true);
  // Must follow the loading above, because the clickable area takes its size from the enabled
  // picture.
  MoveTo(x, y);
  // The price is fixed into the tooltip here: a cost of 12.5 adds \" - \", the COST= text and \"
  // 12.50\".
  if (cost > 0.0f) {
    char price[32];
    std::snprintf(price, sizeof price, " %.02f", double{cost});
    tooltip += u" - " + std::u16string(TextTable::Get("COST=")) + Widen(price);
  }
  ButtonRegistry().push_back(this);
}

Button::~Button() {
  std::vector<Button*>& registry = ButtonRegistry();
  registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

void Button::MoveTo(int32_t newX, int32_t newY) {
  x = left = newX;
  y = top = newY;
  right = x + enabledPicture.maxWidth;
  bottom = y + enabledPicture.maxHeight;
}

char Button::StateLetter() const {
  if (current == &disabledPicture) return 'D';
  if (current == &selectedPicture) return 'S';
  if (current == &pressedPicture) return 'P';
  return 'E';
}

void Button::ShowTooltip(bool withRequirement) const {
  std::u16string text = tooltip;
  if (withRequirement) {
    if (const char16_t* missing = MissingRequirement(requirement)) text += missing;
  }
  SetHoverText(std::move(text));
}

void Button::Update(bool checkCost, bool worksWhilePaused) {
  MouseState& mouse = Host().Mouse();
  enabled = !Host().MatchOver() && (worksWhilePaused || !Host().Paused());
  // Cash equal to the cost is enough; without checkCost the earlier answer stands.
  if (checkCost) available = Host().Accounts().cash >= cost;
  const bool pointerIn = Contains(mouse.x, mouse.y);
  if (available && pointerIn) mouseCursor.PointAtButton();
  shown = true;
  if (!enabled || !available) {
    current = &disabledPicture;
    if (pointerIn) ShowTooltip(true);
    // Leaves before the mouse handling, so a disabled button neither runs its command nor consumes
    // the release.
    return;
  }
  const bool pressIn = Contains(mouse.pressX, mouse.pressY);
  if (mouse.leftReleased) {
    HandleClick();
  } else if (mouse.leftDown) {
    if (pressIn) controlPanel.pointerCaptured = true;
    // Dragging off an unlatched button shows it released, and dragging back presses it again; a
    // latched one stays pressed throughout.
    if (!latched && (!pressIn || !pointerIn)) {
      current = &enabledPicture;
    } else {
      current = &pressedPicture;
      if (!latched) ShowTooltip(false);
    }
  } else {
    current = latched ? &pressedPicture : pointerIn ? &selectedPicture : &enabledPicture;
    if (pointerIn) ShowTooltip(false);
  }
}

// A click counts only when it began and ended on the button; it runs the
// command once while the button is held latched, and the command runs first
// so that it may release other buttons before this one latches.
void Button::HandleClick() {
  MouseState& mouse = Host().Mouse();
  if (!Contains(mouse.pressX, mouse.pressY) || !Contains(mouse.x, mouse.y)) return;
  if (!latched) {
    // The command must not destroy this button, whose members are still used afterwards.
    if (command) command(*this);
    latched = latching;
    ShowTooltip(false);
    if (!latched) current = &selectedPicture;
  }
  // Consumes the release, even on a latched button, so buttons updated later do not treat it as
  // theirs.
  mouse.leftReleased = 0;
}

void Button::Draw() {
  current->DrawOnScreen(x, y, false);
  shown = false;
}
