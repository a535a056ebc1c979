// Every page the drawer opens, opened in a wide window (its wide layout) and then shown in a
// window of 400 x 800, in English and Gujarati: a word cut by its room ends with "…", and no two
// labels lie over each other. The pages are those of the drawer's entries, so a new entry is
// looked at too.

#include "drawer_fixture.h"
#include "platform/navigator.h"
#include "support/text_fit.h"
#include "views/themes/drawer_entries.h"

using namespace zestiva;
using namespace zestiva::test;

namespace {

// The drawer's entries that open a page (a group opens nothing; two entries ask a question in a
// dialog first and are pages of the item master's reports).
QList<const DrawerEntry *> pageEntries() {
    QList<const DrawerEntry *> out;
    const auto add = [&out](const DrawerEntry &e) {
        if (!e.isGroup() && e.id != DrawerEntryId::RecipeNotAdded && e.id != DrawerEntryId::ItemsRecipeList)
            out << &e;
    };
    for (const DrawerEntry &e : allDrawerEntries()) {
        add(e);
        for (const DrawerEntry &m : e.members)
            add(m);
    }
    return out;
}

}  // namespace

class TestWidePagesNarrowed : public QObject {
    Q_OBJECT

    ScreenFixture f;

    // Until no load runs and none starts: a page's loads may follow one another (the calendar's
    // month, then its day), with a moment between them when none runs.
    [[nodiscard]] bool quiet() {
        return QTest::qWaitFor(
            [this] {
                if (loader().isLoading())
                    return false;
                const int asked = f.svc.count();
                drainEvents();
                return !loader().isLoading() && f.svc.count() == asked;
            },
            10000);
    }

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void wordsEndWithAnEllipsisAndNoLabelsOverlap_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("language");
        const QList<const DrawerEntry *> entries = pageEntries();
        QVERIFY(entries.size() > 10);
        for (int i = 0; i < entries.size(); ++i)
            for (const char *language : {"en", "gu"})
                QTest::addRow("%s, %s", qPrintable(entries.at(i)->key), language) << i << QString(language);
    }
    void wordsEndWithAnEllipsisAndNoLabelsOverlap() {
        QFETCH(int, entry);
        QFETCH(QString, language);
        const DrawerEntry *e = pageEntries().at(entry);
        showLanguage(language);
        auto &nav = Navigator::instance();
        f.root->resize(1200, 800);
        QVERIFY(nav.offAllNamed(QStringLiteral("Dashboard")));
        QVERIFY(quiet());
        openDrawerEntry(e->id, nav.topScreen());
        QVERIFY(quiet());
        while (QWidget *dialog = nav.topDialog())  // a load the fake service turned away
            nav.remove(dialog);
        QWidget *page = nav.topScreen();
        QVERIFY(page);
        f.root->resize(400, 800);
        QTRY_COMPARE(page->window()->width(), 400);
        QVERIFY(quiet());  // a page may load again for its new size
        f.shoot(QStringLiteral("wide-at-400-%1-%2").arg(e->objectName(), language));
        const QStringList problems = cutOrOverlappingWords(page) + clippedWidgets(page);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

ZESTIVA_TEST_MAIN(TestWidePagesNarrowed)
#include "tst_wide_pages_narrowed.moc"
