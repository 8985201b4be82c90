#include "game/engine/PackFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "game/engine/AsciiCompare.h"
#include "game/engine/ShowError.h"

namespace {

// Reads the directory's little-endian fields one by one and counts the bytes
// taken, which at the end is the position of the data area.
class FieldReader {
 public:
  explicit FieldReader(std::FILE* stream) : stream_(stream) {}

  bool Bytes(void* out, size_t count) {
    if (std::fread(out, 1, count, stream_) != count) return false;
    consumed_ += count;
    return true;
  }
  bool U16(uint16_t& value) {
    uint8_t b[2];
    if (!Bytes(b, sizeof b)) return false;
    value = static_cast<uint16_t>(b[0] | b[1] << 8);
    return true;
  }
  bool U32(uint32_t& value) {
    uint8_t b[4];
    if (!Bytes(b, sizeof b)) return false;
    value = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    return true;
  }
  uint64_t Consumed() const { return consumed_; }

 private:
  std::FILE* stream_;
  uint64_t consumed_ = 0;
};

// The whole size of a seekable stream, or -1.
int64_t StreamSize(std::FILE* stream) {
  if (std::fseek(stream, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(stream);
  if (size < 0 || std::fseek(stream, 0, SEEK_SET) != 0) return -1;
  return size;
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

constexpr const char* kGamePackName = "Nuvo.dat";

// The good entries of a pack cut short are still served; the player is told
// which ones are lost.
void ReportDamagedEntries(const PackFile& pack) {
  std::string names;
  for (int32_t i = 0; i < pack.Count(); ++i) {
    if (pack.Entry(i).damaged) names += (names.empty() ? "" : ", ") + Quoted(pack.Entry(i).name);
  }
  if (names.empty()) return;
  ShowError(kErrorFileInvalid, "%s: queste voci vanno oltre la fine del file: %s", kGamePackName, names.c_str());
}

std::unique_ptr<PackFile>& GamePackSlot() {
  static std::unique_ptr<PackFile> pack;
  return pack;
}

}  // namespace

PackFile::~PackFile() { Close(); }

bool PackFile::Open(const char* path) {
  Close();
  std::FILE* stream = path ? std::fopen(path, "rb") : nullptr;
  if (!stream) return Fail("impossibile aprire il file");
  return Open(stream);
}

bool PackFile::Open(std::FILE* stream) {
  Close();
  openError_.clear();
  if (!stream) return Fail("nessun flusso da leggere");
  stream_ = stream;
  const int64_t fileSize = StreamSize(stream_);
  if (fileSize < 0) return Fail("impossibile leggere la dimensione del file");
  if (!ReadDirectory(static_cast<uint64_t>(fileSize))) return false;
  return CheckDirectory(static_cast<uint64_t>(fileSize));
}

bool PackFile::ReadDirectory(uint64_t fileSize) {
  FieldReader reader(stream_);
  char signature[4];
  if (!reader.Bytes(signature, sizeof signature) || std::memcmp(signature, kSignature, sizeof signature) != 0) {
    return Fail("manca la firma \"BANK\"");
  }
  uint32_t rawCount;
  if (!reader.U32(rawCount)) return Fail("manca il numero delle voci");
  const auto count = static_cast<int32_t>(rawCount);
  if (count < 0 || count > kMaxEntries) {
    return Fail("il numero delle voci " + std::to_string(count) + " esce da 0.." + std::to_string(kMaxEntries));
  }
  // Every entry takes at least 14 bytes, so a count the file cannot hold is
  // refused before anything is allocated for it.
  if (8 + uint64_t{14} * static_cast<uint32_t>(count) > fileSize) {
    return Fail("l'indice di " + std::to_string(count) + " voci non sta nel file");
  }

  entries_.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    PackEntry entry;
    uint16_t nameLength;
    if (!reader.U32(entry.unread) || !reader.U16(nameLength)) {
      return Fail("l'indice finisce prima del tempo, alla voce " + std::to_string(i));
    }
    entry.name.resize(nameLength);
    if (!reader.Bytes(entry.name.data(), nameLength) || !reader.U32(entry.size) || !reader.U32(entry.offset)) {
      return Fail("l'indice finisce prima del tempo, alla voce " + std::to_string(i));
    }
    entries_.push_back(std::move(entry));
  }
  dataBase_ = reader.Consumed();
  position_ = dataBase_;
  return true;
}

// The lookup is a binary search, so the order is checked here once rather
// than trusted; names are paths, so an empty one or one with a zero byte
// cannot be asked for and marks a damaged directory.
bool PackFile::CheckDirectory(uint64_t fileSize) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    PackEntry& entry = entries_[i];
    const std::string where = "voce " + std::to_string(i) + " " + Quoted(entry.name);
    if (entry.name.empty()) return Fail("la voce " + std::to_string(i) + " ha un nome vuoto");
    if (entry.name.find('\0') != std::string::npos) return Fail("la " + where + " ha un byte zero nel nome");
    // The lookup does not depend on where an entry's data lie, so data
    // past the end cost only that entry.
    entry.damaged = dataBase_ + entry.offset + entry.size > fileSize;
    if (i > 0 && AsciiCompareNoCase(entries_[i - 1].name, entry.name) >= 0) {
      return Fail("la " + where + " non segue " + Quoted(entries_[i - 1].name) +
                  " in ordine alfabetico senza distinzione di maiuscole");
    }
  }
  return true;
}

