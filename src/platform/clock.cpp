/*
 * Answers questions about time from three process-wide overrides, or from the system where the
 * time or the clock style is not fixed. The delay scale starts at real time.
 */
#include "platform/clock.h"

#include <QCoroTimer>
#include <QLocale>
#include <QTimer>
#include <cmath>

namespace zestiva {

namespace {
QDateTime g_fixed;
double g_scale = 1.0;
std::optional<bool> g_twentyFourHours;
}  // namespace

QDateTime Clock::now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }
void Clock::fixNow(const QDateTime &when) { g_fixed = when; }

bool Clock::twentyFourHours() {
    if (g_twentyFourHours)
        return *g_twentyFourHours;
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C)
        return false;
    // Qt writes the AM/PM marker as "a" or "AP": "h:mm AP" gives false, "HH:mm" gives true.
    return !system.timeFormat(QLocale::ShortFormat).contains(QLatin1Char('a'), Qt::CaseInsensitive);
}

void Clock::fixTwentyFourHours(std::optional<bool> on) { g_twentyFourHours = on; }
void Clock::setDelayScale(double scale) { g_scale = scale < 0 ? 0 : scale; }
double Clock::delayScale() { return g_scale; }
// With a scale of 0.01, 3000 ms becomes 30.
int Clock::scaled(int ms) { return int(std::lround(ms * g_scale)); }

QCoro::Task<> Clock::delay(int ms) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(scaled(ms));
    co_await timer;
}

}  // namespace zestiva
