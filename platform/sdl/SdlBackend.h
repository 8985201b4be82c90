#pragma once

// The SDL window backend: the one piece of the platform that needs SDL's
// video, linked only by the programs that open a window.

#include <memory>

#include "platform/Backend.h"

namespace platform {

// An SDL window with video, events and joystick; nullptr when SDL video cannot
// start (no display).
std::unique_ptr<Backend> MakeSdlBackend();

}  // namespace platform
