// Every page pushed above another screen leads back: its app bar shows the back arrow (and, when
// the page carries the drawer, the drawer's button at the bar's end); Esc, Alt+Left, the back
// key and the mouse's back button go back where the arrow would, and only where it could be
// pressed. Main screens (the drawer's destinations) lead with the drawer's menu; there the same
// keys run the screen's back action, again only where the menu could be pressed.

#include "widget_fixture.h"

#include "consts/color.h"
#include "platform/page.h"
#include "support/test_env.h"
#include "views/themes/app_bar.h"
#include "views/widget/global_dialogs.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// A page with an app bar, a text field and an area that takes every press for itself.
class TestPage : public Page {
public:
    TestPage(const QString &name, bool drawer, int *drawerOpened = nullptr) : m_drawer(drawer), m_opened(drawerOpened) {
        setObjectName(name);
    }
    AppBar *bar = nullptr;
    QLineEdit *field = nullptr;
    QWidget *area = nullptr;
    bool refuse = false;
    int asked = 0;
    // Counts the asks too, where the test still reads it after the page agreed and was deleted.
    int *askedOutside = nullptr;

    bool canGoBack() override {
        ++asked;
        if (askedOutside)
            ++*askedOutside;
        return !refuse;
    }

protected:
    void build() override {
        auto *column = new QVBoxLayout(this);
        bar = appBar(color::Bg, this, {}, objectName());
        column->addWidget(bar);
        if (m_drawer) {
            int *opened = m_opened;
            bar->setDrawerAction([opened] {
                if (opened)
                    ++*opened;
            });
        }
        field = new QLineEdit(this);
        column->addWidget(field);
        area = new PressTaker(this);
        column->addWidget(area, 1);
    }

private:
    struct PressTaker : QWidget {
        using QWidget::QWidget;
        void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    };
    bool m_drawer;
    int *m_opened;
};

bool isBackArrow(QToolButton *b) { return b && b->property(Navigator::backControlProperty).toBool(); }

enum class Way { esc, altLeft, backKey, mouseBack, escHeld };

void goBackBy(Way way, WidgetHost &w, TestPage *page) {
    switch (way) {
    case Way::esc:
        QTest::keyClick(page->field, Qt::Key_Escape);
        break;
    case Way::altLeft:
        QTest::keyClick(page->field, Qt::Key_Left, Qt::AltModifier);
        break;
    case Way::backKey:
        QTest::keyClick(page->field, Qt::Key_Back);
        break;
    case Way::mouseBack:
        QTest::mouseClick(w.host->windowHandle(), Qt::BackButton, {},
                          page->area->mapTo(w.host, page->area->rect().center()));
        break;
    case Way::escHeld: {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(page->field, &repeat);
        break;
    }
    }
    settle();
}

}  // namespace

Q_DECLARE_METATYPE(Way)

class TstBackNavigation : public QObject {
    Q_OBJECT

private slots:
    // What leads each kind of screen: the arrow on every page pushed above another, drawer or
    // not (a pushed page with a drawer once showed only the menu: a dead end).
    void leadingControlFollowsHowTheScreenWasOpened_data() {
        QTest::addColumn<bool>("main");
        QTest::addColumn<bool>("drawer");
        QTest::addColumn<bool>("arrow");
        QTest::addColumn<bool>("drawerBeside");
        QTest::newRow("page") << false << false << true << false;
        QTest::newRow("page with the drawer") << false << true << true << true;
        QTest::newRow("main screen with the drawer") << true << true << false << false;
    }
    void leadingControlFollowsHowTheScreenWasOpened() {
        QFETCH(bool, main);
        QFETCH(bool, drawer);
        QFETCH(bool, arrow);
        QFETCH(bool, drawerBeside);
        WidgetHost w;
        int opened = 0;
        auto *page = new TestPage(QStringLiteral("page"), drawer, &opened);
        main ? Navigator::instance().pushMain(page) : Navigator::instance().push(page);
        settle();
        QToolButton *leading = page->bar->leadingButton();
        QVERIFY(leading);
        QCOMPARE(isBackArrow(leading), arrow);
        QCOMPARE(page->bar->drawerButton() != nullptr, drawerBeside);
        if (drawerBeside) {
            w.click(page->bar->drawerButton());
            QCOMPARE(opened, 1);
            QCOMPARE(Navigator::instance().topScreen(), static_cast<QWidget *>(page));
        }
        w.click(leading);
        settle();
        if (arrow) {
            QCOMPARE(Navigator::instance().routeNames(), QStringList({"screen"}));
        } else {
            QCOMPARE(opened, 1);  // the menu opens the drawer
            QCOMPARE(Navigator::instance().topScreen(), static_cast<QWidget *>(page));
        }
    }

