#pragma once

// Every Drawable of the farm map, in the order they are drawn: things lying
// on the ground first, then the rest from the top of the map downwards.

#include <cstddef>
#include <vector>

class Drawable;

class DrawList {
 public:
  void Add(Drawable* item);
  // Drops item wherever it is; the others keep their order.
  void Remove(Drawable* item);

  // Puts the list into draw order in place. Items drawn in the same place
  // keep the order they had, so equals never swap from frame to frame.
  void Sort();
  // Sort, then draw every visible item in list order.
  void DrawAll();

  const std::vector<Drawable*>& Items() { return List(); }
  // Forgets every item (a fresh process; the items are not touched).
  void Clear() { List().clear(); }

 private:
  // Made on first use and never destroyed, so a Drawable may come or go
  // while other globals are being built or torn down.
  std::vector<Drawable*>& List();
  std::vector<Drawable*>* items_ = nullptr;
};

extern DrawList drawList;

// Whether a is drawn before b: ground things before all others, the rest by
// their anchor's map y.
bool DrawsBefore(const Drawable& a, const Drawable& b);
