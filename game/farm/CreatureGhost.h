#pragma once

// The preview of a bought cow or a hired farmer: the picture that follows the
// pointer while the player looks for a place to drop it, shown only where the
// rule for that animal or farmer holds.

#include <cstdint>
#include <memory>

#include "game/engine/Animation.h"
#include "game/engine/Drawable.h"
#include "game/farm/WorldCoords.h"

class CreatureGhost {
 public:
  // The ghost of a cow purchase (16 .. 19) or of a hire (20); null for any
  // other command. A missing picture is reported and the ghost made anyway.
  static std::unique_ptr<CreatureGhost> ForCommand(int32_t placeCommand);

  // Whether the command's animal or farmer may be dropped on the cell.
  bool AllowedOn(CellPos cell) const;
  // Stands at the world point, as it showed before until the next Update.
  void MoveTo(WorldPoint at);
  // Shown where it stands when the rule allows it there, hidden elsewhere.
  void Update();
  // Hidden until the next Update (the pointer left the map).
  void Hide() { sprite.visible = 0; }
  bool Shown() const { return sprite.visible != 0; }

  int32_t placeCommand = 0;
  Drawable sprite;
  Animation picture;

 private:
  explicit CreatureGhost(int32_t command) : placeCommand(command) {}

  CellPos cell_{};
};
