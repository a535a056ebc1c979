// The shared dialogs and the red notice: outside taps, "Yes" / "No", stacking, translated
// titles and the notice queue.

#include "widget_fixture.h"

#include "platform/clock.h"
#include "platform/translator.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_dialogs.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Asks the navigator at each call, so the result follows the stack of dialogs. A pointer kept from
// an earlier call still means the earlier dialog, which is why the tests ask again after opening
// another one.
QWidget *topDialog() { return Navigator::instance().topDialog(); }

// A label that is not found reads as an empty string, so a comparison with a real text fails with
// a readable message instead of crashing. The dialog itself must not be null.
QString labelText(QWidget *dialog, const char *name) {
    auto *label = dialog->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

// The text a label shows, as a user would copy it out of the label.
QString shownText(QLabel *label) {
    // A plain-text label takes a selection only once its text is selectable. The flag stays set on
    // the label afterwards, so call this after any check of how the label reacts to the mouse.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The length is that of the raw text. In a plain-text label this selects exactly what was set,
    // while a label that rendered markup would give back the text without its tags.
    label->setSelection(0, int(label->text().size()));
    return label->selectedText();
}

// Matches both the type and the object name, and gives null when either differs. Most callers use
// the result unchecked, so renaming a button in a dialog has to be followed here.
FilledButton *button(QWidget *dialog, const char *name) {
    return dialog->findChild<FilledButton *>(QString::fromLatin1(name));
}

}  // namespace

