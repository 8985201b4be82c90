/*
 * Draws filled rectangles, frames, corner brackets and selection markers on a test display, then
 * reads the pixels back. Covered reduces one colour to its bounding box over the whole screen,
 * which checks extent, while Picture turns a small area into rows of text, which checks gaps and
 * corners. Both read the shared display.DrawTarget(), so the tests call StartDisplay before
 * drawing and count on finding none of the tested colour there beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/DrawShapes.h"
#include "tests/kit/DisplayFixture.h"

namespace {

constexpr uint32_t kColour = 0x00C0FFEE;

// The box starts inside out, with left and top at the screen's size and right and bottom at 0, so
// the first matching pixel sets all four sides. Right and bottom lie one past the last pixel: a
// lone pixel at (40, 49) gives {40, 49, 41, 50}. Without a match the box stays inside out and is
// returned as Rect{}, so it compares equal to an empty expectation.
Rect Covered(uint32_t colour) {
  const Surface& screen = display.DrawTarget();
  Rect box{screen.Width(), screen.Height(), 0, 0};
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      if (screen.ValueAt(x, y) != colour) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
  }
  return box.Empty() ? Rect{} : box;
}

// The screen's area as text, '#' where colour is, '.' elsewhere.
std::vector<std::string> Picture(const Rect& area, uint32_t colour) {
  std::vector<std::string> rows;
  for (int y = area.top; y < area.bottom; ++y) {
    std::string row;
    for (int x = area.left; x < area.right; ++x) row += display.DrawTarget().ValueAt(x, y) == colour ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// The view takes x 11 to 584 and y 11 to 551, so its exclusive right and bottom are 585 and 552.
// Asking for {580, 550, 700, 700} therefore leaves 5 x 2 pixels.
TEST(FillRect, StaysInsideTheMapView) {
  const struct {
    Rect asked;
    Rect filled;
  } cases[] = {
      {{20, 30, 25, 33}, {20, 30, 25, 33}},
      {{0, 0, 20, 20}, {11, 11, 20, 20}},
      {{580, 550, 700, 700}, {580, 550, 585, 552}},
      {{40, 40, 40, 50}, {40, 40, 41, 50}},  // equal sides: a one-pixel line
      {{40, 40, 50, 40}, {40, 40, 50, 41}},
      {{600, 40, 700, 50}, {}},  // wholly right of the view
  };
  for (const auto& c : cases) {
    // A new display for each case, because Covered searches the whole screen and an earlier
    // rectangle would widen the box.
    StartDisplay(24);
    FillRect(kColour, c.asked.left, c.asked.top, c.asked.right, c.asked.bottom);
    const Rect got = Covered(kColour);
    EXPECT_EQ(got, c.filled) << "asked " << c.asked.left << ',' << c.asked.top << ',' << c.asked.right << ','
                             << c.asked.bottom << " filled " << got.left << ',' << got.top << ',' << got.right << ','
                             << got.bottom;
  }
}

// Both corners belong to the frame, unlike the right and bottom of FillRect: x 100 to 105 and y
// 200 to 203 give an outline of 6 x 4 pixels.
TEST(DrawFrame, OutlinesTheSameRectangleWhateverTheCornerOrder) {
  const struct {
    int x1, y1, x2, y2;
  } orders[] = {{100, 200, 105, 203}, {105, 203, 100, 200}, {105, 200, 100, 203}, {100, 203, 105, 200}};
  for (const auto& o : orders) {
    StartDisplay(24);
    DrawFrame(kColour, o.x1, o.y1, o.x2, o.y2);
    // The area starts one pixel outside the frame, so the text also shows a clear border and an
    // unfilled inside.
    EXPECT_EQ(Picture({99, 199, 107, 205}, kColour), (std::vector<std::string>{
                                                         "........",
                                                         ".######.",
                                                         ".#....#.",
                                                         ".#....#.",
                                                         ".######.",
                                                         "........",
                                                     }));
    EXPECT_EQ(Covered(kColour), (Rect{100, 200, 106, 204}));
  }
}

// The corners are passed in reverse order. The outermost marks lie two pixels beyond them: x 20 -
// 2 = 18 and 27 + 2 = 29, y 18 and 27. The arms at the right and bottom are three pixels long,
// those at the left and top two.
TEST(DrawBrackets, MarksFourClosedCornersTwoPixelsOut) {
  StartDisplay(24);
  DrawBrackets(kColour, 27, 25, 20, 20);
  EXPECT_EQ(Picture({17, 17, 31, 29}, kColour), (std::vector<std::string>{
                                                    "..............",
                                                    ".##.......###.",
                                                    ".#..........#.",
                                                    "..............",
                                                    "..............",
                                                    "..............",
                                                    "..............",
                                                    "..............",
                                                    ".#..........#.",
                                                    ".#..........#.",
                                                    ".##.......###.",
                                                    "..............",
                                                }));
}

// At 8 bits the expected values are palette indexes, at 24 bits they are RGB values. A marker set
// to 100..120 reaches from 98 to 122, hence the exclusive 123 in the box.
TEST(SelectionMarkers, DrawEachShownMarkerOnceInItsColour) {
  const struct {
    int bits;
    uint32_t first, second;
  } modes[] = {{8, 59, 14}, {24, 0xFF0000, 0xFFFF10}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.bits);
    StartDisplay(m.bits);
    selectionMarkers.SetFirst({100, 100, 120, 120});
    selectionMarkers.SetSecond({200, 100, 220, 120});
    selectionMarkers.Draw();
    EXPECT_EQ(Covered(m.first), (Rect{98, 98, 123, 123}));
    EXPECT_EQ(Covered(m.second), (Rect{198, 98, 223, 123}));
    // Draw clears both show flags, so a marker has to be set again for each frame in which it
    // should appear.
    EXPECT_FALSE(selectionMarkers.first.show);
    EXPECT_FALSE(selectionMarkers.second.show);

    // Not set again: nothing drawn in the next frame.
    display.DrawTarget().Fill(display.DrawTarget().Bounds(), 0);
    selectionMarkers.Draw();
    EXPECT_TRUE(Covered(m.first).Empty());
    EXPECT_TRUE(Covered(m.second).Empty());
  }
}

}  // namespace
