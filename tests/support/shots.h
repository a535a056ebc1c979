#pragma once
// Pictures of the screen for a person to look at, and the waits and checks that go with them.
// Pictures are saved only when ZESTIVA_SHOTS names a folder (the one switch for every test),
// and only into that folder.

#include <QString>
#include <QStringList>

class QImage;
class QObject;
class QWidget;

namespace zestiva::test {

// Whether an animation of a set length runs under `root` (a dialog or barrier fading in, the
// drawer sliding, a field's floating label); spinners that loop for ever do not count.
bool animating(const QObject *root);

// Runs what is queued in the event loop without sleeping: posted events (layout requests,
// queued calls), what those post in turn, and the widgets deleted later; some ten rounds deep.
void drainEvents();

// Delivers the posted events (layout requests, queued calls, widgets deleted later) and waits
// until nothing in `w`'s window (every window, for none) animates; false when something still
// animates after `timeoutMs`.
[[nodiscard]] bool settled(QWidget *w = nullptr, int timeoutMs = 10000);

// What a person would see as broken under `root`, one line for each: a visible label whose text
// is wider than its box (one line) or taller (wrapped text), and a visible widget that sticks out
// of the widget it sits in (content scrolled in a viewport aside). A label made to end its text
// with an ellipsis where room is short (ElidedLabel) is not counted as cut.
QStringList clippedWidgets(const QWidget *root);

// The texts of the visible labels and buttons under `root`.
QStringList shownTexts(const QWidget *root);

// What is wrong with the screen `root` for a person who reads it: each of `texts` missing from
// its labels and buttons, and what clippedWidgets() finds. Empty when all is well.
QString screenProblems(const QWidget *root, const QStringList &texts);

// The tool tip a person sees hovering the middle of `w`: the window's widget under that point is
// asked as the toolkit asks it (a widget that passes the mouse through is not), and the tip's text
// is returned; empty when none shows.
QString hoverText(QWidget *w);

namespace shots {

// The folder ZESTIVA_SHOTS names (made when missing), or an empty text when it is not set.
QString folder();

// With ZESTIVA_SHOTS set: `w` grabbed once its window has settled, saved as `name`.png in that
// folder; the file's path. Without it nothing is saved and the text is empty.
QString save(QWidget *w, const QString &name);
// With ZESTIVA_SHOTS set: `picture` saved as `name`.png in that folder; the file's path.
QString save(const QImage &picture, const QString &name);

}  // namespace shots

}  // namespace zestiva::test
