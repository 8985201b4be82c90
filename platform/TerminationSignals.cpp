#include "platform/TerminationSignals.h"

#include <signal.h>

#include <csignal>

namespace platform {
namespace {

volatile std::sig_atomic_t requested = 0;

void NoteRequest(int) { requested = 1; }

}  // namespace

void CatchTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = NoteRequest;
  sigemptyset(&action.sa_mask);
  // A read or write the signal comes in goes on: the game's waits are short
  // and look at the request before they start.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool TakeTerminationRequest() {
  if (requested == 0) return false;
  requested = 0;
  return true;
}

bool TerminationRequested() { return requested != 0; }

}  // namespace platform
