// Feeds arbitrary bytes to the farm layout reader as the text of
// "Levels\Buildings.txt", with the game's own builder placing the items and
// walling the stall, the nursery and the parlour: it must never crash, hang
// or touch memory outside its buffers, and every rectangle it keeps and every
// item it places must lie on the map.

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#include "game/accounts/FarmAccounts.h"
#include "game/engine/MapView.h"
#include "game/engine/PackFile.h"
#include "game/engine/ShowError.h"
#include "game/farm/Stall.h"
#include "game/farm/World.h"

// Reports are dropped: a box per bad line would only slow the run down. The
// items look for their pictures in an empty pack and go without: searching
// loose folders for them would take most of the time.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetErrorSink([](const ErrorReport&) {});
  std::FILE* stream = std::tmpfile();
  const uint8_t emptyPack[] = {'B', 'A', 'N', 'K', 0, 0, 0, 0};
  auto pack = std::make_unique<PackFile>();
  if (!stream || std::fwrite(emptyPack, 1, sizeof emptyPack, stream) != sizeof emptyPack ||
      std::fseek(stream, 0, SEEK_SET) != 0 || !pack->Open(stream)) {
    std::abort();
  }
  SetGamePack(std::move(pack));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The world was cleared after the last input; the layout moves the view.
  mapView.Reset();
  world.ResetWorld();
  FarmAccounts accounts;
  FarmLayoutBuilder builder(accounts);
  world.ApplyLayout(std::string_view(reinterpret_cast<const char*>(data), size), builder);

  for (const ZoneRect& r : world.rects) {
    if (!r.IsEmpty() && !r.LiesOnMap()) std::abort();
  }
  for (const std::unique_ptr<WorldItem>& item : world.items.all) {
    if (!IsOnMap(item->Anchor())) std::abort();
  }
  ClearWorld();
  return 0;
}
