#pragma once
// The About Us page (see AboutPage).

#include "views/pages/AboutUs/about_page.h"

namespace zestiva {

class AboutUs : public AboutPage {
    Q_OBJECT
public:
    explicit AboutUs(QWidget *parent = nullptr) : AboutPage(Kind::aboutUs, QStringLiteral("AboutUs"), parent) {}
};

}  // namespace zestiva
