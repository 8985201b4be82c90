/*
 * Checks how bitmap files become pictures: pixels, opacity mask, palette, errors and the runs that
 * keyed drawing copies. Files come from ImageMagick or are built byte by byte, and are loaded from
 * memory or by name through the asset layer. A test must start the display first, because its
 * depth decides which files are accepted and it owns the palette that indexed pictures share. The
 * last test covers the global picture table, which loads pictures by name into consecutive slots.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/engine/BMPSurf.h"
#include "game/engine/Display.h"
#include "game/engine/PictureTable.h"
#include "tests/kit/BmpBytes.h"
#include "tests/kit/DisplayFixture.h"
#include "tests/kit/ErrorCapture.h"
#include "tests/kit/TempFolder.h"

namespace {

// Distinct colours, with one black pixel at (2, 1).
std::vector<Rgb> Pattern(int width, int height) {
  // Red steps by 40 per column: 20, 60, up to 220 at x = 5, then 260 wraps to 4 at x = 6, so
  // columns up to width 7 still differ. Green steps by 50 per row and reaches 180 at y = 3.
  std::vector<Rgb> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Black is the transparent colour, so this pixel tests the opacity mask. Each size used
      // below is at least 3 wide and 2 high and therefore contains it.
      if (x == 2 && y == 1) {
        pixels.push_back({0, 0, 0});
      } else {
        pixels.push_back({static_cast<uint8_t>(x * 40 + 20), static_cast<uint8_t>(y * 50 + 30),
                          static_cast<uint8_t>((x + y) * 10 + 40)});
      }
    }
  }
  return pixels;
}

// Indexed pixels are looked up in the display's current palette, so the answer depends on global
// state as well as on the picture. The other branch expects blue in the first byte and is wrong
// for layouts that start with red or an unused byte.
Rgb ColourAt(const BMPSurf& picture, int x, int y) {
  const uint8_t* p = picture.Pixels().Pixel(x, y);
  if (picture.Pixels().Layout() == PixelLayout::Indexed8) {
    const PaletteColour c = display.GamePalette()[p[0]];
    return {c.red, c.green, c.blue};
  }
  return {p[2], p[1], p[0]};  // blue, green, red, unused
}

struct ImageMagickCase {
  int bits;
  int width, height;
  const char* format;
};

TEST(BMPSurf, ReadsImageMagickBitmapsPixelExact) {
  // Widths whose rows need padding; both header sizes ImageMagick writes.
  const ImageMagickCase cases[] = {
      {24, 5, 3, "BMP3"}, {24, 7, 2, "BMP3"}, {24, 6, 3, "BMP"}, {8, 6, 4, "BMP3"}, {8, 7, 3, "BMP3"}, {8, 6, 4, "BMP"},
  };
  TempFolder folder;
  for (const ImageMagickCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.bits) + "-bit " + c.format + " " + std::to_string(c.width) + "x" +
                 std::to_string(c.height));
    // Restarted for each case: the depth must match the file, and an indexed file only sets the
    // palette when the display has none yet.
    StartDisplay(c.bits == 8 ? 8 : 24);
    const std::vector<Rgb> asked = Pattern(c.width, c.height);
    const std::string options = c.bits == 8 ? "-type Palette -compress None" : "-type TrueColor";
    const auto file = ImageMagickBmp(folder, c.width, c.height, asked, options, c.format);
    ASSERT_FALSE(file.empty()) << "ImageMagick's convert did not run";
    // Byte 28 holds the low byte of the bits-per-pixel field, 14 bytes into the info header that
    // follows the 14-byte file header. Without this check a case could pass while testing another
    // depth.
    ASSERT_EQ(file[28], c.bits) << "ImageMagick wrote another depth";

    BMPSurf picture;
    ErrorCapture errors;
    ASSERT_TRUE(picture.LoadFromMemory(file, "pic.bmp"));
    EXPECT_TRUE(errors.reports.empty());
    ASSERT_EQ(picture.Width(), c.width);
    ASSERT_EQ(picture.Height(), c.height);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        // The asked pixels run row by row from the top, whichever way the file stores its rows.
        const Rgb want = asked[y * c.width + x];
        EXPECT_EQ(ColourAt(picture, x, y), want) << "at " << x << ',' << y;
        // For an indexed file opacity follows the index and not the colour, so this also needs
        // black to be stored as index 0.
        EXPECT_EQ(picture.IsOpaqueAt(x, y), (want != Rgb{0, 0, 0})) << "at " << x << ',' << y;
      }
    }
  }
}

TEST(BMPSurf, OpacityMaskIsTheOrOfTheColoursOrTheIndex) {
  StartDisplay(24);
  BMPSurf picture;
  // Each pixel is given in file order, blue, green, red. The third one gives 0x10 | 0x02 | 0x40 =
  // 0x52.
  ASSERT_TRUE(picture.LoadFromMemory(Bmp24(3, 1, {0, 0, 0, /**/ 0, 0, 1, /**/ 0x10, 0x02, 0x40}), "pic.bmp"));
  EXPECT_EQ(picture.Mask(), (std::vector<uint8_t>{0, 1, 0x52}));
  // Red 1, green and blue 0 is as opaque as any other colour.
  EXPECT_FALSE(picture.IsOpaqueAt(0, 0));
  EXPECT_TRUE(picture.IsOpaqueAt(1, 0));
  // Coordinates outside the 3x1 picture count as transparent instead of reading beyond the mask.
  EXPECT_FALSE(picture.IsOpaqueAt(-1, 0));
  EXPECT_FALSE(picture.IsOpaqueAt(3, 0));
  EXPECT_FALSE(picture.IsOpaqueAt(1, 1));

  StartDisplay(8);
  // The mask takes the indices as they are; 7 has no entry in this one-colour table and is opaque
  // all the same.
  ASSERT_TRUE(picture.LoadFromMemory(Bmp8(3, 1, {0, 7, 255}, {{9, 9, 9}}, 1), "pic.bmp"));
  EXPECT_EQ(picture.Mask(), (std::vector<uint8_t>{0, 7, 255}));
}

