/*
 * Makes a 256-entry palette from counted colours and maps pictures onto it. Pictures are counted
 * into a ColourHistogram, FromHistogram turns the counts into weighted bins, MedianCut groups them
 * into boxes, and Refine moves the boxes' means to better centres. The constructor then fills a
 * lookup table, so that Nearest and Map need no search per pixel. The fixed indices are kept out
 * of the cut and written separately.
 */
#include "tools/artgen/Palette8.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// These five entries are set by hand in FromHistogram, which leaves 256 - 5 = 251 for the colours
// found by the cut.
constexpr int kFixedIndices[] = {kKeyIndex, kDrawnBlackIndex, kMarkerYellowIndex, kMarkerRedIndex, kWhiteIndex};
constexpr int kFreeEntries = 256 - static_cast<int>(std::size(kFixedIndices));

// One occupied histogram cell. FromHistogram stores a damped weight in count, not the plain number
// of pixels.
struct Bin {
  int r, g, b;  // 0..31
  uint64_t count;
};

// Perceptual weights: the eye tells greens apart best, blues least.
int64_t Distance(int r1, int g1, int b1, int r2, int g2, int b2) {
  // The squared distance is enough, because it is only compared. Refine repeats the weights 2, 4
  // and 3 on doubles, so a change here belongs there too.
  const int64_t dr = r1 - r2, dg = g1 - g2, db = b1 - b2;
  return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// Stretches the 0..31 scale over the full byte: 31 gives 255, and 16 gives 131.6, rounded to 132.
uint8_t Expand5(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255.0 / 31.0), 0L, 255L)); }

// Median cut: split the box with the most pixels times its widest side at
// the median of that side, until there are as many boxes as entries.
std::vector<std::vector<Bin>> MedianCut(std::vector<Bin> bins, int boxes) {
  std::vector<std::vector<Bin>> result;
  if (!bins.empty()) result.push_back(std::move(bins));
  while (static_cast<int>(result.size()) < boxes) {
    // An index equal to result.size() means that no box to split has been found yet.
    size_t best = result.size();
    double bestScore = 0;
    int bestChannel = 0;
    for (size_t i = 0; i < result.size(); ++i) {
      // A box with a single bin holds one colour and cannot be split.
      if (result[i].size() < 2) continue;
      int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
      uint64_t total = 0;
      for (const Bin& bin : result[i]) {
        const int c[3] = {bin.r, bin.g, bin.b};
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
        total += bin.count;
      }
      // Close to the square roots of the weights 2, 4 and 3 in Distance, since a side is a plain
      // length and not a square.
      static constexpr double kWeight[3] = {1.4, 2.0, 1.7};
      for (int k = 0; k < 3; ++k) {
        // The pixel total counts by its square root: a box with four times the weight scores only
        // twice as high at the same width.
        const double score = std::sqrt(static_cast<double>(total)) * (hi[k] - lo[k]) * kWeight[k];
        if (score > bestScore) best = i, bestScore = score, bestChannel = k;
      }
    }
    if (best == result.size()) break;  // nothing left to split
    std::vector<Bin>& box = result[best];
    auto key = [bestChannel](const Bin& b) { return bestChannel == 0 ? b.r : bestChannel == 1 ? b.g : b.b; };
    // Bins equal on the chosen channel are ordered by their whole colour, so the cut does not
    // depend on how std::sort leaves equal elements.
    std::sort(box.begin(), box.end(), [&](const Bin& a, const Bin& b) {
      return key(a) != key(b) ? key(a) < key(b) : (a.r * 1024 + a.g * 32 + a.b) < (b.r * 1024 + b.g * 32 + b.b);
    });
    uint64_t total = 0, running = 0;
    for (const Bin& bin : box) total += bin.count;
    // The cut stays between 1 and size - 1, so neither half is empty. Counts 5, 1, 1, 1 cut after
    // the first bin, as 5 * 2 >= 8; counts 1, 1, 1, 5 run to the limit and cut after the third.
    size_t cut = 1;
    for (; cut < box.size() - 1; ++cut) {
      running += box[cut - 1].count;
      if (running * 2 >= total) break;
    }
    // The upper half is copied out before resize drops it. The push_back comes last because it may
    // move the boxes in memory and leave the reference box dangling.
    std::vector<Bin> upper(box.begin() + static_cast<long>(cut), box.end());
    box.resize(cut);
    result.push_back(std::move(upper));
  }
  return result;
}

// A few rounds of k-means over the bins, starting from the boxes' means.
std::vector<std::array<double, 3>> Refine(const std::vector<Bin>& bins, std::vector<std::array<double, 3>> centres) {
  // Each round assigns the bins to their nearest centre, then moves each centre to the weighted
  // mean of its bins.
  for (int round = 0; round < 4; ++round) {
    std::vector<std::array<double, 4>> sums(centres.size(), {0, 0, 0, 0});
    for (const Bin& bin : bins) {
      size_t nearest = 0;
      double best = 1e18;
      for (size_t i = 0; i < centres.size(); ++i) {
        const double dr = bin.r - centres[i][0], dg = bin.g - centres[i][1], db = bin.b - centres[i][2];
        const double d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
        if (d < best) best = d, nearest = i;
      }
      const double w = static_cast<double>(bin.count);
      sums[nearest][0] += bin.r * w, sums[nearest][1] += bin.g * w, sums[nearest][2] += bin.b * w;
      sums[nearest][3] += w;
    }
    // A centre that attracted no bin keeps its place, which also avoids a division by zero.
    for (size_t i = 0; i < centres.size(); ++i)
      if (sums[i][3] > 0) centres[i] = {sums[i][0] / sums[i][3], sums[i][1] / sums[i][3], sums[i][2] / sums[i][3]};
  }
  return centres;
}

