// What one play-screen frame of the layers we have costs: the terrain over
// the whole map view, 100 animated sprites from the draw list and 20 texts,
// in true colour and in 8-bit mode. Next to it, the same pixels put down by
// SDL's own colour-keyed blits on RLE-accelerated surfaces, the fastest
// keyed copy SDL offers, as the yardstick.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/engine/Animation.h"
#include "game/engine/Display.h"
#include "game/engine/DrawList.h"
#include "game/engine/Drawable.h"
#include "game/engine/MapView.h"
#include "game/engine/PackFile.h"
#include "game/engine/PictureTable.h"
#include "game/engine/TextDraw.h"
#include "platform/Backend.h"
#include "platform/Font.h"
#include "platform/HeadlessBackend.h"
#include "tests/kit/BmpBytes.h"
#include "tests/kit/TempFolder.h"

namespace {

// Both benchmarks take their counts, sizes and positions from the constants and helpers here, so a
// change made in them reaches both sides and the timings stay comparable.
constexpr int kSprites = 100;
constexpr int kSpriteWidth = 64;
constexpr int kSpriteHeight = 48;
constexpr int kFrames = 4;
constexpr int kAnimations = 4;
constexpr int kTexts = 20;
// TileSheet lays out 8 x 2 tiles, and BenchTerrain takes its remainder by this number, so the two
// must change together.
constexpr int kSheetTiles = 16;
// Neither value falls on a tile boundary: 1200 is 18 * 64 + 48 and 600 is 37 * 16 + 8, so the
// tiles at the view's left and top edges are drawn cut.
constexpr int32_t kViewX = 1200;
constexpr int32_t kViewY = 600;

// Pictures as palette indices (0 clear) over one palette, so both pixel
// modes and SDL draw exactly the same pictures.
struct IndexedPicture {
  int width = 0, height = 0;
  // Row by row from the top, width entries to a row without padding; SdlPicture reads entry y *
  // width + x.
  std::vector<uint8_t> indices;
};

// Entry 0 stays black, the colour that is keyed out. Each other entry has red equal to its index,
// at least 1, so no visible pixel turns into the key in true colour.
std::vector<Rgb> BenchPalette() {
  std::vector<Rgb> colours(256);
  for (int i = 1; i < 256; ++i) {
    colours[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>((i * 7) & 255)};
  }
  return colours;
}

// Diamond terrain tiles, 8 to a row, black around them.
IndexedPicture TileSheet() {
  IndexedPicture sheet{8 * MapView::kTileWidth, 2 * MapView::kTileHeight, {}};
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) {
      const int p = (y / MapView::kTileHeight) * 8 + x / MapView::kTileWidth;
      const int tx = x % MapView::kTileWidth, ty = y % MapView::kTileHeight;
      const bool inside = std::abs(tx - 31.5) / 32.0 + std::abs(ty - 15.0) / 16.0 <= 1.0;
      // Each tile has its own band of eight shades: tile 0 uses indices 1 to 8, tile 15 uses 226
      // to 233. The leading 1 keeps the inside of a diamond off the clear index.
      sheet.indices.push_back(inside ? static_cast<uint8_t>(1 + p * 15 + (tx + ty) % 8) : 0);
    }
  }
  return sheet;
}

// A 64 x 48 animal of one frame: an ellipse over about half the picture,
// shaded, its legs moving with the frame.
IndexedPicture SpriteFrame(int animation, int frame) {
  IndexedPicture sprite{kSpriteWidth, kSpriteHeight, {}};
  for (int y = 0; y < kSpriteHeight; ++y) {
    for (int x = 0; x < kSpriteWidth; ++x) {
      const double dx = (x - 31.5) / 25.5, dy = (y - 20.0) / 17.0;
      const bool body = dx * dx + dy * dy <= 1.0;
      // The stripes are 4 pixels wide, 16 apart, and move 2 pixels left with each frame, so the
      // frames differ in their opaque runs and not only in colour.
      const bool leg = y > 36 && ((x + frame * 2) % 16 < 4);
      const bool opaque = body || leg;
      sprite.indices.push_back(opaque ? static_cast<uint8_t>(1 + (animation * 40 + x + y) % 250) : 0);
    }
  }
  return sprite;
}

