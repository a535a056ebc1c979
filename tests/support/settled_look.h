#pragma once
// Before a picture of a screen is taken: waits until its layouts are done and no animation of a
// fixed length (a field's floating label, a fade) runs in it. Looping animations (spinners) are
// not waited for.

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QTest>
#include <QVariantAnimation>
#include <QWidget>

namespace zestiva::test {

inline void waitForSettledLook(QWidget *w) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    (void)QTest::qWaitFor([w] {
        for (const QVariantAnimation *a : w->findChildren<QVariantAnimation *>())
            if (a->state() == QAbstractAnimation::Running && a->loopCount() != -1)
                return false;
        return true;
    });
}

}  // namespace zestiva::test
