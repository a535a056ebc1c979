// The application's own clickable widgets (photo boxes, tiles, cards, fill buttons, switches,
// bars) clicked as a mouse clicks them: through the window, at their centre, over a child label,
// near their edge, and with a slow press. Qt gives the press to the child under the pointer and
// passes it up while it is ignored; the release goes back only to the widget that took the press.
// A widget that acts on the release must therefore take the press, or it never acts.

#include "widget_fixture.h"

#include "controllers/update_profile_controller.h"
#include "platform/rx.h"
#include "views/pages/Customer/customer_form_fields.h"
#include "views/pages/master_form_parts.h"
#include "views/pages/master_page.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/button.h"
#include "views/widget/expand_tile.h"
#include "views/widget/fill_name_button.h"
#include "views/widget/on_off_switch.h"
#include "views/widget/photo_box.h"
#include "views/widget/picker_field.h"
#include "views/widget/plain_label.h"
#include "views/widget/record_list_view.h"
#include "views/widget/rounded_card.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// A widget under test, and how many times it has acted so far.
struct Target {
    QWidget *widget = nullptr;
    std::function<int()> acted;
};

struct Kind {
    const char *name;
    std::function<Target(QWidget *screen, const std::shared_ptr<int> &count)> make;
    const char *label;  // the child label a press may land on; empty when it has none
    QPoint edge;  // a point inside its edge (negative: from the right or bottom)
};

std::function<void()> counter(const std::shared_ptr<int> &count) {
    return [count] { ++*count; };
}

const QList<Kind> &kinds() {
    static const QList<Kind> all{
        {"photo box",
         [](QWidget *screen, const std::shared_ptr<int> &count) {
             PhotoBox::Source source{
                 [] { return QString(); }, [] { return false; }, [] { return true; }, [] {}, counter(count), {}};
             auto *box = new PhotoBox(std::move(source), PhotoBox::Look{}, screen);
             return Target{box, [count] { return *count; }};
         },
         "photoText", QPoint(3, 75)},
        {"expand tile",
         [](QWidget *screen, const std::shared_ptr<int> &count) {
             auto *tile = new ExpandTile(QStringLiteral("Sweets"), screen);
             QObject::connect(tile, &ExpandTile::expandedChanged, tile, counter(count));
             return Target{tile, [count] { return *count; }};
         },
         "tileTitle", QPoint(4, 6)},
        {"drawer avatar",
         [](QWidget *screen, const std::shared_ptr<int> &count) {
             auto *avatar = new ProfileAvatar(std::make_shared<Updateprofilecontroller>(), screen);
             QObject::connect(avatar, &ProfileAvatar::tapped, avatar, counter(count));
             return Target{avatar, [count] { return *count; }};
         },
         "", QPoint(32, 2)},
        {"fill button",
         [](QWidget *screen, const std::shared_ptr<int> &count) {
             auto *fill = new FillNameButton(screen);
             QObject::connect(fill, &FillNameButton::clicked, fill, counter(count));
             return Target{fill, [count] { return *count; }};
         },
         "", QPoint(2, 2)},
        {"rounded card",
         [](QWidget *screen, const std::shared_ptr<int> &count) {
             auto *card = new RoundedCard(12, Qt::white, screen);
             auto *line = new QHBoxLayout(card);
             auto *name = new PlainLabel(QStringLiteral("Sweets"), card);
             name->setObjectName(QStringLiteral("cardName"));
             line->addWidget(name);
             card->setMinimumHeight(60);
             QObject::connect(card, &RoundedCard::tapped, card, counter(count));
             return Target{card, [count] { return *count; }};
         },
         "cardName", QPoint(RoundedCard::kShadowRoom + 2, 30)},
        {"load more bar",
         [](QWidget *screen, const std::shared_ptr<int> &count) {
             auto *bar = new LoadMoreBar(screen);
             QObject::connect(bar, &LoadMoreBar::tapped, bar, counter(count));
             return Target{bar, [count] { return *count; }};
         },
         "", QPoint(2, 2)},
        {"text button",
         [](QWidget *screen, const std::shared_ptr<int> &count) {
             return Target{new Button(QStringLiteral("SUBMIT"), counter(count), screen), [count] { return *count; }};
         },
         "", QPoint(2, 2)},
        {"picker field",
         [](QWidget *screen, const std::shared_ptr<int> &count) {
             auto *field = new PickerField(PickerLook{}, QStringLiteral("Date"), screen);
             QObject::connect(field, &PickerField::tapped, field, counter(count));
             return Target{field, [count] { return *count; }};
         },
         "", QPoint(3, 3)},
        {"row switch",
         [](QWidget *screen, const std::shared_ptr<int> &count) {
             OnOffSwitch *s = rowSwitch(false, QStringLiteral("switch"), screen);
             QObject::connect(s, &OnOffSwitch::clicked, s, counter(count));
             return Target{s, [count] { return *count; }};
         },
         "", QPoint(2, 2)},
        {"switch that asks first",
         [](QWidget *screen, const std::shared_ptr<int> &count) {
             auto *s = new OnOffSwitch(false, 0.7, screen);
             s->setFlipsItself(false);
             QObject::connect(s, &OnOffSwitch::flipRequested, s, counter(count));
             return Target{s, [count] { return *count; }};
         },
         "", QPoint(2, 2)},
    };
    return all;
}

}  // namespace

