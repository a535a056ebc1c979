#pragma once
// The interface's choice of a 12- or 24-hour clock, fixed for a test. Defined beside the choice.

namespace zestiva {

// Overrides the system's choice; clearUse24HourClock() returns to it.
void setUse24HourClock(bool on);
void clearUse24HourClock();

}  // namespace zestiva
