/*
 * Gathers the files below a folder into a sorted list and writes them as one pack: signature,
 * entry count, directory, then the files' bytes back to back. The directory comes first and
 * already states each size and offset, so the data must follow in the same order and with exactly
 * those sizes; PackHead and the copying loop therefore walk the same list, and CopyInto fails on
 * any difference. CheckSources guards the limits and the order of names, both after collecting and
 * again before writing, since WritePack accepts a list from any caller.
 */
#include "tools/nuvopack/PackWriter.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <system_error>

#include "game/engine/AsciiCompare.h"
#include "game/engine/PackFile.h"

namespace fs = std::filesystem;

namespace {

// Both limits follow from the field widths in PackHead: 16 bits for a name's length, 32 bits for
// an offset.
constexpr size_t kMaxNameLength = std::numeric_limits<uint16_t>::max();
constexpr uint64_t kMaxDataArea = std::numeric_limits<uint32_t>::max();

// Low byte first, whatever the machine's own order: 0x1234 becomes 34 12.
void PutU16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void PutU32(std::string& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFF);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The asset name of a file at relative path, or an empty string (with error
// set) when a component holds the pack's separator itself.
std::string AssetNameOf(const fs::path& relative, std::string& error) {
  std::string name;
  // Walks the path by components, so Levels/Buildings.txt becomes Levels\Buildings.txt whichever
  // separator the system uses.
  for (const fs::path& part : relative) {
    const std::string text = part.string();
    if (text.find('\\') != std::string::npos) {
      error =
          Quoted(relative.string()) + ": a backslash inside a file name cannot be told apart from a folder in a pack";
      return {};
    }
    if (!name.empty()) name += '\\';
    name += text;
  }
  return name;
}

// Compares resolved paths, so different spellings of one file match. The weak form also accepts a
// path that does not exist yet, as an output file may not. An empty b matches nothing.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return !b.empty() && fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

// The whole pack before the data area: signature, count and directory.
std::string PackHead(const std::vector<PackSource>& sources) {
  std::string head(PackFile::kSignature, sizeof PackFile::kSignature);
  PutU32(head, static_cast<uint32_t>(sources.size()));
  // Offsets count from the start of the data area, not of the file: sources of 10, 0 and 5 bytes
  // get 0, 10 and 10. The sum cannot wrap, because CheckSources has limited the total to 32 bits.
  uint32_t offset = 0;
  for (const PackSource& source : sources) {
    PutU32(head, 0);  // the field the game does not read
    PutU16(head, static_cast<uint16_t>(source.name.size()));
    head += source.name;
    PutU32(head, source.size);
    PutU32(head, offset);
    offset += source.size;
  }
  return head;
}

bool CheckSources(const std::vector<PackSource>& sources, std::string& error) {
  if (sources.size() > static_cast<size_t>(PackFile::kMaxEntries)) {
    error = std::to_string(sources.size()) + " files: a pack holds at most " + std::to_string(PackFile::kMaxEntries);
    return false;
  }
  // Added up in 64 bits, so that a total too large for the 32-bit offsets is noticed instead of
  // wrapping.
  uint64_t dataArea = 0;
  for (size_t i = 0; i < sources.size(); ++i) {
    const std::string& name = sources[i].name;
    if (name.empty() || name.size() > kMaxNameLength) {
      error = Quoted(name) + ": a name in a pack has 1 to " + std::to_string(kMaxNameLength) + " bytes";
      return false;
    }
    // Names must rise strictly, ignoring case. In a sorted list equal names are neighbours, so
    // comparing each with the one before finds every duplicate.
    if (i > 0 && AsciiCompareNoCase(sources[i - 1].name, name) >= 0) {
      error = AsciiEqualNoCase(sources[i - 1].name, name)
                  ? Quoted(sources[i - 1].name) + " and " + Quoted(name) + " differ only in case"
                  : Quoted(name) + " is out of order";
      return false;
    }
    dataArea += sources[i].size;
  }
  if (dataArea > kMaxDataArea) {
    error = "the files hold " + std::to_string(dataArea) + " bytes: a pack's data area holds at most " +
            std::to_string(kMaxDataArea);
    return false;
  }
  return true;
}

// Appends the source's bytes to out, failing if the file no longer has the
// size the directory already promised.
bool CopyInto(const PackSource& source, std::FILE* out, std::string& error) {
  std::FILE* in = std::fopen(source.file.c_str(), "rb");
  if (!in) {
    error = Quoted(source.file.string()) + ": cannot be read";
    return false;
  }
  std::vector<char> chunk(1 << 16);
  uint64_t copied = 0;
  bool written = true;
  // Goes on when copied equals the size: one more read must return 0 to show that the file has not
  // grown. Once past the size it stops, so a file that keeps growing cannot hold the loop. An
  // empty file ends at the first read.
  while (written && copied <= source.size) {
    const size_t got = std::fread(chunk.data(), 1, chunk.size(), in);
    if (got == 0) break;
    copied += got;
    written = std::fwrite(chunk.data(), 1, got, out) == got;
  }
  // A read error and the end of the file both give a count of 0; only ferror tells them apart, and
  // it must be asked before fclose.
  const bool readFailed = std::ferror(in) != 0;
  std::fclose(in);
  if (!written) {
    error = "the pack cannot be written";
  } else if (readFailed) {
    error = Quoted(source.file.string()) + ": cannot be read";
  } else if (copied != source.size) {
    error = Quoted(source.file.string()) + ": changed size while it was being packed";
  }
  return written && !readFailed && copied == source.size;
}

}  // namespace

bool CollectPackSources(const fs::path& dir, const fs::path& skip, std::vector<PackSource>& sources,
                        std::string& error) {
  sources.clear();
  std::error_code fsError;
  if (!fs::is_directory(dir, fsError)) {
    error = Quoted(dir.string()) + ": not a folder";
    return false;
  }
  // If increment fails it turns the iterator into end, which looks like a normal finish; the check
  // of fsError after the loop tells the two apart.
  for (fs::recursive_directory_iterator it(dir, fsError), end; it != end; it.increment(fsError)) {
    if (fsError) break;
    // Folders get no entry of their own, so an empty one leaves no trace in the pack.
    if (!it->is_regular_file(fsError) || SameFile(it->path(), skip)) continue;
    const uintmax_t size = it->file_size(fsError);
    if (fsError) break;
    // Must come before the cast to 32 bits below, which would silently cut off the upper part.
    if (size > std::numeric_limits<uint32_t>::max()) {
      error = Quoted(it->path().string()) + ": larger than a pack entry can be";
      return false;
    }
    PackSource source{AssetNameOf(it->path().lexically_relative(dir), error), it->path(), static_cast<uint32_t>(size)};
    if (source.name.empty()) return false;
    sources.push_back(std::move(source));
  }
  if (fsError) {
    error = Quoted(dir.string()) + ": " + fsError.message();
    return false;
  }
  // The folder walk comes in no fixed order. Sorting without regard to case gives the order
  // CheckSources demands and puts names that differ only in case side by side.
  std::sort(sources.begin(), sources.end(),
            [](const PackSource& a, const PackSource& b) { return AsciiLessNoCase(a.name, b.name); });
  return CheckSources(sources, error);
}

bool WritePack(const std::vector<PackSource>& sources, const fs::path& out, std::string& error) {
  // Checked before the file is opened, because opening with "wb" empties a pack that is already
  // there.
  if (!CheckSources(sources, error)) return false;
  std::FILE* stream = std::fopen(out.c_str(), "wb");
  if (!stream) {
    error = Quoted(out.string()) + ": cannot be created";
    return false;
  }
  const std::string head = PackHead(sources);
  bool ok = std::fwrite(head.data(), 1, head.size(), stream) == head.size();
  if (!ok) error = Quoted(out.string()) + ": cannot be written";
  for (size_t i = 0; ok && i < sources.size(); ++i) ok = CopyInto(sources[i], stream, error);
  // Closing flushes what is still buffered, so a full disk may show up only here. fclose stands
  // first in the condition so that it runs after an earlier failure too, while ok keeps that
  // failure's message from being replaced.
  if (std::fclose(stream) != 0 && ok) {
    error = Quoted(out.string()) + ": cannot be written";
    ok = false;
  }
  if (!ok) {
    std::error_code ignored;
    // A pack cut short must not be left behind; if removing it fails as well, the first error is
    // still the one reported.
    fs::remove(out, ignored);
  }
  return ok;
}
