// One frame of the play screen: the frame around the map view, the terrain
// and the sprites, the side panel's pictures, the credits, the overlay, the
// notices, the status texts and the pointer.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "game/accounts/Calendar.h"
#include "game/data/GameParams.h"
#include "game/engine/DrawList.h"
#include "game/engine/DrawPicture.h"
#include "game/engine/DrawShapes.h"
#include "game/engine/Display.h"
#include "game/engine/MapView.h"
#include "game/engine/MouseCursor.h"
#include "game/engine/TextDraw.h"
#include "game/farm/Building.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/InfoText.h"
#include "game/farm/Placement.h"
#include "game/farm/Vehicle.h"
#include "game/farm/World.h"
#include "game/score/ScorePoints.h"
#include "game/shell/Game.h"
#include "game/shell/MatchPictures.h"
#include "game/ui/ControlPanel.h"
#include "game/ui/InfoBars.h"
#include "platform/Backend.h"

namespace {

// The strips of the play-screen picture around the map view.
constexpr Rect kScreenFrame[] = {{0, 0, 800, 10}, {0, 553, 800, 600}, {0, 10, 11, 553}, {586, 10, 800, 553}};

// The clock track: the time marker slides along it from 07:00 to 20:00.
constexpr int32_t kTrackLeft = 603;
constexpr int32_t kTrackLength = 185;
constexpr int32_t kTrackTop = 11;

// The side panel's window onto the credits picture.
constexpr Rect kCreditsWindow{604, 298, 604 + 184, 298 + Game::kCreditsWindowHeight};

// Where a creature being placed stands in the side panel: its anchor's x,
// and the line its picture's top is measured from.
constexpr int32_t kGhostPanelX = 695;
constexpr int32_t kGhostPanelY = 304;
// Below its picture: five description lines, then its price or salary.
constexpr int32_t kDescriptionLines = 5;
constexpr int32_t kGhostFigureY = 512;

// The texts: centred on the side panel above, left-aligned in the status
// strip below.
constexpr int32_t kPanelCentreX = 696;
constexpr int32_t kCalendarY = 19;
constexpr int32_t kMoneyY = 68;
constexpr int32_t kTotalY = 85;
constexpr int32_t kStatusY = 572;
constexpr int32_t kHoverX = 16;
// The hover text's box ends before the quality indicator's; a longer text
// takes two lines, above and below the strip's line.
constexpr int32_t kHoverRight = 482;
constexpr int32_t kHoverFirstLineY = kStatusY - 8;
constexpr int32_t kHoverSecondLineY = kStatusY + 6;
constexpr int32_t kStoredMilkX = 536;
// The speed line follows the faster button.
constexpr int32_t kSpeedX = 667 + 24;
// Milk below this is too little to show.
constexpr float kShownMilk = 0.01f;

constexpr TextColour kBlack{0, 0, 0};
constexpr TextColour kRed{255, 0, 0};

// The notices stand centred above the foot of the map view, the newest
// lowest, each on a pale box in a dark frame.
constexpr int32_t kNoticeCentreX = (kMapViewArea.left + kMapViewArea.right) / 2;
constexpr int32_t kNoticeFoot = kMapViewArea.bottom - 6;
constexpr int32_t kNoticeStep = 21;
constexpr int32_t kNoticePadX = 8;
constexpr int32_t kNoticePadY = 3;
constexpr int32_t kTextCellHeight = 12;
constexpr TextColour kNoticeFill{255, 248, 220};
constexpr TextColour kNoticeFrame{96, 64, 32};

// The rubber band keeps the pointer inside the map view: the clamped place
// becomes the pointer's stored position too.
void DrawPointer(const Game& match) {
  MouseState& mouse = shell.mouse;
  PointerState pointer{mouse.x, mouse.y, mouse.pressX, mouse.pressY, mouse.leftDown != 0};
  mouseCursor.Draw(pointer, DragRules{match.paused, match.placeCommand, controlPanel.pointerCaptured});
  mouse.x = pointer.x;
  mouse.y = pointer.y;
}

void DrawScreenFrame(Surface& screen) {
  const BMPSurf* frame = MatchPictures::Get(matchPictures.gameScreen);
  if (!frame) return;
  for (const Rect& strip : kScreenFrame) {
    BlitOpaque(screen, strip.left, strip.top, frame->Pixels(), strip, screen.Bounds());
  }
}

// Along the track in proportion to the working day gone; it stays at the
// end through the evening and the night.
void DrawTimeMarker(const Animation& marker) {
  if (marker.frameCount <= 0) return;
  const float day = std::min(calendar.WorkingDayFraction(), 1.0f);
  const auto along = static_cast<int32_t>(std::trunc(static_cast<float>(kTrackLength - marker.maxWidth) * day));
  marker.DrawOnScreen(kTrackLeft + along, kTrackTop, false);
}

// The cow or farmer being placed, standing in the side panel; cows at their
// own draw scale.
void DrawGhostPicture(const CreatureGhost& ghost) {
  const Animation& picture = ghost.picture;
  const Animation::Frame* frame = picture.CurrentFrame();
  if (!frame) return;
  if (ghost.placeCommand == PlaceCommand::kFarmer) {
    picture.DrawOnScreen(kGhostPanelX - frame->x, kGhostPanelY + picture.maxHeight, false);
    return;
  }
  const int32_t s = ghost.sprite.scale;
  picture.DrawScaledOnScreen(kGhostPanelX - ((s * frame->x) >> 7), ((s * picture.maxHeight) >> 7) + kGhostPanelY, s,
                             false);
}

// What the cow or farmer being placed is, and what it costs.
void DrawGhostText(const CreatureGhost& ghost) {
  const int32_t command = ghost.placeCommand;
  // By command 16 .. 20: Bruna, Jersey, Frisona, bull, farmer.
  static const char* const kDescriptions[] = {
      "DESC_BRUNA(%i)=", "DESC_JERSEY(%i)=", "DESC_FRISONA(%i)=", "DESC_BULL(%i)=", "DESC_FARMER(%i)="};
  if (command < PlaceCommand::kFirstCow || command > PlaceCommand::kFarmer) return;
  const char* description = kDescriptions[command - PlaceCommand::kFirstCow];
  for (int32_t line = 0; line < kDescriptionLines; ++line) {
    DrawText(kInfoX, kInfoDescriptionY + line * kInfoLineStep, TextTable::Get(description, line + 1), kBlack);
  }
  if (command == PlaceCommand::kFarmer) {
    DrawText(kInfoX, kGhostFigureY, Figure("SALARY=", "%.2f", double{gameParams.STIPENDIO_FATTORE}), kBlack);
    return;
  }
  // The prices go by breed: the bull is breed 0, the cows 1 to 3.
  const int32_t breed = command == PlaceCommand::kLastCow ? 0 : command - PlaceCommand::kFirstCow + 1;
  DrawText(kInfoX, kGhostFigureY, Figure("VALUE=", "%.2f", double{gameParams.purchasePrice[breed]}), kBlack);
}

// The rows of the credits picture that the window shows at offset: coming in
// from below while the offset is negative, going out at the top once the
// picture's end has passed the window's bottom.
void DrawCredits(Surface& screen, int32_t offset) {
  const BMPSurf* credits = MatchPictures::Get(matchPictures.credits);
  if (!credits) return;
  const int32_t firstRow = std::max(offset, 0);
  const int32_t endRow = std::min(offset + kCreditsWindow.Height(), credits->Height());
  if (endRow <= firstRow) return;
  const Rect source{0, firstRow, std::min(kCreditsWindow.Width(), credits->Width()), endRow};
  BlitOpaque(screen, kCreditsWindow.left, kCreditsWindow.top + (firstRow - offset), credits->Pixels(), source,
             kCreditsWindow);
}

void DrawNotices(Surface& screen, const Notices& notices) {
  const std::vector<Notices::Line>& lines = notices.Lines();
  int32_t top = kNoticeFoot - static_cast<int32_t>(lines.size()) * kNoticeStep;
  for (const Notices::Line& line : lines) {
    const int32_t half = TextWidth(line.text) / 2 + kNoticePadX;
    const Rect box{kNoticeCentreX - half, top, kNoticeCentreX + half, top + kTextCellHeight + 2 * kNoticePadY};
    screen.Fill({box.left - 1, box.top - 1, box.right + 1, box.bottom + 1}, PixelOf(kNoticeFrame));
    screen.Fill(box, PixelOf(kNoticeFill));
    DrawText(kNoticeCentreX, top + kNoticePadY, line.text, kBlack, TextAlign::Centre);
    top += kNoticeStep;
  }
}

void DrawOverlay(const Animation& overlay) {
  if (overlay.frameCount <= 0) return;
  overlay.DrawOnScreen((Display::kWidth - overlay.maxWidth) >> 1, (Display::kHeight - overlay.maxHeight) >> 1, false);
}

// The information panel of the selected farmer, cow, building or vehicle,
// the first of them that is selected. False when nothing is.
bool DrawSelectedPanel(Game& match) {
  if (const Farmer* farmer = match.SelectedFarmer()) {
    farmer->DrawInfo(match.FarmView());
    DrawInfoBars(farmer->InfoBars());
  } else if (const Cow* cow = match.SelectedCow()) {
    cow->DrawInfo();
    DrawInfoBars(cow->InfoBars());
  } else if (const Building* building = match.SelectedBuilding()) {
    building->DrawInfo(match);
  } else if (match.VehicleSelected() && match.vehicle) {
    match.vehicle->DrawInfo();
  } else {
    return false;
  }
  return true;
}

// On one line where it fits its box, else broken at the last blank that
// lets the first line fit.
void DrawHoverText(std::u16string_view text) {
  const int32_t width = kHoverRight - kHoverX;
  if (TextWidth(text) <= width) {
    DrawText(kHoverX, kStatusY, text, kBlack);
    return;
  }
  for (size_t blank = text.rfind(u' '); blank != std::u16string_view::npos && blank > 0;
       blank = text.rfind(u' ', blank - 1)) {
    if (TextWidth(text.substr(0, blank)) > width) continue;
    DrawText(kHoverX, kHoverFirstLineY, text.substr(0, blank), kBlack);
    DrawText(kHoverX, kHoverSecondLineY, text.substr(blank + 1), kBlack);
    return;
  }
  DrawText(kHoverX, kStatusY, text, kBlack);
}

void DrawStatusTexts(const Game& match) {
  DrawText(kPanelCentreX, kCalendarY, calendar.DateAndHourText(), kBlack, TextAlign::Centre);
  DrawText(kPanelCentreX, kMoneyY, match.moneyText, kBlack, TextAlign::Centre);
  const bool broke = double{match.cash} + match.goodsValue <= 0.0;
  DrawText(kPanelCentreX, kTotalY, match.totalText, broke ? kRed : kBlack, TextAlign::Centre);
  DrawHoverText(match.hoverText);
  if (match.storedMilk >= kShownMilk) {
    char milk[48];
    std::snprintf(milk, sizeof milk, "%.2f", double{match.storedMilk});
    DrawText(kStoredMilkX, kStatusY, milk, kBlack);
  }
  DrawText(kSpeedX, kStatusY, match.speedText, kBlack);
}

}  // namespace

