/*
 * Draws text on a test display and inspects the pixels, since glyph shapes depend on the bold sans
 * font the system supplies. The checks therefore concern limits, colours and position, not exact
 * images. A test calls Start with the colour depth it needs, which sets up the display and then
 * the font, draws, and scans the screen for changed pixels. The last tests cover line wrapping and
 * the conversion from UTF-16 to UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/BMPSurf.h"
#include "game/engine/Cp1252.h"
#include "game/engine/TextDraw.h"
#include "tests/kit/BmpBytes.h"
#include "tests/kit/DisplayFixture.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

class TextDraw : public ::testing::Test {
 protected:
  void Start(int bits) {
    StartDisplay(bits);
    ASSERT_TRUE(CreateGameFont()) << "no bold sans face found through fontconfig";
  }
  void TearDown() override { DeleteGameFont(); }

  // The box of every pixel that is no longer background.
  static Rect Changed(uint32_t background) {
    const Surface& screen = display.DrawTarget();
    // The box starts inside out, so the first changed pixel sets all four sides. Right and bottom
    // are exclusive: a lone pixel at (5, 7) gives 5, 7, 6, 8.
    Rect box{screen.Width(), screen.Height(), 0, 0};
    for (int y = 0; y < screen.Height(); ++y) {
      for (int x = 0; x < screen.Width(); ++x) {
        if (screen.ValueAt(x, y) == background) continue;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
      }
    }
    return box.Empty() ? Rect{} : box;
  }
};

TEST_F(TextDraw, TrueColourTextIsBlendedIntoATwelvePixelLine) {
  Start(24);
  Surface& screen = display.DrawTarget();
  screen.Fill(screen.Bounds(), kWhite);
  DrawText(100, 200, u"Mucca Bruna", TextColour{0, 0, 0});

  const Rect box = Changed(kWhite);
  ASSERT_FALSE(box.Empty()) << "nothing drawn";
  EXPECT_GE(box.left, 100);
  EXPECT_GE(box.top, 200);
  EXPECT_LE(box.bottom, 212) << "taller than the 12-pixel cell";
  EXPECT_GT(box.Width(), 40);
  // Smoothed text needs both: pixels in the full text colour and pixels between it and the
  // background.
  bool solid = false, blended = false;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const uint32_t v = screen.ValueAt(x, y);
      solid |= v == 0;
      blended |= v != 0 && v != kWhite;
      // Black over white blends to greys only.
      EXPECT_TRUE((v & 0xFF) == ((v >> 8) & 0xFF) && (v & 0xFF) == (v >> 16)) << "not grey at " << x << ',' << y;
    }
  }
  EXPECT_TRUE(solid);
  EXPECT_TRUE(blended);
}

TEST_F(TextDraw, CentredTextIsCentredOnX) {
  Start(24);
  DrawText(696, 19, "Gennaio 2001", TextColour{255, 255, 255}, TextAlign::Centre);
  const Rect box = Changed(0);
  ASSERT_FALSE(box.Empty());
  // The box covers visible ink, which need not fill the measured width evenly, hence the tolerance
  // of 2 pixels.
  EXPECT_NEAR((box.left + box.right) / 2.0, 696, 2.0);
  EXPECT_GE(box.top, 19);
}

TEST_F(TextDraw, TextOverTheScreenEdgesIsCut) {
  Start(24);
  // Only the first two places touch the screen, at the top left and bottom right corners. The
  // other four lie wholly outside and must leave no pixel.
  const struct { int x, y; } places[] = {{-30, -5}, {780, 594}, {-1000, 300}, {900, 300}, {400, -40}, {400, 700}};
  for (const auto& p : places) {
    DrawText(p.x, p.y, u"Frisona", TextColour{255, 255, 255});
  }
  const Surface& screen = display.DrawTarget();
  int top = 0, bottom = 0;
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      if (screen.ValueAt(x, y) == 0) continue;
      ASSERT_TRUE((x < 40 && y < 10) || (x >= 780 && y >= 594)) << "drawn at " << x << ',' << y;
      ++(y < 10 ? top : bottom);
    }
  }
  EXPECT_GT(top, 0);
  EXPECT_GT(bottom, 0);
}

TEST_F(TextDraw, IndexedTextTakesTheNearestPaletteEntry) {
  Start(8);
  // Loaded for its palette alone; the picture is never drawn. Pure green is closest to entry 2
  // (10, 200, 20), and each drawn pixel must be exactly that index, with no blending.
  BMPSurf palette;
  ASSERT_TRUE(palette.LoadFromMemory(Bmp8(1, 1, {0}, {{0, 0, 0}, {240, 10, 10}, {10, 200, 20}, {90, 90, 90}}, 4),
                                     "palette.bmp"));
  DrawText(50, 50, u"Jersey", TextColour{0, 255, 0});
  const Surface& screen = display.DrawTarget();
  int drawn = 0;
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      const uint32_t v = screen.ValueAt(x, y);
      if (v == 0) continue;
      ASSERT_EQ(v, 2u) << "at " << x << ',' << y;
      ++drawn;
    }
  }
  EXPECT_GT(drawn, 20);
}

TEST_F(TextDraw, WideAndNarrowTextsDrawAlike) {
  Start(24);
  Surface& screen = display.DrawTarget();
  DrawText(10, 10, u"Più già €", TextColour{200, 100, 50});
  std::vector<uint32_t> wide;
  // Row 15 runs through the middle of the 12-pixel line that starts at 10. The narrow text spells
  // the same letters in code page 1252, where 0x80 is the euro sign.
  for (int x = 0; x < 200; ++x) wide.push_back(screen.ValueAt(x, 15));
  screen.Fill(screen.Bounds(), 0);
  DrawText(10, 10, "Pi\xF9 gi\xE0 \x80", TextColour{200, 100, 50});
  for (int x = 0; x < 200; ++x) ASSERT_EQ(screen.ValueAt(x, 15), wide[x]) << "at " << x;
}

TEST_F(TextDraw, NothingIsDrawnWithoutAFontOrText) {
  Start(24);
  DrawText(10, 10, u"", TextColour{255, 255, 255});
  DeleteGameFont();
  DrawText(10, 10, u"Toro", TextColour{255, 255, 255});
  EXPECT_TRUE(Changed(0).Empty());
}

TEST_F(TextDraw, WrappedTextBreaksAtBlanksToFitAndAtEveryLineEnd) {
  Start(24);
  const std::u16string_view text = u"Mungi le mucche ogni giorno\n\nNutri";
  // The limit is the exact width of the expected first line, so a line that just fits must not be
  // broken. The blank at a break is dropped, and the double line end yields an empty line.
  const int32_t width = TextWidth(u"Mungi le mucche");
  const std::vector<std::u16string> lines = WrapText(text, width);
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"Mungi le mucche", u"ogni giorno", u"", u"Nutri"}));
  for (const std::u16string& line : lines) EXPECT_LE(TextWidth(line), width) << Utf16ToUtf8(line);
  EXPECT_EQ(WrapText(u"Precipitevolissimevolmente sì", 10),
            (std::vector<std::u16string>{u"Precipitevolissimevolmente", u"sì"}))
      << "a word wider than the line keeps a line of its own";
  EXPECT_EQ(WrapText(u"", width), std::vector<std::u16string>{u""});
}

TEST(Utf16ToUtf8, KeepsPairsWholeAndReplacesLoneHalves) {
  const struct {
    std::u16string wide;
    std::string utf8;
  } cases[] = {
      {u"Più €", "Pi\xC3\xB9 \xE2\x82\xAC"},
      {u"\U0001F404", "\xF0\x9F\x90\x84"},
      {std::u16string{u'a', char16_t{0xD83D}, u'b'},
       "a\xEF\xBF\xBD"
       "b"},
      {std::u16string{char16_t{0xDC04}}, "\xEF\xBF\xBD"},
      {std::u16string{u'x', char16_t{0xD83D}}, "x\xEF\xBF\xBD"},
  };
  // A lone half becomes U+FFFD, whether it is a high half before a letter or at the end, or a low
  // half by itself. The letter after it is kept.
  for (const auto& c : cases) EXPECT_EQ(Utf16ToUtf8(c.wide), c.utf8);
}

}  // namespace
