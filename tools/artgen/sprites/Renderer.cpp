// Ray-cast depth-buffer renderer with supersampling, contours and outline.
#include "tools/artgen/sprites/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "tools/artgen/sprites/IsoView.h"

namespace artgen::sprites {
namespace {

constexpr float kNoDepth = -std::numeric_limits<float>::infinity();
// Free pixels kept around the drawn shape before cropping; the outline needs one.
constexpr int kMargin = 2;

// One part ready for casting: its unit space seen from the camera.
struct PreparedPart {
  const Part* part;
  Affine worldToUnit;
  Mat3 normalToWorld;
  Vec3 originAt00, stepX, stepY;  // unit-space ray origin = originAt00 + sx stepX + sy stepY
  Vec3 direction;                 // unit-space ray direction (toward the viewer)
  float minX, minY, maxX, maxY;   // screen bounds
};

struct Sample {
  float depth = kNoDepth;
  int group = -1;
  Rgb colour;
};

PreparedPart Prepare(const Part& part, const Affine& placement) {
  const Affine unitToWorld = placement * part.unitToModel;
  PreparedPart p{};
  p.part = &part;
  p.worldToUnit = unitToWorld.Inverse();
  p.normalToWorld = p.worldToUnit.linear.Transposed();
  p.originAt00 = p.worldToUnit.Apply(OnViewPlane(0, 0));
  p.stepX = p.worldToUnit.linear * OnViewPlane(1, 0);
  p.stepY = p.worldToUnit.linear * OnViewPlane(0, 1);
  p.direction = p.worldToUnit.linear * TowardViewer();
  p.minX = p.minY = std::numeric_limits<float>::max();
  p.maxX = p.maxY = std::numeric_limits<float>::lowest();
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 unit{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
    const ScreenPoint s = Project(unitToWorld.Apply(unit));
    p.minX = std::min(p.minX, s.x);
    p.maxX = std::max(p.maxX, s.x);
    p.minY = std::min(p.minY, s.y);
    p.maxY = std::max(p.maxY, s.y);
  }
  return p;
}

bool IsUsable(const Part& part) { return std::fabs(part.unitToModel.linear.Determinant()) > 1e-9f; }

// The sample grid: pixel boundaries at x = left + i and y = top + j in map
// pixels relative to the projected world origin, `scale` samples a pixel.
struct Grid {
  float left = 0, top = 0;
  int width = 0, height = 0;  // pixels
  int scale = 1;

