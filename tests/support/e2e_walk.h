#pragma once
// The steps a walk through the real application against the real stand-in begins with: the
// application pointed at the stand-in, the sign-in (demo or another account) up to the dashboard, an event of the
// sample data found through the dashboard's days, presses, and an event's card on the page on top.

#include "app.h"
#include "controllers/dashboard_controller.h"
#include "controllers/login_controller.h"
#include "platform/navigator.h"
#include "platform/settings.h"
#include "services/api_service.h"
#include "support/standin_process.h"
#include "views/themes/widget_drawer.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QDate>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <optional>

namespace zestiva::test::walk {

// Points the application's settings at the stand-in (after resetState(), in init()); with
// `fonts`, the documents' web fonts come from the stand-in too.
inline void useStandin(const StandinProcess &standin, bool fonts = false) {
    qputenv("ZESTIVA_LOGINBASEURL", (standin.origin() + "api/").toUtf8());
    qputenv("ZESTIVA_IMAGEBASEURL", standin.origin().toUtf8());
    if (fonts)
        qputenv("ZESTIVA_WEBFONTBASEURL", (standin.origin() + "fonts/").toUtf8());
    Settings::reload();
    ApiService::resetFromSettings();
}

// Builds and shows the application and presses the sign-in button, after `fill` has filled the
// sign-in screen; true once the dashboard shows.
inline bool signInWith(MyApp &root, QSize size, const std::function<bool(QWidget *login)> &fill) {
    root.build();
    root.resize(size);
    root.show();
    QWidget *login = Navigator::instance().top();
    if (!login || !fill(login))
        return false;
    QTest::mouseClick(login->findChild<QPushButton *>("loginButton"), Qt::LeftButton);
    return QTest::qWaitFor(
        [&root] {
            auto *dashboard = root.findChild<QWidget *>("Dashboard");
            return dashboard && dashboard->isVisible();
        },
        20000);
}

// Signs in with the demo account; true once the dashboard shows.
inline bool signInWithDemo(MyApp &root, QSize size = QSize(1100, 760)) {
    return signInWith(root, size, [](QWidget *login) {
        QTest::mouseClick(login->findChild<QPushButton *>("demoLogin"), Qt::LeftButton);
        return true;
    });
}

// Signs in with a mobile number and password typed into the sign-in screen; true once the
// dashboard shows.
inline bool signInAs(MyApp &root, const QString &mobile, const QString &password, QSize size = QSize(1100, 760)) {
    return signInWith(root, size, [&](QWidget *) {
        auto signIn = Registry::find<logincontroller>();
        if (!signIn)
            return false;
        signIn->phoneController = mobile;
        signIn->passwordController = password;
        return true;
    });
}

// The first event, among the days from forty days ago on, that `wanted` accepts.
inline std::optional<dateEvent> findEvent(const std::function<bool(const dateEvent &)> &wanted, int days = 120) {
    auto dashboard = dashboardcontroller();
    const QDate first = QDate::currentDate().addDays(-40);
    for (int d = 0; d < days; ++d) {
        QCoro::waitFor(dashboard->geteventsbydate(first.addDays(d).startOfDay()));
        for (const dateEvent &e : dashboard->dateEvents())
            if (wanted(e))
                return e;
    }
    return std::nullopt;
}

// An event whose menu is confirmed (it has a saved menu), with its customer.
inline bool hasSavedMenu(const dateEvent &e) { return e.menu_confirm == 1 && e.id && e.customerid; }

// A button's click, or a press in the middle of any other control; then a short settle.
inline void press(QWidget *w) {
    QVERIFY2(w, "no such control");
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->click();
    else
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QTest::qWait(30);
}

// The card of an event on the screen on top, once cards deleted by a rebuild are gone.
inline QWidget *eventCard(const QString &eventId) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget *screen = Navigator::instance().topScreen();
    return screen ? screen->findChild<QWidget *>("eventCard_" + eventId) : nullptr;
}

}  // namespace zestiva::test::walk
