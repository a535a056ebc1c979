// The shared look: colours, small controls, the notice pages and their animation, and a form
// in Gujarati and Devanagari whose every glyph must come from a real face (no missing-glyph box).

#include "widget_fixture.h"
#include "support/clock_choice.h"

#include "Language/languages.h"
#include "consts/color.h"
#include "platform/translator.h"
#include "consts/decoration.h"
#include "views/themes/theme.h"
#include "views/widget/widget_utils.h"
#include "views/themes/app_bar.h"
#include "views/widget/responsive_widget.h"
#include "views/widget/bundled_picture.h"
#include "views/widget/button.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_date_picker.h"
#include "views/widget/global_divider.h"
#include "views/widget/global_icon.h"
#include "views/widget/global_nodata.h"
#include "views/widget/global_radio_button.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_time_field.h"
#include "views/widget/lottie_view.h"
#include "views/widget/picker_dialogs.h"

#include <QGlyphRun>
#include <QLabel>
#include <QPushButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRawFont>
#include <QScrollArea>
#include <QTextLayout>
#include <QToolButton>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// One instance gathers the findings of many checkGlyphs() calls, so a test walks a whole form
// first and asserts once at the end. A text with three missing glyphs is listed three times.
// indicBold starts true, and a single light run clears it for good.
struct GlyphCheck {
    QStringList missing;  // "text: family" for every glyph that fell back to the .notdef box
    QSet<QString> families;
    bool indicBold = true;  // every Indic run of a bold font came from a bold face
};

// Lays `text` out in `font` the way the widgets do and looks at every glyph that was chosen.
void checkGlyphs(const QString &text, const QFont &font, GlyphCheck &out) {
    // A control without a label or hint hands in an empty string; leaving here keeps it from
    // adding anything to the result.
    if (text.trimmed().isEmpty())
        return;
    // glyphRuns() has nothing to give until a line has been laid out, so the begin, create and end
    // calls must come first and in this order. The line gets no width, so the text is not wrapped.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // Qt splits the line wherever the face changes, so a text mixing scripts comes back as several
    // runs, and each run has exactly one raw font to look at.
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        out.families.insert(raw.familyName());
        // Glyph index 0 is the .notdef box in TrueType and OpenType fonts. The family is noted
        // with the text, so a failure tells which face was asked for the character.
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                out.missing << text + QStringLiteral(": ") + raw.familyName();
        // Asks for a real bold face only when the font wanted one: boldTextStyle() gives weight
        // 600, which is DemiBold, so a Noto run from a 400 face clears the flag. Quicksand runs
        // are not judged here.
        if (font.weight() >= QFont::DemiBold && raw.familyName().startsWith(QLatin1String("Noto")) &&
            raw.weight() < QFont::DemiBold)
            out.indicBold = false;
    }
}

// A caller's own tap handler around a control.
class TapArea : public QWidget {
public:
    int taps = 0;

protected:
    // QWidget's own handler would ignore the press and pass it on to the parent; accepting it
    // makes this widget the end of its path.
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override {
        // The position is in this widget's own coordinates, so a release after dragging out of it
        // does not count as a tap.
        if (rect().contains(e->position().toPoint()))
            ++taps;
    }
};

}  // namespace

// QtTest calls the private slots in the order they are declared, and a slot with a _data twin once
// for each row of it. Tests that need layout, focus or mouse input build a WidgetHost and call
// settle() before measuring; tests of size or painting alone work on widgets that are resized by
// hand and grabbed without being shown.
class TstLook : public QObject {
    Q_OBJECT

private slots:
    // Runs once, ahead of all tests and data rows, so the choice of clock is made before a time
    // field is built.
    void initTestCase() { setUse24HourClock(false); }

    void paletteKeepsItsPairsAndAlpha() {
        QCOMPARE(color::White, color::white);
        QCOMPARE(color::LabelTxt, color::BtnBorder);
        // rgba() packs alpha first, as AARRGGBB: 0xB9919191 is the grey 0x91 at alpha 0xB9, or 185
        // of 255. A change of opacity alone therefore fails here too. The u suffix matches the
        // unsigned type of rgba().
        QCOMPARE(color::icon.rgba(), 0xB9919191u);
        QCOMPARE(color::Swipe.rgba(), 0xB2448AFFu);
        QCOMPARE(color::MainGrey.alpha(), 0x47);
        QCOMPARE(modernTextStyle().color->rgba(), color::Submit.rgba());
        // The weights are compared as plain numbers, hence the casts: 600 is Qt's DemiBold and 500
        // its Medium.
        QCOMPARE(int(boldTextStyle(20).font.weight()), 600);
        QCOMPARE(int(mediumTextStyle(15).font.weight()), 500);
        QCOMPARE(boldTextStyle(20).font.pixelSize(), 20);
        // A style made without a colour leaves it unset instead of choosing a default, so a caller
        // can tell "no colour given" from a real one.
        QVERIFY(!mediumTextStyle(14).color.has_value());
    }

