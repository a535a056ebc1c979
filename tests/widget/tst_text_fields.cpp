// The shared text fields and the type-ahead picker.

#include "platform/form_binder.h"
#include "support/captures.h"
#include "widget_fixture.h"

#include "consts/color.h"
#include "platform/clock.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_type_ahead.h"

#include <QClipboard>
#include <QFrame>
#include <QScrollBar>
#include <QCoroTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// The record the type-ahead is instantiated with. Its id and name differ, so a test can tell which
// record was handed over apart from the text the field shows for it.
struct Unit {
    QString id;
    QString name;
};

// The tests rely on this order and these names: row 1 of the full list is "Litre", row 0 is "Kg",
// and the text "ki" matches "Kilo pack" alone. Another entry containing "ki" would break the
// one-row check in the typed test.
const QList<Unit> kUnits = {{"1", "Kg"}, {"2", "Litre"}, {"3", "Kilo pack"}};

// What the callers' suggestion functions do: fetch the list (here after a short wait) and keep
// the entries whose lower-cased name contains the lower-cased text. Records the texts asked.
struct UnitSource {
    // Filled when a question starts, before the wait, so a test can see what was asked while the
    // answer is still out.
    QStringList asked;
    // A wait above zero means the list can be open with no rows in it yet. That is why the tests
    // poll rowCount() with QTRY_COMPARE after opening it.
    int delayMs = 10;
    // The returned function captures this object by pointer, not a copy of it, so the source must
    // stay alive and in place while a question is waiting. The texts from every call then land in
    // the one asked list that the test reads.
    GlobalTypeAheadField<Unit>::Suggestions callback() {
        // The text is taken by value because the coroutine is suspended before it uses it again.
        // The copy lives in the coroutine frame, where a reference could dangle after the wait.
        return [this](QString text) -> QCoro::Task<QList<Unit>> {
            asked << text;
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(delayMs);
            co_await timer;
            // Filtering starts after the wait. An empty text is contained in every name, so ""
            // returns all three units; "ki" returns one and "Kilo packzz" returns none.
            QList<Unit> out;
            for (const Unit &u : kUnits)
                if (u.name.toLower().contains(text.toLower()))
                    out << u;
            co_return out;
        };
    }
};

// Builds the field the type-ahead tests share. The controller, source and chosen list are held by
// reference or pointer, so they belong to the caller and must outlive any use the field makes of
// them. The widget comes back without a parent; the tests hand it to the host's layout.
GlobalTypeAheadField<Unit> *unitField(TextController &ctrl, UnitSource &source, QList<QString> &chosen, bool readOnly,
                                      bool enabled = true) {
    GlobalTypeAheadField<Unit>::Args args;
    args.controller = &ctrl;
    args.suggestionsCallback = source.callback();
    args.itemBuilder = [](const Unit &u) { return new QLabel(u.name); };
    // The id comes from the record and the text from the controller, so an entry such as "2=Litre"
    // shows that both already agree when the callback runs.
    args.onSelected = [&ctrl, &chosen](const Unit &u) {
        // The field's text is already the chosen record's when onSelected runs.
        chosen << u.id + "=" + ctrl.value();
    };
    args.displayText = [](const Unit &u) { return u.name; };
    args.labelText = QStringLiteral("Unit");
    args.readOnly = readOnly;
    args.enabled = enabled;
    return new GlobalTypeAheadField<Unit>(std::move(args));
}

// Puts the text in as one edit, where keyClicks sends it character by character. The number filter
// can give different results for the two: "1e20" ends as "120" typed and as "1" pasted. This
// overwrites the application's clipboard.
void paste(QLineEdit *input, const QString &text) {
    QGuiApplication::clipboard()->setText(text);
    input->setFocus();
    input->paste();
}

}  // namespace

