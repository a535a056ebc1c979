#pragma once
// The box the date and time fields share: a label on the left and the value on the right (the
// label above the value when the box is too narrow for both on one line); a tap anywhere on it
// (or Space / Enter) asks for a new value.

#include "consts/decoration.h"
#include "views/widget/box_decoration.h"

#include "platform/rx.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace zestiva {

struct PickerLook {
    qreal radius = 10;
    std::optional<BoxShadow> shadow = defaultShadow();
    QColor line;
    qreal lineWidth = 1;
    int height = 55;
    QMargins margin{0, 0, 0, 0};  // around the box
    int labelLeft = 10;
    TextStyle label;
    TextStyle value;
};

// The look of the date field and the event time field: white, the default shadow, a 1.5 line in
// `color::border` at 70 %, corner radius 10, 55 high.
PickerLook outlinedPickerLook(int labelLeft, TextStyle label, TextStyle value);

class PickerField : public QWidget {
    Q_OBJECT
public:
    PickerField(PickerLook look, const QString &label, QWidget *parent = nullptr);

    QString labelText() const { return m_label; }
    QString valueText() const { return m_value; }
    void setValueText(const QString &text);
    QFont labelFont() const { return m_look.label.font; }
    QFont valueFont() const { return m_look.value.font; }
    // True when the label sits above the value (one line would cut the value).
    bool stacked() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    PickerLook m_look;
    QString m_label;
    QString m_value;
    bool m_pressed = false;
};

// A time field bound to an observable date-time: it redraws when the value changes, and the
// picked hour and minute go onto the value's own day (seconds 0) before `onChanged` runs.
// Subclasses say what is shown and where the dialog opens.
class BoundTimeField : public PickerField {
    Q_OBJECT
public:
    BoundTimeField(PickerLook look, Rx<QDateTime> &time, const QString &label,
                   std::function<void(const QDateTime &)> onChanged, QWidget *parent = nullptr);
    void openPicker();
    // The time the dialog opens at.
    virtual QTime initialTime() const = 0;

protected:
    virtual QString shownText(const QTime &time) const = 0;
    // Shows the current value (subclasses call it once they are built).
    void refresh();
    QTime currentTime() const;

private:
    QPointer<Rx<QDateTime>> m_time;
    std::function<void(const QDateTime &)> m_onChanged;
};

}  // namespace zestiva
