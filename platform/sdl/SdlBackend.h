#pragma once

// The SDL window backend: the one piece of the platform that needs SDL's
// video, linked only by the programs that open a window.

#include <memory>
#include <string_view>

#include "platform/Backend.h"

namespace platform {

// An SDL window with video, events and joystick; nullptr when SDL video cannot
// start (no display).
std::unique_ptr<Backend> MakeSdlBackend();

// Whether an OpenGL renderer string (GL_RENDERER) names one the processor
// rasterises: Mesa's llvmpipe, softpipe or its older software rasteriser.
bool IsSoftwareRasteriser(std::string_view glRenderer);

}  // namespace platform
