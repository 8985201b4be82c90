/*
 * Turns a flat list of asset names into the sorted entries the viewer shows, and finds an entry
 * again from a typed name. The names come from a pack's directory or from a walk over loose files,
 * both with "\" between the parts. BuildCatalog first hands the offsets files to
 * AnimationCollector, which merges direction folders into sets and remembers the frame names; a
 * second pass then keeps the pictures that are not frames, and the sounds. Names are compared
 * without regard to case throughout.
 */
#include "tools/nuvoview/AssetCatalog.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include "game/engine/AsciiCompare.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kAnimationFolder = "Anim";
constexpr std::string_view kSoundFolder = "wav";
constexpr int32_t kFirstDirection = 1;
constexpr int32_t kLastDirection = 8;

// The parts are views into name, so the caller's string must outlive them. There is at least one
// part, and doubled separators give empty ones: "a\\b" with two backslashes splits into "a", ""
// and "b".
std::vector<std::string_view> SplitName(std::string_view name) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t end; (end = name.find('\\', start)) != std::string_view::npos; start = end + 1) {
    parts.push_back(name.substr(start, end - start));
  }
  parts.push_back(name.substr(start));
  return parts;
}

// Joins the parts from first up to but not including last; an empty range gives an empty string.
std::string JoinName(const std::vector<std::string_view>& parts, size_t first, size_t last) {
  std::string joined;
  for (size_t i = first; i < last; ++i) {
    if (i > first) joined += '\\';
    joined += parts[i];
  }
  return joined;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), AsciiToLower);
  return lower;
}

// The name must be longer than the extension, so a bare ".bmp" does not count and cutting four
// characters off leaves a non-empty name.
bool HasExtension(std::string_view name, std::string_view extension) {
  return name.size() > extension.size() && AsciiEqualNoCase(name.substr(name.size() - extension.size()), extension);
}

// 1 .. 8 for a direction folder's name, 0 for any other.
int32_t DirectionOf(std::string_view part) {
  if (part.size() != 1 || part[0] < '0' + kFirstDirection || part[0] > '0' + kLastDirection) return 0;
  return part[0] - '0';
}

std::optional<AssetKind> KindOfExtension(std::string_view name) {
  if (HasExtension(name, ".bmp")) return AssetKind::Picture;
  if (HasExtension(name, ".ofs")) return AssetKind::Animation;
  if (HasExtension(name, ".wav")) return AssetKind::Sound;
  return std::nullopt;
}

// Every extension the catalog knows has three letters after the dot.
std::string_view WithoutExtension(std::string_view name) { return name.substr(0, name.size() - 4); }

// Whether name lies below the top folder ("wav\...").
bool InTopFolder(std::string_view name, std::string_view folder) {
  // The size test guards the index after it, and the separator test keeps "wavs\x" from passing as
  // a file below "wav".
  return name.size() > folder.size() && name[folder.size()] == '\\' &&
         AsciiEqualNoCase(name.substr(0, folder.size()), folder);
}

// The animations of the offsets files "Anim\<folder>\<prefix>.ofs"; files
// in direction folders of one set become one entry.
class AnimationCollector {
 public:
  // "Anim\Bovini\Bruna\Cammina\3\Cammina_.ofs" has direction 3, set folder "Bovini\Bruna\Cammina"
  // and set name "Anim\Bovini\Bruna\Cammina\Cammina_". The same prefix in folder 4 gives the same
  // set name, so it only adds a direction to that entry.
  void Add(std::string_view offsetsName) {
    const std::string_view base = WithoutExtension(offsetsName);
    const std::vector<std::string_view> parts = SplitName(base);
    // "Anim", at least one folder, the prefix.
    if (parts.size() < 3 || !InTopFolder(base, kAnimationFolder)) return;
    // Recorded with the direction folder still in it, because the frame pictures lie beside their
    // own offsets file.
    frameBases_.insert(Lower(base));
    const std::string prefix(parts.back());
    const size_t folderEnd = parts.size() - 1;
    const int32_t direction = DirectionOf(parts[folderEnd - 1]);
    // A direction folder directly below "Anim" would leave the set without a folder, so
    // "Anim\1\Walk_" stays a plain animation with folder "1".
    if (direction == 0 || folderEnd - 1 < 2) {
      entries_.push_back({AssetKind::Animation, std::string(base), JoinName(parts, 1, folderEnd), prefix, {}});
      return;
    }
    std::string setFolder = JoinName(parts, 1, folderEnd - 1);
    std::string setName = JoinName(parts, 0, folderEnd - 1) + '\\' + prefix;
    // The map holds an index, not a pointer, since entries_ may reallocate as it grows. The size
    // passed in is the index the new entry gets from the push_back that follows.
    auto [at, isNew] = sets_.try_emplace(Lower(setName), entries_.size());
    if (isNew) entries_.push_back({AssetKind::Animation, std::move(setName), std::move(setFolder), prefix, {}});
    std::vector<int32_t>& directions = entries_[at->second].directions;
    // Names that differ only in case reach the same entry, so a direction may turn up twice; it is
    // listed once.
    if (std::find(directions.begin(), directions.end(), direction) == directions.end()) {
      directions.push_back(direction);
    }
  }

  // A frame picture "<offsets name without .ofs>NN" of a collected animation.
  bool IsFrame(std::string_view pictureName) const {
    // Two digits and at least one character before them. The answer depends on the offsets files
    // added so far, so all of them must go in before the first question.
    if (pictureName.size() < 3) return false;
    const std::string_view digits = pictureName.substr(pictureName.size() - 2);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    return frameBases_.count(Lower(pictureName.substr(0, pictureName.size() - 2))) != 0;
  }

