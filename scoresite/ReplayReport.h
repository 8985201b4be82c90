#pragma once

// The summary the replayer prints as the last line of its standard output:
// {"replay":"complete","ticks":123456,"volumeSerial":305419896,"scaledScore":612300}

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ReplayReport {
  std::string replay;  // "complete" when the file ended with its end record, "cut" when it just stopped
  uint32_t volumeSerial = 0;
  int32_t scaledScore = 0;
};

// The report in the last line of output (a final line end allowed): one flat
// JSON object whose members are strings, whole numbers, true, false or null.
// "replay", "volumeSerial" and "scaledScore" must be there once each with a
// string and numbers in range; other members are passed over. Nullopt when
// the line is anything else.
std::optional<ReplayReport> ReadReplayReport(std::string_view output);
