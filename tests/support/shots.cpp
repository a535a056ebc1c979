/*
 * Brings a widget tree to rest, then reads it or saves a picture of it. Settling drains the event
 * queue, waits for finite animations and drains again; saving a widget goes through that, while
 * the text, clipping and tool-tip checks look at the tree as it stands, so a caller settles it
 * first. The checks walk the descendants of a root and return plain text, which screenProblems()
 * joins into one message. The environment is read on each save, and without a folder the save ends
 * before any waiting.
 */
#include "support/shots.h"

#include "views/widget/elided_label.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolTip>
#include <QWidget>

namespace zestiva::test {

bool animating(const QObject *root) {
    // settled() relies on this: a window deleted during its wait arrives here as null and counts
    // as still.
    if (!root)
        return false;
    const QList<QAbstractAnimation *> all = root->findChildren<QAbstractAnimation *>();
    return std::any_of(all.begin(), all.end(), [](const QAbstractAnimation *a) {
        // A spinner loops for as long as it shows: waiting for it would never end.
        return a->state() == QAbstractAnimation::Running && a->loopCount() != -1;
    });
}

void drainEvents() {
    // Layout requests and queued calls are posted events: delivered, and what they post in turn.
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Deferred deletes are asked for by type, since processEvents() leaves those posted at
        // this loop level waiting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

bool settled(QWidget *w, int timeoutMs) {
    drainEvents();
    QPointer<QWidget> window = w ? w->window() : nullptr;
    // Fixed before the wait, so that a window that goes meanwhile is not mistaken for a request to
    // watch every window.
    const bool any = !w;
    const bool still = QTest::qWaitFor(
        [&] {
            if (!any)
                return !animating(window);
            const QWidgetList windows = QApplication::topLevelWidgets();
            return std::none_of(windows.begin(), windows.end(), [](const QWidget *t) { return animating(t); });
        },
        timeoutMs);
    // The end of an animation can queue layouts or deletions of its own; they are done before the
    // caller looks.
    drainEvents();
    return still;
}

namespace {

QString describe(const QWidget *w) {
    QString name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    if (const auto *label = qobject_cast<const QLabel *>(w))
        name += QStringLiteral(" \"%1\"").arg(label->text());
    return name;
}

// Content that lies in a scroll area's viewport is meant to reach beyond it.
bool scrolledContent(const QWidget *w) {
    const QWidget *parent = w->parentWidget();
    // A scroll area holds its viewport and the viewport holds the content, so the area is the
    // grandparent.
    const auto *area = parent ? qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()) : nullptr;
    return area && area->viewport() == parent;
}

}  // namespace

QStringList clippedWidgets(const QWidget *root) {
    QStringList out;
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        // Visibility is judged relative to the root, which itself need not be on screen. A
        // window's geometry is not in its parent's coordinates, so it is passed over.
        if (!w->isVisibleTo(root) || w->isWindow())
            continue;
        // Both rectangles are in the parent's coordinates: a child at x 90, 20 wide, in a parent
        // 100 wide reaches 110 and is reported.
        if (const QWidget *parent = w->parentWidget();
            parent && !scrolledContent(w) && !parent->rect().contains(w->geometry()))
            out << QStringLiteral("%1 at %2,%3 %4x%5 sticks out of %6 (%7x%8)")
                       .arg(describe(w))
                       .arg(w->x())
                       .arg(w->y())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(describe(parent))
                       .arg(parent->width())
                       .arg(parent->height());
        const auto *label = qobject_cast<const QLabel *>(w);
        // A label that ends its text with an ellipsis where room is short does so by design.
        if (!label || label->text().isEmpty() || dynamic_cast<const ElidedLabel *>(label))
            continue;
        // Wrapped text is measured at the present width: if it needs 32 px there and the label is
        // 16 high, it is cut. Unwrapped text is compared by width alone.
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height())
                out << QStringLiteral("%1 needs %2 px of height, has %3").arg(describe(w)).arg(needed).arg(w->height());
        } else if (label->sizeHint().width() > label->width()) {
            out << QStringLiteral("%1 needs %2 px of width, has %3")
                       .arg(describe(w))
                       .arg(label->sizeHint().width())
                       .arg(w->width());
        }
    }
    return out;
}

QString hoverText(QWidget *w) {
    QWidget *top = w->window();
    const QPoint at = w->mapTo(top, w->rect().center());
    // childAt() finds nothing where only the window's own surface lies, so the window is asked
    // instead.
    QWidget *under = top->childAt(at);
    if (!under)
        under = top;
    QToolTip::hideText();
    // The application hands a tool-tip event on to the parents until one takes it.
    QHelpEvent event(QEvent::ToolTip, under->mapFrom(top, at), top->mapToGlobal(at));
    // Delivery is synchronous, so the tip can be read on the next line.
    QApplication::sendEvent(under, &event);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}

QStringList shownTexts(const QWidget *root) {
    QStringList out;
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(root))
            continue;
        // Texts come back as set: a button's "&Save" keeps its ampersand.
        if (const auto *label = qobject_cast<const QLabel *>(w); label && !label->text().isEmpty())
            out << label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w); button && !button->text().isEmpty())
            out << button->text();
    }
    return out;
}

QString screenProblems(const QWidget *root, const QStringList &texts) {
    QStringList problems;
    const QStringList shown = shownTexts(root);
    for (const QString &text : texts) {
        // Whole entries are compared, case included: "Save" is not found in "Save as".
        if (!shown.contains(text))
            problems << QStringLiteral("\"%1\" is not shown").arg(text);
    }
    // Added before the clipping results, so the list of texts appears only when one is missing.
    if (!problems.isEmpty())
        problems << QStringLiteral("shown: ") + shown.join(QStringLiteral(" | "));
    problems << clippedWidgets(root);
    return problems.join(QStringLiteral("; "));
}

namespace shots {

QString folder() {
    const QString dir = qEnvironmentVariable("ZESTIVA_SHOTS");
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    return dir;
}

QString save(QWidget *w, const QString &name) {
    const QString dir = folder();
    // Leaves before settled(), which could otherwise hold up a run without pictures for ten
    // seconds. When it does time out, the picture is still taken.
    if (dir.isEmpty() || !w)
        return {};
    (void)settled(w);
    return save(w->grab().toImage(), name);
}

QString save(const QImage &picture, const QString &name) {
    const QString dir = folder();
    if (dir.isEmpty())
        return {};
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    // A failed write also gives an empty text, the same as no folder.
    return picture.save(path) ? path : QString();
}

}  // namespace shots

}  // namespace zestiva::test
