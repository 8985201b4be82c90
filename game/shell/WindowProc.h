#pragma once

#include "platform/Messages.h"

// The game's reaction to one message of its window.
void WindowProc(const platform::Message& message);
