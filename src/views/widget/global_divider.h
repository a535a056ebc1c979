#pragma once
// `GlobalDivider`: a divider line across the full width with a label centred on it in a grey
// pill ("Add Main Ingredients").

#include <QWidget>

namespace zestiva {

class PillLabel;

class GlobalDivider : public QWidget {
    Q_OBJECT
public:
    explicit GlobalDivider(const QString &text, QWidget *parent = nullptr);
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PillLabel *m_label;
};

}  // namespace zestiva