std::vector<uint8_t> BmpOf(const IndexedPicture& picture, const std::vector<Rgb>& palette, bool indexed) {
  if (indexed) return Bmp8(picture.width, picture.height, picture.indices, palette, 256);
  std::vector<uint8_t> bgr;
  // The 24-bit pixels are given blue first, while a palette entry holds red first, hence the
  // reversed order.
  for (uint8_t i : picture.indices) bgr.insert(bgr.end(), {palette[i][2], palette[i][1], palette[i][0]});
  return Bmp24(picture.width, picture.height, bgr);
}

class BenchTerrain : public TerrainMap {
 public:
  // The result is a valid tile only for rows and columns that are not negative; this view starts
  // at row 37. Row 37, column 18 gives 313 % 16, which is tile 9.
  int32_t TilePicture(int32_t row, int32_t column) const override { return (row * 7 + column * 3) % kSheetTiles; }
};

const char* const kTextLines[kTexts] = {
    "Gennaio 2003",
    "Cassa: 12500.00",
    "Totale: 48211.37",
    "Mucca Bruna 12",
    "Latte 231.50",
    "Velocita 4",
    "Fattore Mario",
    "Stalla pulita",
    "Mangiatoia 3",
    "Giaciglio 7",
    "Toro",
    "Vitella 2",
    "Veterinario",
    "Silos latte 1",
    "Fienile",
    "Capitale 35711.00",
    "Stipendi -900.00",
    "Previsione 1234.5",
    "Gravide 3",
    "Latte venduto",
};

// The left edge lies between -19 and 580 and the top edge below between -13 and 546. Every sprite
// therefore touches the map view, and those near its border exercise the clipping.
int32_t SpriteScreenX(int i) { return 11 + (i * 137) % 600 - 30; }
int32_t SpriteScreenY(int i) { return 11 + (i * 89) % 560 - 24; }
int32_t TextX(int i) { return 16 + (i % 4) * 190; }
int32_t TextY(int i) { return 20 + (i / 4) * 110; }

void WriteAnimations(const TempFolder& files, const std::vector<Rgb>& palette, bool indexed) {
  for (int a = 0; a < kAnimations; ++a) {
    const std::string base = "Anim/Cow" + std::to_string(a) + "/Cow_";
    // The file starts with four letters and the frame count as a little-endian 32-bit number,
    // followed by four such numbers for each frame.
    std::vector<uint8_t> offsets = {'O', 'F', 'S', 'A', kFrames, 0, 0, 0};
    for (int f = 0; f < kFrames; ++f) {
      for (int32_t v : {-kSpriteWidth / 2, -kSpriteHeight, 0, 0}) {
        // The value goes through uint32_t so that negative offsets are split into plain bytes: -32
        // becomes E0 FF FF FF.
        for (int b = 0; b < 4; ++b) offsets.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b)));
      }
    }
    files.Write(base + ".ofs", std::string(offsets.begin(), offsets.end()));
    for (int f = 0; f < kFrames; ++f) {
      char name[16];
      std::snprintf(name, sizeof name, "%02d.bmp", f + 1);
      const std::vector<uint8_t> bmp = BmpOf(SpriteFrame(a, f), palette, indexed);
      files.Write(base + name, std::string(bmp.begin(), bmp.end()));
    }
  }
}

// The global display and picture table outlive a run, so both are cleared first. The backend and
// the pixel depth are in place before Init is called.
void StartBenchDisplay(bool indexed) {
  pictureTable.FreeAll();
  display.Reset();
  auto backend = std::make_unique<platform::HeadlessBackend>();
  backend->SetDesktopFormat({32, 0xFF0000});
  platform::InstallBackend(std::move(backend));
  display.bitsPerPixel = indexed ? 8 : 24;
  display.Init();
}