void UpdateSystemCursor(bool inside) {
  if (inside == !shell.systemCursorShown) return;
  shell.systemCursorShown = !inside;
  platform::CurrentBackend().ShowSystemCursor(!inside);
}

void Game::RefreshMoneyTexts() {
  moneyText = Figure("MONEY=", "%.2f", cash) + u" + " + Figure("GOODS=", "%.2f", goodsValue);
  totalText = Figure("TOTAL=", "%.2f", double{cash} + goodsValue) + u" - " +
              Figure("SCORE=", "%.0f", static_cast<double>(kPointsPerGain * bestDailyGain));
}

void Game::RefreshSpeedText() { speedText = Figure("SPEED=", "%i", static_cast<int>(calendar.speed)); }

void Game::RenderFrame() {
  Surface& screen = display.DrawTarget();
  DrawScreenFrame(screen);
  if (const BMPSurf* tiles = MatchPictures::Get(matchPictures.tiles)) mapView.DrawTerrain(*tiles, world);
  drawList.DrawAll();
  selectionMarkers.Draw();
  // The message panel, then the buttons this step showed.
  controlPanel.Draw();

  DrawTimeMarker(timeMarker);
  // The side panel tells of what is selected, else of what is being placed.
  const bool selectionShown = DrawSelectedPanel(*this);
  if (!selectionShown && creatureGhost) DrawGhostPicture(*creatureGhost);
  if (!selectionShown && buildingGhost) buildingGhost->DrawInfo(*this);
  if (creditsRunning) DrawCredits(screen, creditsOffset);
  // The pause and game-over signs cover all but the texts and the pointer.
  DrawOverlay(overlay);
  DrawNotices(screen, notices);

  DrawStatusTexts(*this);
  controlPanel.DrawTexts();
  if (!selectionShown && creatureGhost) DrawGhostText(*creatureGhost);

  const bool inside = platform::CurrentBackend().PointerInWindow();
  if (inside) DrawPointer(*this);
  UpdateSystemCursor(inside);
  pointerInsideDrawn = inside;
  if (framesDue > 0) --framesDue;
}
