#pragma once

// The one text face of the game, rendered to coverage masks the game blends
// into its own frames. The face is found through fontconfig, so a system
// without the wished family still gets a bold sans face.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Coverage of each pixel of a rendered text, 0 (untouched) to 255 (fully
// covered), width x height bytes from the top row.
struct TextMask {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> coverage;
};

class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Opens the face fontconfig matches for pattern ("Verdana:bold"), or
  // else DejaVu Sans Bold, at the largest size whose line is at most
  // cellHeight pixels tall. A face that is not bold is emboldened.
  bool Open(const std::string& pattern, int cellHeight);
  void Close();
  bool IsOpen() const;
  // The file the face was read from (empty when closed).
  const std::string& FaceFile() const { return faceFile_; }

  // Renders UTF-8 text; an empty text gives an empty mask. False when the
  // font is closed or the text cannot be rendered.
  bool Render(std::string_view utf8, TextMask& out) const;

 private:
  struct Face;
  std::unique_ptr<Face> face_;
  std::string faceFile_;
};

}  // namespace platform
