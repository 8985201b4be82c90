#pragma once

// What an asset set holds, as the viewer lists it: the pictures, the
// animations (one entry per offsets file, or one per set of direction
// folders "1" .. "8") and the sounds, by the names the game asks for them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/engine/PackFile.h"

enum class AssetKind { Picture, Animation, Sound };

struct CatalogEntry {
  AssetKind kind = AssetKind::Picture;
  // Pictures and sounds: the asset name without its extension
  // ("Screens\GameScr", "wav\Ape_Clacson"). Animations: "Anim\<folder>\<prefix>",
  // where a direction set leaves the direction folder out
  // ("Anim\Bovini\Bruna\Cammina\Cammina_").
  std::string name;
  // Animations: the folder below "Anim" and the frame prefix, as
  // LoadAnimation takes them; a direction set's folder lacks the direction.
  std::string folder;
  std::string prefix;
  // The direction folders of a set, ascending; empty for a plain animation.
  std::vector<int32_t> directions;

  bool operator==(const CatalogEntry&) const = default;
};

// The folder LoadAnimation takes for one direction of a set (the entry's own
// folder for a plain animation).
std::string DirectionFolder(const CatalogEntry& entry, int32_t direction);

// "Anim\<folder>\<prefix>" of that direction: the offsets file's name
// without ".ofs", and the frame pictures' names without their number.
std::string AnimationBase(const CatalogEntry& entry, int32_t direction);

// Every entry name of the pack's directory.
std::vector<std::string> PackAssetNames(const PackFile& pack);

// Every regular file below root, named as the game names assets: the path
// relative to root with "\" between the parts. False, with the reason in
// error, when root cannot be walked.
bool LooseAssetNames(const std::filesystem::path& root, std::vector<std::string>& names, std::string& error);

// The entries the asset names make, sorted by name (case-insensitive). Frame
// pictures of a listed animation are part of it, not pictures of their own;
// offsets files outside "Anim", sounds outside "wav" and other files are
// left out, since the game never loads them as such.
std::vector<CatalogEntry> BuildCatalog(const std::vector<std::string>& assetNames);

// The entry a name given by the user means: an entry's name, or an asset
// name of it (with its extension, or one direction of a set), with "/" or
// "\" between the parts and in any case. -1 when none.
int32_t FindCatalogEntry(const std::vector<CatalogEntry>& catalog, std::string_view name);
