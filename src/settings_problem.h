#pragma once
// The first screen when the settings cannot be used: it says what is wrong with the file (and
// where) or with an environment variable, and what to do about it, and sends nothing anywhere.
// Its one button closes the window.

#include <QWidget>

namespace zestiva {

class SettingsProblemScreen : public QWidget {
    Q_OBJECT
public:
    SettingsProblemScreen(const QString &problem, const QString &remedy, QWidget *parent = nullptr);
};

}  // namespace zestiva
