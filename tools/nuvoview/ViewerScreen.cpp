/*
 * Turns window messages into a selection, a scroll position and playback, and paints the whole
 * screen from that state. Select is where an entry gets loaded: it clears the old problems, then
 * Preview::Show loads, and the reasons for a failure come in through Report. Render changes none
 * of this state. The rows, the scroll bar and the hit tests are built on the same constants, so
 * drawing and clicking stay in step.
 */
#include "tools/nuvoview/ViewerScreen.h"

#include <algorithm>
#include <utility>

#include "game/engine/Display.h"
#include "game/engine/TextDraw.h"
#include "tools/nuvoview/ScreenColour.h"

namespace {

constexpr ScreenColour kPanel{40, 44, 52};
constexpr ScreenColour kListBackground{28, 30, 36};
constexpr ScreenColour kSelectedRow{60, 90, 150};
constexpr ScreenColour kStageColour{118, 124, 118};  // mid grey: dark outlines and light parts both stand out
constexpr ScreenColour kScrollTrack{50, 54, 62};
constexpr ScreenColour kScrollThumb{120, 126, 140};

constexpr TextColour kHeading{255, 255, 255};
constexpr TextColour kInformation{210, 214, 220};
constexpr TextColour kProblem{255, 110, 90};
constexpr TextColour kHelp{150, 156, 166};

constexpr int32_t kLineHeight = 16;
constexpr int32_t kInformationLeft = ViewerScreen::kListWidth + 12;
constexpr int32_t kHelpTop = 584;
// About what fits in a row at the font's width; longer names lose their
// beginning, since their end tells them apart.
constexpr size_t kRowCharacters = 40;

constexpr int32_t kListBottom = ViewerScreen::kListTop + ViewerScreen::kVisibleRows * ViewerScreen::kRowHeight;
constexpr int32_t kScrollBarLeft = ViewerScreen::kListWidth - ViewerScreen::kScrollBarWidth;

char KindTag(AssetKind kind) {
  switch (kind) {
    case AssetKind::Picture: return 'P';
    case AssetKind::Animation: return 'A';
    case AssetKind::Sound: return 'S';
  }
  return '?';
}

TextColour KindColour(AssetKind kind) {
  switch (kind) {
    case AssetKind::Picture: return {235, 235, 235};
    case AssetKind::Animation: return {250, 215, 110};
    case AssetKind::Sound: return {120, 215, 235};
  }
  return kInformation;
}

// A name of 41 or more characters becomes three dots and its last 37, 40 in all.
std::string RowText(const std::string& name) {
  if (name.size() <= kRowCharacters) return name;
  return "..." + name.substr(name.size() - (kRowCharacters - 3));
}

// The right and bottom edges lie outside, so x 290 belongs to the scroll bar alone and not to the
// row beside it.
bool Inside(int32_t x, int32_t y, const Rect& rect) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace

ViewerScreen::ViewerScreen(std::vector<CatalogEntry> catalog, std::string source)
    : catalog_(std::move(catalog)), source_(std::move(source)) {}

bool ViewerScreen::Select(int32_t index) {
  if (catalog_.empty()) return false;
  // The -1 from before the first selection works here too: Down leads to 0, and Up gives -2, which
  // is clamped to 0.
  selected_ = std::clamp<int32_t>(index, 0, static_cast<int32_t>(catalog_.size()) - 1);
  if (selected_ < firstRow_) firstRow_ = selected_;
  // Scrolls just far enough: with firstRow_ 0, selecting row 36 makes row 1 the first.
  if (selected_ >= firstRow_ + kVisibleRows) firstRow_ = selected_ - kVisibleRows + 1;
  // Must come before Show, or the problems reported during loading would be wiped out.
  problems_.clear();
  return preview_.Show(catalog_[static_cast<size_t>(selected_)]);
}

void ViewerScreen::Report(std::string text) { problems_.push_back(std::move(text)); }

bool ViewerScreen::HandleMessage(const platform::Message& message) {
  switch (message.type) {
    case platform::MessageType::Close:
    case platform::MessageType::Terminate: return false;
    case platform::MessageType::KeyDown: return HandleKey(message.key);
    case platform::MessageType::LeftDown: HandleLeftDown(message.x, message.y); return true;
    case platform::MessageType::LeftUp: draggingScrollBar_ = false; return true;
    case platform::MessageType::MouseMove:
      // Only the height counts, so a drag goes on when the pointer leaves the bar sideways, until
      // the button is released.
      if (draggingScrollBar_) ScrollTo(message.y);
      return true;
    default: return true;
  }
}

// Select's result is left aside: an entry that fails to load keeps the viewer open.
bool ViewerScreen::HandleKey(int32_t key) {
  switch (key) {
    case platform::vk::kEscape: return false;
    case platform::vk::kUp: Select(selected_ - 1); break;
    case platform::vk::kDown: Select(selected_ + 1); break;
    case platform::vk::kLeft: Select(selected_ - kVisibleRows); break;
    case platform::vk::kRight: Select(selected_ + kVisibleRows); break;
    case platform::vk::kReturn: preview_.Play(); break;
    case platform::vk::kSpace: paused_ = !paused_; break;
    default: break;
  }
  return true;
}

void ViewerScreen::HandleLeftDown(int32_t x, int32_t y) {
  if (Inside(x, y, {kScrollBarLeft, kListTop, kListWidth, kListBottom})) {
    draggingScrollBar_ = true;
    ScrollTo(y);
  } else if (Inside(x, y, {0, kListTop, kScrollBarLeft, kListBottom})) {
    const int32_t row = firstRow_ + (y - kListTop) / kRowHeight;
    if (row >= static_cast<int32_t>(catalog_.size())) return;
    // A click on the selected row does not load it again; a sound there just starts over.
    if (row != selected_) Select(row);
    if (catalog_[static_cast<size_t>(row)].kind == AssetKind::Sound) preview_.Play();
  } else if (Inside(x, y, kStage)) {
    preview_.Play();
  }
}

// The list follows the scroll bar: the row at that height comes to the
// middle of the list.
void ViewerScreen::ScrollTo(int32_t y) {
  const int32_t count = static_cast<int32_t>(catalog_.size());
  const int32_t clampedY = std::clamp(y, kListTop, kListBottom);
  const int64_t row = int64_t{clampedY - kListTop} * count / (kListBottom - kListTop);
  // With 100 entries, y 296 is halfway down the 540 pixels and means row 50; less 18 rows, the
  // list starts at 32. For a list shorter than a page the upper limit is held at 0, since clamp
  // needs its bounds in order.
  firstRow_ = static_cast<int32_t>(std::clamp<int64_t>(row - kVisibleRows / 2, 0, std::max(count - kVisibleRows, 0)));
}

void ViewerScreen::Tick() {
  if (!paused_) preview_.Tick();
}

// Paints back to front: the problem lines lie over the preview, and the list's background covers
// whatever reached into its columns.
void ViewerScreen::Render() const {
  FillScreen(display.DrawTarget().Bounds(), kPanel);
  FillScreen(kStage, kStageColour);
  preview_.Draw(kStage);
  DrawInformation();
  DrawList();
  DrawText(8, kHelpTop, "Up/Down: next entry   Left/Right: next page   Enter or click: play   Space: pause   Esc: quit",
           kHelp);
}

void ViewerScreen::DrawList() const {
  FillScreen({0, 0, kListWidth, kHelpTop - 4}, kListBackground);
  DrawText(8, 6, source_ + ": " + std::to_string(catalog_.size()) + " entries", kHeading);
  const int32_t last = std::min<int32_t>(firstRow_ + kVisibleRows, static_cast<int32_t>(catalog_.size()));
  for (int32_t row = firstRow_; row < last; ++row) {
    const CatalogEntry& entry = catalog_[static_cast<size_t>(row)];
    const int32_t top = kListTop + (row - firstRow_) * kRowHeight;
    if (row == selected_) FillScreen({0, top, kScrollBarLeft, top + kRowHeight}, kSelectedRow);
    const TextColour colour = KindColour(entry.kind);
    DrawText(6, top + 1, std::string(1, KindTag(entry.kind)), colour);
    DrawText(22, top + 1, RowText(entry.name), colour);
  }
  DrawScrollBar();
}

void ViewerScreen::DrawScrollBar() const {
  const int32_t count = static_cast<int32_t>(catalog_.size());
  FillScreen({kScrollBarLeft, kListTop, kListWidth, kListBottom}, kScrollTrack);
  // All rows are visible, so there is no thumb; this also keeps an empty catalogue from dividing
  // by zero.
  if (count <= kVisibleRows) return;
  const int32_t height = kListBottom - kListTop;
  const int32_t thumbTop = kListTop + static_cast<int32_t>(int64_t{firstRow_} * height / count);
  // With 100 entries and firstRow_ 32, the thumb starts at 26 + 172 and is 194 high. Among 10000
  // it would be 1 high, so it gets 8, and near the list's end the cut below keeps it inside the
  // track.
  const int32_t thumbHeight = std::max<int32_t>(static_cast<int32_t>(int64_t{kVisibleRows} * height / count), 8);
  FillScreen({kScrollBarLeft + 2, thumbTop, kListWidth - 2, std::min(thumbTop + thumbHeight, kListBottom)},
             kScrollThumb);
}

void ViewerScreen::DrawInformation() const {
  if (selected_ < 0) {
    DrawText(kInformationLeft, 6, "Nothing to show: no pictures, animations or sounds here", kInformation);
    return;
  }
  const CatalogEntry& entry = catalog_[static_cast<size_t>(selected_)];
  int32_t y = 6;
  DrawText(kInformationLeft, y, entry.name, kHeading);
  // y moves before each line, so the first starts at 22. An animation set gives three lines, and
  // the pause line then starts at 70, still above the stage at 90.
  for (const std::string& line : preview_.Describe()) DrawText(kInformationLeft, y += kLineHeight, line, kInformation);
  if (paused_) DrawText(kInformationLeft, y += kLineHeight, "Paused: Space goes on", kInformation);
  y = kStage.top + 4;
  for (const std::string& problem : problems_) {
    DrawText(kStage.left + 6, y, problem, kProblem);
    y += kLineHeight;
  }
}
