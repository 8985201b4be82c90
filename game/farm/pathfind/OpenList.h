#pragma once

// The search's open list: hands out the node with the smallest f and, among
// equal f, the node put in last. A node whose f drops while listed keeps its
// place in that order.
//
// f is a small whole number, so the list is a row of buckets, one per f, each
// holding its nodes in the order they were put in: taking the best is taking
// the last node of the lowest bucket that is not empty.

#include <cstddef>
#include <cstdint>
#include <vector>

class OpenList {
 public:
  explicit OpenList(int32_t nodeCount);

  void Clear();
  bool Empty() const { return count == 0; }

  // f is never negative. Here and in PopBest, the few lines the search runs
  // for every node are in this header so that they can be inlined.
  void Push(int32_t node, int32_t f) {
    const uint32_t order = pushes++;
    listingOf[static_cast<size_t>(node)] = {f, order};
    // The newest node of all goes last in its bucket.
    BucketOf(f).push_back(node);
    if (count == 0 || f < lowest) lowest = f;
    if (f > highest) highest = f;
    ++count;
  }

  // A listed node's f became smaller.
  void Lower(int32_t node, int32_t f);

  // Takes the best node out; the list must not be empty.
  int32_t PopBest() {
    while (buckets[static_cast<size_t>(lowest)].empty()) ++lowest;
    Bucket& best = buckets[static_cast<size_t>(lowest)];
    const int32_t node = best.back();
    best.pop_back();
    --count;
    return node;
  }

 private:
  using Bucket = std::vector<int32_t>;

  // Where a listed node stands: its bucket and when it was first put in.
  struct Listing {
    int32_t f;
    uint32_t order;
  };

  Bucket& BucketOf(int32_t f) {
    if (static_cast<size_t>(f) >= buckets.size()) AddBuckets(f);
    return buckets[static_cast<size_t>(f)];
  }
  // Makes room for buckets up to f.
  void AddBuckets(int32_t f);
  // The first place in bucket whose node was put in no earlier than order.
  Bucket::iterator PlaceOf(Bucket& bucket, uint32_t order);

  std::vector<Bucket> buckets;     // by f; every bucket below `lowest` is empty
  std::vector<Listing> listingOf;  // by node; valid only while the node is listed
  int32_t count = 0;
  int32_t lowest = 0;
  int32_t highest = -1;  // no bucket above it holds a node
  uint32_t pushes = 0;
};
