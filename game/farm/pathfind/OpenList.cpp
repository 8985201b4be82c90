#include "game/farm/pathfind/OpenList.h"

#include <algorithm>

OpenList::OpenList(int32_t nodeCount) : listingOf(static_cast<size_t>(nodeCount)) {}

void OpenList::Clear() {
  // Buckets keep their room for the next search.
  for (int32_t f = lowest; f <= highest; ++f) buckets[static_cast<size_t>(f)].clear();
  count = 0;
  lowest = 0;
  highest = -1;
  pushes = 0;
}

void OpenList::Lower(int32_t node, int32_t f) {
  Listing& listing = listingOf[static_cast<size_t>(node)];
  Bucket& from = BucketOf(listing.f);
  from.erase(PlaceOf(from, listing.order));
  Bucket& to = BucketOf(f);
  to.insert(PlaceOf(to, listing.order), node);
  listing.f = f;
  lowest = std::min(lowest, f);
}

void OpenList::AddBuckets(int32_t f) { buckets.resize(static_cast<size_t>(f) + 1); }

OpenList::Bucket::iterator OpenList::PlaceOf(Bucket& bucket, uint32_t order) {
  return std::lower_bound(bucket.begin(), bucket.end(), order, [this](int32_t node, uint32_t o) {
    return listingOf[static_cast<size_t>(node)].order < o;
  });
}
