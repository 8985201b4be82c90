/*
 * Runs the command line without a window and judges it by what it leaves behind: exit status,
 * error text and picture file. Each test gets a fresh HeadlessRender fixture with its own assets,
 * as a pack and as a loose folder. Render starts Nuvoview and reads the written bitmap back
 * through ReadBmp24; the tests then look for the assets' solid colours in its pixels. Searching by
 * colour spares them a stored reference image.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/kit/ToolOutcome.h"
#include "tools/nuvoview/Nuvoview.h"
#include "tools/nuvoview/ViewerScreen.h"
#include "tools/nuvoview/tests/ViewerAssets.h"

namespace fs = std::filesystem;

namespace {

// The tests have no window system: only headless runs can open a screen.
ToolOutcome Nuvoview(const std::vector<std::string>& args) {
  return RunTool([](const std::vector<std::string>& words, std::ostream& out,
                    std::ostream& err) { return RunNuvoview(words, out, err, nullptr); },
                 args);
}

// Builds the number from its highest byte down: hex 36 00 00 00 gives 54. The cast to uint8_t
// stops bytes above 7F from being extended with their sign. The caller makes sure that four bytes
// are there.
uint32_t Le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

// A 24-bit bottom-up bitmap as pixels (red << 16 | green << 8 | blue) from
// the top row; empty when the file is not one.
struct Picture {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;

  uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // The box of the pixels of one colour, and how many there are.
  Rect BoxOf(uint32_t colour, int& count) const {
    // Starts inverted, so the first match sets every edge; with no match it stays so and count is
    // 0. Right and bottom lie one past the last pixel, so for a solid rectangle Width() * Height()
    // equals count.
    Rect box{width, height, 0, 0};
    count = 0;
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        if (At(x, y) != colour) continue;
        ++count;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
      }
    }
    return box;
  }
  int Count(uint32_t colour) const {
    int count = 0;
    BoxOf(colour, count);
    return count;
  }
};

Picture ReadBmp24(const fs::path& file) {
  const std::string b = ReadWholeFile(file);
  Picture picture;
  // The file header's 14 bytes and the information header's 40 make 54, so the fields read here
  // and below exist. The bit depth is the upper half of the word at 26, after the plane count.
  if (b.size() < 54 || b.compare(0, 2, "BM") != 0 || Le32(b, 14) != 40 || (Le32(b, 26) >> 16) != 24 ||
      Le32(b, 30) != 0) {
    return picture;
  }
  picture.width = static_cast<int32_t>(Le32(b, 18));
  picture.height = static_cast<int32_t>(Le32(b, 22));
  // Rows are padded to a multiple of four bytes: 2 pixels take 6 bytes and get 8, while 800 take
  // 2400 and need no padding.
  const size_t row = (static_cast<size_t>(picture.width) * 3 + 3) & ~size_t{3};
  const size_t start = Le32(b, 10);
  // A file cut short gives an empty picture instead of reads past its end.
  if (b.size() < start + row * picture.height) return {};
  for (int32_t y = 0; y < picture.height; ++y) {
    const size_t at = start + row * static_cast<size_t>(picture.height - 1 - y);
    for (int32_t x = 0; x < picture.width; ++x) {
      const auto byte = [&](size_t i) {
        return uint32_t{static_cast<uint8_t>(b[at + 3 * static_cast<size_t>(x) + i])};
      };
      picture.pixels.push_back(byte(2) << 16 | byte(1) << 8 | byte(0));
    }
  }
  return picture;
}

class HeadlessRender : public ::testing::Test {
 protected:
  // Renders name after ticks from the pack or the loose folder; the
  // picture written, empty when the run failed.
  Picture Render(bool fromPack, const std::string& name, int ticks, const std::string& file = "out.bmp") {
    const fs::path out = assets.folder.Path() / file;
    const ToolOutcome run = Nuvoview({fromPack ? "--pack" : "--folder", fromPack ? pack : assets.Loose(), "--headless",
                                      "--frame", name, "--ticks", std::to_string(ticks), "--out", out.string()});
    // EXPECT does not end the test, so callers have to check the picture's size before they rely
    // on its pixels.
    EXPECT_EQ(run.status, 0) << run.err;
    return ReadBmp24(out);
  }

  // Must stay above pack, whose initialiser uses it: members are set up in the order of their
  // declaration.
  const ViewerAssets assets;
  const std::string pack = assets.Pack();
};

TEST_F(HeadlessRender, TheWrittenPictureShowsTheFrameOfThatTick) {
  // The ticks lie around the frame changes: one tick before kBlinkTicksPerFrame the first frame
  // still shows, at it the second, and at twice that the first again. The second case also names
  // its entry in lower case, with "/" and the extension. A still picture must not change in 100
  // ticks.
  const struct {
    bool fromPack;
    const char* name;
    int ticks;
    Rgb shown;
    int pixels;
    Rgb hidden;
  } cases[] = {
      {true, "Anim\\Test\\Blink\\Blink_", 0, kBlinkFirst, kBlinkWidth * kBlinkHeight, kBlinkSecond},
      {true, "anim/test/blink/blink_.ofs", kBlinkTicksPerFrame - 1, kBlinkFirst, kBlinkWidth * kBlinkHeight,
       kBlinkSecond},
      {true, "Anim\\Test\\Blink\\Blink_", kBlinkTicksPerFrame, kBlinkSecond, kBlinkWidth * kBlinkHeight, kBlinkFirst},
      {false, "Anim\\Test\\Blink\\Blink_", 2 * kBlinkTicksPerFrame, kBlinkFirst, kBlinkWidth * kBlinkHeight,
       kBlinkSecond},
      {false, "Screens\\Logo", 0, kLogoColour, kLogoWidth * kLogoHeight, kBlinkFirst},
      {true, "Screens\\Logo", 100, kLogoColour, kLogoWidth * kLogoHeight, kBlinkFirst},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fromPack ? "pack " : "folder ") + c.name + " after " + std::to_string(c.ticks));
    const Picture picture = Render(c.fromPack, c.name, c.ticks);
    ASSERT_EQ(picture.width, 800);
    ASSERT_EQ(picture.height, 600);
    int count = 0;
    const Rect box = picture.BoxOf(Packed(c.shown), count);
    // The count alone would accept scattered pixels and the box alone a hollow shape; together
    // they prove one solid rectangle of the expected area.
    EXPECT_EQ(count, c.pixels) << "the frame is not drawn whole and unscaled";
    EXPECT_EQ(box.Width() * box.Height(), c.pixels) << "the frame's pixels are not one rectangle";
    EXPECT_TRUE(box.left >= ViewerScreen::kStage.left && box.right <= ViewerScreen::kStage.right &&
                box.top >= ViewerScreen::kStage.top && box.bottom <= ViewerScreen::kStage.bottom)
        << "drawn outside the stage";
    EXPECT_EQ(picture.Count(Packed(c.hidden)), 0);
  }
}

TEST_F(HeadlessRender, TheDirectionsOfASetStandSideBySideInTheirOrder) {
  const Picture picture = Render(true, "Anim/Herd/Walk/Walk_", 0);
  ASSERT_EQ(picture.width, 800);
  std::vector<Rect> boxes;
  for (const Rgb& colour : kWalkColours) {
    int count = 0;
    boxes.push_back(picture.BoxOf(Packed(colour), count));
    EXPECT_EQ(count, kWalkWidth * kWalkHeight);
  }
  for (size_t i = 1; i < boxes.size(); ++i) {
    // right is exclusive, so this asks for at least one free pixel between neighbours.
    EXPECT_GT(boxes[i].left, boxes[i - 1].right) << "direction " << i + 1 << " is not right of " << i;
    EXPECT_EQ(boxes[i].top, boxes[0].top) << "direction " << i + 1 << " is not on the same row";
  }
}

TEST_F(HeadlessRender, APngHoldsTheSamePixelsAsTheBitmap) {
  if (std::system("command -v convert > /dev/null") != 0) GTEST_SKIP() << "ImageMagick's convert is not installed";
  const Picture bitmap = Render(true, "Anim\\Herd\\Walk\\Walk_", 0, "same.bmp");
  // Called for the file and the status check; the returned picture is empty, since ReadBmp24 does
  // not read PNG.
  Render(true, "Anim\\Herd\\Walk\\Walk_", 0, "same.png");
  const fs::path png = assets.folder.Path() / "same.png";
  const fs::path back = assets.folder.Path() / "back.bmp";
  // BMP3 with TrueColor asks for the 40-byte header and 24 bits per pixel, the form ReadBmp24
  // accepts.
  const std::string command = "convert '" + png.string() + "' -type TrueColor BMP3:'" + back.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << "ImageMagick cannot read the PNG";
  const Picture decoded = ReadBmp24(back);
  EXPECT_EQ(decoded.width, bitmap.width);
  EXPECT_EQ(decoded.height, bitmap.height);
  EXPECT_TRUE(decoded.pixels == bitmap.pixels) << "the PNG's pixels differ from the bitmap's";
}

TEST_F(HeadlessRender, FailuresSayWhyAndWriteNothing) {
  // The damaged assets fail at different steps: Broken's second picture is no bitmap, Gap's second
  // picture is absent, Junk has a wrong signature, and Hiss has the RIFF and WAVE marks but no
  // proper chunks.
  assets.Write("Anim/Bad/Broken/Broken_.ofs", Offsets(2, 0, 0));
  assets.Write("Anim/Bad/Broken/Broken_01.bmp", SolidPicture(2, 2, kLogoColour));
  assets.Write("Anim/Bad/Broken/Broken_02.bmp", "BM not a bitmap");
  assets.Write("Anim/Bad/Gap/Gap_.ofs", Offsets(2, 0, 0));
  assets.Write("Anim/Bad/Gap/Gap_01.bmp", SolidPicture(2, 2, kLogoColour));
  assets.Write("Anim/Bad/Junk/Junk_.ofs", "JUNK");
  assets.Write("wav/Hiss.wav", "RIFF....WAVEjunk");
  const std::string loose = assets.Loose();
  const std::string out = (assets.folder.Path() / "never.bmp").string();
  const auto headless = [&](std::vector<std::string> source, const std::string& name, const std::string& file) {
    source.insert(source.end(), {"--headless", "--frame", name, "--out", file});
    return source;
  };
  // Status 1 is a well-formed command that could not be carried out, 2 a command line refused as
  // such, which is why "a" and "b" need not exist.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {headless({"--pack", loose + "/missing.dat"}, "Screens\\Logo", out), 1, "cannot open the pack"},
      {headless({"--pack", loose + "/Params.txt"}, "Screens\\Logo", out), 1, "cannot open the pack"},
      {headless({"--folder", loose + "/nowhere"}, "Screens\\Logo", out), 1, "nowhere"},
      {headless({"--folder", loose}, "Screens\\Nothing", out), 1,
       "no picture, animation or sound named Screens\\Nothing"},
      {headless({"--folder", loose}, "Anim\\Bad\\Broken\\Broken_", out), 1, "Broken_02.bmp: Invalid BMP Format"},
      {headless({"--folder", loose}, "Anim\\Bad\\Gap\\Gap_", out), 1, "Anim\\Bad\\Gap\\Gap_02"},
      {headless({"--folder", loose}, "Anim\\Bad\\Junk\\Junk_", out), 1, "Junk_.ofs: not an offsets file"},
      {headless({"--folder", loose}, "wav\\Hiss", out), 1, "Invalid WAV resource wav\\Hiss.wav"},
      {headless({"--folder", loose}, "Screens\\Logo", out + ".gif"), 1, "must end in .bmp or .png"},
      {headless({"--folder", loose}, "Screens\\Logo", loose + "/no/such/folder/out.bmp"), 1, "cannot be written"},
      {{"--pack", "a", "--folder", "b"}, 2, "not both"},
      {{"--headless", "--frame", "Screens\\Logo"}, 2, "--headless goes with --frame and --out"},
      {{"--out", out}, 2, "--headless goes with --frame and --out"},
      {{"--headless", "--frame", "x", "--out", out, "--ticks", "-1"}, 2, "--ticks takes"},
      {{"--ticks", "12x"}, 2, "--ticks takes"},
      {{"--frame"}, 2, "--frame needs a value"},
      {{"--zoom", "2"}, 2, "unknown option --zoom"},
  };
  for (const auto& c : cases) {
    const ToolOutcome run = Nuvoview(c.args);
    EXPECT_EQ(run.status, c.status) << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  // One look after all cases is enough, since a file left by any of them would still be there. The
  // iterator does not descend, so the source bitmaps in the folders below do not count.
  for (const auto& entry : fs::directory_iterator(assets.folder.Path())) {
    EXPECT_NE(entry.path().extension(), ".bmp") << entry.path() << " written by a failed run";
  }
}

}  // namespace
