#pragma once
// Stand-in for the page LsEvent until its screen is built.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class LsEvent : public PlaceholderPage {
public:
    explicit LsEvent(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("LsEvent"), QStringLiteral("EVENT NAME"), parent) {}
};

}  // namespace zestiva