// Each test builds its own host, controllers and fields, so no widget passes from one test to the
// next. What does outlast a test is the clock's delay scale, which cleanup() restores, and the
// clipboard, which paste() sets anew before each use.
class TstTextFields : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, also when one fails, so the
    // shortened delays of the typed type-ahead test cannot reach the tests after it.
    void cleanup() { Clock::setDelayScale(1.0); }

    void numericFilter_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("typed");  // key by key, else pasted whole
        QTest::addColumn<QString>("kept");
        QTest::newRow("third decimal typed") << "12.345" << true << "12.34";
        QTest::newRow("third decimal pasted") << "12.345" << false << "12.34";
        QTest::newRow("letter after digits") << "12a" << true << "12";
        QTest::newRow("letter then digit") << "12a5" << true << "125";
        // Pasted text is cut at the first character that does not fit. A point needs a digit
        // before it, so nothing of ".5" is left, while "1.2.3" below keeps "1.2".
        QTest::newRow("leading point") << ".5" << false << "";
        QTest::newRow("leading minus") << "-3" << false << "";
        QTest::newRow("second point pasted") << "1.2.3" << false << "1.2";
        // "12." is a number still being typed. If the filter refused it, a decimal could not be
        // entered key by key.
        QTest::newRow("trailing point kept") << "12." << true << "12.";
        // The text is kept as entered and not rewritten as a number, so the zeros at both ends
        // stay.
        QTest::newRow("leading zeros kept") << "007.50" << true << "007.50";
        QTest::newRow("letters only") << "abc" << false << "";
        // An exponent or a sign is refused as typed: the field keeps what it can hold and says so.
        QTest::newRow("exponent typed") << "1e20" << true << "120";
        QTest::newRow("exponent pasted") << "1e20" << false << "1";
        QTest::newRow("minus typed") << "-5" << true << "5";
    }

    // What the filter refuses is never dropped without a word: each refusal tells the user what
    // the field takes; a number it holds whole tells nothing.
    void numericFilter() {
        QFETCH(QString, entered);
        QFETCH(bool, typed);
        QFETCH(QString, kept);
        // Stands before any input is made, so that it catches the notice of the first refused key.
        NoticeCapture notices;
        WidgetHost w;
        TextController rate;
        QStringList changes;
        TextFieldOptions options;
        options.inputType = QStringLiteral("number");
        options.onChanged = [&](const QString &t) { changes << t; };
        auto *field = globalTextFormField(rate, QStringLiteral("Enter Rate"), QStringLiteral("Rate"), options);
        w.layout()->addWidget(field);
        settle();
        if (typed) {
            field->input()->setFocus();
            QTest::keyClicks(field->input(), entered);
        } else {
            paste(field->input(), entered);
        }
        QCOMPARE(field->input()->text(), kept);
        QCOMPARE(rate.value(), kept);
        // A change is reported even when nothing is kept: pasting "abc" leaves the field empty,
        // yet onChanged must have run with "". The check also guards last() below, which must not
        // be called on an empty list.
        QVERIFY(!changes.isEmpty());
        QCOMPARE(changes.last(), kept);
        const QStringList told = notices.texts(Notices::Kind::notice);
        // Two rows are held whole, "12." and "007.50", and they must stay silent. In the others
        // something is refused, so at least one notice is due; how many is left open, but each
        // must carry the same words.
        if (kept == entered) {
            QVERIFY2(told.isEmpty(), qPrintable(told.join('|')));
        } else {
            QVERIFY(!told.isEmpty());
            for (const QString &words : told)
                QCOMPARE(words, QString::fromUtf8(kNumberFieldRefusal));
        }
    }

    // A key the number filter refuses leaves what the field held: a letter typed in front of a
    // rate, or over its selected text, used to empty it.
    void aRefusedKeyKeepsTheNumber_data() {
        // The rows differ in where the cursor or selection stands when the key arrives. A refused
        // key must leave both the old text and the selected text in place, while an accepted one
        // edits as usual.
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("selectAll");  // else the cursor stands at the front
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("letter in front") << "120" << false << "x"
                                         << "120";
        QTest::newRow("letter over the selection") << "450.50" << true << "r"
                                                   << "450.50";
        // Replacing the selected "75" would leave a lone ".", which has no digit before it, so the
        // whole edit is refused and "75" stays.
        QTest::newRow("point over the selection") << "75" << true << "."
                                                  << "75";
        // The counterpart to the refused keys: "9" is a valid number by itself, so it does replace
        // the selection.
        QTest::newRow("digit over the selection") << "75" << true << "9"
                                                  << "9";
        // Shows that the refusal leaves the cursor alone too. After the refused "x" it is still at
        // the front, so "5" gives "5120"; a cursor pushed to the end would give "1205".
        QTest::newRow("letter, then a digit in front") << "120" << false << "x5"
                                                       << "5120";
    }
    void aRefusedKeyKeepsTheNumber() {
        QFETCH(QString, start);
        QFETCH(bool, selectAll);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        WidgetHost w;
        TextController rate(start);
        TextFieldOptions options;
        options.inputType = QStringLiteral("number");
        auto *field = globalTextFormField(rate, QStringLiteral("Enter Rate"), QStringLiteral("Rate"), options);
        w.layout()->addWidget(field);
        settle();
        field->input()->setFocus();
        // The cursor is placed explicitly after the focus is set, because a field showing its
        // starting value may be selected whole on focus. home(false) drops any selection, which
        // the rows for a key typed in front depend on.
        if (selectAll)
            field->input()->selectAll();
        else
            field->input()->home(false);
        QTest::keyClicks(field->input(), typed);
        // The input and the controller are both checked, since a refused edit must not leave the
        // two holding different texts.
        QCOMPARE(field->input()->text(), kept);
        QCOMPARE(rate.value(), kept);
    }

    // digitsOnly() drops the point and lengthLimit(10) refuses the last digit, so "98765.432109"
    // becomes "9876543210". The number filter alone would have taken the point and stopped after
    // two decimals, at "98765.43".
    void callerFiltersRunBeforeTheNumericOne() {
        WidgetHost w;
        TextController phone;
        TextFieldOptions options;
        options.customFormatters = {formatters::digitsOnly(), formatters::lengthLimit(10)};
        options.inputType = QStringLiteral("number");
        auto *field = globalTextFormField(phone, QStringLiteral("Enter Mobile"), QStringLiteral("Mobile"), options);
        w.layout()->addWidget(field);
        field->input()->setFocus();
        QTest::keyClicks(field->input(), QStringLiteral("98765.432109"));
        QCOMPARE(phone.value(), QStringLiteral("9876543210"));
    }

    // A field of the caller's own filters (the settings' two-digit line counts) tells its own
    // words when they refuse a key, and nothing while the key is taken.
    void callerFiltersTellTheirOwnWords() {
        NoticeCapture notices;
        WidgetHost w;
        TextController lines;
        TextFieldOptions options;
        options.customFormatters = {formatters::digitsOnly(), formatters::lengthLimit(2)};
        options.refusalText = QStringLiteral("Only a whole number of at most two digits can be typed here.");
        auto *field =
            globalTextFormField(lines, QStringLiteral("Enter Cover Lines"), QStringLiteral("Cover Lines"), options);
        w.layout()->addWidget(field);
        field->input()->setFocus();
        QTest::keyClicks(field->input(), QStringLiteral("12"));
        QVERIFY(notices.texts(Notices::Kind::notice).isEmpty());
        QTest::keyClicks(field->input(), QStringLiteral("3"));
        QCOMPARE(lines.value(), QStringLiteral("12"));
        // Comparing with a list of one entry also fixes the count: the refused "3" tells the user
        // once, and in the caller's words, not those of the number fields.
        QCOMPARE(notices.texts(Notices::Kind::notice), QStringList{options.refusalText});
    }

    void controllerAndFieldFollowEachOther() {
        WidgetHost w;
        TextController name(QStringLiteral("Ramesh"));
        auto *field = globalTextFormField(name, QStringLiteral("Enter Name"), QStringLiteral("name *"));
        w.layout()->addWidget(field);
        QCOMPARE(field->input()->text(), QStringLiteral("Ramesh"));
        // First direction: a value set on the controller shows in the input. The typing further
        // down checks the way back.
        name.set(QStringLiteral("Suresh"));
        QCOMPARE(field->input()->text(), QStringLiteral("Suresh"));
        field->input()->setFocus();
        // Puts the cursor behind the text with nothing selected, so " K" is appended and does not
        // replace the name.
        field->input()->end(false);
        QTest::keyClicks(field->input(), QStringLiteral(" K"));
        QCOMPARE(name.value(), QStringLiteral("Suresh K"));
        QVERIFY(field->isLabelFloating());
        name.set(QString());
        // The label rests when the field is both empty and without focus, so the focus has to go
        // as well as the text.
        field->input()->clearFocus();
        settle();
        QVERIFY(!field->isLabelFloating());
        QCOMPARE(field->input()->placeholderText(), QString());  // the label rests in the hint's place
    }

    // A field that holds its starting value, a lone "0" or the value its form starts it at (the
    // estimate's quantity "1", a form row's default), is selected whole when it takes the focus,
    // by a click or by Tab, so typing 300 gives 300 (not 0300, not 1300); a field with another
    // value (typed or loaded) keeps it.
    void startingValueIsReplacedByWhatIsTyped_data() {
        QTest::addColumn<QString>("start");  // the holder's starting value
        QTest::addColumn<bool>("formRow");  // the start is a form row's default (else the holder's own)
        QTest::addColumn<QString>("shown");  // what the field holds when it takes the focus
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<QString>("after");
        QTest::newRow("0, click") << "0" << false << "0" << true << "300";
        QTest::newRow("0, Tab") << "0" << false << "0" << false << "300";
        QTest::newRow("0.00, click") << "0.00" << false << "0.00" << true << "300";
        QTest::newRow("starting 1, click") << "1" << false << "1" << true << "300";
        QTest::newRow("starting 1, Tab") << "1" << false << "1" << false << "300";
        QTest::newRow("form row's 10, click") << "10" << true << "10" << true << "300";
        // "5" is not the starting "1", so taking the focus does not select it. The click lands to
        // the right of the short text, which puts the cursor behind it, and 300 is appended:
        // "5300".
        QTest::newRow("5 over a starting 1, click") << "1" << false << "5" << true << "5300";
        QTest::newRow("5 without a start, click") << "" << false << "5" << true << "5300";
        QTest::newRow("5 over a form row's 10") << "10" << true << "5" << true << "5300";
    }
    void startingValueIsReplacedByWhatIsTyped() {
        QFETCH(QString, start);
        QFETCH(bool, formRow);
        QFETCH(QString, shown);
        QFETCH(bool, byClick);
        QFETCH(QString, after);
        WidgetHost w;
        // A plain input laid out above the field, so that one Tab from it moves the focus into the
        // field under test.
        auto *before = new QLineEdit;
        w.layout()->addWidget(before);
        // For a form row the holder is made without a start of its own, so the default given to
        // the form is the one source of the starting value. An empty start stands for a holder
        // that has none.
        std::unique_ptr<TextController> holder =
            formRow || start.isEmpty() ? std::make_unique<TextController>() : std::make_unique<TextController>(start);
        FormBinder form;
        if (formRow) {
            // The row is registered before reset(), so that the reset covers it and puts the form
            // at its default. The value the user would see is set afterwards: "10" again in one
            // row, "5" over the default in the other.
            form.text(QStringLiteral("qty"), *holder, start);
            form.reset();
        }
        TextController &price = *holder;
        price.set(shown);
        TextFieldOptions options;
        options.inputType = QStringLiteral("number");
        QWidget *field =
            globalTextFormField(price, QStringLiteral("Price by dish"), QStringLiteral("Dish Price"), options);
        w.layout()->addWidget(field);
        w.layout()->addStretch();
        settle();
        auto *input = field->findChild<QLineEdit *>();
        QVERIFY(input);
        if (byClick) {
            w.click(input);
        } else {
            before->setFocus();
            QTest::keyClick(before, Qt::Key_Tab);
        }
        settle();
        QVERIFY(input->hasFocus());
        QTest::keyClicks(input, QStringLiteral("300"));
        QCOMPARE(price.value(), after);
    }

    // An empty field at rest shows its label, also on a card that has a style sheet of its own
    // (the grocery and menu-category forms); there the toolkit used to paint the input's panel
    // white over the label.
    void emptyFieldShowsItsLabelOnAStyledCard() {
        // The card is built by hand and not with WidgetHost because the style sheet has to sit on
        // an ancestor of the field for the case to arise.
        QFrame card;
        card.setObjectName(QStringLiteral("formCard"));
        card.setStyleSheet(QStringLiteral("#formCard { background: white; border-radius: 12px; }"));
        auto *column = new QVBoxLayout(&card);
        TextController name;
        GlobalTextField *field =
            globalTextFormField(name, QStringLiteral("Enter Name"), QStringLiteral("Category Name"));
        column->addWidget(field);
        card.resize(400, 100);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        field->input()->clearFocus();
        drainEvents();
        QVERIFY(!field->isLabelFloating());
        const QImage image = field->grab().toImage();
        const QRect text = field->input()->geometry();
        // Counts pixels darker than grey level 100 inside the input's rectangle. The input is
        // empty and the card is white, so dark pixels there come from the label's letters; more
        // than 20 means the text is drawn. bottom() and right() of a QRect are inclusive, hence
        // the <= in the loops.
        int dark = 0;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    ++dark;
        QVERIFY2(dark > 20, "the label at rest is not drawn");
    }

    void clearButtonRunsOnlyTheCallersAction() {
        WidgetHost w;
        TextController a(QStringLiteral("kept"));
        TextController b(QStringLiteral("cleared"));
        auto *noAction = globalTextFormField(a, QStringLiteral("h"), QStringLiteral("A"));
        TextFieldOptions clearing;
        // The button changes nothing by itself: emptying the controller is up to this callback.
        // The field without one keeps its text after the same click.
        clearing.onPressed = [&b] { b.set(QString()); };
        auto *clears = globalTextFormField(b, QStringLiteral("h"), QStringLiteral("B"), clearing);
        w.layout()->addWidget(noAction);
        w.layout()->addWidget(clears);
        w.layout()->addStretch();
        settle();
        QVERIFY(noAction->clearButton());
        w.click(noAction->clearButton());
        QCOMPARE(a.value(), QStringLiteral("kept"));
        w.click(clears->clearButton());
        QCOMPARE(b.value(), QString());
        QCOMPARE(clears->input()->text(), QString());

        // A control of the caller's takes the clear button's place.
        auto *mine = new QLabel(QStringLiteral("AI"));
        TextController c;
        TextFieldOptions suffixed;
        suffixed.suffixIcon = mine;
        auto *withSuffix = globalTextFormField(c, QStringLiteral("h"), QStringLiteral("C"), suffixed);
        QVERIFY(withSuffix->clearButton() == nullptr);
        QCOMPARE(withSuffix->trailing(), mine);
        // This field was not put into a layout, so no parent deletes it and the test has to.
        delete withSuffix;
    }

    void loginFieldHidesPasswordAndTurnsBlueWhenFocused() {
        WidgetHost w;
        TextController password;
        TextController mobile;
        auto *icon = new QLabel(QStringLiteral("*"));
        LoginFieldOptions passOptions;
        passOptions.floatingLabelBehavior = FloatingLabel::Never;
        passOptions.obscureText = true;
        passOptions.prefixIcon = icon;
        auto *pass =
            loginTextFormField(password, QStringLiteral("Enter Password"), QStringLiteral("Password"), 65, passOptions);
        LoginFieldOptions phoneOptions;
        phoneOptions.inputType = QStringLiteral("number");
        auto *phone =
            loginTextFormField(mobile, QStringLiteral("Enter Mobile"), QStringLiteral("Mobile"), 65, phoneOptions);
        w.layout()->addWidget(phone);
        w.layout()->addWidget(pass);
        w.layout()->addStretch();
        settle();
        QCOMPARE(pass->input()->echoMode(), QLineEdit::Password);
        QCOMPARE(pass->currentLine(), color::border);
        QVERIFY(pass->leading() != nullptr);
        // The icon's right edge is mapped into the field's coordinates, the same ones the input's
        // geometry uses, so the comparison shows that the text starts clear of the icon.
        QVERIFY(pass->input()->geometry().left() > icon->mapTo(pass, QPoint(icon->width(), 0)).x());
        w.click(pass);
        settle();
        QVERIFY(pass->input()->hasFocus());
        QCOMPARE(pass->currentLine(), color::Blue);
        QTest::keyClicks(pass->input(), QStringLiteral("secret"));
        QCOMPARE(password.value(), QStringLiteral("secret"));
        QVERIFY(!pass->isLabelFloating());  // "never": the label does not move up
        w.click(phone);
        // The login field filters numbers like the form field: the "a" is refused, the point is
        // taken and the third decimal is refused, which leaves "98.12".
        QTest::keyClicks(phone->input(), QStringLiteral("98a.123"));
        QCOMPARE(mobile.value(), QStringLiteral("98.12"));
    }

    void multilineShowsClearWhileFocusedOrFilled() {
        WidgetHost w;
        TextController notes;
        int cleared = 0;
        auto *field = globalmultilineTextFormField(notes, QStringLiteral("Enter Notes"), [&] {
            ++cleared;
            notes.set(QString());
        });
        // Gives the focus somewhere to go, so that the field can be tested filled but not focused.
        auto *other = new QLineEdit;
        w.layout()->addWidget(field);
        w.layout()->addWidget(other);
        w.layout()->addStretch();
        settle();
        QVERIFY(!field->clearButton()->isVisible());
        const int lineH = QFontMetrics(field->input()->font()).lineSpacing();
        // Room for five lines even while empty, which is why the scroll bar must stay hidden here.
        QVERIFY(field->input()->height() >= 5 * lineH);
        QVERIFY(!field->input()->verticalScrollBar()->isVisible());
        field->input()->setFocus();
        settle();
        QVERIFY(field->clearButton()->isVisible());
        QTest::keyClicks(field->input(), QStringLiteral("line one"));
        QTest::keyClick(field->input(), Qt::Key_Return);
        QTest::keyClicks(field->input(), QStringLiteral("line two"));
        QCOMPARE(notes.value(), QStringLiteral("line one\nline two"));
        // Two lines of text and six more line breaks make eight lines, past the five the field has
        // room for, so the scroll bar has to appear.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(field->input(), Qt::Key_Return);
        settle();
        QVERIFY(field->input()->verticalScrollBar()->isVisible());  // longer than five lines
        other->setFocus();
        settle();
        QVERIFY(field->clearButton()->isVisible());  // still filled
        // The caller's callback does the emptying and counts its runs. With the text gone and the
        // focus elsewhere, neither reason to show the button is left, so it must hide again.
        w.click(field->clearButton());
        QCOMPARE(cleared, 1);
        QCOMPARE(field->input()->toPlainText(), QString());
        settle();
        QVERIFY(!field->clearButton()->isVisible());
    }

    void readOnlyTypeAheadTogglesAndChooses() {
        WidgetHost w;
        TextController unit;
        UnitSource source;
        QList<QString> chosen;
        auto *field = unitField(unit, source, chosen, true);
        w.layout()->addWidget(field);
        w.layout()->addStretch();
        settle();

        // Focus and keys alone neither change a read-only field nor open its list; that takes a
        // click on the text or the arrow.
        field->input()->setFocus();
        QTest::keyClicks(field->input(), QStringLiteral("Kg"));
        QCOMPARE(field->input()->text(), QString());  // typing is refused
        QVERIFY(!field->isListOpen());

        w.click(field->input());  // a tap on the text opens the list...
        QVERIFY(field->isListOpen());
        QVERIFY(field->input()->hasFocus());
        QTRY_COMPARE(field->rowCount(), 3);
        w.click(field->input());  // ...and closes it again
        QVERIFY(!field->isListOpen());
        w.click(field->arrowButton());  // so does the arrow
        QVERIFY(field->isListOpen());
        QTRY_COMPARE(field->rowCount(), 3);
        settle();
        w.click(field->row(1));
        QCOMPARE(unit.value(), QStringLiteral("Litre"));
        QCOMPARE(chosen, QList<QString>({"2=Litre"}));
        QVERIFY(!field->isListOpen());

        // Opened again after a choice, the list offers every entry, not only the chosen one.
        w.click(field->arrowButton());
        QTRY_COMPARE(field->rowCount(), 3);
        // The field shows "Litre" by now, but the question asked is empty. Asking for "Litre"
        // would have brought back that one row and hidden the other choices.
        QCOMPARE(source.asked.last(), QString());
        settle();
        w.click(field->row(0));
        QCOMPARE(unit.value(), QStringLiteral("Kg"));
        QCOMPARE(chosen.last(), QStringLiteral("1=Kg"));
    }

    void typedTypeAheadAsksForTheTextAndSaysWhenNothingMatches() {
        WidgetHost w;
        // Cuts the waits that go through Clock to a twentieth so the test runs quickly. UnitSource
        // uses a QTimer directly and keeps its 10 ms.
        Clock::setDelayScale(0.05);
        TextController unit;
        UnitSource source;
        QList<QString> chosen;
        auto *field = unitField(unit, source, chosen, false);
        w.layout()->addWidget(field);
        w.layout()->addStretch();
        settle();
        field->input()->setFocus();
        QTest::keyClicks(field->input(), QStringLiteral("ki"));
        QVERIFY(field->isListOpen());
        // value() returns an empty string for an index out of range, so this can be polled while
        // nothing has been asked yet and the index is -1; last() would fail on the empty list.
        // Looking at the latest question leaves it open whether "k" was asked on the way.
        QTRY_COMPARE(source.asked.value(source.asked.size() - 1), QStringLiteral("ki"));
        QTRY_COMPARE(field->rowCount(), 1);
        const QImage shot = w.host->grab().toImage();
        shots::save(shot, QStringLiteral("type_ahead"));
        // Down moves to the first row and Return chooses it, so the list can be used without the
        // mouse.
        QTest::keyClick(field->input(), Qt::Key_Down);
        QTest::keyClick(field->input(), Qt::Key_Return);
        QCOMPARE(unit.value(), QStringLiteral("Kilo pack"));
        QVERIFY(!field->isListOpen());

        // The field still holds the chosen "Kilo pack" with the cursor behind it, so the next
        // question is "Kilo packzz", which no unit contains.
        QTest::keyClicks(field->input(), QStringLiteral("zz"));
        QTRY_VERIFY(!field->isLoadingSuggestions());
        QTRY_COMPARE(source.asked.value(source.asked.size() - 1), QStringLiteral("Kilo packzz"));
        QCOMPARE(field->rowCount(), 0);
        auto *message = field->listBox()->findChild<QLabel *>(QStringLiteral("suggestionMessage"));
        QVERIFY(message);
        QCOMPARE(message->text(), QStringLiteral("No items found!"));
        // A press elsewhere closes the list.
        w.clickAt(QPoint(5, w.host->height() - 5));
        QVERIFY(!field->isListOpen());
    }

    void onlyTheLatestAnswerFillsTheList() {
        WidgetHost w;
        TextController unit;
        int calls = 0;
        int answered = 0;
        GlobalTypeAheadField<Unit>::Args args;
        args.controller = &unit;
        // The first question is answered late, after the second.
        args.suggestionsCallback = [&calls, &answered](QString) -> QCoro::Task<QList<Unit>> {
            // Each question keeps its own number in its coroutine frame. The shared counter is
            // already 2 when the first question resumes, so reading it after the wait would make
            // both look like the second.
            const int call = ++calls;
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(call == 1 ? 80 : 5);
            co_await timer;
            ++answered;
            // The answers differ in length, three rows for the late one and one for the current
            // one, so the row count tells which of them filled the list.
            co_return call == 1 ? kUnits : QList<Unit>{kUnits[0]};
        };
        args.itemBuilder = [](const Unit &u) { return new QLabel(u.name); };
        args.displayText = [](const Unit &u) { return u.name; };
        args.labelText = QStringLiteral("Unit");
        args.readOnly = true;
        auto *field = new GlobalTypeAheadField<Unit>(std::move(args));
        w.layout()->addWidget(field);
        settle();
        // Opening, closing and opening again sends two questions. Closing does not call back the
        // first, so its answer still arrives, about 75 ms after the second.
        field->openList();
        field->closeList();
        field->openList();
        // Both answers are in, the late one last.
        QTRY_COMPARE(answered, 2);
        // The counter rises just before the late answer is returned. Settling first gives the
        // field the chance to take that answer wrongly before the row count is checked.
        QVERIFY(settled());
        QCOMPARE(calls, 2);
        QCOMPARE(field->rowCount(), 1);
    }

    void suggestionFunctionOutlivesTheFieldWhileAsking() {
        // A form closed while its type-ahead is still asking: the suggestion function's
        // captures stay alive until its answer comes, and the answer fills nothing.
        WidgetHost w;
        TextController unit;
        // Shared so that its use count shows whether the suggestion function, which holds a copy
        // of the pointer, is still alive.
        auto source = std::make_shared<QList<Unit>>(kUnits);
        // Not started until the field is deleted, so the question is certain to be still open at
        // that point.
        QTimer gate;
        gate.setSingleShot(true);
        QStringList read;
        GlobalTypeAheadField<Unit>::Args args;
        args.controller = &unit;
        // The captures of a lambda coroutine live in the lambda object and not in the coroutine
        // frame. The code after the wait reads source, so the lambda itself must still exist when
        // the gate fires.
        args.suggestionsCallback = [source, &gate, &read](QString) -> QCoro::Task<QList<Unit>> {
            co_await waitForSignal(&gate, &QTimer::timeout);
            for (const Unit &u : *source)
                read << u.name;
            co_return *source;
        };
        args.itemBuilder = [](const Unit &u) { return new QLabel(u.name); };
        args.displayText = [](const Unit &u) { return u.name; };
        args.labelText = QStringLiteral("Unit");
        args.readOnly = true;
        auto *field = new GlobalTypeAheadField<Unit>(std::move(args));
        w.layout()->addWidget(field);
        settle();
        field->openList();
        QVERIFY(field->isLoadingSuggestions());

        delete field;
        QVERIFY(source.use_count() > 1);  // the question still out holds the function
        gate.start(0);
        // Back to the test's own pointer: once the answer has come, the function and its captures
        // are released and nothing leaks. The names in read show that the function ran to its end
        // after the field was gone.
        QTRY_COMPARE(source.use_count(), 1);
        QCOMPARE(read, (QStringList{"Kg", "Litre", "Kilo pack"}));
    }

    void disabledTypeAheadStaysClosed() {
        WidgetHost w;
        TextController unit;
        UnitSource source;
        QList<QString> chosen;
        // Read-only and disabled at once: an enabled read-only field would open on either of the
        // clicks below, so it is the disabled state that keeps the list closed and the source
        // unasked.
        auto *field = unitField(unit, source, chosen, true, false);
        w.layout()->addWidget(field);
        settle();
        w.click(field->arrowButton());
        w.click(field->input());
        QVERIFY(!field->isListOpen());
        QVERIFY(source.asked.isEmpty());
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TstTextFields)
#include "tst_text_fields.moc"
