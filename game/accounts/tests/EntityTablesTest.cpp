/*
 * Checks a fixed-size table that owns its entries while the caller keeps the count and passes it
 * to each changing call. Entries report their own deletion through a shared counter, which shows
 * when the table frees them. The last test covers indexes held elsewhere, which must be adjusted
 * after a removal.
 */
#include "game/accounts/EntityTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Stands in for a creature: knows its table index and counts its deletion.
struct Entry {
  Entry(uint32_t at, int* deletions) : index(at), deleted(deletions) {}
  ~Entry() { ++*deleted; }
  uint32_t index;
  int* deleted;
};

class EntityTableTest : public ::testing::Test {
 protected:
  void Fill(uint32_t n) {
    // A failed ASSERT_TRUE leaves only Fill, not the test that called it.
    for (uint32_t i = 0; i < n; ++i) ASSERT_TRUE(table.Append(count, std::make_unique<Entry>(i, &deleted)));
  }
  static void Renumber(Entry& e, uint32_t index) { e.index = index; }

  EntityTable<Entry, 5> table;
  uint32_t count = 0;
  int deleted = 0;
};

TEST_F(EntityTableTest, RemovalKeepsTheEntriesContiguousAndRenumbered) {
  Fill(5);
  Entry* third = table[2];
  // Entries 1 to 4 move down to 0 to 3 as the same objects, so the pointer taken from slot 2 is
  // found in slot 1.
  table.Remove(count, 0, Renumber);
  EXPECT_EQ(count, 4u);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(table[1], third);
  for (uint32_t i = 0; i < count; ++i) EXPECT_EQ(table[i]->index, i);
  EXPECT_EQ(table[4], nullptr) << "the last slot is cleared";
}

TEST_F(EntityTableTest, AFullTableRefusesAndDeletesTheNewEntry) {
  Fill(5);
  EXPECT_FALSE(table.Append(count, std::make_unique<Entry>(5, &deleted)));
  EXPECT_EQ(count, 5u);
  EXPECT_EQ(deleted, 1);
}

TEST_F(EntityTableTest, RemovingPastTheCountChangesNothingAndClearDeletesAll) {
  Fill(3);
  // With three entries the last valid index is 2, so 3 is the first one past the end.
  table.Remove(count, 3, Renumber);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(deleted, 0);
  table.Clear(count);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(deleted, 3);
  EXPECT_EQ(table[0], nullptr);
  EXPECT_EQ(table[99], nullptr) << "off the table";
}

TEST(FollowRemoval, ReferencesFollowTheEntriesTheyNamed) {
  // Entry 3 of 0..5 goes: 3 has no entry any more, 4 and 5 move down one.
  const struct {
    int32_t before;
    int32_t after;
  } cases[] = {{-1, -1}, {0, 0}, {2, 2}, {3, -1}, {4, 3}, {5, 4}};
  for (const auto& c : cases) {
    int32_t reference = c.before;
    FollowRemoval(reference, 3);
    EXPECT_EQ(reference, c.after) << "from " << c.before;
  }
}

}  // namespace
