/*
 * Holds a plain pointer to the host, which must outlive each use made through Host().
 */
#include "game/ui/PlayScreenHost.h"

#include <cassert>

namespace {

PlayScreenHost* current = nullptr;

}  // namespace

PlayScreenHost& Host() {
  assert(current && "the program sets the play screen's host before its first match");
  return *current;
}

void SetPlayScreenHost(PlayScreenHost* host) { current = host; }
