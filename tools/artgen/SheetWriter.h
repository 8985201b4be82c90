#pragma once

// The asset sink behind "artgen --sheet": it keeps every picture and
// animation and then lays them out as PNG contact sheets for a person to
// look at. Transparent pixels show the sheet's slate background, exactly
// where the game's colour key would let the ground show through.

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tools/artgen/AssetSink.h"

namespace artgen {

class SheetWriter : public AssetSink {
 public:
  void Picture(const std::string& name, const Image& image) override;
  void Animation(const AnimationSpec& animation) override;
  void Sound(const std::string&, const artgen::Sound&) override {}
  void File(const std::string&, const std::vector<uint8_t>&) override {}

  // Writes the sheets into dir: one per animation in eight directions (a
  // row per direction), one for all buttons (their four states side by
  // side), one per top folder for the other animations, the tile sheet
  // enlarged, large pictures halved and the small ones together. Returns the
  // files written; empty strings in errors on success.
  std::vector<std::filesystem::path> WriteSheets(const std::filesystem::path& dir, std::vector<std::string>& errors);

 private:
  std::mutex mutex_;
  std::map<std::string, Image> pictures_;
  std::vector<AnimationSpec> animations_;
};

}  // namespace artgen
