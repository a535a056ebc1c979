#pragma once
// A look over a screen's words as drawn: each label and filled button shows its text whole, or cut
// with an ellipsis at its end, and no two labels lie over each other. Only what shows counts (a
// widget scrolled out of its view, or hidden, does not).

#include "views/widget/elided_label.h"
#include "views/widget/filled_button.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace zestiva::test {

// The problems found on `screen`, one line each: "cut: <text> (<name> in <its parent>)" or
// "overlap: <text> / <text>".
inline QStringList cutOrOverlappingWords(QWidget *screen) {
    QStringList problems;
    QList<QPair<QRect, QString>> shown;
    const auto placeOf = [screen](QWidget *w) {
        const QRect visible = w->visibleRegion().boundingRect();
        return visible.isEmpty() ? QRect() : QRect(w->mapTo(screen, visible.topLeft()), visible.size());
    };
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(screen) || w->visibleRegion().isEmpty())
            continue;
        if (auto *button = qobject_cast<FilledButton *>(w)) {
            const QString drawn = button->shownText();
            if (drawn != button->text() && !drawn.endsWith(QChar(0x2026)))
                problems << QStringLiteral("cut: ") + button->text();
            continue;
        }
        auto *label = qobject_cast<QLabel *>(w);
        if (!label || label->text().isEmpty() || label->textFormat() == Qt::RichText || label->wordWrap() ||
            label->text().contains(QLatin1Char('\n')))
            continue;
        if (!dynamic_cast<ElidedLabel *>(label) &&
            label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width() + 1)
            problems << QStringLiteral("cut: %1 (%2 in %3)")
                            .arg(label->text(), label->objectName(),
                                 QString::fromLatin1(label->parentWidget()->metaObject()->className()) + ' ' +
                                     label->parentWidget()->objectName());
        const QRect place = placeOf(label);
        for (const auto &[other, text] : shown)
            if (place.intersected(other).width() > 1 && place.intersected(other).height() > 1)
                problems << QStringLiteral("overlap: %1 / %2").arg(label->text(), text);
        shown.append({place, label->text()});
    }
    return problems;
}

}  // namespace zestiva::test
