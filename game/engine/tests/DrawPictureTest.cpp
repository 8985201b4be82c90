#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/DrawPicture.h"
#include "tests/kit/BmpBytes.h"
#include "tests/kit/DisplayFixture.h"

namespace {

constexpr uint32_t kBackground = 0x5A5A5A;

// A 4 x 3 picture of distinct colours with black (transparent) at (1, 1)
// and (3, 0), loaded again for each test's display.
BMPSurf& Sprite() {
  static BMPSurf sprite;
  std::vector<uint8_t> pixels;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool black = (x == 1 && y == 1) || (x == 3 && y == 0);
      const uint8_t v = black ? 0 : static_cast<uint8_t>(16 * y + x + 1);
      pixels.insert(pixels.end(), {v, v, v});
    }
  }
  EXPECT_TRUE(sprite.LoadFromMemory(Bmp24(4, 3, pixels), "sprite.bmp"));
  return sprite;
}

Surface Target(int width, int height) {
  Surface target;
  target.Create(width, height, display.pixelLayout);
  target.Fill(target.Bounds(), kBackground);
  return target;
}

// What a keyed, clipped copy must leave, worked out pixel by pixel.
uint32_t Expected(const Surface& source, const Rect& part, int x, int y, const Rect& clip, int tx, int ty) {
  const int sx = part.left + tx - x, sy = part.top + ty - y;
  const bool inside = tx >= clip.left && tx < clip.right && ty >= clip.top && ty < clip.bottom && sx >= part.left &&
                      sx < part.right && sy >= part.top && sy < part.bottom;
  if (!inside || source.IsKeyAt(sx, sy)) return kBackground;
  return source.ValueAt(sx, sy);
}

void ExpectKeyedCopy(const Surface& target, const Surface& source, const Rect& part, int x, int y, const Rect& clip) {
  for (int ty = 0; ty < target.Height(); ++ty) {
    for (int tx = 0; tx < target.Width(); ++tx) {
      ASSERT_EQ(target.ValueAt(tx, ty), Expected(source, part, x, y, clip, tx, ty)) << "at " << tx << ',' << ty;
    }
  }
}

TEST(BlitKeyed, ClipsAtEveryEdgeAndSkipsBlack) {
  StartDisplay(24);
  const BMPSurf& sprite = Sprite();
  const Rect clip{2, 2, 10, 8};
  const struct {
    int x, y;
  } places[] = {
      {4, 3},           // wholly inside
      {0, 3},           // over the left edge of the clip
      {-3, 3},          // over the left edges of the clip and of the target
      {8, 3},           // over the right edge
      {4, 0},           // over the top
      {4, 6},           // over the bottom
      {0, 0},           // over two edges at once
      {8, 6},           // over the two others
      {-4, 3},          // just outside, left
      {10, 3},          // just outside, right
      {4, -3},          // just outside, above
      {4, 8},           // just outside, below
      {-100000, 3},     // far off
      {2147483600, 3},  // far enough that x + width passes 32 bits
  };
  for (const auto& p : places) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    Surface target = Target(12, 10);
    BlitKeyed(target, p.x, p.y, sprite, clip);
    ExpectKeyedCopy(target, sprite.Pixels(), sprite.Pixels().Bounds(), p.x, p.y, clip);
  }
}

TEST(BlitKeyed, CopiesAPartOfThePictureAndRefusesAPartOutsideIt) {
  StartDisplay(24);
  const BMPSurf& sprite = Sprite();
  const Rect part{1, 1, 4, 3};
  Surface target = Target(6, 6);
  BlitKeyed(target, 1, 2, sprite, part, target.Bounds());
  ExpectKeyedCopy(target, sprite.Pixels(), part, 1, 2, target.Bounds());

  Surface untouched = Target(6, 6);
  BlitKeyed(untouched, 0, 0, sprite, Rect{2, 0, 5, 2}, untouched.Bounds());
  BlitKeyed(untouched, 0, 0, sprite, Rect{-1, 0, 2, 2}, untouched.Bounds());
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) ASSERT_EQ(untouched.ValueAt(x, y), kBackground);
  }
}

TEST(BlitKeyed, IndexedPicturesSkipIndexZero) {
  StartDisplay(8);
  BMPSurf picture;
  ASSERT_TRUE(picture.LoadFromMemory(Bmp8(3, 1, {4, 0, 255}, {{0, 0, 0}}, 1), "p.bmp"));
  Surface target = Target(3, 1);
  BlitKeyed(target, 0, 0, picture, target.Bounds());
  EXPECT_EQ(target.ValueAt(0, 0), 4u);
  EXPECT_EQ(target.ValueAt(1, 0), kBackground & 0xFF);
  EXPECT_EQ(target.ValueAt(2, 0), 255u);
}

TEST(BlitOpaque, CopiesBlackToo) {
  StartDisplay(24);
  const BMPSurf& sprite = Sprite();
  Surface target = Target(6, 5);
  BlitOpaque(target, 3, 3, sprite.Pixels(), sprite.Pixels().Bounds(), Rect{0, 0, 6, 4});
  EXPECT_EQ(target.ValueAt(3, 3), sprite.Pixels().ValueAt(0, 0));
  EXPECT_EQ(target.ValueAt(4, 3), sprite.Pixels().ValueAt(1, 0));
  EXPECT_EQ(target.ValueAt(5, 3), sprite.Pixels().ValueAt(2, 0));
  EXPECT_EQ(target.ValueAt(3, 4), kBackground) << "drawn below the clip";
  EXPECT_EQ(target.ValueAt(2, 3), kBackground);
}

TEST(BlitStretchedKeyed, ScalesByNearestPixelAndKeepsTheKey) {
  StartDisplay(24);
  const BMPSurf& sprite = Sprite();
  const Surface& source = sprite.Pixels();

  // Twice the size: every source pixel becomes a 2 x 2 block.
  Surface doubled = Target(8, 6);
  BlitStretchedKeyed(doubled, Rect{0, 0, 8, 6}, sprite, source.Bounds());
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      const uint32_t want = source.IsKeyAt(x / 2, y / 2) ? kBackground : source.ValueAt(x / 2, y / 2);
      ASSERT_EQ(doubled.ValueAt(x, y), want) << "at " << x << ',' << y;
    }
  }

  // Half the width of the left three columns: source columns 0 and 1 (black
  // at row 1 stays transparent).
  Surface halved = Target(2, 3);
  BlitStretchedKeyed(halved, Rect{0, 0, 2, 3}, sprite, Rect{0, 0, 3, 3});
  EXPECT_EQ(halved.ValueAt(0, 1), source.ValueAt(0, 1));
  EXPECT_EQ(halved.ValueAt(1, 0), source.ValueAt(1, 0));
  EXPECT_EQ(halved.ValueAt(1, 1), kBackground);

  // A destination hanging off the target keeps its scale on the part shown.
  Surface cut = Target(3, 3);
  BlitStretchedKeyed(cut, Rect{-2, -2, 6, 4}, sprite, source.Bounds());
  EXPECT_EQ(cut.ValueAt(0, 0), source.ValueAt(1, 1) == 0 ? kBackground : source.ValueAt(1, 1));
  EXPECT_EQ(cut.ValueAt(2, 2), source.ValueAt(2, 2));
}

}  // namespace
