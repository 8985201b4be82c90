#include "game/farm/pathfind/OpenList.h"

#include <cstddef>

OpenList::OpenList(int32_t nodeCount) : slotOf(static_cast<size_t>(nodeCount)) { heap.reserve(slotOf.size()); }

void OpenList::Clear() {
  heap.clear();
  pushes = 0;
}

void OpenList::Push(int32_t node, int32_t f) {
  const uint32_t order = pushes++;
  heap.push_back({Key(f, ~order), node});
  SiftUp(static_cast<uint32_t>(heap.size() - 1));
}

void OpenList::Lower(int32_t node, int32_t f) {
  const uint32_t slot = slotOf[node];
  heap[slot].key = Key(f, TieBreak(heap[slot].key));
  SiftUp(slot);
}

int32_t OpenList::PopBest() {
  const int32_t best = heap.front().node;
  const Entry last = heap.back();
  heap.pop_back();
  if (!heap.empty()) {
    Place(0, last);
    SiftDown(0);
  }
  return best;
}

void OpenList::Place(uint32_t slot, const Entry& entry) {
  heap[slot] = entry;
  slotOf[entry.node] = slot;
}

void OpenList::SiftUp(uint32_t slot) {
  const Entry entry = heap[slot];
  while (slot > 0) {
    const uint32_t parent = (slot - 1) / 2;
    if (!Before(entry, heap[parent])) break;
    Place(slot, heap[parent]);
    slot = parent;
  }
  Place(slot, entry);
}

void OpenList::SiftDown(uint32_t slot) {
  const Entry entry = heap[slot];
  const uint32_t size = static_cast<uint32_t>(heap.size());
  for (;;) {
    uint32_t child = 2 * slot + 1;
    if (child >= size) break;
    if (child + 1 < size && Before(heap[child + 1], heap[child])) ++child;
    if (!Before(heap[child], entry)) break;
    Place(slot, heap[child]);
    slot = child;
  }
  Place(slot, entry);
}
