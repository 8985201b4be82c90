#pragma once

// The base every creature on the farm shares: a position in world units, a
// heading with eight picture directions, a planned walk to a target, the
// current picture and the first two blocks of its saved record.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/engine/Animation.h"
#include "game/engine/Drawable.h"
#include "game/engine/RecordBytes.h"
#include "game/farm/WorldCoords.h"
#include "game/farm/pathfind/Path.h"

class Creature {
 public:
  static constexpr size_t kBlockASize = 116;
  static constexpr size_t kBlockBSize = 76;
  static constexpr size_t kDisplayNameSize = 48;
  static constexpr int32_t kDirections = 8;
  // Speed of free wandering, world units per clock second.
  static constexpr float kWanderSpeed = 0.3f;

  // One picture per direction, index = directionIndex.
  using PictureSet = std::array<Animation, kDirections>;
  // Where a picture set's eight directions lie below the owner's folder, and
  // the prefix of their frames.
  struct PictureFolder {
    const char* folder;
    const char* prefix;
  };

  // Standing at (x, y) with nothing to walk to, not drawn until placed.
  Creature(float x, float y);
  virtual ~Creature() = default;
  Creature(const Creature&) = delete;
  Creature& operator=(const Creature&) = delete;

  // --- Heading --------------------------------------------------------------

  // Turns toward the world point.
  void FaceTowards(float px, float py);
  void SetDirection(uint8_t d);
  // Turns by d steps of 256 per turn.
  void TurnBy(int32_t d);
  // A random direction (one draw) and the wandering velocity along it.
  void RandomHeading();
  // velX, velY: the wandering speed along the current direction.
  void HeadingVelocity();
  // Shows picture set `set` in direction `direction`, restarted when it was
  // not already the one shown. Unknown sets or directions change nothing.
  void SetPicture(int32_t set, int32_t direction);
  // Forgets the shown picture and loads set i from "<root>\<folders[i]>\<d>"
  // for the directions d = 1 .. 8. A missing picture is reported.
  void LoadPictureSets(const char* root, std::span<const PictureFolder> folders);
  // The same sets into the animation keep alone (KeepAnimation), for the
  // creatures a match may yet add.
  static void KeepPictureSets(const char* root, std::span<const PictureFolder> folders);

  // --- Walking --------------------------------------------------------------

  // Plans a walk to the world point. A point that cannot be reached is moved
  // back toward the creature one cell at a time until a walk is found; when
  // none is found before the point comes back to the creature, the walk gives
  // up: the creature stays where it is and that is its new target.
  void MoveTo(float px, float py);
  // One simulation step of speedFactor clock seconds along the plan,
  // re-planned first when the map has changed. A step never ends inside a
  // blocked cell when it started outside one: the creature stops on its last
  // free point before a blocked target, and plans again before any other
  // blocked cell. A walk that has covered its route's length (and a little
  // slack) without arriving gives up. Returns the current cell.
  CellPos Step(int32_t speedFactor);
  bool AtTarget() const { return x == targetX && y == targetY; }
  // Whether the last walk planned ended by giving up rather than by
  // arriving (or stopping short of a blocked target); cleared by MoveTo.
  // Either way the creature is then at its target.
  bool GaveUp() const { return gaveUp; }
  // The length of the walk still ahead, in world units.
  float RouteLength() const;
  // Whether the creature's cell touches the target item's footprint (or
  // lies on it).
  bool NextToItem() const;

  // --- On the screen --------------------------------------------------------

  // The owner's step after moving: the anchor follows the world position and
  // the screen rectangle and visible flag follow the anchor.
  void PlaceOnScreen();
  // Whether the screen point lies on an opaque pixel of the shown frame.
  bool HitTest(int32_t screenX, int32_t screenY) const;

  // --- Saved record ---------------------------------------------------------

  // Block A (116 bytes), then block B (76 bytes).
  void Write(RecordWriter& w) const;
  // Both blocks; the planned walk is forgotten. False when the record was
  // cut short (the fields read so far are kept, the rest zero).
  bool Read(RecordReader& r);

  CellPos Cell() const { return CellPos{cellX, cellY}; }

  // Block B.
  float x = 0.0f;  // world units
  float y = 0.0f;
  float lastFreeX = 0.0f;  // last position whose cell was not blocked
  float lastFreeY = 0.0f;
  float targetX = 0.0f;  // where the walk ends
  float targetY = 0.0f;
  float waypointX = 0.0f;  // the point walked to now
  float waypointY = 0.0f;
  int32_t targetCellX = 0;
  int32_t targetCellY = 0;
  int32_t timer = 0;   // the owner's countdown
  float speed = 0.0f;  // world units per clock second
  float velX = 0.0f;   // velocity of free wandering
  float velY = 0.0f;
  float heading = 0.0f;        // radians
  uint8_t direction = 0;       // 256 steps per turn
  int32_t directionIndex = 0;  // picture direction 0 .. 7
  float mood = 0.0f;
  int32_t targetItem = -1;  // registry index, -1 for none

  // Block A; its scale and ground flag are the sprite's.
  int32_t listIndex = -1;
  std::array<char16_t, kDisplayNameSize> displayName{};
  int32_t cellX = 0;
  int32_t cellY = 0;
  uint8_t selectable = 0;

  // Run-time state.
  Path path;  // cells still to walk after the waypoint, grid coordinates
  Drawable sprite;
  std::vector<PictureSet> pictureSets;
  Animation* picture = nullptr;  // the shown one, inside pictureSets

 protected:
  // The current cell from the position; a free cell's point becomes the
  // last free point.
  void UpdateCell();

 private:
  // One search for a walk to (px, py) with the target cell searched as if
  // free; the path is kept only when one is found.
  bool PlanTo(float px, float py, CellPos target);
  // Takes over a found path as the walk to (px, py).
  void FollowPath(float px, float py, CellPos target, Path& found);
  // The walk still ahead may cover its length and a little slack.
  void AllowForRoute();
  // Whether every leg of the walk keeps off the blocked cells of the map.
  bool RouteIsClear() const;
  // Moves s world units toward the waypoint, or onto it when nearer; false,
  // without moving, when that would end in a blocked cell other than a
  // blocked target.
  bool Advance(float s);
  // The walk ends on the last free point.
  void StopShort();
  // The walk ends where the creature stands, given up.
  void GiveUp();
  // The waypoint after reaching one that was not the target.
  void NextWaypoint();
  static bool IsBlocked(CellPos c);

  // Block A, then block B: the fields, for writing and reading.
  template <class Self, class Io>
  static void Fields(Self& c, Io& io);

  // Run-time state of the walk, like the path.
  bool gaveUp = false;
  float allowance = 0.0f;  // world units the walk may still cover
};
