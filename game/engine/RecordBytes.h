#pragma once

// Fixed-layout records of the saved game, written and read one field at a
// time in little-endian order, so the bytes never depend on how the compiler
// lays out a struct.
//
// A record lists its fields once, in a function template over the object and
// a RecordWriter or RecordReader:
//   template <class Self, class Io> static void Fields(Self& self, Io& io) {
//     io.I32(self.count);  io.F32(self.weight);  io.Chars(self.name);  io.Pad(3);
//   }
// With a writer each call appends the field; with a reader it fills it in.
// The field's type in the file is the call's name; the member may be any
// integral, enum or float type of a size that holds it.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Appends fields to a record.
class RecordWriter {
 public:
  explicit RecordWriter(std::vector<uint8_t>& out) : out_(out) {}

  void U8(uint8_t value) { out_.push_back(value); }
  void U32(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<uint8_t>(value >> shift));
  }
  void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  void F32(float value) { U32(std::bit_cast<uint32_t>(value)); }

  // The field list's side of writing (see above).
  template <class T>
  void U8(const T& field) {
    U8(static_cast<uint8_t>(field));
  }
  template <class T>
  void U32(const T& field) {
    U32(static_cast<uint32_t>(field));
  }
  template <class T>
  void I32(const T& field) {
    I32(static_cast<int32_t>(field));
  }
  // Padding and reserved bytes.
  void Pad(size_t count) { out_.insert(out_.end(), count, 0); }
  // A fixed-size UTF-16 text field, two bytes per character, low byte first.
  template <size_t N>
  void Chars(const std::array<char, N>& field) {
    for (const char c : field) U8(static_cast<uint8_t>(c));
  }
  template <size_t N>
  void Wide(const std::array<char16_t, N>& field) {
    for (const char16_t c : field) {
      U8(static_cast<uint8_t>(c));
      U8(static_cast<uint8_t>(c >> 8));
    }
  }

 private:
  std::vector<uint8_t>& out_;
};

// Takes fields from the front of a byte range. Reading past the end yields
// zeros and clears ok(), so a record cut short is noticed, never overrun.
class RecordReader {
 public:
  explicit RecordReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint8_t U8() {
    if (!Has(1)) return 0;
    return bytes_[at_++];
  }
  uint32_t U32() {
    if (!Has(4)) return 0;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes_[at_++]) << (8 * i);
    return value;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  float F32() { return std::bit_cast<float>(U32()); }

  // The field list's side of reading (see above).
  template <class T>
  void U8(T& field) {
    field = static_cast<T>(U8());
  }
  template <class T>
  void U32(T& field) {
    field = static_cast<T>(U32());
  }
  template <class T>
  void I32(T& field) {
    field = static_cast<T>(I32());
  }
  void F32(float& field) { field = F32(); }
  void Pad(size_t count) {
    if (Has(count)) at_ += count;
  }
  // Text fields read back; a damaged record still ends its text.
  template <size_t N>
  void Chars(std::array<char, N>& field) {
    for (char& c : field) c = static_cast<char>(U8());
    field[N - 1] = 0;
  }
  template <size_t N>
  void Wide(std::array<char16_t, N>& field) {
    for (char16_t& c : field) {
      const uint8_t low = U8();
      c = static_cast<char16_t>(low | (U8() << 8));
    }
    field[N - 1] = 0;
  }

  bool ok() const { return ok_; }
  size_t Consumed() const { return at_; }

 private:
  bool Has(size_t count) {
    if (bytes_.size() - at_ < count) {
      ok_ = false;
      at_ = bytes_.size();
    }
    return ok_;
  }

  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};
