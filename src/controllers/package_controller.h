#pragma once
// The package controller, as far as the item forms use it: the menu categories for their
// category pickers.

#include "platform/registry.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>

namespace zestiva {

class PackageController : public Controller, public std::enable_shared_from_this<PackageController> {
    Q_OBJECT
public:
    // Every menu category (`id`, `cat_eng`, `cat_hin`, `cat_oth`) in the service's order; empty
    // on any failure, which only writes a console line. No busy overlay.
    QCoro::Task<QList<QJsonObject>> getallcategory();
};

// The registered package controller (registered now when none is).
std::shared_ptr<PackageController> packageController();

}  // namespace zestiva
