#pragma once

// A small asset set for the viewer's tests, written as loose files and packed
// with nuvopack: a picture, a two-frame animation, a set of three directions
// and two sounds, each picture of one colour, so a rendered screen tells
// which frame it shows by counting pixels of that colour.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/kit/BmpBytes.h"
#include "tests/kit/OffsetsBytes.h"
#include "tests/kit/TempFolder.h"
#include "tests/kit/WavBytes.h"
#include "tools/nuvopack/Nuvopack.h"

// Colours as the presented frame holds them: red << 16 | green << 8 | blue.
constexpr uint32_t Packed(const Rgb& c) { return uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2]; }

inline const Rgb kLogoColour{200, 40, 40};
inline const Rgb kBlinkFirst{250, 200, 0};
inline const Rgb kBlinkSecond{0, 200, 250};
inline const std::vector<Rgb> kWalkColours{{10, 250, 10}, {250, 10, 250}, {30, 60, 220}};

constexpr int32_t kLogoWidth = 30, kLogoHeight = 20;
constexpr int32_t kBlinkWidth = 20, kBlinkHeight = 10;
constexpr int32_t kWalkWidth = 12, kWalkHeight = 8;
// Two frames over one second at 60 ticks a second.
constexpr int32_t kBlinkTicksPerFrame = 30;

// A width x height picture of one colour, as a file's bytes.
inline std::string SolidPicture(int32_t width, int32_t height, const Rgb& colour) {
  std::vector<uint8_t> pixels;
  for (int32_t i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {colour[2], colour[1], colour[0]});
  return AsString(Bmp24(width, height, pixels));
}

inline std::string Offsets(int32_t frames, int32_t x, int32_t y) {
  TestOffsets spec;
  spec.frames.assign(static_cast<size_t>(frames), {x, y});
  spec.duration = 10;
  return AsString(MakeOffsets(spec));
}

// The sample set below folder.Path() / "assets", and its pack beside it.
class ViewerAssets {
 public:
  ViewerAssets() {
    Write("Screens/Logo.bmp", SolidPicture(kLogoWidth, kLogoHeight, kLogoColour));
    Write("Pulsanti/Stop/Enabled.bmp", SolidPicture(4, 4, {90, 90, 90}));
    Write("Anim/Test/Blink/Blink_.ofs", Offsets(2, 0, 0));
    Write("Anim/Test/Blink/Blink_01.bmp", SolidPicture(kBlinkWidth, kBlinkHeight, kBlinkFirst));
    Write("Anim/Test/Blink/Blink_02.bmp", SolidPicture(kBlinkWidth, kBlinkHeight, kBlinkSecond));
    for (size_t d = 0; d < kWalkColours.size(); ++d) {
      const std::string walk = "Anim/Herd/Walk/" + std::to_string(d + 1) + "/";
      Write(walk + "Walk_.ofs", Offsets(1, -kWalkWidth / 2, -kWalkHeight));
      Write(walk + "Walk_01.bmp", SolidPicture(kWalkWidth, kWalkHeight, kWalkColours[d]));
    }
    Write("wav/Moo.wav", MonoWav(std::vector<int16_t>(4410, 1000)));
    Write("wav/Intro/Click.wav", MonoWav({1, 2, 3, 4}));
    // Neither is anything the viewer lists.
    Write("Params.txt", "COSTO_TORO=1000\r\n");
    Write("Other/Stray.ofs", Offsets(1, 0, 0));
  }

  void Write(const std::string& relative, const std::string& contents) const {
    folder.Write("assets/" + relative, contents);
  }

  // Packs the set; the pack's path.
  std::string Pack() const {
    const std::string pack = (folder.Path() / "Nuvo.dat").string();
    std::ostringstream out, err;
    EXPECT_EQ(RunNuvopack({"build", Loose(), pack}, out, err), 0) << err.str();
    return pack;
  }

  std::string Loose() const { return (folder.Path() / "assets").string(); }

  const TempFolder folder;
};
