#pragma once
// Shared pieces of the drawer, dashboard and calendar-list tests: the application root on the
// offscreen platform over the light signed-in fixture, the fake service answering the
// dashboard's month summary, counters and the events of a day, and helpers to find, click and
// photograph what the user sees.

#include "app.h"
#include "controllers/dashboard_controller.h"
#include "platform/clock.h"
#include "platform/global_loader.h"
#include "platform/navigator.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "support/fake_service.h"
#include "support/shots.h"
#include "support/signed_in.h"
#include "support/test_env.h"
#include "views/themes/widget_drawer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <memory>

namespace zestiva::test {

// A day of the month summary.
inline QJsonObject monthDay(const QString &date, const QJsonValue &confirmed, const QJsonValue &notConfirmed,
                            int total = 1) {
    QJsonObject o{{"event_date", date}, {"total_events", total}};
    if (!confirmed.isUndefined())
        o.insert("confirm_menu", confirmed);
    if (!notConfirmed.isUndefined())
        o.insert("not_confirm", notConfirmed);
    return o;
}

inline QJsonObject okList(const QJsonArray &data) { return QJsonObject{{"status", true}, {"data", data}}; }

// One event of a day, with names in three languages.
inline QJsonObject dayEvent(int id, const QString &time, int menuConfirm = 1, int eventConfirm = 0) {
    return QJsonObject{{"id", id},
                       {"customerid", 500 + id},
                       {"customer_name_eng", QStringLiteral("Mehta Family %1").arg(id)},
                       {"customer_name_hin", QStringLiteral("मेहता परिवार %1").arg(id)},
                       {"customer_name_oth", QStringLiteral("મહેતા પરિવાર %1").arg(id)},
                       {"event_id", 3},
                       {"event_name_eng", "Wedding Reception"},
                       {"event_name_hin", "विवाह स्वागत"},
                       {"event_name_oth", "લગ્ન સ્વાગત"},
                       {"event_date", "2025-03-14"},
                       {"event_time", time},
                       {"booked_dish", 300},
                       {"final_dish", 280},
                       {"rate", 450},
                       {"menu_confirm", menuConfirm},
                       {"event_confirm", eventConfirm},
                       {"venue", "Shantivan Party Plot, Ahmedabad"}};
}

inline QJsonObject counters() {
    return QJsonObject{{"status", true},           {"event_not_confirm_count", 4}, {"menu_not_confirm_count", 2},
                       {"active_item_count", 120}, {"active_category_count", 9},   {"events_per_day", QJsonArray{}}};
}

// The light signed-in fixture with the application root on top of it.
class ScreenFixture : public SignedIn {
public:
    std::unique_ptr<MyApp> root;

    // A signed-in installation on the fake service, the clock fixed on 2025-03-14.
    void start(const QString &role = QStringLiteral("admin")) {
        SignedIn::start(role);
        Clock::fixNow(QDateTime(QDate(2025, 3, 14), QTime(10, 30)));
        svc.on("/api/geteventsummarybymonth",
               FakeService::json(200, okList({monthDay("2025-03-14", "2", "1"), monthDay("2025-03-20", "0", "3"),
                                              monthDay("2025-03-20", "1", QJsonValue::Undefined)})));
        svc.on("/api/dashboarddetails", FakeService::json(200, counters()));
        svc.on("/api/geteventsbydate",
               FakeService::json(200, okList({dayEvent(57, "18:30:00"), dayEvent(58, "09:05:00", 0, 1)})));
        root = std::make_unique<MyApp>();
        root->resize(1000, 700);
        root->build();  // no "baseurl" stored: the sign-in screen; tests open what they need
        root->show();
    }

    void stop() {
        root.reset();
        SignedIn::stop();
        Clock::fixNow(QDateTime());
    }

    template <typename W = QWidget>
    W *find(const QString &name) const {
        QWidget *top = Navigator::instance().top();
        return top ? top->findChild<W *>(name) : nullptr;
    }

    // A visible widget of that name anywhere in the window.
    template <typename W = QWidget>
    W *visible(const QString &name) const {
        for (W *w : root->findChildren<W *>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }

    QStringList labelsUnder(QWidget *w) const {
        QStringList out;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->isVisibleTo(w))
                out << l->text();
        return out;
    }

    // Lets the window settle (layouts, a dialog fading in, the drawer sliding) and, with
    // ZESTIVA_SHOTS set, saves a picture of it for a person to look at.
    QString shoot(const QString &name) const {
        [this] { QVERIFY(settled(root.get())); }();
        return shots::save(root.get(), name);
    }

    // The screen on top (a dialog when one is open) shows each of `texts` among its labels and
    // buttons, and nothing on it is cut off or sticks out of its place.
    void checkShown(const QStringList &texts) const {
        QVERIFY(settled(root.get()));
        const QString problems = screenProblems(Navigator::instance().top(), texts);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }
};

// The columns "wide" (bool) and "language" ("en" or "gu") of a test run in both layouts and two
// interface languages, one row each; see showLanguage().
inline void layoutAndLanguageRows() {
    QTest::addColumn<bool>("wide");
    QTest::addColumn<QString>("language");
    QTest::newRow("wide, english") << true << "en";
    QTest::newRow("wide, gujarati") << true << "gu";
    QTest::newRow("narrow, english") << false << "en";
    QTest::newRow("narrow, gujarati") << false << "gu";
}

// The interface in `language` ("en" or "gu").
inline void showLanguage(const QString &language) {
    Translator::instance().updateLocale(language, language == QLatin1String("en") ? "US" : "IN");
}

inline void click(QWidget *w) {
    QVERIFY2(w, "no such widget");
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// As a user waits before typing or pressing a key: until no load runs (its busy overlay keeps
// every key while it shows). False when a load still runs after `timeoutMs`.
[[nodiscard]] inline bool waitForLoads(int timeoutMs = 10000) {
    return QTest::qWaitFor([] { return !loader().isLoading(); }, timeoutMs);
}

}  // namespace zestiva::test
