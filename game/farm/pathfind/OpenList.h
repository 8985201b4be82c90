#pragma once

// The search's open list: hands out the node with the smallest f and, among
// equal f, the node put in last. A node whose f drops while listed keeps its
// place in that order.
//
// f is a small whole number, so the list is a row of buckets, one per f, each
// a chain of its nodes from the newest to the oldest: taking the best is
// taking the head of the lowest bucket that is not empty.

#include <cstddef>
#include <cstdint>
#include <vector>

class OpenList {
 public:
  // Nodes are numbered from 0 to nodeCount - 1; every f lies from 0 to
  // fLimit - 1.
  OpenList(int32_t nodeCount, int32_t fLimit);

  void Clear();
  bool Empty() const { return count == 0; }

  // Here and in PopBest, the few lines the search runs for every node are in
  // this header so that they can be inlined.
  void Push(int32_t node, int32_t f) {
    int32_t& head = heads[static_cast<size_t>(f)];
    links[static_cast<size_t>(node)] = {f, pushes++, kNone, head};
    if (head != kNone) links[static_cast<size_t>(head)].newer = node;
    head = node;
    if (count == 0 || f < lowest) lowest = f;
    if (f > highest) highest = f;
    ++count;
  }

  // A listed node's f became smaller.
  void Lower(int32_t node, int32_t f);

  struct Taken {
    int32_t node;
    int32_t f;
  };

  // Takes the best node out; the list must not be empty.
  Taken PopBest() {
    while (heads[static_cast<size_t>(lowest)] == kNone) ++lowest;
    int32_t& head = heads[static_cast<size_t>(lowest)];
    const int32_t node = head;
    head = links[static_cast<size_t>(node)].older;
    if (head != kNone) links[static_cast<size_t>(head)].newer = kNone;
    --count;
    return {node, lowest};
  }

 private:
  static constexpr int32_t kNone = -1;

  // A listed node's place: its bucket, when it was put in, and its
  // neighbours in the bucket's chain.
  struct Link {
    int32_t f;
    uint32_t order;
    int32_t newer;
    int32_t older;
  };

  void Unlink(int32_t node);
  // Puts a node into the chain of its f after every node put in later.
  void LinkInOrder(int32_t node);

  std::vector<int32_t> heads;  // by f: the newest node listed with it
  std::vector<Link> links;     // by node; valid only while the node is listed
  int32_t count = 0;
  int32_t lowest = 0;    // no bucket below it holds a node
  int32_t highest = -1;  // nor above it
  uint32_t pushes = 0;
};
