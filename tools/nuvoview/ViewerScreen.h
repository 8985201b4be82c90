#pragma once

// The viewer's one screen, 800 x 600 like the game's: the list of the asset
// set on the left, the selected entry on the stage at the right, texts in
// the game's font. It reacts to the game's own window messages.

#include <cstdint>
#include <string>
#include <vector>

#include "game/engine/Surface.h"
#include "platform/Messages.h"
#include "tools/nuvoview/AssetCatalog.h"
#include "tools/nuvoview/Preview.h"

class ViewerScreen {
 public:
  static constexpr int32_t kListWidth = 300;
  static constexpr int32_t kListTop = 26;
  static constexpr int32_t kRowHeight = 15;
  static constexpr int32_t kVisibleRows = 36;
  static constexpr int32_t kScrollBarWidth = 10;
  // Where the selected entry is drawn.
  static constexpr Rect kStage{308, 90, 792, 576};

  // source names where the set comes from, for the list's heading.
  ViewerScreen(std::vector<CatalogEntry> catalog, std::string source);

  const std::vector<CatalogEntry>& Catalog() const { return catalog_; }
  // -1 while nothing is selected.
  int32_t Selected() const { return selected_; }
  int32_t FirstShownRow() const { return firstRow_; }
  bool Paused() const { return paused_; }
  const Preview& Shown() const { return preview_; }

  // Shows the entry (the index is kept inside the list) and scrolls the list
  // to it. False when some part of it could not be loaded; the reasons come
  // back through Report.
  bool Select(int32_t index);
  // A problem met while loading the selection; shown until the next one.
  void Report(std::string text);
  const std::vector<std::string>& Problems() const { return problems_; }

  // Keys: arrows move by one or by a page, Enter plays, Space pauses,
  // Escape quits. Clicks select a row (a sound also plays), drag the scroll
  // bar, or play what the stage shows. False once the viewer should close.
  bool HandleMessage(const platform::Message& message);
  // One 60 Hz step of the shown animation, unless paused.
  void Tick();
  // The whole screen onto the display's draw target.
  void Render() const;

 private:
  bool HandleKey(int32_t key);
  void HandleLeftDown(int32_t x, int32_t y);
  void ScrollTo(int32_t y);
  void DrawList() const;
  void DrawScrollBar() const;
  void DrawInformation() const;

  std::vector<CatalogEntry> catalog_;
  std::string source_;
  Preview preview_;
  std::vector<std::string> problems_;
  int32_t selected_ = -1;
  int32_t firstRow_ = 0;
  bool paused_ = false;
  bool draggingScrollBar_ = false;
};
