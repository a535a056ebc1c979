// The fill button of the name fields and the on/off switch, clicked through the window as a
// mouse clicks them.

#include "views/widget/fill_name_button.h"
#include "views/widget/on_off_switch.h"
#include "support/shots.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <memory>
#include <optional>

using namespace zestiva;

namespace {

// A click of `button` at `pos` in `widget` (its centre when not given) made through the window:
// Qt finds the child under that point, as it does for a mouse.
void click(QWidget *widget, std::optional<QPoint> pos = std::nullopt, Qt::MouseButton button = Qt::LeftButton) {
    QWidget *top = widget->window();
    QTest::mouseClick(top->windowHandle(), button, {}, widget->mapTo(top, pos.value_or(widget->rect().center())));
}

}  // namespace

class TestSharedControls : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;

    // A shown window holding `control` beside a text field.
    template <typename T>
    T *show(T *control) {
        m_window = std::make_unique<QWidget>();
        auto *row = new QHBoxLayout(m_window.get());
        row->addWidget(new QLineEdit(m_window.get()));
        control->setParent(m_window.get());
        row->addWidget(control);
        m_window->resize(300, 80);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        return control;
    }

private slots:
    void cleanup() { m_window.reset(); }

    // Only a left click inside the button starts a fill; each left click starts one (a second
    // tap while a fill is out asks again, and the last answer wins).
    void fillButtonStartsAFillOnALeftClick() {
        auto *button = show(new FillNameButton);
        QVERIFY(button);
        QCOMPARE(button->size(), QSize(40, 40));
        QVERIFY(!button->toolTip().isEmpty());
        QSignalSpy clicks(button, &FillNameButton::clicked);
        click(button, std::nullopt, Qt::RightButton);
        click(button, std::nullopt, Qt::MiddleButton);
        QCOMPARE(clicks.count(), 0);
        click(button);
        QCOMPARE(clicks.count(), 1);
        click(button, QPoint(5, 35));
        QCOMPARE(clicks.count(), 2);
        // A press that is dragged off the button before the release is no click.
        QWindow *window = m_window->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, button->mapTo(m_window.get(), button->rect().center()));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(clicks.count(), 2);
        // The press stays with the button: the field behind it does not take the focus.
        auto *field = m_window->findChild<QLineEdit *>();
        field->clearFocus();
        click(button);
        QVERIFY(!field->hasFocus());
        // From the keyboard: a tab stop that Space and Enter press.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Tab);
        QTRY_VERIFY(button->hasFocus());
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(clicks.count(), 5);
        QTest::keyClick(button, Qt::Key_A);
        QCOMPARE(clicks.count(), 5);
    }

    // Tab stops at the fill button only with a ring to show it: the button looks different with
    // the focus than without (both pictures of the same frame of its animation).
    void fillButtonShowsTheFocus() {
        auto *button = show(new FillNameButton);
        QVERIFY(button);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        auto *field = m_window->findChild<QLineEdit *>();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Tab);
        QTRY_VERIFY(button->hasFocus());
        test::shots::save(m_window.get(), QStringLiteral("fill_button_focus"));
        // No turn of the event loop between the two pictures: the animation stays on its frame.
        const QImage focused = button->grab().toImage();
        field->setFocus();
        QVERIFY(!button->hasFocus());
        const QImage unfocused = button->grab().toImage();
        QVERIFY2(focused != unfocused, "the focused fill button shows no focus");
        // The ring lies on the button's edge, where the animation leaves it alone.
        int ringPixels = 0;
        for (int x = 0; x < focused.width(); ++x)
            for (int y = 0; y < focused.height(); ++y)
                if (focused.pixel(x, y) != unfocused.pixel(x, y) &&
                    qAbs(qBlue(focused.pixel(x, y)) - qRed(focused.pixel(x, y))) > 60)
                    ++ringPixels;
        QVERIFY2(ringPixels > 20, qPrintable(QString::number(ringPixels)));
    }

    // A switch that flips itself shows the new state at once and reports it.
    void switchFlipsAtALeftClick() {
        auto *sw = show(new OnOffSwitch(false));
        QVERIFY(sw);
        QCOMPARE(sw->size(), QSize(41, 28));
        QSignalSpy clicked(sw, &QAbstractButton::clicked);
        QSignalSpy asked(sw, &OnOffSwitch::flipRequested);
        click(sw, std::nullopt, Qt::RightButton);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(!sw->isOn());
        click(sw);
        QVERIFY(sw->isOn());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().first().toBool(), true);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(sw->accessibleName(), QStringLiteral("on"));
        // The whole box takes the click, not only the track.
        click(sw, QPoint(1, 1));
        QVERIFY(!sw->isOn());
        QCOMPARE(clicked.last().first().toBool(), false);
        sw->setEnabled(false);
        click(sw);
        QVERIFY(!sw->isOn());
        QCOMPARE(clicked.count(), 2);
    }

    // A switch whose change must be accepted asks and keeps showing the state until its owner
    // sets it.
    void switchThatAsksKeepsItsStateUntilSet() {
        auto *sw = show(new OnOffSwitch(true));
        QVERIFY(sw);
        sw->setFlipsItself(false);
        QSignalSpy asked(sw, &OnOffSwitch::flipRequested);
        click(sw);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().first().toBool(), false);
        QVERIFY(sw->isOn());
        click(sw);
        QCOMPARE(asked.count(), 2);
        QCOMPARE(asked.last().first().toBool(), false);
        sw->setOn(false);
        QVERIFY(!sw->isOn());
        QCOMPARE(sw->accessibleName(), QStringLiteral("off"));
        click(sw);
        QCOMPARE(asked.last().first().toBool(), true);
    }

    // On and off, enabled and not, draw differently (the knob moves, the track changes colour).
    void switchLooksFollowTheState() {
        auto *sw = show(new OnOffSwitch(false));
        QVERIFY(sw);
        const QImage off = sw->grab().toImage();
        sw->setOn(true);
        const QImage on = sw->grab().toImage();
        sw->setEnabled(false);
        const QImage disabled = sw->grab().toImage();
        QVERIFY(off != on);
        QVERIFY(on != disabled);
        // The track beside the knob: green when on (knob at the right), red when off.
        const QPoint left(6, sw->height() / 2), right(sw->width() - 7, sw->height() / 2);
        QVERIFY(on.pixelColor(left).green() > on.pixelColor(left).red());
        QVERIFY(off.pixelColor(right).red() > off.pixelColor(right).green());
        QCOMPARE(on.pixelColor(right), QColor(Qt::white));
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestSharedControls)
#include "tst_shared_controls.moc"
