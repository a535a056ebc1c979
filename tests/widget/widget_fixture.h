#pragma once
// A window laid out as the application root lays it: one screen route, the notice area and the
// busy overlay as top layers, the theme applied. Presses go through the window (real hit
// testing), so a widget covered by another does not receive them.

#include "views/themes/theme.h"
#include "platform/global_loader.h"
#include "global_loader_overlay.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "support/shots.h"
#include "views/widget/snackbar.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <memory>

namespace zestiva::test {

struct WidgetHost {
    QWidget *host = nullptr;
    QWidget *screen = nullptr;
    NoticeArea *notices = nullptr;
    GlobalLoaderOverlay *overlay = nullptr;

    explicit WidgetHost(QSize size = QSize(1000, 700)) {
        Registry::put<GlobalLoader>(std::make_shared<GlobalLoader>(), true);
        applyAppTheme();
        host = new QWidget;
        host->setObjectName(QStringLiteral("MyApp"));
        host->resize(size);
        Navigator::instance().setHost(host);
        screen = new QWidget;
        screen->setObjectName(QStringLiteral("screen"));
        screen->setAutoFillBackground(true);
        new QVBoxLayout(screen);
        Navigator::instance().offAll(screen);
        notices = new NoticeArea(host);
        Navigator::instance().addTopLayer(notices);
        overlay = new GlobalLoaderOverlay(host);
        Navigator::instance().addTopLayer(overlay);
        host->show();
        (void)QTest::qWaitForWindowExposed(host);
    }
    ~WidgetHost() {
        loader().isLoading.set(false);
        Navigator::instance().reset();
        delete host;
        drainEvents();
    }
    WidgetHost(const WidgetHost &) = delete;
    WidgetHost &operator=(const WidgetHost &) = delete;

    QVBoxLayout *layout() const { return static_cast<QVBoxLayout *>(screen->layout()); }

    // A press and release at `pos` (host coordinates), delivered through the window.
    void clickAt(QPoint pos) const { QTest::mouseClick(host->windowHandle(), Qt::LeftButton, Qt::NoModifier, pos); }
    // A click in the middle of `w`, delivered through the window.
    void click(QWidget *w) const { clickAt(w->mapTo(host, w->rect().center())); }
    // The same once the middle of `w` is its own: a user waits for what covers it (the busy
    // overlay of a load still under way, a dialog still fading in) to go before pressing. False
    // when `w` went away or stayed covered.
    [[nodiscard]] bool clickWhenReachable(QWidget *w) const {
        QPointer<QWidget> target(w);
        const auto reaches = [&] {
            if (!target || !target->isVisible())
                return false;
            QWidget *hit = host->childAt(target->mapTo(host, target->rect().center()));
            return hit == target || target->isAncestorOf(hit);
        };
        if (!QTest::qWaitFor(reaches, 15000))
            return false;
        click(target);
        return true;
    }
};

// Lets queued calls and posted events run (the busy flag changes after the current frame) and
// waits until no dialog fades in and no drawer slides.
inline void settle() { QVERIFY(settled()); }

}  // namespace zestiva::test
