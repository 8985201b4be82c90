#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The pack "Nuvo.dat": every read-only asset in one file, signature "BANK",
// then a signed 32-bit entry count, then the directory, then the data area.
// A directory entry is: an unread 32-bit field, a 16-bit name length, the
// name (narrow, backslashes, no terminator), the 32-bit size and the 32-bit
// offset counted from the start of the data area. All little-endian.

struct PackEntry {
  std::string name;
  uint32_t size = 0;
  uint32_t offset = 0;   // from the start of the data area
  uint32_t unread = 0;   // the game has no use for it; the pack builder writes 0
  bool damaged = false;  // its data lie past the end of the file: never found
};

class PackFile {
 public:
  static constexpr int32_t kMaxEntries = 65536;
  static constexpr char kSignature[4] = {'B', 'A', 'N', 'K'};

  PackFile() = default;
  ~PackFile();
  PackFile(const PackFile&) = delete;
  PackFile& operator=(const PackFile&) = delete;

  // Opens the pack and reads its whole directory. Anything that is not a sound
  // pack (missing, no signature, directory cut short, a count out of range, an
  // empty name, names out of order) leaves the object closed and returns
  // false; OpenError() says why. An entry whose data lie past the end of the
  // file (a pack cut short) spoils only itself: it is marked damaged and Seek
  // never finds it.
  bool Open(const char* path);
  // The same over a stream already open for reading, which the pack then owns.
  bool Open(std::FILE* stream);
  void Close();

  // Selects the entry with that name (case-insensitive) and puts the read
  // position at its first byte. When absent: no entry selected, position kept.
  bool Seek(std::string_view name);
  // Size of the selected entry; 0 when none is selected.
  uint32_t CurrentSize() const;
  // Reads from the shared position, never past the end of the selected entry;
  // returns the bytes read (0 when no entry is selected).
  size_t Read(void* buffer, size_t count);
  // Writes the selected entry's bytes to a new file at targetPath, replacing
  // any file there. False when nothing is selected or the copy fails; a
  // partly written target is removed.
  bool ExtractCurrent(const char* targetPath);

  bool IsOpen() const { return stream_ != nullptr; }
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  const PackEntry& Entry(int32_t index) const { return entries_[static_cast<size_t>(index)]; }
  int32_t CurrentIndex() const { return current_; }
  // Byte position of the data area in the file.
  uint64_t DataBase() const { return dataBase_; }
  const std::string& OpenError() const { return openError_; }

 private:
  bool Fail(std::string reason);
  bool ReadDirectory(uint64_t fileSize);
  bool CheckDirectory(uint64_t fileSize);

  std::FILE* stream_ = nullptr;
  std::vector<PackEntry> entries_;
  int32_t current_ = -1;
  uint64_t dataBase_ = 0;
  uint64_t position_ = 0;  // absolute read position of the shared stream
  std::string openError_;
};

// The pack in use, or null when every asset is a loose file.
PackFile* GamePack();

// Makes pack the one in use (null: loose files), closing any previous one.
// Tests call SetGamePack(nullptr) to start from loose files.
void SetGamePack(std::unique_ptr<PackFile> pack);

// Start-up: opens "Nuvo.dat" in the current folder and keeps it only when it
// opened as a pack. True when a pack is now in use. No "Nuvo.dat" is no fault
// (the assets are loose files); one that cannot be used, or has damaged
// entries, is reported as a damaged file.
bool OpenGamePack();

// Shutdown: closes and forgets the pack.
void CloseGamePack();
