#pragma once
// The Help page (see AboutPage).

#include "views/pages/AboutUs/about_page.h"

namespace zestiva {

class Help : public AboutPage {
    Q_OBJECT
public:
    explicit Help(QWidget *parent = nullptr) : AboutPage(Kind::help, QStringLiteral("Help"), parent) {}
};

}  // namespace zestiva
