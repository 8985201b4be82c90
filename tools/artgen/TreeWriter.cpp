/*
 * Turns generated pictures, animations, sounds and raw bytes into files below one root folder.
 * Content that can be checked is checked first, then the name is claimed, and only then is
 * anything encoded and written, so a rejected item leaves no file. Problems are collected as text
 * instead of being thrown, and one mutex guards the claimed names, both result lists and the held
 * pictures. True-colour pictures go to disk at once, while 8-bit ones wait until Finish can build
 * a palette from the whole set.
 */
#include "tools/artgen/TreeWriter.h"

#include <atomic>
#include <fstream>
#include <thread>

#include "game/engine/AsciiCompare.h"
#include "game/engine/LoosePath.h"
#include "tools/artgen/AssetEncoding.h"
#include "tools/artgen/AssetManifest.h"
#include "tools/artgen/Palette8.h"

namespace artgen {

namespace {

// The game forms frame names with "%02i" and keeps at most 99 frames.
constexpr size_t kMaxFrames = 99;

std::string Lower(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) c = AsciiToLower(c);
  return lower;
}

// Also true when the pixel count does not match width times height, so the encoders never get an
// image whose size disagrees with its data.
bool EmptyImage(const Image& image) {
  return image.width <= 0 || image.height <= 0 ||
         image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
}

}  // namespace

// Splits at each backslash by hand, because only Windows treats it as a folder separator:
// "Anim\Cow\Walk.ofs" becomes root, Anim, Cow, Walk.ofs on any platform.
std::filesystem::path AssetPath(const std::filesystem::path& root, const std::string& assetName) {
  std::filesystem::path path = root;
  size_t start = 0;
  while (start <= assetName.size()) {
    const size_t end = assetName.find('\\', start);
    path /= assetName.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return path;
}

TreeWriter::TreeWriter(std::filesystem::path root, ColourSet colours, bool dither)
    : root_(std::move(root)), colours_(colours), dither_(dither) {}

void TreeWriter::Picture(const std::string& name, const Image& image) {
  if (EmptyImage(image)) return Fail("picture \"" + name + "\" is empty");
  const std::string assetName = name + ".bmp";
  if (Claim(assetName)) PutPicture(assetName, image);
}

void TreeWriter::Animation(const AnimationSpec& animation) {
  const std::string what = "animation \"" + animation.folder + "\" \"" + animation.prefix + "\"";
  if (animation.frames.empty() || animation.frames.size() > kMaxFrames)
    return Fail(what + " has " + std::to_string(animation.frames.size()) + " frames (1 to 99 allowed)");
  // Every frame is checked before the first claim, so one bad frame rejects the whole animation
  // and no offsets file is left without its pictures.
  for (const Frame& frame : animation.frames)
    if (EmptyImage(frame.image)) return Fail(what + " has an empty frame");
  const std::string offsetsName = "Anim\\" + animation.folder + "\\" + animation.prefix + ".ofs";
  if (!Claim(offsetsName)) return;
  Write(offsetsName, EncodeOffsets(animation));
  for (size_t i = 0; i < animation.frames.size(); ++i) {
    // Frame numbers start at 1 while the vector starts at 0, so frames[0] becomes frame 1.
    const std::string frameName = FrameName({animation.folder, animation.prefix}, static_cast<int>(i) + 1) + ".bmp";
    if (Claim(frameName)) PutPicture(frameName, animation.frames[i].image);
  }
}

void TreeWriter::Sound(const std::string& name, const artgen::Sound& sound) {
  if (sound.samples.empty() || sound.sampleRate <= 0) return Fail("sound \"" + name + "\" is empty");
  const std::string assetName = name + ".wav";
  if (Claim(assetName)) Write(assetName, EncodeWav(sound));
}

void TreeWriter::File(const std::string& name, const std::vector<uint8_t>& bytes) {
  if (Claim(name)) Write(name, bytes);
}

std::vector<std::string> TreeWriter::Errors() const {
  std::lock_guard lock(mutex_);
  return errors_;
}

std::vector<std::string> TreeWriter::Written() const {
  std::lock_guard lock(mutex_);
  return written_;
}

bool TreeWriter::Claim(const std::string& assetName) {
  // The game's own rule for names that stay inside the asset folder.
  if (assetName.find('/') != std::string::npos || !SplitAssetName(assetName)) {
    Fail("asset name \"" + assetName + "\" is not a relative path with \\ between its parts");
    return false;
  }
  std::lock_guard lock(mutex_);
  if (!claimedLower_.insert(Lower(assetName)).second) {
    // Added directly, since Fail would lock mutex_ again and a std::mutex must not be locked twice
    // by the same thread.
    errors_.push_back("asset \"" + assetName + "\" is made twice");
    return false;
  }
  return true;
}

void TreeWriter::Write(const std::string& assetName, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path path = AssetPath(root_, assetName);
  {
    // Two threads creating the same folders at once may trip over each other.
    std::lock_guard lock(mutex_);
    // A failure here needs no report of its own: the file below then cannot be opened, and that is
    // recorded.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so a write that fails late still shows in the stream state
  // tested next.
  out.close();
  if (!out) return Fail("cannot write \"" + path.string() + "\"");
  std::lock_guard lock(mutex_);
  written_.push_back(assetName);
}

void TreeWriter::PutPicture(const std::string& assetName, const Image& image) {
  if (colours_ == ColourSet::kTrueColour) return Write(assetName, EncodeBmp24(image));
  std::lock_guard lock(mutex_);
  heldPictures_.emplace_back(assetName, image);
}

void TreeWriter::Finish(int threads) {
  std::vector<std::pair<std::string, Image>> pictures;
  {
    // The lock is held only for the swap, because Write takes the same mutex in the workers.
    std::lock_guard lock(mutex_);
    pictures.swap(heldPictures_);
  }
  if (pictures.empty()) return;
  ColourHistogram histogram;
  // The histogram must cover all pictures before the first is encoded, as they share the resulting
  // palette.
  for (const auto& [name, image] : pictures) histogram.Add(image);
  const Palette8 palette = Palette8::FromHistogram(histogram);
  std::atomic<size_t> next{0};
  auto worker = [&] {
    // Each fetch of the counter hands out an index once, so no two workers encode the same
    // picture; a worker stops when its index reaches the picture count.
    for (size_t i = next++; i < pictures.size(); i = next++)
      Write(pictures[i].first, EncodeBmp8(pictures[i].second, palette, dither_));
  };
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread works too: 4 threads start 3 more, and 1 or less
  // starts none.
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& thread : pool) thread.join();
}

void TreeWriter::Fail(std::string error) {
  std::lock_guard lock(mutex_);
  errors_.push_back(std::move(error));
}

}  // namespace artgen