// Each test builds its own WidgetHost as a local, while the navigator, translator and clock scale
// are shared by the whole process. What a test changes in the shared ones has to be put back, or
// the next test starts from it.
class TstDialogs : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function, also after one that a failed check left early. A
    // locale or delay scale set halfway through a test therefore does not reach the next one.
    void cleanup() {
        Translator::instance().clearLocale();
        Clock::setDelayScale(1.0);
    }

    void outsideTapClosesWithoutAction() {
        WidgetHost w;
        int deleted = 0;
        confirmDialog([&] { ++deleted; }, QStringLiteral("Are you sure for delete this category?"));
        // The dialog counts as open as soon as confirmDialog returns, so its name and texts can be
        // checked before settle(). The mouse clicks below wait for settle() first.
        QCOMPARE(Navigator::instance().dialogCount(), 1);
        QWidget *dialog = topDialog();
        QCOMPARE(dialog->objectName(), QStringLiteral("confirmDialog"));
        QCOMPARE(labelText(dialog, "dialogTitle"), QStringLiteral("Are You Sure?"));
        QCOMPARE(labelText(dialog, "dialogMessage"), QStringLiteral("Are you sure for delete this category?"));
        settle();
        // The point has to lie outside the dialog's frame, near the top left corner of the host.
        // The second part of the test taps near the opposite corner.
        w.clickAt(QPoint(10, 10));
        settle();
        QCOMPARE(Navigator::instance().dialogCount(), 0);
        QCOMPARE(deleted, 0);

        // A tap inside the frame (not on a button) keeps it open.
        errorDialog(QStringLiteral("Please try again"), QStringLiteral("ok"));
        settle();
        // Clicks are given in host coordinates, hence the mapTo. The point is halfway across the
        // dialog and 8 pixels below its top edge: inside the frame but above its button.
        w.clickAt(topDialog()->mapTo(w.host, QPoint(topDialog()->width() / 2, 8)));
        settle();
        QCOMPARE(Navigator::instance().dialogCount(), 1);
        w.clickAt(QPoint(w.host->width() - 5, w.host->height() - 5));
        settle();
        QCOMPARE(Navigator::instance().dialogCount(), 0);
    }

    // "Yes" closes the question before its action starts (the action sees no question on top),
    // and a second press or a held Enter finds nothing to run again.
    void yesClosesTheQuestionBeforeItsActionAndRunsOnce() {
        WidgetHost w;
        int runs = 0;
        // Starts at -1 so that an action that never ran cannot pass for one that ran and saw 0
        // dialogs.
        int dialogsSeenByAction = -1;
        confirmDialog([&] {
            ++runs;
            dialogsSeenByAction = Navigator::instance().dialogCount();
        });
        QWidget *dialog = topDialog();
        // Without a text the message is the password-reset question.
        QCOMPARE(labelText(dialog, "dialogMessage"), QStringLiteral("Are you sure for Reset Password"));
        settle();
        FilledButton *yes = button(dialog, "confirmYes");
        // click() emits its signal directly, with no return to the event loop between the two
        // calls. The button object must therefore outlive the first press even though its question
        // has already left the navigator; a dialog deleted on the spot would leave `yes` dangling
        // here.
        yes->click();
        yes->click();  // a second press before the question is gone
        QCOMPARE(runs, 1);
        QCOMPARE(dialogsSeenByAction, 0);
        QCOMPARE(Navigator::instance().dialogCount(), 0);

        // "No" closes and runs nothing.
        confirmDialog([&] { ++runs; });
        settle();
        w.click(button(topDialog(), "confirmNo"));
        settle();
        QCOMPARE(Navigator::instance().dialogCount(), 0);
        // Still 1 from the "Yes" of the first question: the second question shares the counter and
        // adds nothing.
        QCOMPARE(runs, 1);
    }

    void failureOfTheConfirmedActionShowsAlone() {
        WidgetHost w;
        confirmDialog([] { errorDialog(QStringLiteral("Some detail method wrong"), QStringLiteral("ok")); },
                      QStringLiteral("Are you sure for delete this unit?"));
        settle();
        w.click(button(topDialog(), "confirmYes"));
        settle();
        // The names run from the bottom of the stack to the top. The question is missing from the
        // list because it is removed before its action opens the error; closing it afterwards
        // could leave it underneath or take away the error instead.
        QCOMPARE(Navigator::instance().routeNames(), QStringList({"screen", "errorDialog"}));
        QCOMPARE(labelText(topDialog(), "dialogTitle"), QStringLiteral("Not Success!"));
        w.click(button(topDialog(), "dialogButton"));
        settle();
        QCOMPARE(Navigator::instance().routeNames(), QStringList({"screen"}));
    }

    // A dialog starts with the focus on its default button (a question before a deletion on
    // "No"); Enter presses the default button (once, however long it is held), Space the focused
    // one, Esc cancels.
    void dialogsAnswerTheKeyboard() {
        WidgetHost w;
        int runs = 0;
        confirmDialog([&] { ++runs; }, QStringLiteral("Are you sure for delete this unit?"));
        settle();
        QWidget *dialog = topDialog();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button(dialog, "confirmNo")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        QCOMPARE(Navigator::instance().dialogCount(), 0);
        QCOMPARE(runs, 0);

        confirmDialog([&] { ++runs; }, QStringLiteral("Are you sure for delete this unit?"));
        settle();
        QWidget *focused = QApplication::focusWidget();
        // The repeats of an Enter held since before the question opened press nothing.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        // Sent by hand because QTest::keyClick makes no auto-repeat events; the last constructor
        // argument marks this one as a repeat. The counter alone would stay 0 even if "No" had
        // been pressed. That the question is still open shows in the next step, where Shift+Tab
        // finds "Yes" in it.
        QApplication::sendEvent(focused, &held);
        QCOMPARE(runs, 0);
        // "Yes" lies to the left of "No": Shift+Tab reaches it, and Enter presses it once.
        QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
        focused = QApplication::focusWidget();
        QCOMPARE(focused, static_cast<QWidget *>(button(topDialog(), "confirmYes")));
        // Both presses go to the same button with no settle() between them, so the second comes
        // before the closed question has been cleared away. A count of 2 would mean that the
        // action can be started twice.
        QTest::keyClick(focused, Qt::Key_Return);
        QTest::keyClick(focused, Qt::Key_Return);
        settle();
        QCOMPARE(runs, 1);
        QCOMPARE(Navigator::instance().dialogCount(), 0);

        // The "ok" of a success dialog, from the keyboard.
        showSuccessDialog(QStringLiteral("Saved"), QStringLiteral("ok"));
        settle();
        // Read again after settle(), since the focus now belongs to a new dialog and `focused`
        // still points at a button of the closed one.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button(topDialog(), "dialogButton")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        settle();
        QCOMPARE(Navigator::instance().dialogCount(), 0);
        errorDialog(QStringLiteral("Please try again"), QStringLiteral("ok"));
        settle();
        // The Enter of the number pad has its own key code, Key_Enter, apart from the Key_Return
        // of the main keys. A dialog that handled only one of them would ignore the other.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        settle();
        QCOMPARE(Navigator::instance().dialogCount(), 0);
    }

    void successDialogClosesWithItsButton() {
        WidgetHost w;
        showSuccessDialog(QStringLiteral("Saved"), QStringLiteral("ok"));
        QWidget *dialog = topDialog();
        QCOMPARE(dialog->objectName(), QStringLiteral("showSuccessDialog"));
        QCOMPARE(button(dialog, "dialogButton")->text(), QStringLiteral("ok"));
        settle();
        w.click(button(dialog, "dialogButton"));
        settle();
        QCOMPARE(Navigator::instance().dialogCount(), 0);
    }

    // A write found saved by reading it back, then the screen's own success: one dialog tells
    // both, whole and inside the window, and one "ok" closes it. A repeated text is told once;
    // a success after the dialog closed opens a dialog of its own.
    void successesToldTogetherShareOneDialog() {
        // The narrow window makes the long text wrap over several lines, which is what puts the
        // height and position checks below to work.
        WidgetHost w(QSize(360, 640));
        const QString found =
            QStringLiteral("The service's answer did not come or could not be read, but the change was found saved.");
        showSuccessDialog(found, QStringLiteral("ok"));
        settle();
        showSuccessDialog(QStringLiteral("Added Successfully"), QStringLiteral("ok"));
        showSuccessDialog(QStringLiteral("Added Successfully"), QStringLiteral("ok"));
        settle();
        QCOMPARE(Navigator::instance().dialogCount(), 1);
        QWidget *dialog = topDialog();
        auto *message = dialog->findChild<QLabel *>(QStringLiteral("dialogMessage"));
        // Three calls give two paragraphs: the first text, a blank line, then "Added Successfully"
        // once, as the third call repeats a text already told.
        QCOMPARE(message->text(), found + QStringLiteral("\n\nAdded Successfully"));
        // heightForWidth is the height the wrapped text needs at the label's present width, so a
        // smaller label would cut off lines. It is retried because the layout may take more turns
        // of the event loop to grow after the text did.
        QTRY_VERIFY(message->height() >= message->heightForWidth(message->width()));
        // The dialog's rectangle in host coordinates, so that one contains() checks all four edges
        // against the window.
        const QRect inWindow(dialog->mapTo(w.host, QPoint(0, 0)), dialog->size());
        QVERIFY2(w.host->rect().contains(inWindow), qPrintable(QStringLiteral("dialog at %1,%2 %3x%4")
                                                                   .arg(inWindow.x())
                                                                   .arg(inWindow.y())
                                                                   .arg(inWindow.width())
                                                                   .arg(inWindow.height())));
        shots::save(w.host, QStringLiteral("dialog_two_successes"));
        w.click(button(dialog, "dialogButton"));
        settle();
        QCOMPARE(Navigator::instance().dialogCount(), 0);

        showSuccessDialog(QStringLiteral("Updated Successfully"), QStringLiteral("ok"));
        settle();
        QCOMPARE(Navigator::instance().dialogCount(), 1);
        // Only the new text: nothing told by the closed dialog is carried over into this one.
        QCOMPARE(labelText(topDialog(), "dialogMessage"), QStringLiteral("Updated Successfully"));
    }

    void titlesFollowTheInterfaceLanguage() {
        WidgetHost w;
        TranslationTables tables;
        // Keyed by language and country joined with an underscore, while updateLocale takes the
        // two parts separately.
        tables[QStringLiteral("hi_IN")] = {{QStringLiteral("Success!"), QStringLiteral("सफलता!")},
                                           {QStringLiteral("Not Success!"), QStringLiteral("सफल नहीं!")},
                                           {QStringLiteral("ok"), QStringLiteral("ठीक है")}};
        Translator::instance().setTables(tables);
        Translator::instance().updateLocale(QStringLiteral("hi"), QStringLiteral("IN"));
        // The button text is translated here by the caller, whereas the title is translated by the
        // dialog itself. The message has no entry in the table and is not checked.
        showSuccessDialog(QStringLiteral("Saved"), trKey(QStringLiteral("ok")));
        QCOMPARE(labelText(topDialog(), "dialogTitle"), QStringLiteral("सफलता!"));
        QCOMPARE(button(topDialog(), "dialogButton")->text(), QStringLiteral("ठीक है"));
        // Opens on top of the success dialog, which is still there, so topDialog() now means the
        // error.
        errorDialog(QStringLiteral("x"), trKey(QStringLiteral("ok")));
        QCOMPARE(labelText(topDialog(), "dialogTitle"), QStringLiteral("सफल नहीं!"));
        shots::save(w.host, QStringLiteral("dialogs_hindi"));
        // cleanup() clears the locale but not the tables, so they are emptied here.
        Translator::instance().setTables({});
    }

    // A write whose outcome is not known, and one the user chose not to send, are told by dialogs
    // titled for what they say (not "Not Success!"), which stay until the user closes them.
    void outcomesNeitherSuccessNorFailureHaveTheirOwnTitles_data() {
        QTest::addColumn<bool>("notSent");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("not known") << false << "uncertainDialog"
                                   << "Not Known";
        QTest::newRow("not sent") << true << "notSentDialog"
                                  << "Not Sent";
    }
    void outcomesNeitherSuccessNorFailureHaveTheirOwnTitles() {
        QFETCH(bool, notSent);
        QFETCH(QString, name);
        QFETCH(QString, title);
        WidgetHost w;
        const QString message = QStringLiteral("It is not known whether the change was saved.");
        notSent ? notSentDialog(message, QStringLiteral("ok")) : uncertainDialog(message, QStringLiteral("ok"));
        settle();
        QWidget *dialog = topDialog();
        QCOMPARE(dialog->objectName(), name);
        QCOMPARE(labelText(dialog, "dialogTitle"), title);
        QCOMPARE(labelText(dialog, "dialogMessage"), message);
        shots::save(w.host, QStringLiteral("dialog_") + name);
        QTest::qWait(50);
        // Compares the pointer, not the name, so a dialog that closed and was replaced by a
        // similar one would fail too.
        QCOMPARE(topDialog(), dialog);  // no time closes it
        w.click(button(dialog, "dialogButton"));
        settle();
        QCOMPARE(Navigator::instance().dialogCount(), 0);
    }

    void popupButtonsOnlyRunTheirActions() {
        WidgetHost w;
        int yes = 0;
        int no = 0;
        // The message comes first and the title second, then each action followed by its button's
        // text. Swapping the first two strings still compiles.
        Globelpopup(
            QStringLiteral("Are you sure for logout"), QStringLiteral("Are You Sure?"), [&] { ++yes; },
            QStringLiteral("Yes"), [&] { ++no; }, QStringLiteral("No"));
        QWidget *dialog = topDialog();
        QCOMPARE(dialog->objectName(), QStringLiteral("Globelpopup"));
        shots::save(w.host, QStringLiteral("dialog_popup"));
        w.click(button(dialog, "popupYes"));
        w.click(button(dialog, "popupNo"));
        settle();
        QCOMPARE(yes, 1);
        QCOMPARE(no, 1);
        // Both buttons were pressed and the popup is still open: unlike confirmDialog, closing it
        // is left to the actions passed in.
        QCOMPARE(Navigator::instance().dialogCount(), 1);
    }

    void noticesQueueAndShowOneAfterAnother() {
        WidgetHost w;
        Clock::setDelayScale(0.04);  // 1500 ms -> 60 ms
        struct Event {
            QString kind;
            QString message;
            qint64 at;
        };
        QList<Event> events;
        QElapsedTimer clock;
        // Started before the first notice. Only differences between the recorded times are used,
        // so the moment of the start does not matter.
        clock.start();
        connect(w.notices, &NoticeArea::noticeShown, this, [&](const QString &m) {
            events.append({QStringLiteral("shown"), m, clock.elapsed()});
        });
        connect(w.notices, &NoticeArea::noticeHidden, this, [&](const QString &m) {
            events.append({QStringLiteral("hidden"), m, clock.elapsed()});
        });
        textfeildsnackbar(QStringLiteral("Please Enter Name"));
        textfeildsnackbar(QStringLiteral("Please try again"));
        textfeildsnackbar(QStringLiteral("Please Select One Event"));
        // The first notice shows at once, within the call. The one on screen is not counted as
        // pending, so three calls leave 2 waiting.
        QCOMPARE(w.notices->currentMessage(), QStringLiteral("Please Enter Name"));
        QCOMPARE(w.notices->pending(), 2);
        shots::save(w.host, QStringLiteral("notice"));
        // Three notices, each shown once and hidden once, make six events.
        QTRY_COMPARE(events.size(), 6);
        // Each notice is hidden before the next is shown, so two never overlap.
        const QStringList order = {"shown:Please Enter Name",       "hidden:Please Enter Name",
                                   "shown:Please try again",        "hidden:Please try again",
                                   "shown:Please Select One Event", "hidden:Please Select One Event"};
        for (int i = 0; i < events.size(); ++i)
            QCOMPARE(events[i].kind + ":" + events[i].message, order[i]);
        // Even places hold "shown" and the next place its "hidden", giving the pairs 0-1, 2-3 and
        // 4-5. The limit is 50 ms for a scaled time of 60 ms, which leaves room for a timer that
        // fires slightly early.
        for (int i = 0; i < 6; i += 2)
            QVERIFY2(events[i + 1].at - events[i].at >= 50, "each notice stays its full time");
        QCOMPARE(w.notices->currentMessage(), QString());
    }

    void serviceTextIsShownAsWritten_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("failure message") << "errorDialog";
        QTest::newRow("success message") << "showSuccessDialog";
        QTest::newRow("confirmation text") << "confirmDialog";
        QTest::newRow("question title") << "GlobelpopupTitle";
        QTest::newRow("question message") << "GlobelpopupMessage";
        QTest::newRow("notice") << "snackbar";
    }

    void serviceTextIsShownAsWritten() {
        // A message that looks like markup (an error page, a name with tags) is text, not markup.
        QFETCH(QString, where);
        WidgetHost w;
        const QString markup = QStringLiteral("<b>Gateway</b> <a href=\"http://127.0.0.1/\">error</a> &amp; <hr>");
        // Guards the test itself: a label left to detect the format would render this string as
        // rich text. With a string that Qt takes for plain text, the checks below would pass
        // whatever the dialogs did.
        QVERIFY(Qt::mightBeRichText(markup));
        QLabel *label = nullptr;
        if (where == "errorDialog") {
            errorDialog(markup, QStringLiteral("ok"));
        } else if (where == "showSuccessDialog") {
            showSuccessDialog(markup, QStringLiteral("ok"));
        } else if (where == "confirmDialog") {
            confirmDialog([] {}, markup);
        } else if (where.startsWith("Globelpopup")) {
            // The markup goes to the part under test and a harmless text to the other, so the
            // title and the message are each checked alone.
            const bool title = where.endsWith("Title");
            Globelpopup(
                title ? QStringLiteral("Sure?") : markup, title ? markup : QStringLiteral("Sure?"), [] {},
                QStringLiteral("Yes"), [] {}, QStringLiteral("No"));
            label = topDialog()->findChild<QLabel *>(title ? "dialogTitle" : "dialogMessage");
        } else {
            textfeildsnackbar(markup);
            // A notice is not a dialog and does not appear in the navigator, so its label is
            // looked up in the notice area.
            label = w.notices->findChild<QLabel *>("snackbar");
        }
        // The three simple dialogs share one name for their message label, so one lookup serves
        // them all.
        if (!label)
            label = topDialog()->findChild<QLabel *>("dialogMessage");
        QVERIFY(label);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // Compares what is displayed, not what was set: rendered as markup, the tags would be gone
        // and &amp; would read as a single ampersand.
        QCOMPARE(shownText(label), markup);
    }

    void noticeWithoutAreaIsDropped() {
        // An area that is not on screen drops the notice: nothing waits to appear later.
        {
            // The inner block ends the host's life before the second half, which needs a time with
            // no notice area at all.
            WidgetHost w;
            QSignalSpy shown(w.notices, &NoticeArea::noticeShown);
            w.host->hide();
            textfeildsnackbar(QStringLiteral("nobody sees this"));
            // Not enough alone, since a notice on screen is not pending either. The checks after
            // the host is shown again cover that case, and the spy also catches a notice that came
            // and went.
            QCOMPARE(w.notices->pending(), 0);
            w.host->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.host));
            settle();
            QCOMPARE(w.notices->currentMessage(), QString());
            QCOMPARE(shown.count(), 0);
        }
        // No area at all: nothing happens, and an area made later shows nothing of it.
        QVERIFY(NoticeArea::current() == nullptr);
        textfeildsnackbar(QStringLiteral("nobody sees this either"));
        WidgetHost later;
        settle();
        QCOMPARE(later.notices->currentMessage(), QString());
        QCOMPARE(later.notices->pending(), 0);
    }

    void noticeLetsPressesThrough() {
        WidgetHost w;
        auto *target = new FilledButton(QStringLiteral("Below"), Qt::gray, w.screen);
        // The stretch takes the free space and pushes the button to the bottom of the screen. The
        // test says something only while the notice lies over that place, so a change to either
        // position needs a look here.
        w.layout()->addStretch();
        w.layout()->addWidget(target);
        settle();
        int presses = 0;
        connect(target, &QAbstractButton::clicked, [&] { ++presses; });
        textfeildsnackbar(QStringLiteral("Please try again"));
        // Pressed right after the notice was raised, while it is still up; waiting for it to go
        // would prove nothing.
        w.click(target);
        QCOMPARE(presses, 1);
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TstDialogs)
#include "tst_dialogs.moc"
