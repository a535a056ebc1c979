#pragma once
// Time for the whole application: "now" and the 12- or 24-hour clock (both fixable in tests) and
// the one delay function through which every wait goes (retry back-off, short pauses). Tests
// shrink the delay scale.

#include <QDateTime>
#include <QCoroTask>
#include <chrono>
#include <optional>

namespace zestiva {

class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static void fixNow(const QDateTime &when);  // an invalid value unfixes
    // Whether times of day show on a 24-hour clock: what the system's locale uses (the bare C
    // locale counts as 12-hour), unless fixed like "now".
    static bool twentyFourHours();
    static void fixTwentyFourHours(std::optional<bool> on);  // nullopt unfixes
    static void setDelayScale(double scale);  // 1.0 = real time
    static double delayScale();

    // Waits `ms` milliseconds times the scale without blocking the interface thread.
    static QCoro::Task<> delay(int ms);
    // The scaled length of a wait of `ms` (what delay() waits).
    static int scaled(int ms);
};

}  // namespace zestiva
