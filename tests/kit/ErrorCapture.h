#pragma once

// Error reports caught for the tests instead of shown.

#include <vector>

#include "game/engine/ShowError.h"

// Collects every ShowError report made while it lives, instead of showing boxes.
class ErrorCapture {
 public:
  ErrorCapture() {
    SetErrorSink([this](const ErrorReport& r) { reports.push_back(r); });
  }
  ~ErrorCapture() { SetErrorSink(nullptr); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  std::vector<ErrorReport> reports;
};
