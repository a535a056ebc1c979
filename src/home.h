#pragma once

#include "platform/page.h"

namespace zestiva {

// The first screen of a signed-in installation: loads the dashboard once and shows it.
class Home : public Page {
    Q_OBJECT
public:
    explicit Home(QWidget *parent = nullptr);

protected:
    void build() override;
};

}  // namespace zestiva
