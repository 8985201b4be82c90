#pragma once

// The search's open list: a binary heap that hands out the node with the
// smallest f and, among equal f, the node put in last. A node whose f drops
// while listed keeps its place in that order.

#include <cstdint>
#include <vector>

class OpenList {
 public:
  explicit OpenList(int32_t nodeCount);

  void Clear();
  bool Empty() const { return heap.empty(); }

  void Push(int32_t node, int32_t f);

  // A listed node's f became smaller.
  void Lower(int32_t node, int32_t f);

  // Takes the best node out; the list must not be empty.
  int32_t PopBest();

 private:
  // f (never negative) in the high half and the complement of the node's
  // insertion number in the low half, so that one comparison orders by f
  // and then puts the node listed last first.
  struct Entry {
    uint64_t key;
    int32_t node;
  };

  static uint64_t Key(int32_t f, uint32_t tieBreak) { return uint64_t{static_cast<uint32_t>(f)} << 32 | tieBreak; }
  static uint32_t TieBreak(uint64_t key) { return static_cast<uint32_t>(key); }
  static bool Before(const Entry& a, const Entry& b) { return a.key < b.key; }

  void Place(uint32_t slot, const Entry& entry);
  void SiftUp(uint32_t slot);
  void SiftDown(uint32_t slot);

  std::vector<Entry> heap;
  std::vector<uint32_t> slotOf;  // by node; valid only while the node is listed
  uint32_t pushes = 0;
};
