#pragma once

// The white panel over the map that shows one message of the game at a time
// (victory, tax, fines) until its close button is clicked. Its text and
// whether it shows are the game's.

#include <cstdint>
#include <string>

class MessagePanel {
 public:
  static constexpr int32_t kX = 170;
  static constexpr int32_t kY = 218;
  static constexpr int32_t kWidth = 256;
  static constexpr int32_t kHeight = 128;
  // The text's top, below the panel's top.
  static constexpr int32_t kTextDrop = 58;

  void SetText(std::u16string text);
  void Show();
  void Hide();
  bool Visible() const;
  // A border, the white panel and the text centred on it.
  void Draw() const;
};

extern MessagePanel messagePanel;