bool PackFile::Fail(std::string reason) {
  Close();
  openError_ = std::move(reason);
  return false;
}

void PackFile::Close() {
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
  entries_.clear();
  current_ = -1;
  dataBase_ = 0;
  position_ = 0;
}

// Binary search over unsigned 32-bit lo, hi and mid. Upwards the midpoint
// rounds up and downwards it rounds down, so every step either finds the name,
// narrows the range, or probes hi, where a miss ends the search.
bool PackFile::Seek(std::string_view name) {
  current_ = -1;
  if (entries_.empty()) return false;

  uint32_t lo = 0;
  uint32_t hi = static_cast<uint32_t>(entries_.size()) - 1;
  uint32_t mid = hi / 2;
  for (;;) {
    const int order = AsciiCompareNoCase(name, entries_[mid].name);
    if (order == 0) break;
    if (mid == hi) return false;
    if (order > 0) {
      lo = mid;
      mid = (mid + hi + 1) / 2;
    } else {
      hi = mid;
      mid = (lo + mid) / 2;
    }
  }

  const PackEntry& entry = entries_[mid];
  if (entry.damaged) return false;
  const uint64_t start = dataBase_ + entry.offset;
  if (std::fseek(stream_, static_cast<long>(start), SEEK_SET) != 0) return false;
  current_ = static_cast<int32_t>(mid);
  position_ = start;
  return true;
}

uint32_t PackFile::CurrentSize() const { return current_ < 0 ? 0 : Entry(current_).size; }

size_t PackFile::Read(void* buffer, size_t count) {
  if (current_ < 0) return 0;
  const PackEntry& entry = Entry(current_);
  const uint64_t end = dataBase_ + entry.offset + entry.size;
  const size_t wanted = static_cast<size_t>(std::min<uint64_t>(count, end - position_));
  const size_t got = std::fread(buffer, 1, wanted, stream_);
  position_ += got;
  return got;
}

bool PackFile::ExtractCurrent(const char* targetPath) {
  if (current_ < 0) return false;
  // Start at the entry's first byte whatever was read since the Seek.
  if (!Seek(Entry(current_).name)) return false;
  std::FILE* target = std::fopen(targetPath, "wb");
  if (!target) return false;

  std::vector<char> chunk(std::min<uint32_t>(CurrentSize(), 1u << 16));
  uint32_t left = CurrentSize();
  bool ok = true;
  while (ok && left > 0) {
    const size_t got = Read(chunk.data(), std::min<size_t>(left, chunk.size()));
    ok = got > 0 && std::fwrite(chunk.data(), 1, got, target) == got;
    left -= static_cast<uint32_t>(got);
  }
  ok = std::fclose(target) == 0 && ok;
  if (!ok) std::remove(targetPath);
  return ok;
}

PackFile* GamePack() { return GamePackSlot().get(); }

void SetGamePack(std::unique_ptr<PackFile> pack) { GamePackSlot() = std::move(pack); }

bool OpenGamePack() {
  SetGamePack(nullptr);
  std::error_code error;
  if (!std::filesystem::exists(kGamePackName, error)) return false;
  auto pack = std::make_unique<PackFile>();
  if (!pack->Open(kGamePackName)) {
    return ShowError(kErrorFileInvalid, "%s: %s", kGamePackName, pack->OpenError().c_str());
  }
  ReportDamagedEntries(*pack);
  SetGamePack(std::move(pack));
  return true;
}

void CloseGamePack() { SetGamePack(nullptr); }