  int SamplesWide() const { return width * scale; }
  int SamplesHigh() const { return height * scale; }
  float SampleX(int si) const { return left + (static_cast<float>(si) + 0.5f) / static_cast<float>(scale); }
  float SampleY(int sj) const { return top + (static_cast<float>(sj) + 0.5f) / static_cast<float>(scale); }
};

// Pixel rows start half a pixel off the world origin, so that the anchor
// pixel (kGroundLeftOfAnchorCentre, kGroundAboveAnchorCentre from the
// origin) is a whole pixel of the grid.
Grid MakeGrid(const std::vector<PreparedPart>& parts, int scale) {
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  for (const PreparedPart& p : parts) {
    minX = std::min(minX, p.minX);
    minY = std::min(minY, p.minY);
    maxX = std::max(maxX, p.maxX);
    maxY = std::max(maxY, p.maxY);
  }
  Grid grid;
  grid.scale = scale;
  grid.left = std::floor(minX) - kMargin;
  grid.top = std::floor(minY - 0.5f) + 0.5f - kMargin;
  grid.width = static_cast<int>(std::ceil(maxX - grid.left)) + kMargin;
  grid.height = static_cast<int>(std::ceil(maxY - grid.top)) + kMargin;
  return grid;
}

void CastPart(const PreparedPart& p, const Grid& grid, std::vector<Sample>& samples) {
  const float s = static_cast<float>(grid.scale);
  const int i0 = std::max(0, static_cast<int>(std::floor((p.minX - grid.left) * s)));
  const int i1 = std::min(grid.SamplesWide() - 1, static_cast<int>(std::ceil((p.maxX - grid.left) * s)));
  const int j0 = std::max(0, static_cast<int>(std::floor((p.minY - grid.top) * s)));
  const int j1 = std::min(grid.SamplesHigh() - 1, static_cast<int>(std::ceil((p.maxY - grid.top) * s)));
  const Part& part = *p.part;
  for (int sj = j0; sj <= j1; ++sj) {
    const float sy = grid.SampleY(sj);
    for (int si = i0; si <= i1; ++si) {
      const float sx = grid.SampleX(si);
      const Vec3 origin = p.originAt00 + p.stepX * sx + p.stepY * sy;
      Hit hit;
      if (!FindExit(part.shape, origin, p.direction, hit)) continue;
      Sample& sample = samples[static_cast<size_t>(sj) * grid.SamplesWide() + si];
      if (hit.t <= sample.depth) continue;
      const Vec3 unit = origin + p.direction * hit.t;
      const Vec3 normal = Normalize(p.normalToWorld * hit.normal);
      sample.depth = hit.t;
      sample.group = part.group;
      sample.colour = Shade(part.material.At(unit, part.unitToFrame.Apply(unit)), normal, part.material.shine);
    }
  }
}

// Height above the ground of the surface a sample shows.
float SampleHeight(const Grid& grid, int si, int sj, float depth) {
  return (OnViewPlane(grid.SampleX(si), grid.SampleY(sj)) + TowardViewer() * depth).z;
}

void ShadeTowardGround(const Grid& grid, std::vector<Sample>& samples) {
  for (int sj = 0; sj < grid.SamplesHigh(); ++sj)
    for (int si = 0; si < grid.SamplesWide(); ++si) {
      Sample& s = samples[static_cast<size_t>(sj) * grid.SamplesWide() + si];
      if (s.group < 0) continue;
      const float z = SampleHeight(grid, si, sj, s.depth);
      s.colour = Scaled(s.colour, 0.78f + 0.22f * std::clamp(z / 5.0f, 0.0f, 1.0f));
    }
}

// A sample lying well behind its neighbour one pixel away, of another group,
// is on the far side of an edge: it takes the line colour.
void DrawContours(const Grid& grid, float minDepthStep, std::vector<Sample>& samples) {
  const int w = grid.SamplesWide(), h = grid.SamplesHigh(), d = grid.scale;
  std::vector<char> onContour(samples.size(), 0);
  for (int sj = 0; sj < h; ++sj)
    for (int si = 0; si < w; ++si) {
      const Sample& s = samples[static_cast<size_t>(sj) * w + si];
      if (s.group < 0) continue;
      const int neighbours[4][2] = {{si - d, sj}, {si + d, sj}, {si, sj - d}, {si, sj + d}};
      for (const auto& n : neighbours) {
        if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
        const Sample& o = samples[static_cast<size_t>(n[1]) * w + n[0]];
        if (o.group >= 0 && o.group != s.group && o.depth > s.depth + minDepthStep) {
          onContour[static_cast<size_t>(sj) * w + si] = 1;
          break;
        }
      }
    }
  for (size_t i = 0; i < samples.size(); ++i)
    if (onContour[i]) samples[i].colour = Mix(samples[i].colour, OutlineColour(), 0.7f);
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A pixel is opaque when at least half its samples hit; its colour is the
// mean of those that did.
Image Downsample(const Grid& grid, const std::vector<Sample>& samples) {
  Image image(grid.width, grid.height);
  const int s = grid.scale;
  for (int y = 0; y < grid.height; ++y)
    for (int x = 0; x < grid.width; ++x) {
      Rgb sum;
      int hits = 0;
      for (int b = 0; b < s; ++b)
        for (int a = 0; a < s; ++a) {
          const Sample& sample = samples[static_cast<size_t>(y * s + b) * grid.SamplesWide() + x * s + a];
          if (sample.group < 0) continue;
          sum = {sum.r + sample.colour.r, sum.g + sample.colour.g, sum.b + sample.colour.b};
          ++hits;
        }
      Rgba& px = image.At(x, y);
      if (hits == 0) continue;
      const Rgb mean = Scaled(sum, 1.0f / static_cast<float>(hits));
      // Pixels the shape only grazes keep a low alpha; the outline pass
      // decides whether they become part of the border.
      px = {ToByte(mean.r), ToByte(mean.g), ToByte(mean.b), static_cast<uint8_t>(2 * hits >= s * s ? 255 : 1)};
    }
  return image;
}

bool IsOpaque(const Image& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width && y < image.height && image.At(x, y).a >= 128;
}

// Every clear pixel touching the shape side-on, or touching it corner-on
// while partly covered, becomes outline.
void AddOutline(Image& image) {
  const Rgb line = OutlineColour();
  const Rgba ink{ToByte(line.r), ToByte(line.g), ToByte(line.b), 255};
  Image result = image;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      Rgba& px = result.At(x, y);
      if (px.a >= 128) continue;
      const bool side = IsOpaque(image, x - 1, y) || IsOpaque(image, x + 1, y) || IsOpaque(image, x, y - 1) ||
                        IsOpaque(image, x, y + 1);
      const bool corner = IsOpaque(image, x - 1, y - 1) || IsOpaque(image, x + 1, y - 1) ||
                          IsOpaque(image, x - 1, y + 1) || IsOpaque(image, x + 1, y + 1);
      px = (side || (corner && px.a > 0)) ? ink : Rgba{};
    }
  image = std::move(result);
}

Frame Crop(const Image& image, const Grid& grid) {
  int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.At(x, y).a >= 128) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) x0 = y0 = x1 = y1 = 0;  // nothing drawn: one clear pixel
  Frame frame;
  frame.image = Image(x1 - x0 + 1, y1 - y0 + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) frame.image.At(x - x0, y - y0) = image.At(x, y);
  // The anchor pixel spans [c - 0.5, c + 0.5) around its centre c, which lies
  // (kGroundLeftOfAnchorCentre, kGroundAboveAnchorCentre) from the origin.
  const float anchorLeft = kGroundLeftOfAnchorCentre - 0.5f;
  const float anchorTop = kGroundAboveAnchorCentre - 0.5f;
  frame.offsetX = static_cast<int32_t>(std::lround(grid.left + static_cast<float>(x0) - anchorLeft));
  frame.offsetY = static_cast<int32_t>(std::lround(grid.top + static_cast<float>(y0) - anchorTop));
  return frame;
}

}  // namespace

