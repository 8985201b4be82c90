/*
 * Keeps the backend in use in one owning slot, which starts headless and is built on first use.
 */
#include "platform/Backend.h"

#include "platform/HeadlessBackend.h"

namespace platform {

namespace {

std::unique_ptr<Backend>& Slot() {
  static std::unique_ptr<Backend> backend = std::make_unique<HeadlessBackend>();
  return backend;
}

}  // namespace

Backend& CurrentBackend() { return *Slot(); }

std::unique_ptr<Backend> InstallBackend(std::unique_ptr<Backend> backend) {
  std::unique_ptr<Backend> previous = std::move(Slot());
  // Null installs a fresh headless backend, so CurrentBackend has an object to return.
  Slot() = backend ? std::move(backend) : std::make_unique<HeadlessBackend>();
  return previous;
}

}  // namespace platform
