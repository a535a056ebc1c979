#pragma once
// The first screen when the settings cannot be used: it says what is wrong with the file (and
// where) or with an environment variable, and what to do about it, and sends nothing anywhere.
// Its one button closes the window; it has the focus, so Enter presses it, and Esc closes too.

#include <QWidget>

namespace zestiva {

class SettingsProblemScreen : public QWidget {
    Q_OBJECT
public:
    SettingsProblemScreen(const QString &problem, const QString &remedy, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Gives the button the focus (the window's, while it is not active yet) unless a control of
    // this screen has it already.
    void takeFocus();
};

}  // namespace zestiva
