/*
 * Derives a 32-bit machine number from the first source that answers, or 0 when none does.
 */
#include "platform/MachineId.h"

#include <sys/statvfs.h>

#include <fstream>
#include <string>

namespace platform {

uint32_t Fnv1a(std::string_view bytes) {
  uint32_t hash = 2166136261u;
  for (const char c : bytes) {
    // The cast stops bytes from 0x80 up being sign-extended into the hash's upper bits.
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return hash;
}

uint32_t MachineIdentity() {
  std::ifstream in("/etc/machine-id");
  std::string id;
  if (std::getline(in, id) && !id.empty()) return Fnv1a(id);

  struct statvfs info {};
  if (statvfs("/", &info) == 0) return static_cast<uint32_t>(info.f_fsid);
  return 0;
}

}  // namespace platform
