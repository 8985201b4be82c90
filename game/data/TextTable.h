#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Every word the game shows during play, read once from the UTF-16 file
// "Strings.txt" at start-up into fixed slots and only read afterwards. A text
// is named by its key as the file writes it: "COST=", or "MONTHNAMES(%i)="
// with an index for a list of texts. A text the file does not set is empty.
class TextTable {
 public:
  static constexpr size_t kSlotCount = 407;
  static constexpr size_t kSlotLength = 128;  // 127 characters and the terminating zero

  // Reads "Strings.txt" (pack or loose file) into the table. True when the
  // file was opened, whatever its lines held; each line that sets no text is
  // reported and skipped.
  static bool Load();

  // Applies the lines of a Strings.txt image: UTF-16 little-endian, its first
  // character (the byte-order mark) skipped unread, an odd last byte ignored,
  // ending at its end or at its first zero character.
  static void Parse(std::span<const uint8_t> file);

  // Every text empty again, as before Load.
  static void Reset();

  // The text of a plain key ("COST="); zero-ended, never null. A name that is
  // no plain key gives an empty text.
  static const char16_t* Get(std::string_view key);

  // The text of a list key ("MONTHNAMES(%i)=") at index 1..its length; an
  // index outside the list or a name that is no list gives an empty text.
  static const char16_t* Get(std::string_view key, int index);
};
