#pragma once
// The cost calculator of one event for a dish count. Stand-in until its screen is built; it keeps the class name and the arguments
// that the screens opening it hand over.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class CalcList : public PlaceholderPage {
public:
    explicit CalcList(QString dishes, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("CalcList"), QStringLiteral("Calc"), parent, false),
          dishes(std::move(dishes)) {}
    const QString dishes;
};

}  // namespace zestiva
