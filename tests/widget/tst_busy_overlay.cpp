// The busy overlay: show/hide order, "Cancel" during a running request, presses and keys that
// must not reach the screen beneath.

#include "widget_fixture.h"

#include "platform/async.h"
#include "platform/clock.h"
#include "services/dio_client.h"
#include "services/request_support.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_dialogs.h"

#include <QCoroTask>
#include <QLineEdit>
#include <QPainter>
#include <QtMath>
#include <QPushButton>
#include <QShortcut>
#include <QTcpServer>
#include <QTcpSocket>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// An HTTP server on 127.0.0.1 that holds every request until release() answers it.
class HeldServer : public QObject {
public:
    HeldServer() {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    m_buffers[s] += s->readAll();
                    const QByteArray &b = m_buffers[s];
                    const int end = b.indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    int length = 0;
                    for (const QByteArray &line : b.left(end).split('\n'))
                        if (line.toLower().startsWith("content-length:"))
                            length = line.mid(15).trimmed().toInt();
                    if (b.size() >= end + 4 + length && !m_held.contains(s))
                        m_held.append(s);
                });
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/getallcustomer").arg(m_server.serverPort()); }
    int held() const { return int(m_held.size()); }
    void release() {
        const QByteArray body = R"({"status":true,"data":[]})";
        for (QTcpSocket *s : std::as_const(m_held)) {
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                     QByteArray::number(body.size()) + "\r\n\r\n" + body);
            s->flush();
            s->disconnectFromHost();
        }
        m_held.clear();
    }

private:
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QTcpSocket *> m_held;
};

// Counts paint events of a widget.
class PaintCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// How many pixels of row y, between x0 and x1, lie strictly between 10 % and 90 % of the way from
// the darkest to the lightest red value of that stretch: the width of a blurred edge.
int edgeWidth(const QImage &img, int y, int x0, int x1) {
    int lo = 255;
    int hi = 0;
    for (int x = x0; x <= x1; ++x) {
        lo = std::min(lo, img.pixelColor(x, y).red());
        hi = std::max(hi, img.pixelColor(x, y).red());
    }
    const double a = lo + 0.1 * (hi - lo);
    const double b = lo + 0.9 * (hi - lo);
    int n = 0;
    for (int x = x0; x <= x1; ++x) {
        const int r = img.pixelColor(x, y).red();
        n += (r > a && r < b) ? 1 : 0;
    }
    return n;
}

}  // namespace

class TstBusyOverlay : public QObject {
    Q_OBJECT

private slots:
    void showAndHideInOneFrameNeverAppear() {
        WidgetHost w;
        PaintCounter paints;
        w.overlay->installEventFilter(&paints);
        loader().show();
        loader().hide();
        QVERIFY(!w.overlay->isVisible());  // both wait for the current frame
        // Nor later: a short wait for the overlay that would show the fault.
        QVERIFY(!QTest::qWaitFor([&] { return w.overlay->isVisible() || paints.count > 0; }, 60));
        QCOMPARE(paints.count, 0);
    }

    void lastCallOfAFrameDecides() {
        WidgetHost w;
        loader().show();
        settle();
        QVERIFY(w.overlay->isVisible());
        // Two requests overlap: the first to end removes the overlay (there is no count).
        loader().show();
        loader().hide();
        settle();
        QVERIFY(!w.overlay->isVisible());
        loader().hide();
        loader().show();
        settle();
        QVERIFY(w.overlay->isVisible());
        QVERIFY(w.overlay->geometry() == w.host->rect());
        // Hiding twice is harmless.
        loader().hide();
        loader().hide();
        settle();
        QVERIFY(!w.overlay->isVisible());
    }

    void pressesAndKeysBeneathReachNothing() {
        WidgetHost w;
        auto *button = new QPushButton(QStringLiteral("Beneath"), w.screen);
        auto *edit = new QLineEdit(w.screen);
        w.layout()->addWidget(button);
        w.layout()->addWidget(edit);
        w.layout()->addStretch();
        settle();
        int presses = 0;
        connect(button, &QPushButton::clicked, [&] { ++presses; });
        edit->setFocus();
        settle();

        loader().show();
        settle();
        QVERIFY(w.overlay->isVisible());
        w.click(button);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        QTest::mouseDClick(w.host->windowHandle(), Qt::LeftButton, {}, edit->mapTo(w.host, QPoint(5, 5)));
        settle();
        QCOMPARE(presses, 0);
        QCOMPARE(edit->text(), QString());
        // Tab stays within the overlay.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(w.overlay->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w.overlay);

        loader().hide();
        settle();
        QCOMPARE(QApplication::focusWidget(), edit);  // focus goes back where it was
        w.click(button);
        QCOMPARE(presses, 1);
    }

