/*
 * Serves read-only assets through small integer handles, taking them from the pack when GamePack()
 * gives one and from stdio streams otherwise. After opening, the handle's value alone decides
 * where a call goes: 0 to the pack, higher values to a slot of the loose-file table. LoadAsset
 * strings the open, read and close together. The table and the open count are shared by the whole
 * process.
 */
#include "game/engine/Asset.h"

#include <cstdio>
#include <limits>
#include <system_error>

#include "game/engine/LoosePath.h"
#include "game/engine/PackFile.h"

namespace {

// Every pack asset shares the pack's one stream and read position, so they
// all get the same handle; loose files get the handles after it.
constexpr AssetHandle kPackHandle = 0;
constexpr AssetHandle kFirstLooseHandle = 1;

uint64_t openCount = 0;

struct LooseFile {
  std::FILE* stream = nullptr;  // null: the slot is free
  uint32_t size = 0;
};

std::vector<LooseFile>& LooseFiles() {
  static std::vector<LooseFile> files;
  return files;
}

// Null for kNoAsset, the pack's handle, a closed slot or an index past the table. The pointer
// holds only until AddLoose grows the vector.
LooseFile* FindLoose(AssetHandle handle) {
  if (handle < kFirstLooseHandle) return nullptr;
  auto& files = LooseFiles();
  const auto index = static_cast<size_t>(handle - kFirstLooseHandle);
  if (index >= files.size() || !files[index].stream) return nullptr;
  return &files[index];
}

// Takes the first free slot, so a closed file's handle may later name another file. With slots 0
// and 2 busy and 1 free, the new file gets handle 2.
AssetHandle AddLoose(LooseFile file) {
  auto& files = LooseFiles();
  size_t index = 0;
  while (index < files.size() && files[index].stream) ++index;
  if (index == files.size()) files.emplace_back();
  files[index] = file;
  return static_cast<AssetHandle>(index) + kFirstLooseHandle;
}

AssetHandle OpenLoose(const char* path, uint32_t& size) {
  const auto file = ResolveLoosePath(path);
  if (!file) return kNoAsset;
  std::error_code error;
  const uintmax_t bytes = std::filesystem::file_size(*file, error);
  // Sizes travel as 32 bits, so a larger file counts as not found rather than being cut.
  if (error || bytes > std::numeric_limits<uint32_t>::max()) return kNoAsset;
  std::FILE* stream = std::fopen(file->c_str(), "rb");
  if (!stream) return kNoAsset;
  size = static_cast<uint32_t>(bytes);
  return AddLoose({stream, size});
}

}  // namespace

void CloseAllLooseFiles() {
  for (LooseFile& file : LooseFiles()) {
    if (file.stream) std::fclose(file.stream);
  }
  LooseFiles().clear();
}

uint64_t AssetOpenCount() { return openCount; }

AssetHandle OpenAsset(const char* path, uint32_t& size) {
  if (!path) return kNoAsset;
  // Counted before the lookup, so failed opens count too; a null path does not.
  ++openCount;
  if (PackFile* pack = GamePack()) {
    if (!pack->Seek(path)) return kNoAsset;
    size = pack->CurrentSize();
    return kPackHandle;
  }
  return OpenLoose(path, size);
}

uint32_t AssetSize(AssetHandle handle) {
  if (handle == kPackHandle) return GamePack() ? GamePack()->CurrentSize() : 0;
  const LooseFile* file = FindLoose(handle);
  return file ? file->size : 0;
}

size_t ReadAsset(AssetHandle handle, void* buffer, size_t count) {
  if (handle == kPackHandle) return GamePack() ? GamePack()->Read(buffer, count) : 0;
  const LooseFile* file = FindLoose(handle);
  return file ? std::fread(buffer, 1, count, file->stream) : 0;
}

void CloseAsset(AssetHandle handle) {
  LooseFile* file = FindLoose(handle);
  if (!file) return;  // the pack's handle, or nothing open
  // The slot is emptied, not erased: erasing would shift the later files away from their handles.
  std::fclose(file->stream);
  *file = LooseFile{};
}

std::optional<std::vector<uint8_t>> LoadAsset(const char* path, size_t extraZeros) {
  uint32_t size = 0;
  const AssetHandle handle = OpenAsset(path, size);
  if (handle == kNoAsset) return std::nullopt;
  // Only size bytes are read in, so the extra ones stay zero: size 10 with extraZeros 1 gives 11
  // bytes, the last 0.
  std::vector<uint8_t> contents(size + extraZeros, 0);
  const size_t got = ReadAsset(handle, contents.data(), size);
  CloseAsset(handle);
  // A file that shrank since it was opened would hand the parser stale zeros.
  if (got != size) return std::nullopt;
  return contents;
}
