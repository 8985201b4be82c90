#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Expander of the classic "SZDD" compressed-file format (COMPRESS.EXE, mode
// 'A'): a 14-byte header, then LZSS over a 4 KiB window. Pure and bounded: it
// never writes more than the header's length and refuses a length the data
// could not possibly expand to before allocating anything.

enum class SzddError {
  kNone,
  kHeaderCut,         // fewer bytes than the header needs
  kWrongMagic,        // not "SZDD" 0x88 0xF0 0x27 0x33
  kWrongMode,         // a compression mode other than 'A'
  kLengthImpossible,  // the header's length is beyond what the data can yield
  kDataCut,           // the data ends inside a back-reference
  kOutputTooLong,     // the data yields more than the header's length
  kOutputTooShort,    // the data ends before the header's length is reached
};

struct SzddResult {
  SzddError error = SzddError::kNone;
  std::vector<uint8_t> bytes;  // the expanded file; empty on failure

  explicit operator bool() const { return error == SzddError::kNone; }
};

SzddResult SzddExpand(std::span<const uint8_t> compressed);

// A short English description of the failure, for error messages.
const char* SzddErrorText(SzddError error);
