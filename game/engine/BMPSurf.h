#pragma once

// A picture: a Windows bitmap read through the asset layer and converted once
// into the display's pixel layout, with the opacity mask used for picking and
// the runs of opaque pixels that make keyed drawing a row of plain copies.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/engine/Surface.h"

class BMPSurf {
 public:
  // A stretch of opaque (non-black, non-zero index) pixels within one row.
  struct Run {
    int32_t start;
    int32_t length;
  };

  BMPSurf() = default;
  BMPSurf(const BMPSurf&) = delete;
  BMPSurf& operator=(const BMPSurf&) = delete;

  // Reads "<name>.bmp" and converts it. A missing file gives false without a
  // message; a file that is no bitmap this display can show is reported with
  // code 1001 and "<name>.bmp: Invalid BMP Format)". The first 8-bit picture
  // accepted gives the display its palette.
  bool Load(const char* name);
  // Release, Load, and on success remember name (for Restore and for the
  // picture table's lookups).
  bool LoadNamed(const char* name);
  // The same conversion over a file image already in memory; assetName
  // (with ".bmp") is only used in messages.
  bool LoadFromMemory(std::span<const uint8_t> file, const char* assetName);

  // A blank (all key-coloured) surface named "NULL", without a mask.
  bool Allocate(int32_t width, int32_t height);
  // Our surfaces keep their memory, so there is never anything to reload.
  bool Restore();
  void Release();
  // Every pixel to the key colour.
  void Clear();
  // The whole of source, unkeyed, with its top-left corner at (x, y); the
  // part that falls outside this surface is cut off.
  void CopyFrom(int32_t x, int32_t y, const BMPSurf& source);

  // Inside the picture and not black (index 0 in 8-bit mode). Blank surfaces
  // have no mask and are opaque nowhere.
  bool IsOpaqueAt(int32_t x, int32_t y) const;

  bool Empty() const { return surface_.Empty(); }
  // The name passed to LoadNamed, "NULL" after Allocate, null when empty.
  const char* Name() const { return hasName_ ? name_.c_str() : nullptr; }
  int32_t Width() const { return surface_.Width(); }
  int32_t Height() const { return surface_.Height(); }
  const Surface& Pixels() const { return surface_; }
  // Opacity mask: width x height bytes from the top row, 0 exactly where the
  // pixel is transparent; empty for blank surfaces.
  const std::vector<uint8_t>& Mask() const { return mask_; }
  // The opaque runs of row y, left to right; none for a row outside.
  std::span<const Run> RunsOfRow(int32_t y) const;
  // For drawing whole rows in one sweep: the runs of row y (inside the
  // picture), then those of every row below it, each row's runs followed by
  // one of length 0.
  const Run* RunsFrom(int32_t y) const { return runs_.data() + firstRun_[static_cast<size_t>(y)]; }

 private:
  void BuildRuns();

  Surface surface_;
  std::vector<uint8_t> mask_;
  std::vector<Run> runs_;           // row by row, each row closed by a run of length 0
  std::vector<uint32_t> firstRun_;  // per row, where its runs start in runs_
  std::string name_;
  bool hasName_ = false;
};