Rgb OutlineColour() { return Bytes(38, 28, 24); }

Rgb Shade(const Rgb& albedo, const Vec3& normal, float shine) {
  static const Vec3 sun = Normalize({-0.2f, 0.45f, 0.87f});
  static const Vec3 halfway = Normalize(sun + TowardViewer());
  // Wrapped diffuse: faces turned away from the sun still get some of it,
  // which keeps the shading soft at sprite size.
  const float wrap = std::clamp((Dot(normal, sun) + 0.5f) / 1.5f, 0.0f, 1.0f);
  const float sky = 0.5f + 0.5f * normal.z;
  const Rgb sunTint{1.0f, 0.97f, 0.88f}, skyTint{0.92f, 0.96f, 1.06f};
  const float ambient = 0.5f + 0.1f * sky, direct = 0.5f * wrap;
  const float highlight = shine * 0.7f * std::pow(std::max(0.0f, Dot(normal, halfway)), 28.0f);
  return {albedo.r * (ambient * skyTint.r + direct * sunTint.r) + highlight,
          albedo.g * (ambient * skyTint.g + direct * sunTint.g) + highlight,
          albedo.b * (ambient * skyTint.b + direct * sunTint.b) + highlight};
}

Frame RenderFrame(const Model& model, const RenderSettings& settings) {
  std::vector<PreparedPart> parts;
  for (const Part& part : model.Parts())
    if (IsUsable(part)) parts.push_back(Prepare(part, settings.placement));
  if (parts.empty()) {
    Frame empty;
    empty.image = Image(1, 1);
    return empty;
  }
  const Grid grid = MakeGrid(parts, settings.supersample);
  std::vector<Sample> samples(static_cast<size_t>(grid.SamplesWide()) * grid.SamplesHigh());
  for (const PreparedPart& p : parts) CastPart(p, grid, samples);
  if (settings.groundShade) ShadeTowardGround(grid, samples);
  DrawContours(grid, settings.contourDepth, samples);
  Image image = Downsample(grid, samples);
  AddOutline(image);
  return Crop(image, grid);
}

}  // namespace artgen::sprites
