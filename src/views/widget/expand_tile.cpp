/*
 * Provides a tile that opens and closes, the symbol button it uses as its toggle, a bare card
 * frame and a lookup of a name by language. The tile keeps no separate open flag: whether its body
 * is hidden is the state. The toggle button and a tap on the header both end in setExpanded(),
 * which brings body and icon in step and then emits the change.
 */
#include "views/widget/expand_tile.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "utils/name_by_language.h"
#include "views/widget/focus_ring.h"
#include "views/widget/material_icon.h"
#include "views/widget/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zestiva {

QToolButton *symbolButton(char16_t glyph, const QColor &color, int size, const QString &objectName,
                          const QString &tooltip, QWidget *parent) {
    auto *b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setIcon(QIcon(materialIconPixmap(glyph, size, color)));
    b->setIconSize({size, size});
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(tooltip);
    // Tab reaches it (Space and Enter press it); a click leaves the focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    // Dividing by 2.0 keeps the half for odd sizes: 24 gives 16, 25 gives 16.5.
    showFocusRing(b, (size + 8) / 2.0);
    return b;
}

ExpandTile::ExpandTile(const QString &title, QWidget *parent) : QFrame(parent) {
    // The style below selects by this name, which keeps the border off the child widgets; a tile
    // given another name loses its look.
    setObjectName(QStringLiteral("expandTile"));
    setStyleSheet(QStringLiteral("#expandTile { background: white; border: 1px solid #E3E6EC; border-radius: 10px; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 4, 8, 4);
    column->setSpacing(0);
    m_header = new QHBoxLayout;
    m_header->setSpacing(8);
    m_title = new PlainLabel(title, this);
    m_title->setObjectName(QStringLiteral("tileTitle"));
    mediumTextStyle(15, color::TextBlack).applyTo(m_title);
    m_title->setWordWrap(true);
    m_header->addWidget(m_title, 1);
    m_toggle = symbolButton(glyph::expandMore, color::TextGrey, 24, QStringLiteral("tileToggle"), QString(), this);
    m_header->addWidget(m_toggle);
    column->addLayout(m_header);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("tileBody"));
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 4, 0, 4);
    m_bodyLayout->setSpacing(4);
    column->addWidget(m_body);
    // Hidden explicitly, because Qt would otherwise show the body along with the tile.
    m_body->setVisible(false);
    connect(m_toggle, &QToolButton::clicked, this, [this] { setExpanded(!isExpanded()); });
}

// isHidden() rather than isVisible(): the latter is also false for an open body while the tile
// itself is not on screen.
bool ExpandTile::isExpanded() const { return !m_body->isHidden(); }

void ExpandTile::setExpanded(bool open) {
    // Setting the state it already has emits nothing, so expandedChanged() reports real changes
    // only.
    if (open == isExpanded())
        return;
    m_body->setVisible(open);
    m_toggle->setIcon(QIcon(materialIconPixmap(open ? glyph::expandLess : glyph::expandMore, 24, color::TextGrey)));
    emit expandedChanged(open);
}

bool ExpandTile::onHeader(const QMouseEvent *event) const {
    // The body's position counts only while it is open, since a layout does not place hidden
    // widgets.
    return event->button() == Qt::LeftButton && (!isExpanded() || event->position().y() < m_body->y());
}

// A press on the header is the tile's: its release comes back here, and nothing around the tile
// takes the tap as well.
void ExpandTile::mousePressEvent(QMouseEvent *event) { event->setAccepted(onHeader(event)); }

void ExpandTile::mouseReleaseEvent(QMouseEvent *event) {
    // A tap on the header (above the body) opens or closes the tile.
    if (!onHeader(event))
        return QFrame::mouseReleaseEvent(event);
    // The release comes here even when the pointer has left the tile, and one above it (y = -5)
    // still passes onHeader(); this check lets the user cancel by dragging off.
    if (rect().contains(event->position().toPoint()))
        setExpanded(!isExpanded());
}

QFrame *rowCard(QWidget *parent) {
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("rowCard"));
    card->setStyleSheet(
        QStringLiteral("#rowCard { background: white; border: 1px solid #E3E6EC; border-radius: 10px; }"));
    return card;
}

// Only the field of the interface language is tried: with `hin` chosen and empty, the result is
// `missing` even when `eng` has text.
QString shownName(const QString &eng, const QString &hin, const QString &oth, const QString &missing) {
    QString name;
    switch (interfaceNameField()) {
    case NameField::eng:
        name = eng;
        break;
    case NameField::hin:
        name = hin;
        break;
    case NameField::oth:
        name = oth;
        break;
    }
    return name.isEmpty() ? missing : name;
}

}  // namespace zestiva
