/*
 * Tests how asset names become catalogue entries and how an entry is found again by name. Two
 * helpers build a catalogue from a pack and from a loose folder, both through BuildCatalog, so
 * their results can be compared directly. Other tests hand BuildCatalog names of their own or
 * search the loose catalogue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/PackFile.h"
#include "tools/nuvoview/AssetCatalog.h"
#include "tools/nuvoview/tests/ViewerAssets.h"

namespace {

std::vector<CatalogEntry> PackCatalog(const std::string& pack) {
  PackFile file;
  // EXPECT does not end the helper, so after a failed open the catalogue is still built and the
  // calling test reports its difference as well.
  EXPECT_TRUE(file.Open(pack.c_str())) << file.OpenError();
  return BuildCatalog(PackAssetNames(file));
}

std::vector<CatalogEntry> LooseCatalog(const std::string& root) {
  std::vector<std::string> names;
  std::string error;
  EXPECT_TRUE(LooseAssetNames(root, names, error)) << error;
  return BuildCatalog(names);
}

TEST(AssetCatalog, APackAndItsLooseFolderListTheSameEntries) {
  const ViewerAssets assets;
  // Whole vectors are compared, so the order of the entries counts as well as their fields: kind,
  // name, folder, prefix and directions.
  const std::vector<CatalogEntry> expected{
      {AssetKind::Animation, "Anim\\Herd\\Walk\\Walk_", "Herd\\Walk", "Walk_", {1, 2, 3}},
      {AssetKind::Animation, "Anim\\Test\\Blink\\Blink_", "Test\\Blink", "Blink_", {}},
      {AssetKind::Picture, "Pulsanti\\Stop\\Enabled", "", "", {}},
      {AssetKind::Picture, "Screens\\Logo", "", "", {}},
      {AssetKind::Sound, "wav\\Intro\\Click", "", "", {}},
      {AssetKind::Sound, "wav\\Moo", "", "", {}},
  };
  EXPECT_EQ(LooseCatalog(assets.Loose()), expected) << "frames, stray offsets files and text files are no entries";
  EXPECT_EQ(PackCatalog(assets.Pack()), expected);
}

TEST(AssetCatalog, DirectionsAreGroupedOnlyUnderOneSetFolder) {
  const std::vector<CatalogEntry> catalog = BuildCatalog({
      "Anim\\Vetture\\Ape\\Cammina\\8\\Cammina_.ofs",
      "anim\\vetture\\ape\\cammina\\4\\CAMMINA_.ofs",  // case differs: still the same set
      "Anim\\Vetture\\Ape\\Cammina\\9\\Cammina_.ofs",  // 9 is no direction
      "Anim\\3\\Lone_.ofs",                            // a direction folder needs a set folder above it
  });
  // ASSERT, because the lines below index three entries. Four names make three: directions 8 and 4
  // merge into one set, while 9 and the lone folder stand alone.
  ASSERT_EQ(catalog.size(), 3u);
  // Given last but expected first, so the entries must come out sorted.
  EXPECT_EQ(catalog[0].name, "Anim\\3\\Lone_");
  EXPECT_TRUE(catalog[0].directions.empty());
  EXPECT_EQ(catalog[1].name, "Anim\\Vetture\\Ape\\Cammina\\9\\Cammina_");
  // The direction folder drops out of a set's name, and the spelling expected is that of the name
  // given first.
  EXPECT_EQ(catalog[2].name, "Anim\\Vetture\\Ape\\Cammina\\Cammina_");
  // The names came as 8, then 4; the numbers are expected in rising order.
  EXPECT_EQ(catalog[2].directions, (std::vector<int32_t>{4, 8}));
  EXPECT_EQ(DirectionFolder(catalog[2], 4), "Vetture\\Ape\\Cammina\\4");
}

TEST(AssetCatalog, FindsAnEntryByAnyNameOfIt) {
  const ViewerAssets assets;
  const std::vector<CatalogEntry> catalog = LooseCatalog(assets.Loose());
  // Each row pairs a name as a user might type it with the entry it should lead to: either slash,
  // any case, with or without the extension, and with a direction folder in it.
  const struct {
    const char* name;
    const char* found;  // null: nothing
  } cases[] = {
      {"Screens\\Logo", "Screens\\Logo"},
      {"screens/logo.BMP", "Screens\\Logo"},
      {"Anim/Test/Blink/Blink_.ofs", "Anim\\Test\\Blink\\Blink_"},
      {"Anim\\Herd\\Walk\\2\\Walk_", "Anim\\Herd\\Walk\\Walk_"},
      {"Anim\\Herd\\Walk\\7\\Walk_", nullptr},  // no such direction
      {"wav\\Moo.wav", "wav\\Moo"},
      {"Screens\\Logo.wav", nullptr},            // the extension names the kind
      {"Anim\\Test\\Blink\\Blink_01", nullptr},  // frames are part of their animation
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const int32_t index = FindCatalogEntry(catalog, c.name);
    // The three branches keep a negative index from ever reaching the vector, and a failed row
    // does not stop the ones after it.
    if (!c.found) {
      EXPECT_EQ(index, -1) << c.name;
    } else if (index < 0) {
      ADD_FAILURE() << c.name << " not found";
    } else {
      EXPECT_EQ(catalog[static_cast<size_t>(index)].name, c.found) << c.name;
    }
  }
}

TEST(AssetCatalog, AFolderThatCannotBeWalkedSaysSo) {
  std::vector<std::string> names;
  std::string error;
  EXPECT_FALSE(LooseAssetNames("/nonexistent/nuvoview", names, error));
  // The error text must name the folder, so that a mistyped path can be recognised from the
  // message.
  EXPECT_NE(error.find("/nonexistent/nuvoview"), std::string::npos) << error;
}

}  // namespace
