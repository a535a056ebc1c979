#pragma once
// Time for the whole application: "now" (fixable in tests) and the one delay function through
// which every wait goes (retry back-off, short pauses). Tests shrink the delay scale.

#include <QDateTime>
#include <QCoroTask>
#include <chrono>

namespace zestiva {

class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static void fixNow(const QDateTime &when);  // an invalid value unfixes
    static void setDelayScale(double scale);  // 1.0 = real time
    static double delayScale();

    // Waits `ms` milliseconds times the scale without blocking the interface thread.
    static QCoro::Task<> delay(int ms);
    // The scaled length of a wait of `ms` (what delay() waits).
    static int scaled(int ms);
};

}  // namespace zestiva
