#pragma once
// The interface's choice of a 12- or 24-hour clock, fixed for a test through the clock facility.

#include "platform/clock.h"

namespace zestiva {

// Fixes the choice; clearUse24HourClock() returns to the system's.
inline void setUse24HourClock(bool on) { Clock::fixTwentyFourHours(on); }
inline void clearUse24HourClock() { Clock::fixTwentyFourHours(std::nullopt); }

}  // namespace zestiva
