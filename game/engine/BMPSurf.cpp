/*
 * Turns uncompressed BMP files into surfaces in the display's pixel layout, each with an opacity
 * mask and lists of the drawable runs in its rows. LoadNamed and Load fetch the file, and
 * LoadFromMemory checks its header, converts the pixels and builds the runs last. Runs are derived
 * from the surface, so whatever changes its pixels here rebuilds them. The mask is filled only
 * from a file, so a picture fresh from Allocate has none. An 8-bit picture also sets the display's
 * palette if there is none yet.
 */
#include "game/engine/BMPSurf.h"

#include <algorithm>
#include <optional>
#include <string>

#include "game/engine/Asset.h"
#include "game/engine/Display.h"
#include "game/engine/DrawPicture.h"
#include "game/engine/ShowError.h"

namespace {

// BITMAPFILEHEADER is 14 bytes; BITMAPINFOHEADER, the smallest header whose
// fields we read, 40. Larger (V4, V5) headers start with the same fields.
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kMaxColours = 256;

// Little-endian, as BMP stores its fields: bytes 24, 0 give 24. Neither reader checks bounds, so
// the caller must have checked the file's size.
uint16_t U16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(b[at + 3]) << 24;
}

struct BmpHeader {
  int32_t width = 0;
  int32_t height = 0;  // rows, always positive
  bool topDown = false;
  int bits = 0;
  size_t tableOffset = 0;
  uint32_t colours = 0;  // colour-table entries (8-bit only)
  size_t pixelOffset = 0;
  size_t rowBytes = 0;  // one file row with its padding
};

// Everything a file must pass before a byte of its pixels is read: a file
// that fails here is not a picture this display can show, whatever the
// reason (cut short, hostile sizes, wrong depth or compression).
std::optional<BmpHeader> ParseHeader(std::span<const uint8_t> file, int wantedBits) {
  if (file.size() < kFileHeaderSize + kInfoHeaderSize) return std::nullopt;
  if (file[0] != 'B' || file[1] != 'M') return std::nullopt;
  const uint32_t infoSize = U32(file, 14);
  // The size check above keeps the subtraction from wrapping, and comparing this way avoids a sum
  // that a huge infoSize could overflow.
  if (infoSize < kInfoHeaderSize || infoSize > file.size() - kFileHeaderSize) return std::nullopt;
  // One plane, no compression, and exactly the depth asked for: nothing is converted between 8 and
  // 24 bits.
  if (U16(file, 26) != 1 || U32(file, 30) != 0 || U16(file, 28) != wantedBits) return std::nullopt;

  BmpHeader h;
  h.bits = wantedBits;
  h.width = static_cast<int32_t>(U32(file, 18));
  const int32_t height = static_cast<int32_t>(U32(file, 22));
  // Compare before negating: -INT32_MIN does not exist.
  if (h.width < 1 || h.width > Surface::kMaxSide) return std::nullopt;
  if (height == 0 || height > Surface::kMaxSide || height < -Surface::kMaxSide) return std::nullopt;
  // A negative height means the file stores its top row first; otherwise the bottom row comes
  // first.
  h.topDown = height < 0;
  h.height = h.topDown ? -height : height;

  h.tableOffset = kFileHeaderSize + infoSize;
  if (h.bits == 8) {
    const uint32_t used = U32(file, 46);
    // A count of 0 stands for the full table, and one above 256 is cut to 256.
    h.colours = (used == 0 || used > kMaxColours) ? kMaxColours : used;
    if (h.tableOffset + 4 * static_cast<uint64_t>(h.colours) > file.size()) return std::nullopt;
  }

  h.pixelOffset = U32(file, 10);
  // File rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits are 15 bytes, (15 + 3) & ~3
  // = 16.
  h.rowBytes = (static_cast<size_t>(h.width) * (h.bits / 8) + 3) & ~size_t{3};
  // ConvertPixels reads without further checks and relies on this: the last row, padding included,
  // must end inside the file. The sum is done in 64 bits so that it cannot wrap.
  if (h.pixelOffset + static_cast<uint64_t>(h.rowBytes) * h.height > file.size()) return std::nullopt;
  return h;
}

// Entry 0 black and 255 white whatever the file says; entries the file does
// not give stay black.
Palette PaletteOf(std::span<const uint8_t> file, const BmpHeader& h) {
  Palette palette{};
  // Stops at whichever comes first, entry 254 or the file's last: a table of 16 colours fills
  // entries 1 to 15.
  for (uint32_t i = 1; i < 255 && i < h.colours; ++i) {
    const uint8_t* entry = file.data() + h.tableOffset + 4 * i;  // blue, green, red, reserved
    palette[i] = {entry[2], entry[1], entry[0]};
  }
  palette[255] = {255, 255, 255};
  return palette;
}

// One pass over the file rows: each pixel into the display's layout and its
// opacity byte into the mask.
void ConvertPixels(std::span<const uint8_t> file, const BmpHeader& h, PixelLayout layout, Surface& surface,
                   std::vector<uint8_t>& mask) {
  const ChannelOffsets channels = ChannelsOf(layout);
  const int bytes = BytesPerPixel(layout);
  for (int32_t y = 0; y < h.height; ++y) {
    // Surface rows run from the top, so a bottom-up file is read backwards: with height 4, row 0
    // comes from file row 3.
    const int32_t fileRow = h.topDown ? y : h.height - 1 - y;
    const uint8_t* in = file.data() + h.pixelOffset + static_cast<size_t>(fileRow) * h.rowBytes;
    uint8_t* out = surface.Row(y);
    uint8_t* opacity = mask.data() + static_cast<size_t>(y) * h.width;
    if (h.bits == 8) {
      std::copy_n(in, h.width, out);
      // The palette index doubles as opacity: index 0 is transparent, any other opaque.
      std::copy_n(in, h.width, opacity);
      continue;
    }
    for (int32_t x = 0; x < h.width; ++x, in += 3, out += bytes) {
      out[channels.blue] = in[0];
      out[channels.green] = in[1];
      out[channels.red] = in[2];
      // Zero only when all three channels are 0, so pure black is transparent while blue 1 alone
      // is already opaque.
      opacity[x] = in[0] | in[1] | in[2];
    }
  }
}

}  // namespace

