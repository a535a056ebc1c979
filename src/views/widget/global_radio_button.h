#pragma once
// `GlobalRadioButton`: a framed column of radio buttons, one per option text. The radio of the
// option equal to `selected` is on (none when nothing matches). Tapping another option's radio
// moves the mark there (the radios form one exclusive group) and calls `onChanged` with its text;
// a caller that refuses the choice puts the mark back with setSelected(). The texts are not
// tappable.

#include "consts/color.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace zestiva {

// A radio mark drawn in the theme: a ring, filled with a dot in `color::Submit` when on.
class RadioMark : public QAbstractButton {
    Q_OBJECT
public:
    explicit RadioMark(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

class GlobalRadioButton : public QWidget {
    Q_OBJECT
public:
    GlobalRadioButton(const QStringList &options, std::optional<QString> selected,
                      std::function<void(const QString &)> onChanged, const QColor &background = color::white,
                      QWidget *parent = nullptr);

    QStringList options() const { return m_options; }
    std::optional<QString> selected() const { return m_selected; }
    void setSelected(std::optional<QString> selected);
    RadioMark *radio(int index) const { return m_marks.value(index); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_options;
    std::optional<QString> m_selected;
    std::function<void(const QString &)> m_onChanged;
    QColor m_background;
    QList<RadioMark *> m_marks;
    QButtonGroup *m_group;
};

}  // namespace zestiva
