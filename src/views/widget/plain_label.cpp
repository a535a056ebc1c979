/*
 * Keeps text from being read as markup, in labels made here, in tool tips and, through an
 * application-wide event filter, in other labels.
 */
#include "views/widget/plain_label.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTextDocument>

namespace zestiva {

PlainLabel::PlainLabel(QWidget *parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

PlainLabel::PlainLabel(const QString &text, QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
}

QString plainToolTip(const QString &text) {
    // Only text that looks like markup is escaped; the rest passes through unchanged.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

namespace {

class PlainTextFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Polish) {
            // The tool-tip label is Qt's own; tool tips are escaped by plainToolTip instead.
            auto *label = qobject_cast<QLabel *>(watched);
            // AutoText means that nobody chose a format; an explicit RichText stays.
            if (label && label->textFormat() == Qt::AutoText && !watched->inherits("QTipLabel"))
                label->setTextFormat(Qt::PlainText);
        }
        return false;
    }
};

}  // namespace

void installPlainTextLabels() {
    static QObject *filter = nullptr;
    // Repeated calls add no second filter, and a call before the application exists does nothing,
    // so it can be repeated later.
    if (filter || !QCoreApplication::instance())
        return;
    filter = new PlainTextFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace zestiva
