#include "game/shell/FrontEnd.h"

#include "game/shell/Game.h"

namespace FrontEnd {

void Run() { game.mode = 0; }

}  // namespace FrontEnd
