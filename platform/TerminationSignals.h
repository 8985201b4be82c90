#pragma once

// SIGTERM and SIGINT as a request to end the program, which a window backend
// hands to the game as a message between its other ones: the game then ends
// from whatever screen it shows, in order.

namespace platform {

// From now on SIGTERM and SIGINT only note the request.
void CatchTerminationSignals();

// Whether a request came since the last call; each request is told once.
bool TakeTerminationRequest();

// Whether a request waits, without taking it.
bool TerminationRequested();

}  // namespace platform
