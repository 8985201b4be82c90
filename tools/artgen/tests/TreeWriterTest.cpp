/*
 * Drives a TreeWriter over a temporary folder and inspects both the files on disk and the error
 * list. Refused assets are collected in Errors() instead of thrown, so a test can go on using the
 * same writer. In true colour a picture can be read back before Finish; in 8-bit mode pictures
 * wait for Finish, because the shared palette depends on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tests/kit/TempFolder.h"
#include "tools/artgen/TreeWriter.h"

namespace artgen {
namespace {

// A file that cannot be opened reads as empty, so check the size before indexing where that could
// happen.
std::vector<uint8_t> Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only red varies, which lets a test recognise a picture by a single byte.
Image Dot(uint8_t red) {
  Image image(2, 2);
  for (Rgba& p : image.pixels) p = {red, 100, 50, 255};
  return image;
}

// The two frames differ in both colour and offsets.
AnimationSpec TwoFrames() {
  AnimationSpec animation{"Mouse\\Default", "Default_", {}, 10};
  animation.frames = {{Dot(10), 0, 0}, {Dot(200), 1, 1}};
  return animation;
}

TEST(TreeWriter, LaysOutPicturesAnimationsSoundsAndFilesAsTheGameNamesThem) {
  TempFolder folder;
  TreeWriter tree(folder.Path(), ColourSet::kTrueColour);
  tree.Picture("Screens\\GameScr", Dot(1));
  tree.Animation(TwoFrames());
  tree.Sound("wav\\Ape", Sound{22050, {1, 2, 3}});
  tree.File("Levels\\Buildings.txt", {'A', '\r', '\n'});
  // Six files result: one picture, an offsets file with two numbered frames, one sound and one
  // plain file. Frame numbers start at 01.
  tree.Finish(1);
  EXPECT_TRUE(tree.Errors().empty());
  for (const char* file :
       {"Screens/GameScr.bmp", "Anim/Mouse/Default/Default_.ofs", "Anim/Mouse/Default/Default_01.bmp",
        "Anim/Mouse/Default/Default_02.bmp", "wav/Ape.wav", "Levels/Buildings.txt"})
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / file)) << file;
  EXPECT_FALSE(std::filesystem::exists(folder / "Anim/Mouse/Default/Default_03.bmp"));
  EXPECT_EQ(tree.Written().size(), 6u);
}

TEST(TreeWriter, RefusesWhatTheGameCouldNotLoad) {
  TempFolder folder;
  TreeWriter tree(folder.Path(), ColourSet::kTrueColour);
  AnimationSpec tooMany = TwoFrames();
  tooMany.folder = "Extra\\Lots";
  // The two frames already there stay and 98 are added, one more in total than the 99 allowed.
  tooMany.frames.resize(100, {Dot(5), 0, 0});
  AnimationSpec none = TwoFrames();
  none.folder = "Extra\\None";
  none.frames.clear();
  const struct {
    std::function<void()> make;
    const char* what;
  } cases[] = {
      {[&] { tree.Picture("..\\Outside", Dot(1)); }, "a name leaving the tree"},
      {[&] { tree.Picture("Screens/Slash", Dot(1)); }, "a slash instead of a backslash"},
      {[&] { tree.Picture("Screens\\Empty", Image()); }, "an empty picture"},
      {[&] { tree.Animation(tooMany); }, "100 frames (the game keeps 99)"},
      {[&] { tree.Animation(none); }, "no frames"},
      {[&] { tree.Sound("wav\\Silent", Sound{}); }, "an empty sound"},
  };
  // Each case must add exactly one error, so the count is compared with the one before it rather
  // than with a fixed number.
  size_t before = 0;
  for (const auto& c : cases) {
    c.make();
    EXPECT_EQ(tree.Errors().size(), before + 1) << c.what;
    before = tree.Errors().size();
  }
  // Had the ".." been followed, the picture would have landed beside the temporary folder.
  EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path() / "Outside.bmp"));
}

TEST(TreeWriter, ANameMadeTwiceIsAnErrorWhateverItsCase) {
  TempFolder folder;
  TreeWriter tree(folder.Path(), ColourSet::kTrueColour);
  tree.Picture("Screens\\Credits", Dot(1));
  tree.Picture("SCREENS\\credits", Dot(2));
  ASSERT_EQ(tree.Errors().size(), 1u) << "the game finds assets without regard to case";
  EXPECT_NE(tree.Errors()[0].find("twice"), std::string::npos);
  // Pixels start after 14 + 40 header bytes and are stored blue, green, red, so byte 56 is the
  // first pixel's red: 1 from the first Dot, not 2.
  EXPECT_EQ(Read(folder / "Screens/Credits.bmp")[54 + 2], 1) << "the first stays";
}

TEST(TreeWriter, EightBitPicturesShareOnePaletteWrittenAtFinish) {
  TempFolder folder;
  TreeWriter tree(folder.Path(), ColourSet::k8Bit);
  tree.Picture("Screens\\GameScr", Dot(250));
  tree.Animation(TwoFrames());
  EXPECT_FALSE(std::filesystem::exists(folder / "Screens/GameScr.bmp")) << "held until the palette is known";
  tree.Finish(2);
  EXPECT_TRUE(tree.Errors().empty());
  std::vector<std::vector<uint8_t>> tables;
  for (const char* file :
       {"Screens/GameScr.bmp", "Anim/Mouse/Default/Default_01.bmp", "Anim/Mouse/Default/Default_02.bmp"}) {
    const std::vector<uint8_t> bytes = Read(folder / file);
    // A palette is 256 entries of 4 bytes, right behind the 54 header bytes.
    ASSERT_GE(bytes.size(), 54u + 1024) << file;
    // Byte 28 of a bitmap holds its bits per pixel.
    EXPECT_EQ(bytes[28], 8) << file;
    tables.emplace_back(bytes.begin() + 54, bytes.begin() + 54 + 1024);
  }
  // The pictures hold three different reds (250, 10 and 200), so tables made for each picture
  // alone would not match.
  EXPECT_EQ(tables[0], tables[1]);
  EXPECT_EQ(tables[0], tables[2]);
}

}  // namespace
}  // namespace artgen