TEST(BMPSurf, TopDownRowsAreReadInOrder) {
  StartDisplay(24);
  BMPSurf picture;
  // A negative height means that the first row in the file is the top one. Bytes 1, 2, 3 are blue,
  // green, red, hence Rgb{3, 2, 1} at y = 0.
  ASSERT_TRUE(picture.LoadFromMemory(Bmp24(1, -2, {1, 2, 3, /**/ 4, 5, 6}), "pic.bmp"));
  EXPECT_EQ(ColourAt(picture, 0, 0), (Rgb{3, 2, 1}));
  EXPECT_EQ(ColourAt(picture, 0, 1), (Rgb{6, 5, 4}));
}

// Every way a file can be no bitmap this display shows, each reported once
// as an invalid file and never read past its end.
std::vector<uint8_t> Good24() { return Bmp24(3, 2, std::vector<uint8_t>(18, 7)); }
// Declares and stores four colours. A count of 0 would announce 256 entries, 1024 bytes, which is
// more than this small file holds.
std::vector<uint8_t> Good8() { return Bmp8(3, 2, std::vector<uint8_t>(6, 1), std::vector<Rgb>(4), 4); }

TEST(BMPSurf, RejectsDamagedAndHostileHeaders) {
  using Damage = void (*)(std::vector<uint8_t>&);
  // The field bits sets the display's depth and also picks the good file to damage; the two depth
  // mismatches then swap in the other kind. Some values aim at the arithmetic: 0x40000000 pixels
  // of 3 bytes exceed a signed 32-bit integer, and INT_MIN has no positive counterpart. With
  // height 3, rows of 9 bytes padded to 12 need 36 bytes where only 24 are stored.
  const struct {
    const char* what;
    int bits;
    Damage damage;
  } cases[] = {
      {"headers cut short", 24, [](auto& b) { b.resize(53); }},
      {"last row cut short", 24, [](auto& b) { b.pop_back(); }},
      {"empty file", 24, [](auto& b) { b.clear(); }},
      {"wrong signature", 24, [](auto& b) { b[1] = 'X'; }},
      {"two planes", 24, [](auto& b) { SetU16(b, bmp::kPlanes, 2); }},
      {"compressed", 24, [](auto& b) { SetU32(b, bmp::kCompression, 1); }},
      {"16-bit", 24, [](auto& b) { SetU16(b, bmp::kBits, 16); }},
      {"8-bit file, true-colour display", 24, [](auto& b) { b = Good8(); }},
      {"24-bit file, 8-bit display", 8, [](auto& b) { b = Good24(); }},
      {"width 0", 24, [](auto& b) { SetU32(b, bmp::kWidth, 0); }},
      {"negative width", 24, [](auto& b) { SetU32(b, bmp::kWidth, static_cast<uint32_t>(-3)); }},
      {"huge width", 24, [](auto& b) { SetU32(b, bmp::kWidth, 0x40000000); }},
      {"height 0", 24, [](auto& b) { SetU32(b, bmp::kHeight, 0); }},
      {"huge height", 24, [](auto& b) { SetU32(b, bmp::kHeight, 0x7FFFFFFF); }},
      {"most negative height", 24, [](auto& b) { SetU32(b, bmp::kHeight, static_cast<uint32_t>(INT_MIN)); }},
      {"rows announced past the end", 24, [](auto& b) { SetU32(b, bmp::kHeight, 3); }},
      {"pixel offset past the end", 24, [](auto& b) { SetU32(b, bmp::kPixelOffset, 0xFFFFFFF0); }},
      {"info header of 12 bytes", 24, [](auto& b) { SetU32(b, bmp::kInfoSize, 12); }},
      {"info header past the end", 24, [](auto& b) { SetU32(b, bmp::kInfoSize, 0xFFFFFFFF); }},
      {"colour table past the end", 8, [](auto& b) { SetU32(b, bmp::kColoursUsed, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartDisplay(c.bits);
    auto file = c.bits == 8 ? Good8() : Good24();
    c.damage(file);
    BMPSurf picture;
    // Created anew for each case, so the count below belongs to this one load.
    ErrorCapture errors;
    EXPECT_FALSE(picture.LoadFromMemory(file, "Edifici\\Silos.bmp"));
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_EQ(errors.reports[0].code, 1001);
    EXPECT_EQ(errors.reports[0].text, "Edifici\\Silos.bmp: Invalid BMP Format)");
    EXPECT_TRUE(picture.Empty());
    // This matters for the 8-bit cases: the colour table may reach the display only after the
    // whole file has been accepted.
    EXPECT_FALSE(display.HasPalette()) << "a rejected file gave the display its palette";
  }
}

TEST(BMPSurf, FirstIndexedPictureDefinesThePalette) {
  StartDisplay(8);
  std::vector<Rgb> table(256);
  for (int i = 0; i < 256; ++i) table[i] = {static_cast<uint8_t>(i), 10, static_cast<uint8_t>(255 - i)};
  // Colours used 0 means the whole table of 256.
  BMPSurf first;
  ASSERT_TRUE(first.LoadFromMemory(Bmp8(1, 1, {5}, table, 0), "a.bmp"));
  ASSERT_TRUE(display.HasPalette());
  const Palette& palette = display.GamePalette();
  // The file's entry 0 is (0, 10, 255) and its entry 255 is (255, 10, 0), yet the palette holds
  // black and white there. Both ends are fixed, and only 1 to 254 come from the file.
  EXPECT_EQ(palette[0], (PaletteColour{0, 0, 0}));
  EXPECT_EQ(palette[1], (PaletteColour{1, 10, 254}));
  EXPECT_EQ(palette[254], (PaletteColour{254, 10, 1}));
  EXPECT_EQ(palette[255], (PaletteColour{255, 255, 255}));

  // A later picture keeps the palette as it is.
  BMPSurf second;
  // Entry 1 is (9, 9, 9) in this file, so a palette taken from it would show in the next check.
  ASSERT_TRUE(second.LoadFromMemory(Bmp8(1, 1, {5}, {{9, 9, 9}, {9, 9, 9}}, 2), "b.bmp"));
  EXPECT_EQ(display.GamePalette()[1], (PaletteColour{1, 10, 254}));
}

TEST(BMPSurf, ShortColourTableLeavesTheRestOfThePaletteBlack) {
  StartDisplay(8);
  BMPSurf picture;
  ASSERT_TRUE(picture.LoadFromMemory(Bmp8(1, 1, {1}, {{0, 0, 0}, {200, 100, 50}, {7, 7, 7}}, 3), "a.bmp"));
  EXPECT_EQ(display.GamePalette()[1], (PaletteColour{200, 100, 50}));
  EXPECT_EQ(display.GamePalette()[2], (PaletteColour{7, 7, 7}));
  // Index 3 is the first one without a table entry; 255 is white even when the table is short.
  EXPECT_EQ(display.GamePalette()[3], (PaletteColour{0, 0, 0}));
  EXPECT_EQ(display.GamePalette()[255], (PaletteColour{255, 255, 255}));
}

TEST(BMPSurf, LoadsByNameThroughTheAssetLayer) {
  StartDisplay(24);
  WorkingFolder folder;
  const auto bytes = Bmp24(2, 1, {1, 2, 3, 0, 0, 0});
  folder.Write("Extra/Pausa.bmp", std::string(bytes.begin(), bytes.end()));
  // Carries the right signature but is only 15 bytes long, too short for the headers.
  folder.Write("Extra/Broken.bmp", "BM not a bitmap");
  ErrorCapture errors;

  BMPSurf picture;
  // The loader adds ".bmp" for the file lookup, while Name() keeps the name as it was passed.
  ASSERT_TRUE(picture.LoadNamed("Extra\\Pausa"));
  EXPECT_STREQ(picture.Name(), "Extra\\Pausa");
  EXPECT_EQ(picture.Width(), 2);

  // Missing: false and no message, and the old picture is gone.
  EXPECT_FALSE(picture.LoadNamed("Extra\\Missing"));
  EXPECT_TRUE(errors.reports.empty());
  EXPECT_TRUE(picture.Empty());
  EXPECT_EQ(picture.Name(), nullptr);

  EXPECT_FALSE(picture.LoadNamed("Extra\\Broken"));
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_EQ(errors.reports[0].text, "Extra\\Broken.bmp: Invalid BMP Format)");

  // Nothing is ever lost, so restoring keeps the picture as loaded.
  ASSERT_TRUE(picture.LoadNamed("Extra\\Pausa"));
  EXPECT_TRUE(picture.Restore());
  EXPECT_EQ(ColourAt(picture, 0, 0), (Rgb{3, 2, 1}));
}

TEST(BMPSurf, AllocateGivesABlankSurfaceNamedNull) {
  StartDisplay(24);
  ErrorCapture errors;
  BMPSurf blank;
  // An allocated surface has pixels but no mask, so nothing on it is opaque and keyed drawing
  // finds no runs until something is copied in.
  ASSERT_TRUE(blank.Allocate(4, 3));
  EXPECT_STREQ(blank.Name(), "NULL");
  EXPECT_TRUE(blank.Mask().empty());
  EXPECT_FALSE(blank.IsOpaqueAt(0, 0));
  EXPECT_EQ(blank.Pixels().ValueAt(3, 2), 0u);
  EXPECT_TRUE(blank.RunsOfRow(0).empty());

  // A failed allocation also drops the 4x3 surface held so far, as the final Empty() check shows.
  // Both a side of 0 and a side one above kMaxSide are refused.
  EXPECT_FALSE(blank.Allocate(0, 3));
  EXPECT_FALSE(blank.Allocate(Surface::kMaxSide + 1, 1));
  ASSERT_EQ(errors.reports.size(), 2u);
  EXPECT_EQ(errors.reports[0].text, "BMPSurf Alloc CreateSurface FAILED");
  EXPECT_EQ(errors.reports[0].caption, "DDERR_INVALIDPARAMS");
  EXPECT_TRUE(blank.Empty());
}

TEST(BMPSurf, CopyFromPlacesTheWholeSourceAndKeepsKeyedDrawingRight) {
  StartDisplay(24);
  BMPSurf source;
  ASSERT_TRUE(source.LoadFromMemory(Bmp24(2, 1, {9, 9, 9, 0, 0, 0}), "s.bmp"));
  BMPSurf canvas;
  ASSERT_TRUE(canvas.Allocate(4, 2));
  // Puts the grey pixel at (1, 1) and the black one at (2, 1).
  canvas.CopyFrom(1, 1, source);
  canvas.CopyFrom(3, 0, source);  // half of it falls off the right edge
  EXPECT_EQ(canvas.Pixels().ValueAt(1, 1), 0x090909u);
  EXPECT_EQ(canvas.Pixels().ValueAt(3, 0), 0x090909u);
  // The copied pixels are what keyed drawing now copies.
  ASSERT_EQ(canvas.RunsOfRow(1).size(), 1u);
  EXPECT_EQ(canvas.RunsOfRow(1)[0].start, 1);
  EXPECT_EQ(canvas.RunsOfRow(1)[0].length, 1);
  // Clearing must drop the runs together with the pixels, or keyed drawing would go on copying the
  // erased area.
  canvas.Clear();
  EXPECT_EQ(canvas.Pixels().ValueAt(1, 1), 0u);
  EXPECT_TRUE(canvas.RunsOfRow(1).empty());
}

TEST(PictureTable, AddsInOrderReportsMissingAndFreesAll) {
  StartDisplay(24);
  WorkingFolder folder;
  const auto bytes = Bmp24(1, 1, {1, 2, 3});
  folder.Write("Levels/Tiles.bmp", std::string(bytes.begin(), bytes.end()));
  folder.Write("Screens/GameScr.bmp", std::string(bytes.begin(), bytes.end()));
  ErrorCapture errors;

  ASSERT_TRUE(pictureTable.AddPicture("Levels\\Tiles"));
  ASSERT_TRUE(pictureTable.AddPicture("Screens\\GameScr"));
  // A failed add takes no slot: the count stays 2 and slot 2 stays null. A missing file is
  // reported here with code 1000, by the table, since LoadNamed itself stays silent about it.
  EXPECT_FALSE(pictureTable.AddPicture("Screens\\Credits"));
  EXPECT_EQ(pictureTable.count, 2);
  EXPECT_STREQ(pictureTable.slots[1]->Name(), "Screens\\GameScr");
  EXPECT_EQ(pictureTable.slots[2], nullptr);
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_EQ(errors.reports[0].code, 1000);
  EXPECT_EQ(errors.reports[0].text, "Screens\\Credits");

  pictureTable.RestoreAll();
  EXPECT_STREQ(pictureTable.slots[0]->Name(), "Levels\\Tiles");
  // The table is global, so its pictures would otherwise outlive this test.
  pictureTable.FreeAll();
  EXPECT_EQ(pictureTable.count, 0);
  EXPECT_EQ(pictureTable.slots[0], nullptr);
}

}  // namespace
