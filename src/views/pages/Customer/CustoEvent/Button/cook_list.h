#pragma once
// The cook assignment of the open event's menu. Stand-in until its screen is built; it keeps the class name and the arguments
// that the screens opening it hand over.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class cookList : public PlaceholderPage {
public:
    cookList(QString nameEng, QString nameHin, QString nameOth, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("cookList"), QStringLiteral("Cook List"), parent, false),
          nameEng(std::move(nameEng)), nameHin(std::move(nameHin)), nameOth(std::move(nameOth)) {}
    const QString nameEng, nameHin, nameOth;
};

}  // namespace zestiva
