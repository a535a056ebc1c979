/*
 * Builds a row for each option, a self-drawn mark with its text beside it, and holds the choice
 * twice: as text in `m_selected` and as the checked state of the marks. A click lets the button
 * group move the mark, then the row's handler stores the new text and reports it. setSelected()
 * sets both from code and reports nothing, because the handlers listen to clicked(), which
 * setChecked() does not emit. Options, marks and group ids share one index.
 */
#include "views/widget/global_radio_button.h"

#include "consts/decoration.h"
#include "views/widget/box_decoration.h"
#include "views/widget/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zestiva {

RadioMark::RadioMark(QWidget *parent) : QAbstractButton(parent) {
    setCheckable(true);
    // Exclusiveness is left to the button group of GlobalRadioButton, so that setSelected() can
    // lift it there; a mark used without a group toggles on each click.
    setAutoExclusive(false);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(40, 40);
}

void RadioMark::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    // The halo behind the ring shows hover or keyboard focus. Its radius of 18 leaves 2 pixels
    // free on each side of the 40-pixel mark.
    if (underMouse() || hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(isChecked() ? QColor(0x6B, 0x9C, 0xF1, 30) : QColor(0, 0, 0, 14));
        p.drawEllipse(c, 18, 18);
    }
    const QColor ring = isChecked() ? color::Submit : QColor::fromRgba(0x8A000000);
    p.setPen(QPen(ring, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 9, 9);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(color::Submit);
        p.drawEllipse(c, 5, 5);
    }
}

GlobalRadioButton::GlobalRadioButton(const QStringList &options, std::optional<QString> selected,
                                     std::function<void(const QString &)> onChanged, const QColor &background,
                                     QWidget *parent)
    : QWidget(parent),
      m_options(options),
      m_onChanged(std::move(onChanged)),
      m_background(background),
      m_group(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("GlobalRadioButton"));
    m_group->setExclusive(true);
    auto *column = new QVBoxLayout(this);
    // 5 / 8 around the frame, 10 inside it on the left and right.
    column->setContentsMargins(5 + 10, 8 + 4, 5 + 10, 8 + 4);
    column->setSpacing(0);
    for (int i = 0; i < options.size(); ++i) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        auto *mark = new RadioMark(this);
        mark->setObjectName(QStringLiteral("radio_%1").arg(i));
        auto *text = new PlainLabel(options[i], this);
        text->setObjectName(QStringLiteral("radioText_%1").arg(i));
        mediumTextStyle(14, color::TextBlack).applyTo(text);
        row->addWidget(mark);
        row->addWidget(text, 1);
        column->addLayout(row);
        m_marks.append(mark);
        m_group->addButton(mark, i);
        const QString option = options[i];
        connect(mark, &QAbstractButton::clicked, this, [this, option] {
            // Clicking the radio that is already on still emits clicked(), and this keeps it from
            // being reported again. The new choice is stored before the callback runs, so a
            // setSelected() made inside the callback to refuse it has the last word.
            if (m_selected == option)
                return;
            m_selected = option;
            if (m_onChanged)
                m_onChanged(option);
        });
    }
    // Comes after the loop because it walks `m_marks`, which is filled there.
    setSelected(std::move(selected));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GlobalRadioButton::setSelected(std::optional<QString> selected) {
    m_selected = std::move(selected);
    // An exclusive group keeps one radio on; it is lifted while no option may be on.
    m_group->setExclusive(false);
    for (int i = 0; i < m_marks.size(); ++i)
        m_marks[i]->setChecked(m_selected && *m_selected == m_options[i]);
    m_group->setExclusive(true);
}

void GlobalRadioButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // Leaves 5 at the sides and 8 above and below for the shadow. These are the outer parts of the
    // column's margins in the constructor, so the two must change together.
    const QRectF frame = QRectF(rect()).adjusted(5, 8, -5, -8);
    paintBox(p, frame, 12, m_background, defaultShadow(), QPen(QColor::fromRgba(0x1F000000), 1));
}

}  // namespace zestiva
