// Feeds arbitrary bytes to the replay reader: it must never crash, hang or
// touch memory outside its buffers, and what it takes must write back as the
// bytes it read: the whole file when it ended, else the file up to its cut.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "game/match/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const std::optional<Replay> replay = ReplayFile::Parse({data, size}, error);
  if (!replay) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (replay->head.savedGame.size() > ReplayFile::kMaxSavedGame) std::abort();
  std::vector<uint8_t> written = ReplayFile::Head(replay->head);
  for (size_t i = 0; i < replay->records.size(); ++i) {
    const ReplayRecord& record = replay->records[i];
    if (i > 0 && record.step < replay->records[i - 1].step) std::abort();
    if (record.kind == ReplayRecord::Kind::kEnd && i + 1 != replay->records.size()) std::abort();
    const std::vector<uint8_t> bytes = ReplayFile::Record(record);
    written.insert(written.end(), bytes.begin(), bytes.end());
  }
  if (written.size() > size || !std::equal(written.begin(), written.end(), data)) std::abort();
  // Only a file without its end may hold bytes the records do not explain.
  if (replay->Ended() == replay->cut || (replay->Ended() && written.size() != size)) std::abort();
  return 0;
}
