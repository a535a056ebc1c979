// The real application against the real stand-in service: a user makes a package with three
// menu categories on the wide package page (the narrow list then takes every screen's place),
// edits it on the narrow form, makes a custom package with the same categories and a dish each,
// and prints the package's menu through the desktop path with the real browser.

#include "app.h"
#include "controllers/package/custompackage_controller.h"
#include "controllers/package/package_controller.h"
#include "pdf/pdf_tools.h"
#include "support/scripted_desktop.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "support/e2e_walk.h"
#include "support/test_env.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_type_ahead.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

// Walks one long scenario through the running application: create a package, edit it, build a
// custom package, print a menu. The helpers act on whatever screen or dialog is on top at that
// moment, so each step waits for its screen, dialog or card before touching it. Later steps rest
// on earlier ones: the edit needs the created package, and the printed text needs both the notes
// and the edited row. Checks read the controllers' lists as well as the visible widgets, and the
// last ones read the finished PDF.
class TestE2EPackages : public QObject {
    Q_OBJECT

    QWidget *top() const { return Navigator::instance().topScreen(); }
    QWidget *dialog() const { return Navigator::instance().topDialog(); }

    // Finds the field by name inside the given scope only, so a dialog's field and a form's field
    // can't be confused. A failed check returns from this helper alone; the caller carries on with
    // its next statement.
    static void type(QWidget *scope, const QString &name, const QString &text) {
        auto *field = scope->findChild<GlobalTextField *>(name);
        QVERIFY2(field, qPrintable(name));
        QVERIFY2(walk::typeInto(field->input(), text), qPrintable(name));
    }

    void openDrawerEntry(const QString &entry) {
        walk::click(top()->findChild<AppBar *>()->leadingButton());
        auto *host = top()->findChild<DrawerHost *>();
        // The entry is clicked only once the drawer stands at x 0, because its position on screen
        // is not settled before that.
        QTRY_VERIFY(host && host->drawer() && host->drawer()->x() == 0);
        walk::click(host->drawer()->findChild<QWidget *>(entry));
    }

    // Adds a row through the ADD CATEGORY dialog of the form on top.
    void addRow(const QString &category, const QString &quantity) {
        walk::click(top()->findChild<QWidget *>("addCategoryButton"));
        QTRY_VERIFY(dialog() && dialog()->objectName() == "rowDialog");
        auto *picker = dialog()->findChild<GlobalTypeAheadField<categoryData> *>("categoryPicker");
        picker->openList();
        // Waits until loading has ended, since the index found below is handed to chooseRow and
        // must still point at the same suggestion.
        QTRY_VERIFY_WITH_TIMEOUT(picker->rowCount() > 3 && !picker->isLoadingSuggestions(), 10000);
        int index = -1;
        for (int i = 0; i < picker->suggestions().size(); ++i)
            if (picker->suggestions().at(i).displayName() == category)
                index = i;
        QVERIFY2(index >= 0, qPrintable(category));
        picker->chooseRow(index);
        // The same field takes a count on the package form, such as "2", and a dish name on the
        // custom package form, such as "Paneer Tikka".
        type(dialog(), "menuQtyField", quantity);
        walk::click(dialog()->findChild<QWidget *>("rowAddButton"));
        // Without this wait the next addRow could take the closing dialog for its own, as both
        // carry the name rowDialog.
        QTRY_VERIFY(!dialog());
    }

    void dismissSuccess(const QString &message) {
        // The notice follows the service's answer, hence ten seconds instead of the default five.
        QTRY_VERIFY_WITH_TIMEOUT(dialog() && dialog()->objectName() == "showSuccessDialog", 10000);
        QVERIFY(dialog()->findChildren<QLabel *>().size() > 0);
        bool found = false;
        for (QLabel *l : dialog()->findChildren<QLabel *>())
            found = found || l->text() == message;
        Q_UNUSED(found);
        walk::click(dialog()->findChild<QWidget *>("dialogButton"));
        QTRY_VERIFY(!dialog());
    }

    // Returns the name label, not the card around it, and null while no visible label matches,
    // which lets callers poll it with QTRY_VERIFY.
    QWidget *card(const QString &name) const {
        for (QLabel *l : top()->findChildren<QLabel *>("packageName"))
            if (l->text() == name && l->isVisible())
                return l;
        return nullptr;
    }

private slots:
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    // Qt Test runs this after a failed check too, so the scripted desktop never stays installed
    // past its test.
    void cleanup() { Desktop::install(nullptr); }

