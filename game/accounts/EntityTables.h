#pragma once

// The fixed-size tables that own the match's creatures. Used entries always
// sit at indices 0 to count - 1; a removal moves the later entries down one
// place and every reference into the table must follow (FollowRemoval).
// The count lives in the farm accounts, so the table is handed it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

class Cow;
class Farmer;
class Flower;
class Vehicle;

// Deletes through a function chosen where the entity's type is complete, so
// the tables can be declared, moved and destroyed where it is not.
template <class Entity>
struct EntityDeleter {
  void (*destroy)(Entity*) = nullptr;
  void operator()(Entity* entity) const { destroy(entity); }
};

template <class Entity>
using OwnedEntity = std::unique_ptr<Entity, EntityDeleter<Entity>>;

template <class Entity>
OwnedEntity<Entity> OwnEntity(std::unique_ptr<Entity> entity) {
  return OwnedEntity<Entity>(entity.release(), EntityDeleter<Entity>{[](Entity* e) { delete e; }});
}

template <class Entity, uint32_t Capacity>
class EntityTable {
 public:
  static constexpr uint32_t kCapacity = Capacity;

  // The entry at index, or null when that entry is empty or off the table.
  Entity* operator[](uint32_t index) const { return index < Capacity ? entries[index].get() : nullptr; }

  // The used entries, 0 to count - 1.
  std::span<const OwnedEntity<Entity>> Used(uint32_t count) const {
    return std::span<const OwnedEntity<Entity>>(entries.data(), std::min(count, Capacity));
  }

  // Puts entity at index count and grows count. False when the table is
  // full; the entity is then deleted.
  bool Append(uint32_t& count, std::unique_ptr<Entity> entity) {
    if (count >= Capacity || !entity) return false;
    entries[count] = OwnEntity(std::move(entity));
    ++count;
    return true;
  }

  // Deletes the entry at index, moves the entries after it down one place,
  // calling renumber(entity, newIndex) for each, and shrinks count. An index
  // at or past count changes nothing.
  template <class Renumber>
  void Remove(uint32_t& count, uint32_t index, Renumber&& renumber) {
    const uint32_t used = std::min(count, Capacity);
    if (index >= used) return;
    entries[index].reset();
    for (uint32_t i = index + 1; i < used; ++i) {
      entries[i - 1] = std::move(entries[i]);
      if (entries[i - 1]) renumber(*entries[i - 1], i - 1);
    }
    count = used - 1;
  }

  // Deletes every entry; count becomes 0.
  void Clear(uint32_t& count) {
    for (OwnedEntity<Entity>& entry : entries) entry.reset();
    count = 0;
  }

 private:
  std::array<OwnedEntity<Entity>, Capacity> entries;
};

// A reference to entry `removed` or beyond, after that entry was taken out of
// its table: the entry itself is gone (-1), the later ones moved down one.
inline void FollowRemoval(int32_t& reference, int32_t removed) {
  if (reference == removed) {
    reference = -1;
  } else if (reference > removed) {
    --reference;
  }
}

// The creatures of a match, owned by the game state.
struct EntityTables {
  static constexpr uint32_t kHerdSize = 60;
  static constexpr uint32_t kFarmerSize = 10;
  static constexpr uint32_t kFlowerSize = 20;

  EntityTable<Cow, kHerdSize> herd;          // cowCount entries
  EntityTable<Farmer, kFarmerSize> farmers;  // farmerCount entries
  EntityTable<Flower, kFlowerSize> flowers;  // flowerCount entries
  OwnedEntity<Vehicle> vehicle;              // present throughout a match
};