    void quicksandFacesAreLoaded() {
        // Loading has to come before the lookups below. QFontInfo reports the face that was really
        // matched, so a face that is not loaded would show up as the name of its substitute.
        QVERIFY(loadAppFonts());
        // The medium cut is found under a family name of its own, while the bold one is found as
        // "Quicksand" with a heavier weight. Asking for the wrong one of these names would miss
        // the face.
        QCOMPARE(QFontInfo(mediumTextStyle(14).font).family(), QStringLiteral("Quicksand Medium"));
        QCOMPARE(QFontInfo(normalTextStyle(14).font).family(), QStringLiteral("Quicksand"));
        QFontInfo bold(boldTextStyle(14).font);
        QCOMPARE(bold.family(), QStringLiteral("Quicksand"));
        QVERIFY(bold.weight() >= QFont::DemiBold);
    }

    void smallScreenBelow768_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("small");
        // The limit itself counts as large: 767 is the last small width and 768 the first large
        // one.
        QTest::newRow("767") << 767 << true;
        QTest::newRow("768") << 768 << false;
        QTest::newRow("1000") << 1000 << false;
    }

    void smallScreenBelow768() {
        QFETCH(int, width);
        QFETCH(bool, small);
        WidgetHost w(QSize(width, 600));
        // The child is not in a layout and keeps its small default size. The rows for 768 and 1000
        // can therefore pass only if the width comes from what surrounds the child, not from the
        // child itself.
        auto *child = new QWidget(w.screen);
        QCOMPARE(ResponsiveWidget::isSmallScreen(child), small);
    }

    void buttonsKeepTheirMinimumSizes() {
        // Declared before the buttons because locals are destroyed in reverse order: the button
        // that follows this value is gone before the value is.
        Rx<QString> live(QStringLiteral("SUBMIT"));
        std::unique_ptr<FilledButton> plain(globalappbtn(QStringLiteral("OK"), color::green, {}));
        // ButtonSize takes the height first and then the width, so {42, 135} is a button at least
        // 135 wide and 42 high, as the check on its size hint below shows.
        std::unique_ptr<FilledButton> sized(globalappbtn(live, color::Submit, {}, ButtonSize{42, 135}));
        std::unique_ptr<FilledButton> blue(appBtn({}, QStringLiteral("ADD")));
        QVERIFY(plain->sizeHint().width() >= FilledButton::themeMinimumSize().width());
        QVERIFY(plain->sizeHint().height() >= FilledButton::themeMinimumSize().height());
        QVERIFY(sized->sizeHint().width() >= 135 && sized->sizeHint().height() >= 42);
        QVERIFY(blue->sizeHint().width() >= 150 && blue->sizeHint().height() >= 45);
        QCOMPARE(blue->fill(), color::Blue);
        // The label is read straight after the change, with no event loop in between, so the
        // button has to take the new text within set() itself.
        live.set(QStringLiteral("Update"));
        QCOMPARE(sized->text(), QStringLiteral("Update"));
        QCOMPARE(WidgetUtils::verticalBox(20)->height(), 20);
    }

    // A filled button narrower than its label (the customer card's row of three at 400 pixels)
    // shows the label's start ending with "…", inside its fill, never letters cut at both ends;
    // one wide enough shows it whole.
    void aNarrowButtonEndsItsLabelWithAnEllipsis_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << QStringLiteral("Estimate");
        QTest::newRow("Gujarati") << QString::fromUtf8("અંદાજપત્રક");
    }
    void aNarrowButtonEndsItsLabelWithAnEllipsis() {
        QFETCH(QString, text);
        std::unique_ptr<FilledButton> button(
            globalappbtn(text, color::Submit, {}, ButtonSize{34, 40}, boldTextStyle(14, color::White)));
        // The hinted size is the reference: there the whole label must be shown, and the narrow
        // width is then taken as a share of it, so the test holds for whatever width a script
        // needs.
        button->resize(button->sizeHint());
        QCOMPARE(button->shownText(), text);
        const int whole = button->width();
        // Two thirds of the full width, for example 64 for a hint of 96: too narrow for the label,
        // yet with room for some letters before the ellipsis.
        button->resize(whole * 2 / 3, 34);
        const QString shown = button->shownText();
        // chopped(1) takes off the ellipsis, and what is left must be the beginning of the label:
        // "Estim…" passes for "Estimate". A label shown whole fails, since it has no ellipsis at
        // its end.
        QVERIFY2(shown.endsWith(QChar(0x2026)) && text.startsWith(shown.chopped(1)), qPrintable(shown));
        // No white ink in the outer columns: the label is not cut by the edges.
        const QImage image = button->grab().toImage();
        // The grabbed image is in device pixels, so the three-pixel margin is scaled. At ratio 1
        // the columns looked at on the left are 0, 1 and 2; at ratio 2 they are 0, 1 and 5.
        const qreal ratio = button->devicePixelRatioF();
        const int edge = qRound(3 * ratio);
        // Only the middle half of the rows is read, which leaves out the corners. For a height of
        // 34 at ratio 1 these are rows 8 to 24.
        for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
            for (const int x : {0, 1, edge - 1, image.width() - edge, image.width() - 2, image.width() - 1}) {
                // White means that all three channels are above 200, so a fill that is bright in
                // only one or two of them is not taken for a letter.
                const QColor c = image.pixelColor(x, y);
                QVERIFY2(!(c.red() > 200 && c.green() > 200 && c.blue() > 200),
                         qPrintable(QStringLiteral("white at %1,%2").arg(x).arg(y)));
            }
        shots::save(button.get(), QStringLiteral("narrow_button_") + QString::fromLatin1(QTest::currentDataTag()));
    }

    // The words of a button sit in its middle in every script: the rows of text-coloured pixels
    // of a Gujarati, Devanagari or English label are centred on the button (within a pixel and a
    // half; Gujarati placed by the interface face's line sat four pixels high).
    void buttonLabelsAreCentredInEveryScript_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << QStringLiteral("SUBMIT");
        QTest::newRow("Gujarati") << QString::fromUtf8("સબમિટ કરો");
        QTest::newRow("Devanagari") << QString::fromUtf8("सबमिट करें");
    }
    void buttonLabelsAreCentredInEveryScript() {
        QFETCH(QString, text);
        // Gives the height of the middle of the label's ink, in logical pixels from the widget's
        // top, by finding the first and last rows that hold a pixel of the text colour. It can be
        // compared directly with half the widget's height.
        const auto inkCentre = [](QWidget *w, const QColor &ink) {
            const QImage image = w->grab().toImage();
            int top = -1, bottom = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = image.width() / 6; x < image.width() * 5 / 6; ++x) {  // clear of the corners
                    const QColor c = image.pixelColor(x, y);
                    // The three channel differences are added up. For white ink, (230, 220, 215)
                    // is 100 away and counts, while (200, 200, 200) is 165 away and does not, so
                    // the faint edges of letters do not stretch the range.
                    if (std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) +
                            std::abs(c.blue() - ink.blue()) <
                        120) {
                        // Rows are scanned downwards, so the first hit fixes the top, and the
                        // bottom is overwritten until the last row with ink has been seen.
                        if (top < 0)
                            top = y;
                        bottom = y;
                    }
                }
            // Ink in rows 18 to 29 at ratio 1 gives 23.5, half a pixel from the middle of a 48
            // pixel button. With no ink at all the result is -100, far outside the tolerance, so
            // an empty button fails rather than passing as centred.
            return top < 0 ? -100.0 : (top + bottom) / 2.0 / w->devicePixelRatioF();
        };
        std::unique_ptr<FilledButton> filled(
            globalappbtn(text, color::Blue, {}, ButtonSize{48, 220}, boldTextStyle(16, color::White)));
        // The button stands in no layout, so its size is given by hand; 24 below is half of this
        // height.
        filled->resize(220, 48);
        QVERIFY2(std::abs(inkCentre(filled.get(), Qt::white) - 24) <= 1.5,
                 qPrintable(QString::number(inkCentre(filled.get(), Qt::white))));
        Button outlined(text, [] {});
        outlined.resize(220, 48);
        // resize() stays within a widget's own size limits, so the middle is worked out from the
        // height the button really has, not from the 48 asked for.
        const qreal middle = outlined.height() / 2.0;
        QVERIFY2(std::abs(inkCentre(&outlined, color::TextBlack) - middle) <= 1.5,
                 qPrintable(QString::number(inkCentre(&outlined, color::TextBlack))));

        // The toolkit's own push buttons, plain and with a style sheet of their own, through the
        // application's style.
        applyAppTheme();
        // Made after applyAppTheme(), so that this button and the next one are drawn with the
        // application's style in place.
        QPushButton plain(text);
        boldTextStyle(16, color::TextBlack).applyTo(&plain);
        plain.resize(220, 48);
        QVERIFY2(std::abs(inkCentre(&plain, color::TextBlack) - 24) <= 1.5,
                 qPrintable(QString::number(inkCentre(&plain, color::TextBlack))));
        QPushButton sheet(text);
        sheet.setFlat(true);
        sheet.setFont(boldTextStyle(16).font);
        // A style sheet makes Qt put its own style sheet style in front of the application's, so
        // this label reaches the screen by another path than the one above. The colour named here
        // has to match the one given to inkCentre() below.
        sheet.setStyleSheet(QStringLiteral("QPushButton { color: #202020; border: none; }"));
        sheet.resize(220, 48);
        QVERIFY2(std::abs(inkCentre(&sheet, QColor(0x20, 0x20, 0x20)) - 24) <= 1.5,
                 qPrintable(QString::number(inkCentre(&sheet, QColor(0x20, 0x20, 0x20)))));
        // The row's tag goes into the file names, so the three scripts do not overwrite each
        // other's pictures.
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        shots::save(&plain, QStringLiteral("push_button_") + row);
        shots::save(&sheet, QStringLiteral("flat_button_") + row);
    }

    void outlinedButtonScrollsItsLabelInsteadOfCutting() {
        WidgetHost w;
        int taps = 0;
        auto *button = new Button(QStringLiteral("Labour List and Cook List of the whole event"), [&] { ++taps; });
        // Much narrower than the label, so part of the text lies outside and there is something to
        // scroll.
        button->setFixedWidth(90);
        w.layout()->addWidget(button);
        w.layout()->addStretch();
        // The offsets depend on the laid-out width, so the layout has to be finished before they
        // are read or the button is clicked.
        settle();
        QVERIFY(button->maxScrollOffset() > 0);
        w.click(button);
        QCOMPARE(taps, 1);
        // A sideways drag scrolls the label and is not a tap.
        const QPoint start = button->mapTo(w.host, QPoint(70, button->height() / 2));
        // The drag goes from x 70 to x 30, and both points lie inside the button of 90. The
        // release is thus over the button, and only the movement can tell it from a tap.
        QTest::mousePress(w.host->windowHandle(), Qt::LeftButton, {}, start);
        QTest::mouseMove(w.host->windowHandle(), start - QPoint(40, 0));
        QTest::mouseRelease(w.host->windowHandle(), Qt::LeftButton, {}, start - QPoint(40, 0));
        // Dragging to the left brings the later part of the label into view, which is a growing
        // offset.
        QVERIFY(button->scrollOffset() > 0);
        QCOMPARE(taps, 1);
        // This one has no parent, so it is deleted by hand. Its label fits, so it has nothing to
        // scroll.
        auto *fits = new Button(QStringLiteral("Edit"));
        QCOMPARE(fits->maxScrollOffset(), 0);
        delete fits;
    }

    // A held key acts once: the repeats the keyboard sends while Enter or Space is held down do
    // nothing (an event card's Edit once sent a load for each of them).
    void outlinedButtonActsOncePerKeyPress_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void outlinedButtonActsOncePerKeyPress() {
        QFETCH(int, key);
        WidgetHost w;
        int taps = 0;
        auto *button = new Button(QStringLiteral("Edit"), [&] { ++taps; });
        button->setFocusPolicy(Qt::StrongFocus);
        w.layout()->addWidget(button);
        settle();
        button->setFocus();
        // No release is sent, so the count of 1 below also shows that the button acts on the
        // press.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString());
        QApplication::sendEvent(button, &press);
        for (int i = 0; i < 20; ++i) {
            // The last argument marks the event as an auto-repeat; in everything else it is the
            // same as the first press.
            QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(button, &repeat);
        }
        QCOMPARE(taps, 1);
        // A second real press with no release before it still counts. What decides is the event's
        // repeat mark, not a memory of which keys are down.
        QKeyEvent again(QEvent::KeyPress, key, Qt::NoModifier, QString());
        QApplication::sendEvent(button, &again);
        QCOMPARE(taps, 2);
    }

    void outlinedButtonWithoutActionLeavesTheTapToItsWrapper() {
        WidgetHost w;
        auto *wrapper = new TapArea;
        auto *inner = new QVBoxLayout(wrapper);
        // Without margins the button fills the wrapper, so a tap that lands on the wrapper has
        // come through the button.
        inner->setContentsMargins(0, 0, 0, 0);
        auto *button = new Button(QStringLiteral("Pdf"));
        inner->addWidget(button);
        w.layout()->addWidget(wrapper);
        w.layout()->addStretch();
        settle();
        // A button with no action has to leave the mouse events unaccepted; Qt then passes them to
        // the parent, where TapArea counts the tap.
        w.click(button);
        QCOMPARE(wrapper->taps, 1);
        // With an action the button keeps the tap for itself.
        int own = 0;
        button->setOnTap([&] { ++own; });
        w.click(button);
        QCOMPARE(own, 1);
        // Still 1 from the first click: once it has an action, the button consumes the events and
        // the wrapper no longer sees them.
        QCOMPARE(wrapper->taps, 1);
    }

    void appBarShowsBackOnlyAboveAnotherScreen() {
        WidgetHost w;
        auto *first = appBar(color::Bg, w.screen, {}, QStringLiteral("DASHBOARD"));
        w.layout()->addWidget(first);
        settle();
        QCOMPARE(first->height(), 60);
        // The fixture's screen is the only route here, so there is nothing to go back to and the
        // bar leaves the place empty.
        QVERIFY(first->leadingButton() == nullptr);
        auto *second = new QWidget;
        second->setObjectName(QStringLiteral("second"));
        auto *bar = appBar(color::Bg, second, {}, QStringLiteral("Unit Master"));
        (new QVBoxLayout(second))->addWidget(bar);
        // The bar was built before its screen was pushed, so it has to find out about the route
        // below it afterwards, not when it is constructed.
        Navigator::instance().push(second);
        settle();
        QVERIFY(bar->leadingButton() != nullptr);
        w.click(bar->leadingButton());
        // The click took the pushed screen off again, leaving only the fixture's own route.
        QCOMPARE(Navigator::instance().routeNames(), QStringList({"screen"}));
        int opened = 0;
        // The drawer button uses the same leading place as the back button, and it appears on a
        // bar that already exists, with no other screen below.
        first->setDrawerAction([&] { ++opened; });
        QVERIFY(first->leadingButton() != nullptr);
        w.click(first->leadingButton());
        QCOMPARE(opened, 1);
    }

    void noticePages() {
        WidgetHost w;
        auto *nodata = new GlobalNodata();
        auto *white = new GlobalNodata(color::white);
        auto *offline = new InternetLost();
        auto *row = new QHBoxLayout;
        row->addWidget(nodata);
        row->addWidget(white);
        row->addWidget(offline);
        w.layout()->addLayout(row);
        settle();
        QCOMPARE(nodata->background(), color::Bg);
        const QImage a = nodata->grab().toImage();
        // A pixel near the corner is clear of the picture and the text, so it shows the page's
        // background alone.
        QCOMPARE(a.pixelColor(2, 2), color::Bg);
        QCOMPARE(white->grab().toImage().pixelColor(2, 2), QColor(Qt::white));
        QCOMPARE(offline->grab().toImage().pixelColor(2, 2), color::Bg);
        QCOMPARE(nodata->findChild<QLabel *>(QStringLiteral("noticeText"))->text(), QStringLiteral("No Data Found"));
        QCOMPARE(offline->findChild<QLabel *>(QStringLiteral("noticeText"))->text(),
                 QStringLiteral("No Internet Connection"));
        QCOMPARE(offline->findChild<QLabel *>(QStringLiteral("internetPicture"))->height(), 200);
        shots::save(w.host, QStringLiteral("notice_pages"));

        // The animation is a real one: it loads, its frames differ, and it plays in a loop.
        LottieView *anim = nodata->animation();
        QVERIFY(anim->isLoaded());
        QVERIFY(anim->frameCount() > 30);
        const QImage f0 = anim->renderFrame(0, QSize(150, 150));
        // A frame a third of the way in is compared with the first, so an animation that draws the
        // same picture throughout fails.
        const QImage f1 = anim->renderFrame(anim->frameCount() / 3, QSize(150, 150));
        QVERIFY(f0 != f1);
        int drawn = 0;
        // Counts the pixels that are not fully transparent. Of the 22500 in a 150 by 150 frame
        // more than 1000 must be drawn, so a blank frame cannot pass.
        for (int y = 0; y < f0.height(); ++y)
            for (int x = 0; x < f0.width(); ++x)
                drawn += qAlpha(f0.pixel(x, y)) > 0;
        QVERIFY(drawn > 1000);
        QVERIFY(anim->isPlaying());
        const int before = anim->currentFrame();
        // Polls while the event loop runs, which the player needs in order to move on; a plain
        // check would look before it had a chance to.
        QTRY_VERIFY(anim->currentFrame() != before);
        LottieView logo(QStringLiteral("assets/aiani.json"));
        // This view is not shown or painted, yet it reports its asset as loaded. Since a new view
        // has read nothing, as the next test checks, asking isLoaded() must itself bring the read
        // on.
        QVERIFY(logo.isLoaded());
    }

    // An animation is decoration: the window's first paint does not wait for it. The player reads
    // it once it has been painted, then plays, and an asset that is not there shows nothing.
    void animationIsReadAfterTheFirstPaint() {
        WidgetHost w(QSize(300, 300));
        auto *anim = new LottieView(QStringLiteral("assets/aiani.json"));
        anim->setFixedSize(100, 100);
        w.layout()->addWidget(anim);
        // Asked before the check on hasRead(), so finding out the size for a layout must not cause
        // the asset to be read.
        QCOMPARE(anim->sizeHint(), QSize(100, 100));
        // hasRead() only reports, unlike isLoaded(), so it is the one to ask while the read is
        // still to come.
        QVERIFY(!anim->hasRead());
        QTRY_VERIFY(anim->isPlaying());
        QVERIFY(anim->hasRead());
        QVERIFY(anim->frameCount() > 1);

        auto *missing = new LottieView(QStringLiteral("assets/no_such_animation.json"));
        w.layout()->addWidget(missing);
        // hasRead() turns true for an absent asset as well: it says that the read was tried, and
        // isLoaded() says whether it worked.
        QTRY_VERIFY(missing->hasRead());
        QVERIFY(!missing->isLoaded());
        QVERIFY(!missing->isPlaying());
        QCOMPARE(missing->frameCount(), 0);
    }

    // The first screen's pictures are stored raw by the build; each must be its PNG, pixel for
    // pixel, and anything that is not such a picture reads as none.
    void rawPicturesAreTheirPngs_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("logo") << QStringLiteral("weblogo_login");
        QTest::newRow("ai") << QStringLiteral("ai_login");
    }
    void rawPicturesAreTheirPngs() {
        QFETCH(QString, name);
        const QImage raw = rawPicture(QStringLiteral(":/raw/%1.argb32").arg(name)).toImage();
        const QImage png = QImage(QStringLiteral(":/assets/%1.png").arg(name));
        // Has to come first: two null images have equal sizes and compare as equal, so without it
        // two absent pictures would pass as the same.
        QVERIFY(!png.isNull());
        QCOMPARE(raw.size(), png.size());
        // Compared as the build stores them, premultiplied: taking a half-transparent pixel out of
        // that form rounds differently on processors of different instruction sets.
        QCOMPARE(raw.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 png.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        QVERIFY(rawPicture(QStringLiteral(":/assets/%1.png").arg(name)).isNull());
        QVERIFY(rawPicture(QStringLiteral(":/raw/missing.argb32")).isNull());
    }

    void indianScriptsDrawWithRealGlyphs() {
        WidgetHost w(QSize(760, 900));
        TextController gujaratiName(QStringLiteral("રમેશભાઈ પટેલ"));
        TextController hindiName(QStringLiteral("रमेश पटेल"));
        TextController mobile(QStringLiteral("9876543210"));
        TextController notes(QStringLiteral("शादी के लिए विशेष मेनू"));
        Rx<QDateTime> date(QDateTime(QDate(2025, 3, 7), QTime(0, 0)));
        // Half past seven in the evening, so the 12-hour clock chosen in initTestCase() makes a
        // difference to what is shown.
        Rx<QDateTime> time(QDateTime(QDate(2025, 3, 7), QTime(19, 30)));

        auto *bar = appBar(color::Bg, w.screen, {}, QStringLiteral("ગ્રાહક ફોર્મ"));
        w.layout()->setContentsMargins(0, 0, 0, 0);
        w.layout()->addWidget(bar);
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(16, 8, 16, 8);
        column->setSpacing(2);
        column->addWidget(globalTextFormField(gujaratiName, QStringLiteral("નામ દાખલ કરો"), QStringLiteral("નામ *")));
        column->addWidget(globalTextFormField(hindiName, QStringLiteral("नाम दर्ज करें"), QStringLiteral("नाम (हिंदी)")));
        LoginFieldOptions phone;
        phone.inputType = QStringLiteral("number");
        column->addWidget(
            loginTextFormField(mobile, QStringLiteral("मोबाइल नंबर"), QStringLiteral("मोबाइल"), 55, phone));
        column->addWidget(new GlobalDatePicker(date, QStringLiteral("इवेंट की तारीख :"), 16));
        column->addWidget(new GlobalTimeField(time, QStringLiteral("સમય")));
        column->addWidget(new GlobalDivider(QStringLiteral("मुख्य सामग्री जोड़ें")));
        column->addWidget(
            new GlobalRadioButton({QStringLiteral("English"), QStringLiteral("हिंदी"), QStringLiteral("ગુજરાતી")},
                                  QStringLiteral("ગુજરાતી"), {}, color::lightGray));
        column->addWidget(globalmultilineTextFormField(notes, QStringLiteral("नोट्स"), {}));
        auto *buttons = new QHBoxLayout;
        // The fourth number is alpha: 26 of 255 is about a tenth, a faint green behind the icon.
        buttons->addWidget(new GlobalIcon(QColor(0x4C, 0xAF, 0x50, 26), color::green, Icon::Person));
        buttons->addWidget(new Button(QStringLiteral("संपादित करें")));
        buttons->addWidget(new Button(QStringLiteral("મેનુ કાર્ડ")));
        buttons->addStretch();
        buttons->addWidget(globalappbtn(QStringLiteral("રદ કરો"), color::Delete, {}));
        buttons->addWidget(globalappbtn(QStringLiteral("સબમિટ કરો"), color::Submit, {}, ButtonSize{42, 135}));
        buttons->addWidget(appBtn({}, QStringLiteral("जोड़ें")));
        column->addLayout(buttons);
        column->addStretch();
        w.layout()->addWidget(body, 1);
        settle();
        textfeildsnackbar(QStringLiteral("कृपया नाम दर्ज करें"));
        // Settled a second time, so that the message just raised is laid out before the picture is
        // taken and the widgets are walked.
        settle();

        const QImage shot = w.host->grab().toImage();
        shots::save(shot, QStringLiteral("look_form_indic"));

        GlyphCheck check;
        const auto widgets = w.host->findChildren<QWidget *>();
        for (QWidget *wd : widgets) {
            // Text in hidden widgets is not on the screen, so its faces are left out of the
            // result.
            if (!wd->isVisible())
                continue;
            // Each control keeps its text and font in its own way, so each class has its own
            // branch. A control that paints its own text and is added to this form needs a branch
            // here too, or its glyphs go unchecked.
            if (auto *label = qobject_cast<QLabel *>(wd))
                checkGlyphs(label->text(), label->font(), check);
            else if (auto *edit = qobject_cast<QLineEdit *>(wd))
                checkGlyphs(edit->text() + edit->placeholderText(), edit->font(), check);
            else if (auto *multi = qobject_cast<QPlainTextEdit *>(wd))
                checkGlyphs(multi->toPlainText(), multi->font(), check);
            else if (auto *field = qobject_cast<GlobalTextField *>(wd))
                checkGlyphs(field->labelText() + field->hintText(), field->look().label.font, check);
            else if (auto *picker = qobject_cast<PickerField *>(wd)) {
                // A picker draws its label and its value in different fonts, so the two are
                // checked apart.
                checkGlyphs(picker->labelText(), picker->labelFont(), check);
                checkGlyphs(picker->valueText(), picker->valueFont(), check);
            } else if (auto *filled = qobject_cast<FilledButton *>(wd))
                checkGlyphs(filled->text(), filled->font(), check);
            else if (auto *outlined = qobject_cast<Button *>(wd))
                checkGlyphs(outlined->text(), outlined->font(), check);
        }
        QVERIFY2(check.missing.isEmpty(), qPrintable(check.missing.join(QStringLiteral("; "))));
        // Guards the checks around it: if the Indic texts did not reach checkGlyphs(), nothing
        // would be missing and the test would pass without having looked at them.
        QVERIFY(check.families.contains(QStringLiteral("Noto Sans Gujarati")));
        QVERIFY(check.families.contains(QStringLiteral("Noto Sans Devanagari")));
        // The faces used must be among these four. A glyph borrowed from some other installed font
        // is not a missing one, so only this comparison catches it.
        const QSet<QString> expected = {QStringLiteral("Quicksand"), QStringLiteral("Quicksand Medium"),
                                        QStringLiteral("Noto Sans Gujarati"), QStringLiteral("Noto Sans Devanagari")};
        for (const QString &family : std::as_const(check.families))
            QVERIFY2(expected.contains(family), qPrintable(family));
        QVERIFY2(check.indicBold, "bold Indic text uses the bold face");
    }

    // The same small form through the interface translation of each locale: every text shows in
    // real glyphs of the interface faces (no missing-glyph boxes).
    void formInEachLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("English") << "en_US";
        QTest::newRow("Gujarati") << "gu_IN";
        QTest::newRow("Hindi") << "hi_IN";
        QTest::newRow("Marathi") << "mr_IN";
    }

    void formInEachLocale() {
        QFETCH(QString, locale);
        // The tables and the locale are set before the form is built, because the translated texts
        // are handed to the widgets as they are constructed.
        Translator::instance().setTables(Languages::keys());
        // The name is cut at the underscore: "gu_IN" becomes the language "gu" and the country
        // "IN".
        Translator::instance().updateLocale(locale.section('_', 0, 0), locale.section('_', 1, 1));
        WidgetHost w(QSize(600, 520));
        TextController name, city;
        Rx<QDateTime> date(QDateTime(QDate(2025, 3, 7), QTime(0, 0)));
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->addWidget(new QLabel(trKey(QStringLiteral("CUSTOMER DETAIL"))));
        column->addWidget(globalTextFormField(name, trKey(QStringLiteral("Enter Customer Name")),
                                              trKey(QStringLiteral("Customer Name"))));
        column->addWidget(
            globalTextFormField(city, trKey(QStringLiteral("Enter City")), trKey(QStringLiteral("City"))));
        column->addWidget(new GlobalDatePicker(date, trKey(QStringLiteral("Event Date")), 16));
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(globalappbtn(trKey(QStringLiteral("Cancel")), color::Delete, {}));
        buttons->addWidget(globalappbtn(trKey(QStringLiteral("SUBMIT")), color::Submit, {}));
        column->addLayout(buttons);
        column->addStretch();
        w.layout()->addWidget(body, 1);
        settle();
        shots::save(w.host, QStringLiteral("look_form_%1").arg(locale));

        GlyphCheck check;
        // A shorter walk than the one above: the fields are left empty here, so only labels, hints
        // and button texts are looked at, which are the parts that go through trKey().
        for (QWidget *wd : w.host->findChildren<QWidget *>()) {
            if (!wd->isVisible())
                continue;
            if (auto *label = qobject_cast<QLabel *>(wd))
                checkGlyphs(label->text(), label->font(), check);
            else if (auto *field = qobject_cast<GlobalTextField *>(wd))
                checkGlyphs(field->labelText() + field->hintText(), field->look().label.font, check);
            else if (auto *picker = qobject_cast<PickerField *>(wd))
                checkGlyphs(picker->labelText(), picker->labelFont(), check);
            else if (auto *filled = qobject_cast<FilledButton *>(wd))
                checkGlyphs(filled->text(), filled->font(), check);
        }
        QVERIFY2(check.missing.isEmpty(), qPrintable(check.missing.join(QStringLiteral("; "))));
        // Hindi and Marathi are both written in Devanagari, so they share a face. For English the
        // name stays empty, and the check on the script below is passed over.
        const QString script = locale == "gu_IN"   ? QStringLiteral("Noto Sans Gujarati")
                               : locale == "en_US" ? QString()
                                                   : QStringLiteral("Noto Sans Devanagari");
        if (!script.isEmpty())
            QVERIFY2(check.families.contains(script), qPrintable(QStringList(check.families.values()).join(",")));
        // The translator is one instance shared by all tests, so the locale is taken back for
        // whatever runs next.
        Translator::instance().clearLocale();
    }
};

#include "support/test_env.h"
// The moc output is included after this because the Q_OBJECT class is defined in a source file:
// the generated code needs the full class definition ahead of it.
ZESTIVA_TEST_MAIN(TstLook)
#include "tst_look.moc"