void OurFrame(benchmark::State& state) {
  const bool indexed = state.range(0) == 8;
  const std::vector<Rgb> palette = BenchPalette();
  StartBenchDisplay(indexed);
  SetGamePack(nullptr);
  const WorkingFolder folder;  // the animations as loose files in the game folder
  WriteAnimations(folder, palette, indexed);

  BMPSurf tiles;
  if (!tiles.LoadFromMemory(BmpOf(TileSheet(), palette, indexed), "Tiles.bmp")) {
    state.SkipWithError("tile sheet not loaded");
    return;
  }
  // Sized once and not resized afterwards, because the sprites below keep pointers to its
  // elements.
  std::vector<Animation> animations(kAnimations);
  for (int a = 0; a < kAnimations; ++a) {
    if (!animations[a].LoadAnimation(("Cow" + std::to_string(a)).c_str(), "Cow_", true)) {
      state.SkipWithError("animation not loaded");
      return;
    }
  }
  mapView.Reset();
  mapView.viewX = kViewX;
  mapView.viewY = kViewY;
  std::vector<std::unique_ptr<Drawable>> sprites;
  for (int i = 0; i < kSprites; ++i) {
    auto sprite = std::make_unique<Drawable>();
    sprite->animation = &animations[i % kAnimations];
    // Half the width and the full height are added here because the offset files hold -32 and -48;
    // the picture's top left corner then comes out at SpriteScreenX and SpriteScreenY, where
    // SdlFrame draws it.
    sprite->x = kViewX + SpriteScreenX(i) + kSpriteWidth / 2;
    sprite->y = kViewY + SpriteScreenY(i) + kSpriteHeight;
    sprite->visible = 1;
    sprites.push_back(std::move(sprite));
  }
  const bool fonts = CreateGameFont();
  const BenchTerrain terrain;

  int tick = 0;
  for (auto _ : state) {
    mapView.DrawTerrain(tiles, terrain);
    // The herd walks a little every frame, so the draw order keeps changing.
    sprites[tick % kSprites]->y += (tick & 1) ? 3 : -3;
    for (Animation& a : animations) a.Step(1, false, false, true);
    drawList.DrawAll();
    if (fonts) {
      for (int i = 0; i < kTexts; ++i) DrawText(TextX(i), TextY(i), kTextLines[i], TextColour{}, TextAlign::Left);
    }
    benchmark::DoNotOptimize(display.DrawTarget().Row(0));
    ++tick;
  }
  // Shows 0 when the font could not be made, so a run that drew no text is not mistaken for a full
  // frame.
  state.counters["texts"] = fonts ? kTexts : 0;
  // The drawables point at the animations, so they go first, before the shared font and pictures
  // are released.
  sprites.clear();
  DeleteGameFont();
  pictureTable.FreeAll();
}
// The argument picks the pixel mode: 8 means palette indices, and 32 means true colour.
BENCHMARK(OurFrame)->Arg(32)->Arg(8)->Unit(benchmark::kMicrosecond);

// An SDL surface of the picture in the screen's format, black keyed, RLE.
SDL_Surface* SdlPicture(const IndexedPicture& picture, const std::vector<Rgb>& palette, bool indexed) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, indexed ? 8 : 32,
                                                        indexed ? SDL_PIXELFORMAT_INDEX8 : SDL_PIXELFORMAT_RGB888);
  if (indexed) {
    std::vector<SDL_Color> colours;
    for (const Rgb& c : palette) colours.push_back({c[0], c[1], c[2], 255});
    SDL_SetPaletteColors(surface->format->palette, colours.data(), 0, 256);
  }
  for (int y = 0; y < picture.height; ++y) {
    // Rows are stepped by pitch, in bytes, since SDL may pad a row beyond its visible pixels.
    uint8_t* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t i = picture.indices[y * picture.width + x];
      if (indexed) {
        row[x] = i;
      } else {
        reinterpret_cast<uint32_t*>(row)[x] = uint32_t{palette[i][0]} << 16 | palette[i][1] << 8 | palette[i][2];
      }
    }
  }
  // Key 0 serves both formats: it is the clear index in 8-bit mode and black in true colour.
  SDL_SetColorKey(surface, SDL_TRUE, 0);
  // Switched on only after the pixels are written, because an RLE surface may not be accessed
  // directly without locking it.
  SDL_SetSurfaceRLE(surface, 1);
  return surface;
}

// The texts as the game draws them: the font's coverage masks, taken as
// opaque where at least half covered.
std::vector<IndexedPicture> TextPictures() {
  std::vector<IndexedPicture> texts;
  platform::Font font;
  // Without the font the list stays empty, and SdlFrame then draws no texts and reports 0.
  if (!font.Open("Verdana:bold", 12)) return texts;
  for (const char* line : kTextLines) {
    platform::TextMask mask;
    if (!font.Render(line, mask)) continue;
    IndexedPicture text{mask.width, mask.height, {}};
    for (uint8_t coverage : mask.coverage) text.indices.push_back(coverage >= 128 ? 1 : 0);
    texts.push_back(std::move(text));
  }
  return texts;
}

// The tile blits DrawTerrain makes: the same rows, columns and clipping.
struct TileBlit {
  SDL_Rect source;
  int x, y;
};

