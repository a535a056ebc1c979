#pragma once
// What the test programs reach inside the request clients, beyond their interface. Defined beside
// the state they read.

#include <functional>

namespace zestiva {

// The requests of the request helper that run now (reads and writes).
int requestsRunning();

// When set, runs right after a request was handed to the network layer and before its read
// buffer size is given (a test keeps the interface thread busy there).
std::function<void()> &afterRequestHandedOver();

}  // namespace zestiva