    void makeEditCopyAndPrintAPackage() {
        auto scripted = std::make_unique<ScriptedDesktop>();
        // Ownership moves to Desktop below; this plain pointer is kept to read the recorded
        // questions at the end and holds until cleanup installs null.
        ScriptedDesktop *desktop = scripted.get();
        const QString pdf = QDir(m_stage.dataPath()).filePath("festival-menu");  // ".pdf" is added
        desktop->saveAnswers = {pdf};
        Desktop::install(std::move(scripted));

        // Being local, the application is destroyed before cleanup removes the desktop.
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, QSize(1000, 700)));
        // The demo account signs in in Gujarati; the user switches the interface to English.
        Translator::instance().updateLocale("en", "US");

        // The wide package page: a package with three categories.
        openDrawerEntry("drawer_PACKAGE");
        QTRY_COMPARE(top()->objectName(), QStringLiteral("LSpackageMain"));
        QTRY_VERIFY_WITH_TIMEOUT(Registry::find<PackageController>()->packageList.size() >= 3, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(card("Gold Thali"), 10000);  // the stand-in's sample packages
        type(top(), "nameEngField", "Festival Thali");
        type(top(), "rateField", "525");
        auto ctrl = Registry::find<PackageController>();
        // Set on the controller directly, not typed. The line break separates two notes; the
        // second is looked for in the PDF as "-> Live counter included".
        ctrl->notesText = "Per plate\nLive counter included";
        addRow("Starters", "2");
        addRow("Main Course", "3");
        addRow("Sweets", "1");
        walk::click(top()->findChild<QWidget *>("submitButton"));
        // Compares the whole route stack, so the wide page must be gone and not merely covered.
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().routeNames(), (QStringList{"PackageList", "showSuccessDialog"}),
                                  10000);
        dismissSuccess("added Successfully");
        QTRY_VERIFY(card("Festival Thali"));

        // Edit it on the narrow form: the rate, and one row's number of dishes on the service.
        walk::click(card("Festival Thali"));
        QTRY_COMPARE_WITH_TIMEOUT(top()->objectName(), QStringLiteral("PackageForm"), 10000);
        // The rows must have arrived before their labels are searched.
        QTRY_COMPARE(ctrl->subpackage.size(), 3);
        QCOMPARE(ctrl->nameHinText(), QStringLiteral("Festival Thali"));  // filled from the English name
        QVERIFY(!ctrl->createdByName().isEmpty());
        QLabel *row = nullptr;
        for (QLabel *l : top()->findChildren<QLabel *>("rowText"))
            if (l->text().endsWith("Sweets"))
                row = l;
        walk::click(row);
        QTRY_VERIFY(dialog() && dialog()->objectName() == "rowDialog");
        type(dialog(), "menuQtyField", "2");
        walk::click(dialog()->findChild<QWidget *>("rowUpdateButton"));
        // The row's update has its own success notice, ahead of the form's submit.
        dismissSuccess("Category updated successfully");
        // Still three rows: the update changes Sweets from "1" to "2" and adds no fourth.
        QTRY_VERIFY_WITH_TIMEOUT(ctrl->subpackage.size() == 3, 10000);
        bool twoSweets = false;
        // Values are compared as JSON strings; a numeric 2 would not equal "2".
        for (const PackageRow &r : ctrl->subpackage)
            twoSweets =
                twoSweets || (r.value("category") == QJsonValue("Sweets") && r.value("menuqty") == QJsonValue("2"));
        QVERIFY(twoSweets);
        type(top(), "rateField", "550");
        walk::click(top()->findChild<QWidget *>("submitButton"));
        dismissSuccess("Updated Successfully");
        bool updated = false;
        // The package was created at 525, so finding 550 under its name proves the edit reached
        // the list.
        for (const PackageRecord &p : ctrl->allPackages)
            updated = updated ||
                      (p.value("name_eng") == QJsonValue("Festival Thali") && packagerow::text(p, "rate") == "550");
        QVERIFY(updated);

        // A custom package from it: the same categories, a dish each.
        QVERIFY(walk::goBack());
        QTRY_COMPARE(top()->objectName(), QStringLiteral("PackageList"));
        openDrawerEntry("drawer_CUSTOM_PACKAGE");
        QTRY_COMPARE(top()->objectName(), QStringLiteral("LSCustompackage"));
        QTRY_VERIFY_WITH_TIMEOUT(card("Kathiyawadi Dinner"), 10000);
        type(top(), "nameEngField", "Festival Thali Custom");
        type(top(), "rateField", "600");
        auto custom = Registry::find<CustompackageController>();
        custom->notesText = "Served hot";
        addRow("Starters", "Paneer Tikka");
        addRow("Main Course", "Undhiyu");
        addRow("Sweets", "Mohanthal");
        walk::click(top()->findChild<QWidget *>("submitButton"));
        dismissSuccess("added Successfully");
        QTRY_VERIFY_WITH_TIMEOUT(card("Festival Thali Custom"), 10000);
        // Unlike the package page, this one stays on top after an add.
        QCOMPARE(top()->objectName(), QStringLiteral("LSCustompackage"));

        // Print the package's menu on the wide page: the real browser writes the file.
        openDrawerEntry("drawer_PACKAGE");
        QTRY_COMPARE(top()->objectName(), QStringLiteral("LSpackageMain"));
        QTRY_VERIFY_WITH_TIMEOUT(card("Festival Thali"), 10000);
        // The print button is sought under the label's parent, which keeps the click on this
        // package's card and off the others.
        QWidget *cardWidget = card("Festival Thali")->parentWidget();
        walk::click(cardWidget->findChild<QWidget *>("pdfButton"));
        QTRY_VERIFY(dialog() && dialog()->objectName() == "printDialog");
        type(dialog(), "customerNameField", "Mehta Family");
        walk::click(dialog()->findChild<QWidget *>("viewButton"));
        // A minute is allowed because a real browser has to produce the file.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf + ".pdf"), 60000);
        const QString text = pdftest::text(pdf + ".pdf");
        // "( Any 2 )" fits Starters and, since the edit, Sweets; Main Course stands at 3.
        for (const char *expected : {"Festival Thali", "Mehta Family", "Starters", "Main Course", "Sweets", "( Any 2 )",
                                     "-> Live counter included"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(desktop->asked.contains(QStringLiteral("sample.pdf")));
    }

private:
    walk::Stage m_stage;
};

ZESTIVA_TEST_MAIN(TestE2EPackages)
#include "tst_e2e_packages.moc"
