/*
 * Loads each data file named in the manifest, converts its text encoding and line endings in
 * memory, and passes the result to the sink. "Strings.txt" takes the UTF-16 path; the other names
 * go through the Windows-1252 path. Both paths rest on one strict UTF-8 decoder, but they treat
 * its failure differently: the narrow path keeps the bytes as they are, the wide path reports an
 * error.
 */
#include "tools/artgen/DataFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "game/engine/Cp1252.h"
#include "tools/artgen/AssetManifest.h"
#include "tools/artgen/TreeWriter.h"

namespace artgen {

namespace {

// Decodes UTF-8 into UTF-16; nullopt for a malformed sequence.
std::optional<std::u16string> DecodeUtf8(std::span<const uint8_t> text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    const uint8_t lead = text[i];
    int extra = 0;
    uint32_t code = 0;
    if (lead < 0x80) code = lead;
    else if ((lead & 0xE0) == 0xC0) extra = 1, code = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) extra = 2, code = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) extra = 3, code = lead & 0x07;
    else return std::nullopt;
    // With extra 0 this cannot fire; for C3 A9 at the end of the text, i + 1 is still the last
    // index, so the pair passes.
    if (i + extra >= text.size()) return std::nullopt;  // cut short
    for (int k = 1; k <= extra; ++k) {
      if ((text[i + k] & 0xC0) != 0x80) return std::nullopt;
      code = (code << 6) | (text[i + k] & 0x3F);
    }
    // Smallest code each length may carry, so overlong forms fail: C0 80 decodes to 0, below 0x80.
    static constexpr uint32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    // UTF-16 needs a surrogate pair here: U+1F600 leaves 0xF600, giving D83D then DE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    i += 1 + extra;
  }
  return out;
}

std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::vector<uint8_t> WithCrLf(std::span<const uint8_t> text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    // Looks at the input, not the output, so an existing CR LF gains no second CR.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
    out.push_back(text[i]);
  }
  return out;
}

std::optional<std::vector<uint8_t>> ToWindows1252(std::span<const uint8_t> text) {
  const std::optional<std::u16string> wide = DecodeUtf8(text);
  const bool ascii = std::all_of(text.begin(), text.end(), [](uint8_t c) { return c < 0x80; });
  // Malformed UTF-8 is taken as text already in Windows-1252, such as E9 followed by a space.
  if (!wide || ascii) return std::vector<uint8_t>(text.begin(), text.end());
  const std::string narrow = Utf16ToCp1252(*wide);
  // Utf16ToCp1252 writes '?' for what it cannot hold: more of them than the
  // text had means a character was lost.
  if (std::count(narrow.begin(), narrow.end(), '?') != std::count(wide->begin(), wide->end(), u'?'))
    return std::nullopt;
  return std::vector<uint8_t>(narrow.begin(), narrow.end());
}

std::optional<std::vector<uint8_t>> ToUtf16Strings(std::span<const uint8_t> text) {
  // Must come before WithCrLf, which works on single bytes and would put one 0D before 0A 00,
  // shifting every later code unit.
  if (text.size() >= 2 && text[0] == 0xFF && text[1] == 0xFE) return std::vector<uint8_t>(text.begin(), text.end());
  const std::optional<std::u16string> wide = DecodeUtf8(WithCrLf(text));
  if (!wide) return std::nullopt;
  std::vector<uint8_t> out = {0xFF, 0xFE};
  size_t start = wide->size() && (*wide)[0] == u'\uFEFF' ? 1 : 0;  // a UTF-8 mark is not doubled
  for (size_t i = start; i < wide->size(); ++i) {
    out.push_back(static_cast<uint8_t>((*wide)[i]));
    out.push_back(static_cast<uint8_t>((*wide)[i] >> 8));
  }
  return out;
}

std::vector<std::string> AddDataFiles(AssetSink& sink, const std::filesystem::path& dataDir) {
  std::vector<std::string> problems;
  // A file that fails adds a line and is skipped; the rest still reach the sink.
  for (const std::string& name : GameAssetManifest().dataFiles) {
    const std::filesystem::path path = AssetPath(dataDir, name);
    const std::optional<std::vector<uint8_t>> bytes = ReadFile(path);
    if (!bytes) {
      problems.push_back("no data file \"" + path.string() + "\"");
      continue;
    }
    // ToUtf16Strings gets the raw bytes because it fixes line endings itself, after its mark
    // check.
    const std::optional<std::vector<uint8_t>> converted =
        name == "Strings.txt" ? ToUtf16Strings(*bytes) : ToWindows1252(WithCrLf(*bytes));
    if (!converted) {
      problems.push_back("\"" + path.string() + "\" has characters the game cannot read");
      continue;
    }
    sink.File(name, *converted);
  }
  return problems;
}

}  // namespace artgen
