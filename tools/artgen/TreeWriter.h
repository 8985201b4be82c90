#pragma once

// The asset sink that writes the loose-file tree: each picture a BMP, each
// animation its offsets file and numbered frames, each sound a WAV, under one
// folder, "\" in the names turned into folders. Generators may call it from
// several threads at once. The 8-bit set keeps its pictures until Finish,
// because their shared palette is made from all of them.

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/artgen/AssetSink.h"

namespace artgen {

enum class ColourSet { kTrueColour, k8Bit };

class TreeWriter : public AssetSink {
 public:
  TreeWriter(std::filesystem::path root, ColourSet colours, bool dither = false);

  void Picture(const std::string& name, const Image& image) override;
  void Animation(const AnimationSpec& animation) override;
  void Sound(const std::string& name, const artgen::Sound& sound) override;
  void File(const std::string& name, const std::vector<uint8_t>& bytes) override;

  // Writes what is still held back (the 8-bit pictures), on up to threads
  // threads. Call once, after the last generator.
  void Finish(int threads);

  // Everything that went wrong (bad names, a name given twice, empty
  // pictures, files that could not be written), one line each.
  std::vector<std::string> Errors() const;
  // The asset names written so far ("Screens\GameScr.bmp"), in no set order.
  std::vector<std::string> Written() const;

 private:
  // Claims an asset name; false (and an error) when it is malformed or
  // was written before under any case.
  bool Claim(const std::string& assetName);
  void PutPicture(const std::string& assetName, const Image& image);
  void Write(const std::string& assetName, const std::vector<uint8_t>& bytes);
  void Fail(std::string error);

  std::filesystem::path root_;
  ColourSet colours_;
  bool dither_;
  mutable std::mutex mutex_;
  std::set<std::string> claimedLower_;
  std::vector<std::string> written_;
  std::vector<std::string> errors_;
  std::vector<std::pair<std::string, Image>> heldPictures_;  // 8-bit set only
};

// The path below root of an asset name: each "\" becomes a folder.
std::filesystem::path AssetPath(const std::filesystem::path& root, const std::string& assetName);

}  // namespace artgen
