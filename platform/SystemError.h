#pragma once

#include <string>

namespace platform {

// The operating system's text for the calling thread's last error code.
std::string LastErrorText();

}  // namespace platform
