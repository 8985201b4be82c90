#pragma once

// The white panel over the map that shows the game's messages (the first
// hint, victory, tax, fines, deaths) until its close button is clicked.

#include <cstdint>
#include <string>
#include <vector>

class MessagePanel {
 public:
  static constexpr int32_t kX = 170;
  static constexpr int32_t kY = 218;
  static constexpr int32_t kWidth = 256;
  static constexpr int32_t kHeight = 128;
  // A line of text is this wide at most, and the next one starts this far
  // below it; the text's cells are 12 pixels high. An empty line between
  // two paragraphs is half a line.
  static constexpr int32_t kTextWidth = kWidth - 24;
  static constexpr int32_t kLineStep = 15;
  static constexpr int32_t kParagraphGap = 7;
  static constexpr int32_t kCellHeight = 12;
  // Above and below the text of a panel grown for it; the close button
  // sits in the top margin.
  static constexpr int32_t kMargin = 24;

  void SetText(std::u16string text);
  void Show();
  void Hide();
  bool Visible() const;
  const std::u16string& Text() const { return text_; }
  // The text's lines as the panel shows them: each line of the text, broken
  // at blanks where it is wider than the panel leaves room for.
  std::vector<std::u16string> Lines() const;
  // The panel's height for the lines: its own, or as much more, downward,
  // as they need.
  static int32_t HeightFor(const std::vector<std::u16string>& lines);
  // A border, the white panel and the lines centred on it, across and down.
  void Draw() const;

 private:
  std::u16string text_;
  bool shown_ = false;
};

extern MessagePanel messagePanel;
