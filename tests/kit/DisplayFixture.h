#pragma once

// The headless screen every drawing test starts from.

#include <gtest/gtest.h>

#include <memory>

#include "game/engine/Display.h"
#include "game/engine/EngineState.h"
#include "platform/Backend.h"
#include "platform/HeadlessBackend.h"

// A fresh headless screen for each drawing test: the display, the picture
// table and the selection markers back to their start-up state, and a
// headless backend whose desktop has the given format.
inline platform::HeadlessBackend& StartDisplay(int32_t bitsPerPixel, platform::DesktopFormat desktop = {32, 0xFF0000}) {
  ResetEngineState();
  auto backend = std::make_unique<platform::HeadlessBackend>();
  platform::HeadlessBackend& headless = *backend;
  headless.SetDesktopFormat(desktop);
  platform::InstallBackend(std::move(backend));
  display.bitsPerPixel = bitsPerPixel;
  EXPECT_TRUE(display.Init()) << "the display of the fixture did not start";
  return headless;
}
