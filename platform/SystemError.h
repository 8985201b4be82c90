#pragma once

// The system's text for its last error, for messages about failed calls.

#include <string>

namespace platform {

// The operating system's text for the calling thread's last error code.
std::string LastErrorText();

}  // namespace platform