    // A shortcut of the screen beneath (a list's F5) does not fire while the overlay shows, nor
    // does a key reach a field beneath that got the focus meanwhile; pressed through the window.
    void shortcutsBeneathDoNotFire() {
        WidgetHost w;
        auto *edit = new QLineEdit(w.screen);
        w.layout()->addWidget(edit);
        w.layout()->addStretch();
        int refreshed = 0;
        auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), w.screen);
        connect(f5, &QShortcut::activated, [&] { ++refreshed; });
        settle();
        loader().show();
        settle();
        QVERIFY(w.overlay->isVisible());
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(w.host->windowHandle(), Qt::Key_F5);
        edit->setFocus();
        QTest::keyClick(w.host->windowHandle(), Qt::Key_A);
        QTest::keyClick(w.host->windowHandle(), Qt::Key_F5);
        settle();
        QCOMPARE(refreshed, 0);
        QCOMPARE(edit->text(), QString());
        loader().hide();
        settle();
        QTest::keyClick(w.host->windowHandle(), Qt::Key_F5);
        QCOMPARE(refreshed, 1);
    }

    void focusGoesToADialogOpenedMeanwhile() {
        // The request's outcome dialog opens while the overlay shows; once the overlay goes,
        // typing and Enter reach the dialog, not the form beneath it.
        WidgetHost w;
        auto *edit = new QLineEdit(w.screen);
        w.layout()->addWidget(edit);
        w.layout()->addStretch();
        int submits = 0;
        connect(edit, &QLineEdit::returnPressed, [&] { ++submits; });
        settle();
        edit->setFocus();
        settle();
        loader().show();
        settle();
        QVERIFY(w.overlay->isVisible());

        errorDialog(QStringLiteral("Please try again"), QStringLiteral("ok"));
        loader().hide();
        settle();
        QVERIFY(!w.overlay->isVisible());
        QWidget *dialog = Navigator::instance().top();
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QVERIFY2(focus == dialog || dialog->isAncestorOf(focus), qPrintable(focus->objectName()));
        QTest::keyClicks(focus, QStringLiteral("abc"));
        QTest::keyClick(focus, Qt::Key_Return);
        QCOMPARE(edit->text(), QString());
        QCOMPARE(submits, 0);
        // Escape closes the dialog as usual.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        QCOMPARE(Navigator::instance().dialogCount(), 0);
    }

    void cancelHidesAtOnceAndTheRequestStillEnds() {
        WidgetHost w;
        HeldServer server;
        bool done = false;
        QString outcome;
        auto request = [&]() -> QCoro::Task<> {
            LoaderScope scope;
            Fields fields;
            fields.add(QStringLiteral("page"), 1);
            RequestBody body = RequestBody::map(fields);
            try {
                DioResponse r = co_await DioClient::instance().post(server.url(), body);
                outcome = isStatusTrue(r) ? QStringLiteral("ok") : QStringLiteral("failed");
            } catch (const DioException &) {
                outcome = QStringLiteral("exception");
            }
            showSuccessDialog(QStringLiteral("Loaded"), QStringLiteral("ok"));
            done = true;
        };
        spawn(request());
        QTRY_VERIFY(w.overlay->isVisible());
        QTRY_COMPARE(server.held(), 1);

        FilledButton *cancel = w.overlay->cancelButton();
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QVERIFY(cancel->geometry().bottom() == w.host->height() - 20 - 1);
        w.click(cancel);
        settle();
        QVERIFY(!w.overlay->isVisible());
        QVERIFY(!done);  // the request goes on

        server.release();
        QTRY_VERIFY(done);
        QCOMPARE(outcome, QStringLiteral("ok"));
        QCOMPARE(Navigator::instance().topDialog()->objectName(), QStringLiteral("showSuccessDialog"));
        QVERIFY(!w.overlay->isVisible());
    }

    void veilShowsTheBlurredWindowAndTheSpinnerTurns() {
        WidgetHost w;
        auto *label = new QPushButton(QStringLiteral("Something beneath"), w.screen);
        w.layout()->addWidget(label);
        // A black block with sharp edges beneath, away from the spinner.
        auto *block = new QWidget(w.screen);
        block->setGeometry(100, 100, 200, 200);
        QPalette dark = block->palette();
        dark.setColor(QPalette::Window, Qt::black);
        block->setPalette(dark);
        block->setAutoFillBackground(true);
        block->show();
        settle();
        const QImage before = w.host->grab().toImage();
        QCOMPARE(before.pixelColor(200, 200), QColor(Qt::black));
        QCOMPARE(edgeWidth(before, 200, 250, 350), 0);  // sharp without the overlay

        loader().show();
        settle();
        QVERIFY(!w.overlay->veil().isNull());
        const qreal t0 = w.overlay->turn();
        QTRY_VERIFY(w.overlay->turn() != t0);
        const QImage shot = w.host->grab().toImage();
        shots::save(shot, QStringLiteral("busy_overlay"));
        // The veil is white at 80 % over the window: the corners are nearly white, the block
        // shows through as light grey (white at 80 % over black gives 204).
        const QColor corner = shot.pixelColor(3, 3);
        QVERIFY2(corner.red() > 235 && corner.green() > 235 && corner.blue() > 235, qPrintable(corner.name()));
        const QColor inside = shot.pixelColor(200, 200);
        QVERIFY2(qAbs(inside.red() - 204) <= 6, qPrintable(inside.name()));
        // Blurred with sigma 6: the block's edge fades over about 2.6 sigma (10 % to 90 %)
        // instead of jumping from one pixel to the next.
        const int width = edgeWidth(shot, 200, 250, 350);
        QVERIFY2(width >= 11 && width <= 22, qPrintable(QString::number(width)));
    }

    void arcPainterDrawsOnlyTheSweptQuarter() {
        QImage img(250, 250, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        ArcPainter::paint(p, QSizeF(250, 250));
        p.end();
        // From 3 o'clock clockwise (downwards on screen) for 150 degrees: the bottom is drawn,
        // the top is not.
        const QPointF c(125, 125);
        const qreal r = 125 - 6;
        auto alphaAt = [&](qreal degreesClockwise) {
            const qreal a = qDegreesToRadians(degreesClockwise);
            return qAlpha(img.pixel(QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a)).toPoint()));
        };
        QVERIFY(alphaAt(10) > 200);
        QVERIFY(alphaAt(90) > 200);
        QVERIFY(alphaAt(140) > 200);
        QCOMPARE(alphaAt(200), 0);
        QCOMPARE(alphaAt(270), 0);
        QCOMPARE(alphaAt(330), 0);
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TstBusyOverlay)
#include "tst_busy_overlay.moc"
