/*
 * Formats the current local time as fixed-width text, with an all-zero stamp if the conversion
 * fails.
 */
#include "platform/LocalTime.h"

#include <time.h>

#include <cstdio>

namespace platform {

std::string LocalTimeStamp() {
  const time_t now = time(nullptr);
  struct tm local {};
  if (!localtime_r(&now, &local)) return "0000-00-00_00-00-00";
  char text[64];
  // tm_year counts from 1900 and tm_mon from 0.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

}  // namespace platform
