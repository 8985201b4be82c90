#pragma once

// The game's texts on the back buffer: the bold 12-pixel font, a transparent
// background, left-aligned or centred on x, the top of the text at y. Each
// text is rendered once and kept, since the play screen draws the same texts
// every frame.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TextColour {
  uint8_t red = 0, green = 0, blue = 0;
};

enum class TextAlign { Left, Centre };

// The raw pixel value of the colour on the draw target: in 8-bit colour
// the nearest entry of the game palette.
uint32_t PixelOf(TextColour colour);

// Opens the game's font; false when no face can be found (start-up reports
// "Can't find FONT Verdana 12").
bool CreateGameFont();
// Closes the font and forgets every rendered text.
void DeleteGameFont();

// Wide text, as the text table and the names hold it.
void DrawText(int32_t x, int32_t y, std::u16string_view text, TextColour colour, TextAlign align = TextAlign::Left);
// The width in pixels the wide text takes in the game's font; 0 when the
// font cannot render it.
int32_t TextWidth(std::u16string_view text);
// The wide text in lines no wider than width: each line end ('\n') it holds
// starts a line, and a line too wide breaks at its last blank that lets it
// fit. A word wider than width keeps a line of its own.
std::vector<std::u16string> WrapText(std::u16string_view text, int32_t width);
// Narrow Windows-1252 text, as the front-end script and the messages hold it.
void DrawText(int32_t x, int32_t y, std::string_view text, TextColour colour, TextAlign align = TextAlign::Left);
