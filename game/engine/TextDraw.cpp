/*
 * Renders each distinct string to a coverage mask and blends that mask into the display's draw
 * target in the colour of the call. Both DrawText overloads convert their text to UTF-8 and meet
 * in DrawUtf8, while TextWidth and WrapText measure the same cached masks, so measured and drawn
 * widths agree. Masks belong to the open font, which is why opening and closing it both empty the
 * cache.
 */
#include "game/engine/TextDraw.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "game/engine/Cp1252.h"
#include "game/engine/Display.h"
#include "platform/Font.h"

namespace {

constexpr int kCellHeight = 12;
// The play screen shows a few dozen texts; changing ones (the clock, money)
// make new entries, so the cache starts over when it grows this large.
constexpr size_t kCacheLimit = 1024;
// In 8-bit mode a pixel is either the text's colour or untouched.
constexpr uint8_t kHalfCoverage = 128;

platform::Font& GameFont() {
  static platform::Font font;
  return font;
}

std::unordered_map<std::string, platform::TextMask>& Cache() {
  static std::unordered_map<std::string, platform::TextMask> cache;
  return cache;
}

// Colour and position are not part of the key, so one mask serves a text in all its colours. The
// pointer lasts until the cache is cleared, which a later call for a new text may do; use it
// before asking for another mask. A failed render returns null and is not remembered, so the next
// call tries again.
const platform::TextMask* MaskOf(const std::string& utf8) {
  auto& cache = Cache();
  if (auto found = cache.find(utf8); found != cache.end()) return &found->second;
  platform::TextMask mask;
  if (!GameFont().Render(utf8, mask)) return nullptr;
  // Cleared before the insertion, so the entry whose address is returned survives.
  if (cache.size() >= kCacheLimit) cache.clear();
  return &cache.emplace(utf8, std::move(mask)).first->second;
}

// Compares squared RGB distances. The largest possible is 3 * 255 * 255 = 195075, well below the
// starting value, so a palette entry always replaces it; on a tie the lowest index stays.
uint8_t NearestIndex(const Palette& palette, TextColour colour) {
  uint8_t best = 0;
  int bestDistance = 1 << 30;
  for (size_t i = 0; i < palette.size(); ++i) {
    const int dr = palette[i].red - colour.red, dg = palette[i].green - colour.green,
              db = palette[i].blue - colour.blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<uint8_t>(i);
    }
  }
  return best;
}

// Weighted average, with 127 added to round to nearest. Coverage 0 returns under and 255 returns
// over exactly; 200 over 0 at coverage 128 gives (25600 + 127) / 255 = 100.
uint8_t Mix(uint8_t under, uint8_t over, uint8_t coverage) {
  return static_cast<uint8_t>((under * (255 - coverage) + over * coverage + 127) / 255);
}

void Blend(Surface& target, int32_t left, int32_t top, const platform::TextMask& mask, TextColour colour) {
  if (target.Empty()) return;
  // Clipped once here, so the loops need no bounds checks. A text wholly off the surface gives an
  // inverted area and the loops do not run.
  const Rect area = Intersect({left, top, left + mask.width, top + mask.height}, target.Bounds());
  const bool indexed = target.Layout() == PixelLayout::Indexed8;
  const uint8_t index = indexed ? NearestIndex(display.GamePalette(), colour) : 0;
  const ChannelOffsets c = ChannelsOf(target.Layout());
  for (int32_t y = area.top; y < area.bottom; ++y) {
    // The mask is addressed relative to the unclipped corner: with left = -3, surface column 0
    // takes mask column 3.
    const uint8_t* coverage = mask.coverage.data() + static_cast<size_t>(y - top) * mask.width;
    for (int32_t x = area.left; x < area.right; ++x) {
      const uint8_t a = coverage[x - left];
      if (a == 0) continue;
      uint8_t* pixel = target.Pixel(x, y);
      if (indexed) {
        if (a >= kHalfCoverage) pixel[0] = index;
        continue;
      }
      pixel[c.red] = Mix(pixel[c.red], colour.red, a);
      pixel[c.green] = Mix(pixel[c.green], colour.green, a);
      pixel[c.blue] = Mix(pixel[c.blue], colour.blue, a);
    }
  }
}

void DrawUtf8(int32_t x, int32_t y, const std::string& text, TextColour colour, TextAlign align) {
  const platform::TextMask* mask = MaskOf(text);
  if (!mask || mask->width == 0) return;
  // Half the width is rounded down: a 25-pixel text centred on x = 100 starts at 88.
  const int32_t left = align == TextAlign::Centre ? x - mask->width / 2 : x;
  Blend(display.DrawTarget(), left, y, *mask, colour);
}

}  // namespace

uint32_t PixelOf(TextColour colour) {
  if (display.DrawTarget().Layout() == PixelLayout::Indexed8) return NearestIndex(display.GamePalette(), colour);
  return uint32_t{colour.red} << 16 | uint32_t{colour.green} << 8 | colour.blue;
}

bool CreateGameFont() {
  Cache().clear();
  return GameFont().Open("Verdana:bold", kCellHeight);
}

void DeleteGameFont() {
  GameFont().Close();
  Cache().clear();
}

void DrawText(int32_t x, int32_t y, std::u16string_view text, TextColour colour, TextAlign align) {
  DrawUtf8(x, y, Utf16ToUtf8(text), colour, align);
}

int32_t TextWidth(std::u16string_view text) {
  const platform::TextMask* mask = MaskOf(Utf16ToUtf8(text));
  return mask ? mask->width : 0;
}

// Greedy wrapping, one paragraph per line end. An empty text gives one empty line, and a closing
// line end adds an empty one. Blanks at the start of a paragraph are dropped, since an empty line
// is replaced by the next word, while repeated blanks inside a line are kept.
std::vector<std::u16string> WrapText(std::u16string_view text, int32_t width) {
  std::vector<std::u16string> lines;
  for (size_t start = 0;;) {
    const size_t end = text.find(u'\n', start);
    const std::u16string_view paragraph = text.substr(start, end == std::u16string_view::npos ? end : end - start);
    std::u16string line;
    for (size_t word = 0;;) {
      const size_t blank = paragraph.find(u' ', word);
      const std::u16string_view next =
          paragraph.substr(word, blank == std::u16string_view::npos ? blank : blank - word);
      std::u16string longer = line.empty() ? std::u16string(next) : line + u' ' + std::u16string(next);
      // Measures the whole candidate line, not the sum of its words. The test for an empty line
      // lets an overwide word through without pushing an empty line before it.
      if (!line.empty() && TextWidth(longer) > width) {
        lines.push_back(std::move(line));
        line = std::u16string(next);
      } else {
        line = std::move(longer);
      }
      if (blank == std::u16string_view::npos) break;
      word = blank + 1;
    }
    lines.push_back(std::move(line));
    if (end == std::u16string_view::npos) return lines;
    start = end + 1;
  }
}

void DrawText(int32_t x, int32_t y, std::string_view text, TextColour colour, TextAlign align) {
  DrawUtf8(x, y, Cp1252ToUtf8(text), colour, align);
}
