#include "platform/SystemError.h"

#include <cerrno>
#include <cstring>

namespace platform {

std::string LastErrorText() {
  const int code = errno;
  char buffer[256];
  // The GNU strerror_r may return a static string instead of filling buffer.
  const char* text = strerror_r(code, buffer, sizeof buffer);
  return text;
}

}  // namespace platform