std::vector<TileBlit> TerrainBlits() {
  const BenchTerrain terrain;
  std::vector<TileBlit> blits;
  const int32_t firstRow = kViewY >> 4;
  // Starts one tile step above the view so that tiles reaching into it from above are included:
  // for row 37, y is 11 + 576 - 600 = -13. The rows are 16 apart though a tile is 31 high, so
  // neighbouring rows interlock.
  for (int32_t row = firstRow, y = 11 + 16 * (firstRow - 1) - kViewY; y < 553; ++row, y += 16) {
    const bool even = row % 2 == 0;
    // Even rows sit half a tile to the right. With the view at 1200, odd row 37 starts at x -37
    // and even row 38 at x -5, both with column 18.
    const int32_t shifted = even ? kViewX - 32 : kViewX;
    int32_t column = shifted >> 6;
    for (int32_t x = 11 - (shifted & 63); x < (even ? 650 : 586); x += 64, ++column) {
      const int32_t p = terrain.TilePicture(row, column);
      // Finds the tile in the sheet of 8 to a row: tile 9 lies at 64, 31.
      blits.push_back({{64 * (p % 8), 31 * (p / 8), 64, 31}, x, y});
    }
  }
  return blits;
}

void SdlFrame(benchmark::State& state) {
  const bool indexed = state.range(0) == 8;
  const std::vector<Rgb> palette = BenchPalette();
  // Built like the pictures to get the same format and palette, so an index means the same colour
  // on both. As the target it needs neither key nor RLE, and both are taken off again.
  SDL_Surface* screen = SdlPicture({800, 600, std::vector<uint8_t>(800 * 600, 0)}, palette, indexed);
  SDL_SetColorKey(screen, SDL_FALSE, 0);
  SDL_SetSurfaceRLE(screen, 0);
  SDL_Surface* tiles = SdlPicture(TileSheet(), palette, indexed);
  std::vector<SDL_Surface*> frames;
  for (int a = 0; a < kAnimations; ++a) {
    // Stored animation by animation, the order the index in the sprite loop relies on.
    for (int f = 0; f < kFrames; ++f) frames.push_back(SdlPicture(SpriteFrame(a, f), palette, indexed));
  }
  std::vector<SDL_Surface*> texts;
  for (const IndexedPicture& text : TextPictures()) texts.push_back(SdlPicture(text, palette, indexed));
  // Worked out before the timing starts, so the loop measures the copying alone.
  const std::vector<TileBlit> terrain = TerrainBlits();
  // The view ends at x 586 and y 553, the limits TerrainBlits uses.
  const SDL_Rect view{11, 11, 575, 542}, whole{0, 0, 800, 600};

  int tick = 0;
  for (auto _ : state) {
    SDL_SetClipRect(screen, &view);
    for (const TileBlit& t : terrain) {
      SDL_Rect at{t.x, t.y, 64, 31};
      SDL_Rect source = t.source;
      SDL_BlitSurface(tiles, &source, screen, &at);
    }
    for (int i = 0; i < kSprites; ++i) {
      // A new rectangle for each blit, because SDL writes the clipped result back into it.
      SDL_Rect at{SpriteScreenX(i), SpriteScreenY(i), kSpriteWidth, kSpriteHeight};
      // The picture changes every 15 ticks. Sprite 5 at tick 30 shows animation 1, frame 2, which
      // is entry 1 * 4 + 2 = 6.
      SDL_BlitSurface(frames[(i % kAnimations) * kFrames + (tick / 15) % kFrames], nullptr, screen, &at);
    }
    // The texts reach beyond the map view: the fourth column starts at x 586, just past its right
    // edge, and would vanish under the view's clipping.
    SDL_SetClipRect(screen, &whole);
    for (size_t i = 0; i < texts.size(); ++i) {
      SDL_Rect at{TextX(static_cast<int>(i)), TextY(static_cast<int>(i)), texts[i]->w, texts[i]->h};
      SDL_BlitSurface(texts[i], nullptr, screen, &at);
    }
    benchmark::DoNotOptimize(screen->pixels);
    ++tick;
  }
  state.counters["texts"] = static_cast<double>(texts.size());
  for (SDL_Surface* s : texts) SDL_FreeSurface(s);
  for (SDL_Surface* s : frames) SDL_FreeSurface(s);
  SDL_FreeSurface(tiles);
  SDL_FreeSurface(screen);
}
BENCHMARK(SdlFrame)->Arg(32)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
