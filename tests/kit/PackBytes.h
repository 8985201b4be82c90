#pragma once

// Builds pack images field by field, so tests can make sound and damaged packs
// alike and hand them to PackFile without touching the game folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "game/engine/ShowError.h"

struct TestEntry {
  std::string name;
  std::string data;
};

inline void PutU16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

inline void PutU32(std::string& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFF);
}

inline std::string PackHeader(int32_t count) {
  std::string out = "BANK";
  PutU32(out, static_cast<uint32_t>(count));
  return out;
}

inline void PutEntry(std::string& out, std::string_view name, uint32_t size, uint32_t offset) {
  PutU32(out, 0xDEADBEEF);  // the unread field: any value must do
  PutU16(out, static_cast<uint16_t>(name.size()));
  out += name;
  PutU32(out, size);
  PutU32(out, offset);
}

// A pack of the entries in the order given; their data follow in reverse
// order, so a reader that ignores the offsets gets the wrong bytes.
inline std::string MakePack(const std::vector<TestEntry>& entries) {
  std::string out = PackHeader(static_cast<int32_t>(entries.size()));
  std::vector<uint32_t> offsets(entries.size());
  uint32_t next = 0;
  for (size_t i = entries.size(); i-- > 0;) {
    offsets[i] = next;
    next += static_cast<uint32_t>(entries[i].data.size());
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    PutEntry(out, entries[i].name, static_cast<uint32_t>(entries[i].data.size()), offsets[i]);
  }
  for (size_t i = entries.size(); i-- > 0;) out += entries[i].data;
  return out;
}

// An anonymous temporary file holding bytes, positioned at its start.
inline std::FILE* StreamOf(std::string_view bytes) {
  std::FILE* stream = std::tmpfile();
  if (!stream) return nullptr;
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
  std::rewind(stream);
  return stream;
}

// Whether reports hold just one box, the damaged-file one of "Nuvo.dat", and
// its text names detail too.
inline testing::AssertionResult OneDamagedPackReport(const std::vector<ErrorReport>& reports, std::string_view detail) {
  if (reports.size() != 1) return testing::AssertionFailure() << reports.size() << " reports";
  const ErrorReport& report = reports[0];
  if (report.code != kErrorFileInvalid) return testing::AssertionFailure() << "code " << report.code;
  if (report.text.find("Nuvo.dat") == std::string::npos || report.text.find(detail) == std::string::npos) {
    return testing::AssertionFailure() << "the text \"" << report.text << "\" does not name Nuvo.dat and " << detail;
  }
  return testing::AssertionSuccess();
}
