// How long the keyed sprite drawing of one busy play-screen frame takes:
// 200 outlined sprites over the 800 x 600 back buffer, drawn by our run
// blits, next to SDL's own RLE-accelerated colour-keyed blits of the same
// pictures, the fastest keyed copy SDL offers.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "game/engine/BMPSurf.h"
#include "game/engine/Display.h"
#include "game/engine/DrawPicture.h"

namespace {

constexpr int kSprites = 200;
constexpr int kSpriteWidth = 64;
constexpr int kSpriteHeight = 48;

// An ellipse with a dark outline on black, like the farm's sprites; blue,
// green, red rows from the top.
std::vector<uint8_t> SpritePixels() {
  std::vector<uint8_t> pixels(kSpriteWidth * kSpriteHeight * 3, 0);
  for (int y = 0; y < kSpriteHeight; ++y) {
    for (int x = 0; x < kSpriteWidth; ++x) {
      const double dx = (x - 31.5) / 31.0, dy = (y - 23.5) / 23.0;
      const double d = dx * dx + dy * dy;
      if (d > 1.0) continue;
      uint8_t* p = &pixels[(y * kSpriteWidth + x) * 3];
      const bool outline = d > 0.85;
      p[0] = outline ? 1 : static_cast<uint8_t>(40 + x);
      p[1] = outline ? 1 : static_cast<uint8_t>(90 + y);
      p[2] = outline ? 1 : 160;
    }
  }
  return pixels;
}

std::vector<uint8_t> BmpFile(const std::vector<uint8_t>& pixels) {
  const uint32_t row = kSpriteWidth * 3, size = 54 + row * kSpriteHeight;
  std::vector<uint8_t> file(size, 0);
  const auto put = [&file](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, kSpriteWidth, 4);
  put(22, kSpriteHeight, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 0; y < kSpriteHeight; ++y) {
    std::memcpy(&file[54 + (kSpriteHeight - 1 - y) * row], &pixels[y * row], row);
  }
  return file;
}

// Spread over the screen and a little past its edges, the same in both.
int SpriteX(int i) { return (i * 137) % 860 - 30; }
int SpriteY(int i) { return (i * 89) % 640 - 20; }

void OurKeyedBlits(benchmark::State& state) {
  display.Reset();
  display.pixelLayout = PixelLayout::BGRX32;
  BMPSurf sprite;
  sprite.LoadFromMemory(BmpFile(SpritePixels()), "sprite.bmp");
  Surface screen;
  screen.Create(800, 600, PixelLayout::BGRX32);
  const Rect clip = screen.Bounds();
  for (auto _ : state) {
    for (int i = 0; i < kSprites; ++i) BlitKeyed(screen, SpriteX(i), SpriteY(i), sprite, clip);
    benchmark::DoNotOptimize(screen.Row(0));
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(OurKeyedBlits);

void SdlRleKeyedBlits(benchmark::State& state) {
  const std::vector<uint8_t> pixels = SpritePixels();
  SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormat(0, kSpriteWidth, kSpriteHeight, 32, SDL_PIXELFORMAT_RGB888);
  SDL_LockSurface(sprite);
  for (int y = 0; y < kSpriteHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sprite->pixels) + y * sprite->pitch);
    for (int x = 0; x < kSpriteWidth; ++x) {
      const uint8_t* p = &pixels[(y * kSpriteWidth + x) * 3];
      row[x] = static_cast<uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
    }
  }
  SDL_UnlockSurface(sprite);
  SDL_SetColorKey(sprite, SDL_TRUE, 0);
  SDL_SetSurfaceRLE(sprite, 1);
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGB888);
  for (auto _ : state) {
    for (int i = 0; i < kSprites; ++i) {
      SDL_Rect at{SpriteX(i), SpriteY(i), kSpriteWidth, kSpriteHeight};
      SDL_BlitSurface(sprite, nullptr, screen, &at);
    }
    benchmark::DoNotOptimize(screen->pixels);
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
  SDL_FreeSurface(screen);
  SDL_FreeSurface(sprite);
}
BENCHMARK(SdlRleKeyedBlits);

}  // namespace
