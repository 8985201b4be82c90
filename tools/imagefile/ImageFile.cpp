/*
 * Turns a picture in memory into the bytes of a 24-bit BMP or PNG and writes them to a file. The
 * name's extension chooses the encoder, each encoder builds the complete file in a vector, and
 * only then is the file opened. Small helpers append numbers in the byte order each format wants:
 * low byte first for BMP and deflate lengths, high byte first for PNG and zlib checksums. The PNG
 * data is stored uncompressed, which makes the files large but needs no compression library.
 */
#include "tools/imagefile/ImageFile.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>
#include <system_error>

#include "game/engine/AsciiCompare.h"

namespace {

// File header plus info header. With no colour table between, this is also the offset at which the
// pixels start.
constexpr uint32_t kBmpHeaderBytes = 14 + 40;
constexpr uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch
constexpr size_t kMaxStoredBlock = 65535;   // the largest uncompressed deflate block

void PutLe16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutLe32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutBe32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// A pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte is
// ignored.
uint8_t Red(uint32_t pixel) { return static_cast<uint8_t>(pixel >> 16); }
uint8_t Green(uint32_t pixel) { return static_cast<uint8_t>(pixel >> 8); }
uint8_t Blue(uint32_t pixel) { return static_cast<uint8_t>(pixel); }

// Works out the CRC of each single byte ahead of time. The constant is the CRC-32 polynomial with
// its bits reversed, which is why the shifts go right.
std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

uint32_t Crc32(const uint8_t* bytes, size_t count) {
  // Built on the first call and kept for later ones.
  static const std::array<uint32_t, 256> table = MakeCrcTable();
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < count; ++i) crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Both sums are reduced at each byte, so neither can overflow. No input gives 1; the single byte 1
// gives a = 2 and b = 2, so 0x00020002.
uint32_t Adler32(const std::vector<uint8_t>& bytes) {
  constexpr uint32_t kModulus = 65521;
  uint32_t a = 1, b = 0;
  for (uint8_t byte : bytes) {
    a = (a + byte) % kModulus;
    b = (b + a) % kModulus;
  }
  return b << 16 | a;
}

// Length, type, data and the CRC of type and data.
void PutPngChunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length has been written, because the CRC covers the type and data but not the
  // length.
  const size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  PutBe32(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

// A zlib stream of stored blocks: no compression, so no compressor needed.
std::vector<uint8_t> ZlibStored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out{0x78, 0x01};  // deflate, 32 KiB window, no dictionary
  size_t at = 0;
  // The body runs at least once, so empty input still gets the one final block a deflate stream
  // must have. 70000 bytes become blocks of 65535 and 4465, with only the second marked as last.
  do {
    const size_t length = std::min(kMaxStoredBlock, raw.size() - at);
    const bool last = at + length == raw.size();
    // The lowest bit marks the final block and the two type bits above it are 0 for stored. The
    // rest of the byte is padding, since the length starts on a byte boundary.
    out.push_back(last ? 1 : 0);
    PutLe16(out, static_cast<uint32_t>(length));
    // The format repeats the length with its bits inverted as a check: 5 is followed by 0xFFFA.
    PutLe16(out, static_cast<uint32_t>(~length & 0xFFFF));
    out.insert(out.end(), raw.begin() + static_cast<ptrdiff_t>(at), raw.begin() + static_cast<ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  // The checksum is over the raw bytes, without the block headers.
  PutBe32(out, Adler32(raw));
  return out;
}

// The extension includes its dot, so the text compared with must have one too; "A.BMP" matches
// ".bmp".
bool HasExtension(const std::filesystem::path& file, std::string_view extension) {
  return AsciiEqualNoCase(file.extension().string(), extension);
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const FrameImage& image) {
  // BMP rows fill whole groups of four bytes: a width of 5 needs 15 bytes and is rounded up to 16.
  const uint32_t rowBytes = (static_cast<uint32_t>(image.width) * 3 + 3) & ~3u;
  const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(image.height);
  std::vector<uint8_t> out{'B', 'M'};
  out.reserve(kBmpHeaderBytes + pixelBytes);
  PutLe32(out, kBmpHeaderBytes + pixelBytes);
  PutLe32(out, 0);  // reserved
  PutLe32(out, kBmpHeaderBytes);
  PutLe32(out, 40);
  PutLe32(out, static_cast<uint32_t>(image.width));
  PutLe32(out, static_cast<uint32_t>(image.height));
  PutLe16(out, 1);   // planes
  PutLe16(out, 24);  // bits per pixel
  PutLe32(out, 0);   // no compression
  PutLe32(out, pixelBytes);
  PutLe32(out, kPixelsPerMetre);
  PutLe32(out, kPixelsPerMetre);
  PutLe32(out, 0);  // colours used
  PutLe32(out, 0);  // colours important
  // A positive height in the header means the rows are stored from the bottom up, so the last row
  // goes out first.
  for (int32_t y = image.height - 1; y >= 0; --y) {
    const uint32_t* row = image.pixels + static_cast<size_t>(y) * image.width;
    for (int32_t x = 0; x < image.width; ++x) {
      out.insert(out.end(), {Blue(row[x]), Green(row[x]), Red(row[x])});
    }
    // Adds the zero bytes that bring the row up to rowBytes; without them each later row would be
    // read shifted.
    out.resize(out.size() + (rowBytes - static_cast<uint32_t>(image.width) * 3), 0);
  }
  return out;
}

std::vector<uint8_t> EncodePng(const FrameImage& image) {
  std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBe32(header, static_cast<uint32_t>(image.width));
  PutBe32(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  PutPngChunk(out, "IHDR", header);

  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(image.height) * (1 + static_cast<size_t>(image.width) * 3));
  for (int32_t y = 0; y < image.height; ++y) {
    // PNG expects this byte in front of each row, which is why the reserve above counts one more
    // per row.
    raw.push_back(0);  // row filter: none
    const uint32_t* row = image.pixels + static_cast<size_t>(y) * image.width;
    for (int32_t x = 0; x < image.width; ++x) raw.insert(raw.end(), {Red(row[x]), Green(row[x]), Blue(row[x])});
  }
  PutPngChunk(out, "IDAT", ZlibStored(raw));
  PutPngChunk(out, "IEND", {});
  return out;
}

bool WriteImageFile(const std::filesystem::path& file, const FrameImage& image, std::string& error) {
  std::vector<uint8_t> bytes;
  if (HasExtension(file, ".bmp")) {
    bytes = EncodeBmp(image);
  } else if (HasExtension(file, ".png")) {
    bytes = EncodePng(image);
  } else {
    // Refused before the file is opened, so an unsupported name leaves nothing created or emptied.
    error = file.string() + ": the picture's name must end in .bmp or .png";
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // Remembered so that the clean-up removes only a file this call has already emptied; one that
  // could not be opened is left as it was.
  const bool opened = out.is_open();
  if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing writes out what is still buffered, so a full disk may show up only here. The stream is
  // tested again afterwards for that reason.
  if (out) out.close();
  if (!out) {
    // Takes the result of the removal so that it cannot throw; the caller is told about the failed
    // write either way.
    std::error_code ignored;
    if (opened) std::filesystem::remove(file, ignored);
    error = file.string() + ": cannot be written";
    return false;
  }
  return true;
}