    void backKeysGoBackFromAPage_data() {
        QTest::addColumn<Way>("way");
        QTest::newRow("Esc") << Way::esc;
        QTest::newRow("Alt+Left") << Way::altLeft;
        QTest::newRow("back key") << Way::backKey;
        QTest::newRow("mouse back button") << Way::mouseBack;
    }
    void backKeysGoBackFromAPage() {
        QFETCH(Way, way);
        WidgetHost w;
        auto *main = new TestPage(QStringLiteral("main"), true);
        Navigator::instance().pushMain(main);
        auto *page = new TestPage(QStringLiteral("page"), true);
        Navigator::instance().push(page);
        settle();
        page->field->setFocus();
        goBackBy(way, w, page);
        QCOMPARE(Navigator::instance().routeNames(), QStringList({"screen", "main"}));
        // A main screen has no arrow: the same key runs its back action, once. Refused, the
        // screen stays (its action has done what it does instead); agreed, it is left.
        main->refuse = true;
        main->asked = 0;
        main->field->setFocus();
        goBackBy(way, w, main);
        QCOMPARE(main->asked, 1);
        QCOMPARE(Navigator::instance().routeNames(), QStringList({"screen", "main"}));
        // Under the open drawer (its veil covers the menu) the key does nothing.
        auto *veil = new QWidget(main);
        veil->setGeometry(main->rect());
        veil->show();
        veil->raise();
        goBackBy(way, w, main);
        QCOMPARE(main->asked, 1);
        delete veil;
        main->refuse = false;
        int askedOnLeaving = 0;
        main->askedOutside = &askedOnLeaving;
        main->field->setFocus();
        goBackBy(way, w, main);
        // Agreed, the screen is gone: what it was asked is read from outside it.
        QCOMPARE(askedOnLeaving, 1);
        QCOMPARE(Navigator::instance().routeNames(), QStringList({"screen"}));
    }

    // The keys act only where the arrow could be pressed, and as the arrow does.
    void backKeysNeverReachBeneathAnything() {
        WidgetHost w;
        auto *page = new TestPage(QStringLiteral("page"), true);
        Navigator::instance().push(page);
        settle();
        page->field->setFocus();
        const QStringList both{"screen", "page"};

        // A held Esc (key repeats) does nothing.
        goBackBy(Way::escHeld, w, page);
        QCOMPARE(Navigator::instance().routeNames(), both);

        // Esc over a dialog closes the dialog only.
        errorDialog(QStringLiteral("Please try again"), QStringLiteral("ok"));
        settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        QCOMPARE(Navigator::instance().routeNames(), both);
        errorDialog(QStringLiteral("Please try again"), QStringLiteral("ok"));
        settle();
        goBackBy(Way::mouseBack, w, page);
        QCOMPARE(Navigator::instance().routeNames(), both);

        // Under the busy overlay, or anything else laid over the arrow, nothing happens.
        loader().isLoading.set(true);
        settle();
        page->field->setFocus();
        goBackBy(Way::esc, w, page);
        QCOMPARE(Navigator::instance().routeNames(), both);
        loader().isLoading.set(false);
        settle();
        auto *veil = new QWidget(page);
        veil->setGeometry(page->rect());
        veil->show();
        veil->raise();
        goBackBy(Way::esc, w, page);
        QCOMPARE(Navigator::instance().routeNames(), both);
        delete veil;

        // A page that asks before it is left is asked, as by its arrow.
        page->refuse = true;
        page->asked = 0;
        page->field->setFocus();
        goBackBy(Way::esc, w, page);
        QCOMPARE(page->asked, 1);
        QCOMPARE(Navigator::instance().routeNames(), both);
        page->refuse = false;
        goBackBy(Way::esc, w, page);
        QCOMPARE(Navigator::instance().routeNames(), QStringList({"screen"}));
    }
};

ZESTIVA_TEST_MAIN(TstBackNavigation)
#include "tst_back_navigation.moc"