class TestClickTargets : public QObject {
    Q_OBJECT

private slots:
    // Every widget acts once on one click, wherever on it the click lands.
    void actsOnAClickThroughTheWindow_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("where");
        for (int k = 0; k < kinds().size(); ++k) {
            const Kind &kind = kinds().at(k);
            const QStringList places = *kind.label ? QStringList{"centre", "label", "edge", "slow press"}
                                                   : QStringList{"centre", "edge", "slow press"};
            for (const QString &where : places)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(kind.name), where))) << k << where;
        }
    }
    void actsOnAClickThroughTheWindow() {
        QFETCH(int, kind);
        QFETCH(QString, where);
        WidgetHost w;
        const Kind &k = kinds().at(kind);
        // Held by a card that takes taps itself, as rows and forms hold them: a click on the
        // widget is the widget's alone.
        auto *card = new RoundedCard(12, Qt::white, w.screen);
        int cardTaps = 0;
        connect(card, &RoundedCard::tapped, card, [&cardTaps] { ++cardTaps; });
        auto *inCard = new QVBoxLayout(card);
        inCard->setContentsMargins(20, 20, 20, 20);
        auto count = std::make_shared<int>(0);
        const Target target = k.make(card, count);
        inCard->addWidget(target.widget);
        w.layout()->addWidget(card);
        w.layout()->addStretch();
        settle();
        QWidget *widget = target.widget;
        QVERIFY(widget->isVisible());

        QPoint at = widget->rect().center();
        if (where == QLatin1String("label")) {
            auto *label = widget->findChild<QLabel *>(QLatin1String(k.label));
            QVERIFY(label && label->isVisible());
            at = label->mapTo(widget, label->rect().center());
        } else if (where == QLatin1String("edge")) {
            at = QPoint(k.edge.x() < 0 ? widget->width() + k.edge.x() : k.edge.x(),
                        k.edge.y() < 0 ? widget->height() + k.edge.y() : k.edge.y());
        }
        QVERIFY(widget->rect().contains(at));
        // The point is the widget's own or one of its children's: nothing else covers it.
        QWidget *hit = w.host->childAt(widget->mapTo(w.host, at));
        QVERIFY2(hit == widget || widget->isAncestorOf(hit), qPrintable(hit ? hit->objectName() : QString("nothing")));

        const QPoint inWindow = widget->mapTo(w.host, at);
        if (where == QLatin1String("slow press")) {
            QTest::mousePress(w.host->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
            QTest::mouseRelease(w.host->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow, 900);
        } else {
            w.clickAt(inWindow);
        }
        QTRY_COMPARE(target.acted(), 1);
        QCOMPARE(cardTaps, 0);
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestClickTargets)
#include "tst_click_targets.moc"