  // Empties the collector of its entries, while sets_ still holds indexes into them; call it last.
  std::vector<CatalogEntry> Take() {
    for (CatalogEntry& entry : entries_) std::sort(entry.directions.begin(), entry.directions.end());
    return std::move(entries_);
  }

 private:
  std::vector<CatalogEntry> entries_;
  std::set<std::string> frameBases_;    // lower-case offsets names without ".ofs"
  std::map<std::string, size_t> sets_;  // lower-case set name to its entry
};

}  // namespace

// The direction is ignored for a plain animation, so callers may pass 0 there.
std::string DirectionFolder(const CatalogEntry& entry, int32_t direction) {
  if (entry.directions.empty()) return entry.folder;
  return entry.folder + '\\' + std::to_string(direction);
}

std::string AnimationBase(const CatalogEntry& entry, int32_t direction) {
  return std::string(kAnimationFolder) + '\\' + DirectionFolder(entry, direction) + '\\' + entry.prefix;
}

std::vector<std::string> PackAssetNames(const PackFile& pack) {
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(pack.Count()));
  for (int32_t i = 0; i < pack.Count(); ++i) names.push_back(pack.Entry(i).name);
  return names;
}

// Names are appended to the list as they are found, so after a failure it may hold part of the
// tree.
bool LooseAssetNames(const fs::path& root, std::vector<std::string>& names, std::string& error) {
  std::error_code code;
  if (!fs::is_directory(root, code)) {
    error = root.string() + ": not a folder";
    return false;
  }
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, code);
  for (; !code && it != fs::recursive_directory_iterator(); it.increment(code)) {
    // Kept apart from code: a file whose type cannot be read is skipped, whereas an error in code
    // ends the whole walk.
    std::error_code ignored;
    if (!it->is_regular_file(ignored)) continue;
    std::string name;
    for (const fs::path& part : it->path().lexically_relative(root)) {
      if (!name.empty()) name += '\\';
      name += part.string();
    }
    names.push_back(std::move(name));
  }
  if (code) {
    error = root.string() + ": " + code.message();
    return false;
  }
  return true;
}

std::vector<CatalogEntry> BuildCatalog(const std::vector<std::string>& assetNames) {
  // The offsets files need a pass of their own because a frame picture may come before its offsets
  // file in the list.
  AnimationCollector animations;
  for (const std::string& name : assetNames) {
    if (HasExtension(name, ".ofs")) animations.Add(name);
  }
  std::vector<CatalogEntry> catalog;
  for (const std::string& name : assetNames) {
    if (HasExtension(name, ".bmp") && !animations.IsFrame(WithoutExtension(name))) {
      catalog.push_back({AssetKind::Picture, std::string(WithoutExtension(name)), {}, {}, {}});
    } else if (HasExtension(name, ".wav") && InTopFolder(name, kSoundFolder)) {
      catalog.push_back({AssetKind::Sound, std::string(WithoutExtension(name)), {}, {}, {}});
    }
  }
  std::vector<CatalogEntry> collected = animations.Take();
  catalog.insert(catalog.end(), std::make_move_iterator(collected.begin()), std::make_move_iterator(collected.end()));
  // Entries of the same name are ordered by kind: picture, animation, sound. Full ties keep the
  // order they had before sorting.
  std::stable_sort(catalog.begin(), catalog.end(), [](const CatalogEntry& a, const CatalogEntry& b) {
    const int order = AsciiCompareNoCase(a.name, b.name);
    return order != 0 ? order < 0 : a.kind < b.kind;
  });
  return catalog;
}

int32_t FindCatalogEntry(const std::vector<CatalogEntry>& catalog, std::string_view name) {
  std::string wanted(name);
  std::replace(wanted.begin(), wanted.end(), '/', '\\');
  // An extension narrows the search to its kind and is then cut off; without one, the first entry
  // of that name in the catalog wins, whatever its kind.
  const std::optional<AssetKind> kind = KindOfExtension(wanted);
  if (kind) wanted.resize(wanted.size() - 4);
  const auto matches = [&](const CatalogEntry& entry, std::string_view entryName) {
    return (!kind || entry.kind == *kind) && AsciiEqualNoCase(entry.name, entryName);
  };
  for (size_t i = 0; i < catalog.size(); ++i) {
    if (matches(catalog[i], wanted)) return static_cast<int32_t>(i);
  }
  // One direction of a set: "Anim\<set folder>\<direction>\<prefix>".
  const std::vector<std::string_view> parts = SplitName(wanted);
  if (parts.size() < 4) return -1;
  const int32_t direction = DirectionOf(parts[parts.size() - 2]);
  if (direction == 0) return -1;
  // "Anim/Bovini/Bruna/Cammina/3/Cammina_.ofs" becomes the set name
  // "Anim\Bovini\Bruna\Cammina\Cammina_" with direction 3. It matches only if the set lists that
  // direction.
  const std::string setName = JoinName(parts, 0, parts.size() - 2) + '\\' + std::string(parts.back());
  for (size_t i = 0; i < catalog.size(); ++i) {
    const std::vector<int32_t>& directions = catalog[i].directions;
    if (std::find(directions.begin(), directions.end(), direction) != directions.end() &&
        matches(catalog[i], setName)) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}