// A missing file returns false without a message, leaving the report to the caller, and the
// picture as it was. The name is not set here.
bool BMPSurf::Load(const char* name) {
  const std::string assetName = std::string(name) + ".bmp";
  const auto file = LoadAsset(assetName.c_str());
  if (!file) return false;
  return LoadFromMemory(*file, assetName.c_str());
}

bool BMPSurf::LoadNamed(const char* name) {
  // Released first, so a failed load leaves the picture empty and nameless instead of showing the
  // old one.
  Release();
  if (!Load(name)) return false;
  name_ = name;
  hasName_ = true;
  return true;
}

bool BMPSurf::LoadFromMemory(std::span<const uint8_t> file, const char* assetName) {
  const PixelLayout layout = display.pixelLayout;
  // The display's layout sets the depth the file must have: 8 bits for an indexed display, 24 for
  // the others.
  const auto header = ParseHeader(file, layout == PixelLayout::Indexed8 ? 8 : 24);
  if (!header) return ShowError(kErrorFileInvalid, "%s: Invalid BMP Format)", assetName);
  if (header->bits == 8 && !display.HasPalette()) display.SetPalette(PaletteOf(file, *header));

  // Reached only once the header has passed, so a rejected file leaves the earlier picture in
  // place.
  surface_.Release();
  runs_.clear();
  firstRun_.clear();
  if (!surface_.Create(header->width, header->height, layout)) {
    // The runs are already gone; without this the old mask would outlive its surface.
    mask_.clear();
    return ShowError(kDisplayOutOfMemory, "%s: CreateSurface FAILED", assetName);
  }
  mask_.assign(static_cast<size_t>(header->width) * header->height, 0);
  ConvertPixels(file, *header, layout, surface_, mask_);
  BuildRuns();
  return true;
}

bool BMPSurf::Allocate(int32_t width, int32_t height) {
  Release();
  if (!surface_.Create(width, height, display.pixelLayout)) {
    // Tells the two failures apart: a side below 1 or above kMaxSide is reported as bad
    // parameters, anything else as lack of memory.
    const bool sizeOk = width > 0 && height > 0 && width <= Surface::kMaxSide && height <= Surface::kMaxSide;
    return ShowError(sizeOk ? kDisplayOutOfMemory : kDisplayInvalidParams, "BMPSurf Alloc CreateSurface FAILED");
  }
  Clear();
  name_ = "NULL";
  hasName_ = true;
  return true;
}

bool BMPSurf::Restore() { return true; }

void BMPSurf::Release() {
  surface_.Release();
  mask_.clear();
  runs_.clear();
  firstRun_.clear();
  name_.clear();
  hasName_ = false;
}

void BMPSurf::Clear() {
  if (Empty()) return;
  surface_.Fill(surface_.Bounds(), 0);
  BuildRuns();
}

void BMPSurf::CopyFrom(int32_t x, int32_t y, const BMPSurf& source) {
  if (Empty() || source.Empty()) return;
  BlitOpaque(surface_, x, y, source.surface_, source.surface_.Bounds(), surface_.Bounds());
  // The copy may have changed any covered pixel between key and non-key, so the runs are worked
  // out anew.
  BuildRuns();
}

bool BMPSurf::IsOpaqueAt(int32_t x, int32_t y) const {
  if (mask_.empty() || x < 0 || y < 0 || x >= Width() || y >= Height()) return false;
  return mask_[static_cast<size_t>(y) * Width() + x] != 0;
}

// The span leaves out the row's closing zero-length run and is empty for a row outside the
// picture. It points into runs_, so the next BuildRuns or Release ends its use.
std::span<const BMPSurf::Run> BMPSurf::RunsOfRow(int32_t y) const {
  if (y < 0 || y >= Height() || firstRun_.empty()) return {};
  const Run* first = RunsFrom(y);
  const Run* end = first;
  while (end->length != 0) ++end;
  return {first, end};
}

// Lists each row's stretches of non-key pixels as start and length, closed by {0, 0}; firstRun_
// holds where each row begins in runs_. With K for key, the row K K a a K b gives {2, 2}, {5, 1},
// {0, 0}, and a row all key gives just {0, 0}.
void BMPSurf::BuildRuns() {
  runs_.clear();
  firstRun_.clear();
  for (int32_t y = 0; y < Height(); ++y) {
    firstRun_.push_back(static_cast<uint32_t>(runs_.size()));
    int32_t x = 0;
    while (x < Width()) {
      while (x < Width() && surface_.IsKeyAt(x, y)) ++x;
      const int32_t start = x;
      while (x < Width() && !surface_.IsKeyAt(x, y)) ++x;
      // Key pixels at the row's end leave x equal to start; a run of length 0 pushed for them
      // would read as a row end.
      if (x > start) runs_.push_back({start, x - start});
    }
    runs_.push_back({0, 0});
  }
}
