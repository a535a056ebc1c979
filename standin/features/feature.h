#pragma once
// One feature area of the stand-in: its tables, its sample data and its operations. Each area
// lives in a file of its own and is listed once in features.cpp; a later feature adds its
// operations by adding an area (or extending its own).

#include <QList>
#include <QString>
#include <functional>

namespace standin {

class Context;
class Router;
class Store;

struct Feature {
    QString name;
    // Creates the area's tables when missing (every start).
    std::function<void(Store &)> schema;
    // Writes the area's sample data, once per data folder.
    std::function<void(Context &)> seed;
    // Runs at every start after seeding (for example: makes pictures that are missing).
    std::function<void(Context &)> prepare;
    // Registers the area's operations.
    std::function<void(Router &)> routes;
};

// Every area, in the order in which their tables and sample data are made.
QList<Feature> allFeatures();

// The areas listed by allFeatures().
Feature signInFeature();
Feature customersFeature();
Feature eventsFeature();
Feature cooksFeature();
Feature itemsFeature();
Feature menuFeature();
Feature eventMenusFeature();
Feature unitsFeature();
Feature dashboardFeature();
Feature templatePicturesFeature();
Feature usersFeature();
Feature caterersettingsFeature();
Feature estimatesFeature();
Feature groceryFeature();
Feature recipesFeature();
Feature eventDocumentsFeature();
Feature eventLabourFeature();
Feature cookAssignmentFeature();
Feature reportsFeature();
Feature packagesFeature();
Feature customPackagesFeature();
Feature labourFeature();
Feature costMasterFeature();
Feature calculatorFeature();
Feature eventMessagesFeature();
// Masters that exercise every option of the master helper, for the stand-in's own tests; listed
// only when the environment sets ZESTIVA_STANDIN_TEST_MASTERS to 1.
Feature testMastersFeature();

// Prepares the store (tables, sample data once, start-up work) and fills the router.
void installFeatures(Context &ctx, Router &router);

}  // namespace standin