// 4 x 4 Bayer thresholds, centred on zero, in sixteenths.
constexpr int kBayer[4][4] = {{-8, 0, -6, 2}, {4, -4, 6, -2}, {-5, 3, -7, 1}, {7, -1, 5, -3}};
constexpr int kDitherSpread = 24;  // about the gap between neighbouring entries

uint8_t Clamp(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

// Packs the top five bits of each channel into one index. Colour (200, 100, 50) becomes (25, 12,
// 6) and counts in cell (25 * 32 + 12) * 32 + 6 = 25990.
void ColourHistogram::Add(const Image& image) {
  for (const Rgba& p : image.pixels)
    if (p.a >= 128) ++counts_[((p.r >> 3) * 32 + (p.g >> 3)) * 32 + (p.b >> 3)];
}

void ColourHistogram::Merge(const ColourHistogram& other) {
  for (size_t i = 0; i < counts_.size(); ++i) counts_[i] += other.counts_[i];
}

Palette8 Palette8::FromHistogram(const ColourHistogram& histogram) {
  // Each colour weighs the square root of its count: the wide flat areas of
  // the screens would otherwise take the entries that small but telling
  // colours (a muzzle, a roof, a flower) need.
  std::vector<Bin> bins;
  // Undoes the packing of Add: 25990 gives 25, 12 and 6 again. Rounding the root up keeps a colour
  // seen once at weight 1, while 10000 pixels weigh 100.
  for (int i = 0; i < 32 * 32 * 32; ++i)
    if (const uint64_t n = histogram.Counts()[i])
      bins.push_back(
          {i / 1024, (i / 32) % 32, i % 32, static_cast<uint64_t>(std::ceil(std::sqrt(static_cast<double>(n))))});
  std::vector<std::array<double, 3>> centres;
  // MedianCut sorts and splits its own copy, so bins is still whole for Refine below.
  for (const std::vector<Bin>& box : MedianCut(bins, kFreeEntries)) {
    double r = 0, g = 0, b = 0, n = 0;
    for (const Bin& bin : box) {
      const double w = static_cast<double>(bin.count);
      r += bin.r * w, g += bin.g * w, b += bin.b * w, n += w;
    }
    centres.push_back({r / n, g / n, b / n});
  }
  centres = Refine(bins, centres);
  std::sort(centres.begin(), centres.end());  // a stable, readable order

  // The entries start at zero, which leaves the key index black without an assignment of its own.
  std::array<PaletteEntry, 256> colours{};
  colours[kDrawnBlackIndex] = {1, 1, 1};
  colours[kMarkerYellowIndex] = {255, 255, 16};
  colours[kMarkerRedIndex] = {255, 0, 0};
  colours[kWhiteIndex] = {255, 255, 255};
  // Counts the free entries handed out. It stands still on a fixed index, so no centre is lost
  // there.
  size_t next = 0;
  for (int index = 0; index < 256; ++index) {
    if (std::find(std::begin(kFixedIndices), std::end(kFixedIndices), index) != std::end(kFixedIndices)) continue;
    // Fewer colours than entries (a small set): the rest repeat the grey ramp.
    colours[index] =
        next < centres.size()
            ? PaletteEntry{Expand5(centres[next][0]), Expand5(centres[next][1]), Expand5(centres[next][2])}
            : PaletteEntry{static_cast<uint8_t>(index), static_cast<uint8_t>(index), static_cast<uint8_t>(index)};
    ++next;
  }
  return Palette8(colours);
}

// Each table cell covers four neighbouring values per channel and is judged by its middle: red 200
// to 203 is cell 50, tested as 202. Colours in the same cell therefore get the same entry.
Palette8::Palette8(const std::array<PaletteEntry, 256>& colours) : colours_(colours), nearest_(64 * 64 * 64) {
  for (int r = 0; r < 64; ++r)
    for (int g = 0; g < 64; ++g)
      for (int b = 0; b < 64; ++b) {
        const int cr = r * 4 + 2, cg = g * 4 + 2, cb = b * 4 + 2;
        int best = kDrawnBlackIndex;
        int64_t bestDistance = INT64_MAX;
        // Starting at 1 keeps the transparent key out of the table. On equal distances the lower
        // index wins.
        for (int i = 1; i < 256; ++i) {
          const int64_t d = Distance(colours_[i].r, colours_[i].g, colours_[i].b, cr, cg, cb);
          if (d < bestDistance) best = i, bestDistance = d;
        }
        nearest_[(r * 64 + g) * 64 + b] = static_cast<uint8_t>(best);
      }
}

uint8_t Palette8::Nearest(uint8_t r, uint8_t g, uint8_t b) const {
  return nearest_[((r >> 2) * 64 + (g >> 2)) * 64 + (b >> 2)];
}

// The indices start out as the key, so pixels with alpha below 128 are simply skipped.
std::vector<uint8_t> Palette8::Map(const Image& image, bool dither) const {
  std::vector<uint8_t> indices(image.pixels.size(), kKeyIndex);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgba& p = image.At(x, y);
      if (p.a < 128) continue;
      // The threshold repeats every four pixels in both directions. Offsets run from -8 * 24 / 16
      // = -12 to 7 * 24 / 16 = 10, and Clamp keeps the shifted channels from wrapping round.
      const int offset = dither ? kBayer[y & 3][x & 3] * kDitherSpread / 16 : 0;
      indices[static_cast<size_t>(y) * image.width + x] =
          Nearest(Clamp(p.r + offset), Clamp(p.g + offset), Clamp(p.b + offset));
    }
  }
  return indices;
}

}  // namespace artgen
