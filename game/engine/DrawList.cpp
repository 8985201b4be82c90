#include "game/engine/DrawList.h"

#include <algorithm>

#include "game/engine/Drawable.h"

DrawList drawList;

namespace {

// Room for a busy farm before the list ever grows.
constexpr size_t kReserved = 1000;

}  // namespace

std::vector<Drawable*>& DrawList::List() {
  if (!items_) {
    items_ = new std::vector<Drawable*>;
    items_->reserve(kReserved);
  }
  return *items_;
}

void DrawList::Add(Drawable* item) { List().push_back(item); }

void DrawList::Remove(Drawable* item) {
  std::vector<Drawable*>& items = List();
  const auto found = std::find(items.begin(), items.end(), item);
  if (found != items.end()) items.erase(found);
}

bool DrawsBefore(const Drawable& a, const Drawable& b) {
  if (a.ground || b.ground) return a.ground && !b.ground;
  return a.y < b.y;
}

void DrawList::Sort() {
  // Insertion sort: stable, in place, and nearly free on a list that was
  // sorted a frame ago and has barely changed since.
  std::vector<Drawable*>& items = List();
  for (size_t i = 1; i < items.size(); ++i) {
    Drawable* item = items[i];
    size_t j = i;
    for (; j > 0 && DrawsBefore(*item, *items[j - 1]); --j) items[j] = items[j - 1];
    items[j] = item;
  }
}

void DrawList::DrawAll() {
  Sort();
  for (const Drawable* item : List()) {
    if (item->visible) item->DrawItem();
  }
}
