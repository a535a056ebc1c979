#pragma once
// The first screen when the settings file cannot be used: it says what is wrong with the file
// and where, and sends nothing anywhere. Its one button closes the window.

#include <QWidget>

namespace zestiva {

class SettingsProblemScreen : public QWidget {
    Q_OBJECT
public:
    explicit SettingsProblemScreen(const QString &problem, QWidget *parent = nullptr);
};

}  // namespace zestiva
