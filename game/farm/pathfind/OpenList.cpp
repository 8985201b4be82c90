/*
 * Keeps open nodes in one doubly linked list per f value, with the links in a table indexed by
 * node, so a node can change lists without being searched for.
 */
#include "game/farm/pathfind/OpenList.h"

#include <algorithm>

OpenList::OpenList(int32_t nodeCount, int32_t fLimit)
    : heads(static_cast<size_t>(fLimit), kNone), links(static_cast<size_t>(nodeCount)) {}

void OpenList::Clear() {
  // Only the lists between lowest and highest can hold nodes, so a short search is cheap to clear.
  if (highest >= lowest) std::fill(heads.begin() + lowest, heads.begin() + highest + 1, kNone);
  count = 0;
  lowest = 0;
  highest = -1;
  pushes = 0;
}

void OpenList::Lower(int32_t node, int32_t f) {
  // Must come before f changes: Unlink uses the old f to find the list's head.
  Unlink(node);
  links[static_cast<size_t>(node)].f = f;
  LinkInOrder(node);
  lowest = std::min(lowest, f);
}

void OpenList::Unlink(int32_t node) {
  const Link& link = links[static_cast<size_t>(node)];
  if (link.newer != kNone) {
    links[static_cast<size_t>(link.newer)].older = link.older;
  } else {
    heads[static_cast<size_t>(link.f)] = link.older;
  }
  if (link.older != kNone) links[static_cast<size_t>(link.older)].newer = link.newer;
}

void OpenList::LinkInOrder(int32_t node) {
  Link& link = links[static_cast<size_t>(node)];
  int32_t newer = kNone;
  int32_t older = heads[static_cast<size_t>(link.f)];
  // Each list runs from the highest order down, so a lowered node goes behind those with a higher
  // order.
  while (older != kNone && links[static_cast<size_t>(older)].order > link.order) {
    newer = older;
    older = links[static_cast<size_t>(older)].older;
  }
  link.newer = newer;
  link.older = older;
  if (newer != kNone) {
    links[static_cast<size_t>(newer)].older = node;
  } else {
    heads[static_cast<size_t>(link.f)] = node;
  }
  if (older != kNone) links[static_cast<size_t>(older)].newer = node;
}
