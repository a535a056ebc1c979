#pragma once
// A collapsible card, a button that shows one symbol (see consts/glyphs.h), the card look of list
// rows and a line of text that follows the interface's name rule.

#include "consts/glyphs.h"

#include <QFrame>
#include <QString>
#include <QToolButton>
#include <functional>

class QLabel;
class QVBoxLayout;
class QHBoxLayout;

namespace zestiva {

// A flat round button that shows one symbol; Tab reaches it and rings it.
QToolButton *symbolButton(char16_t glyph, const QColor &color, int size, const QString &objectName,
                          const QString &tooltip = QString(), QWidget *parent = nullptr);

// A white rounded card whose header (a title and widgets of the caller) opens and closes its
// body. Closed when made.
class ExpandTile : public QFrame {
    Q_OBJECT
public:
    explicit ExpandTile(const QString &title, QWidget *parent = nullptr);
    QHBoxLayout *header() const { return m_header; }
    QVBoxLayout *body() const { return m_bodyLayout; }
    QWidget *bodyWidget() const { return m_body; }
    QToolButton *toggleButton() const { return m_toggle; }
    QLabel *titleLabel() const { return m_title; }
    bool isExpanded() const;
    void setExpanded(bool open);

signals:
    void expandedChanged(bool open);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // A press or release of the left button on the header (all of the closed tile).
    bool onHeader(const QMouseEvent *event) const;
    QHBoxLayout *m_header;
    QLabel *m_title;
    QToolButton *m_toggle;
    QWidget *m_body;
    QVBoxLayout *m_bodyLayout;
};

// A white rounded card with a soft line (the rows of the grocery lists and masters).
QFrame *rowCard(QWidget *parent = nullptr);

// The name by the interface language from three texts; `missing` when that one is empty.
QString shownName(const QString &eng, const QString &hin, const QString &oth, const QString &missing);

}  // namespace zestiva
