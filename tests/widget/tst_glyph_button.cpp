// The round glyph button, flat and filled: what it paints in each state (the disc's fill, pressed
// and disabled; the symbol's colour) read back from its picture, and the keys that press it.

#include "support/test_env.h"
#include "views/widget/glyph_button.h"
#include "views/widget/material_icon.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace zestiva;

namespace {

const QColor kFill(0x4F, 0x84, 0xE0);

bool near(const QColor &a, const QColor &b) {
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2 &&
           qAbs(a.alpha() - b.alpha()) <= 2;
}

QString describe(const QColor &c) { return c.name(QColor::HexArgb); }

}  // namespace

class TestGlyphButton : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;

    GlyphButton *show(GlyphButton *button) {
        m_window = std::make_unique<QWidget>();
        button->setParent(m_window.get());
        button->setFixedSize(56, 56);
        button->move(10, 10);
        m_window->resize(80, 80);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        return button;
    }

private slots:
    void init() { test::resetState(); }
    void cleanup() { m_window.reset(); }

    // A "+" 28 pixels high on a disc filling the button: the disc at the left of the plus, the
    // symbol at the middle. A filled button keeps its symbol's colour and greys its disc when
    // disabled; a flat one greys its symbol.
    void paintsTheStateItIsIn_data() {
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QColor>("disc");  // invalid: no disc
        QTest::addColumn<QColor>("glyph");
        QTest::newRow("filled") << true << "enabled" << kFill << QColor(Qt::white);
        QTest::newRow("filled, pressed") << true << "pressed" << kFill.darker(115) << QColor(Qt::white);
        QTest::newRow("filled, disabled") << true << "disabled" << QColor(Qt::gray) << QColor(Qt::white);
        QTest::newRow("flat") << false << "enabled" << QColor() << kFill;
        QTest::newRow("flat, disabled") << false << "disabled" << QColor() << QColor(Qt::gray);
    }
    void paintsTheStateItIsIn() {
        QFETCH(bool, filled);
        QFETCH(QString, state);
        QFETCH(QColor, disc);
        QFETCH(QColor, glyph);
        registerIconFont();
        if (!materialIconsAvailable())
            QSKIP("the icon typeface is not installed");
        GlyphButton *button = show(filled ? new GlyphButton(mi::add, Qt::white, 28, GlyphButton::Disc{kFill})
                                          : new GlyphButton(mi::add, kFill, 28));
        QVERIFY(button);
        if (state == "pressed")
            button->setDown(true);
        if (state == "disabled")
            button->setEnabled(false);
        const QImage picture = button->grab().toImage();
        const QColor beside = picture.pixelColor(8, 28);
        if (disc.isValid())
            QVERIFY2(near(beside, disc), qPrintable(describe(beside)));
        else  // the background shows there
            QVERIFY2(beside.alpha() == 0 || near(beside, button->palette().color(QPalette::Window)),
                     qPrintable(describe(beside)));
        const QColor middle = picture.pixelColor(28, 28);
        QVERIFY2(near(middle, glyph), qPrintable(describe(middle)));
    }

    // Enter presses the button as Space does; a key held down presses it once, not at each
    // repeat.
    void keysPressIt_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Return") << int(Qt::Key_Return) << false << 1;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << false << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << false << 1;
        QTest::newRow("Return held") << int(Qt::Key_Return) << true << 0;
    }
    void keysPressIt() {
        QFETCH(int, key);
        QFETCH(bool, repeat);
        QFETCH(int, clicks);
        GlyphButton *button = show(new GlyphButton(mi::send, Qt::white, 20, GlyphButton::Disc{kFill, 1}));
        QVERIFY(button);
        button->setFocus();
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        if (repeat) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(button, &press);
        } else {
            QTest::keyClick(button, Qt::Key(key));
        }
        QCOMPARE(clicked.count(), clicks);
    }
};

ZESTIVA_TEST_MAIN(TestGlyphButton)
#include "tst_glyph_button.moc"
