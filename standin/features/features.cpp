#include "features/feature.h"

#include "body_limits.h"
#include "field_limits.h"
#include "list_mosts.h"
#include "context.h"
#include "roles.h"
#include "router.h"
#include "store.h"
#include "table_growth.h"

#include <stdexcept>

namespace standin {

namespace {

// The customers, events and menu were once one area; a data folder seeded then must not get their
// sample data a second time.
void carryOverSeedClaims(Store &store) {
    for (const char *area : {"customers", "events", "menu"})
        store.exec(QStringLiteral("INSERT OR IGNORE INTO seeded (area) SELECT ? WHERE EXISTS"
                                  " (SELECT 1 FROM seeded WHERE area = 'catering-records')"),
                   {QString::fromLatin1(area)});
}

}  // namespace

QList<Feature> allFeatures() {
    QList<Feature> features{
        signInFeature(),         customersFeature(),
        eventsFeature(),         cooksFeature(),
        itemsFeature(),          menuFeature(),
        eventMenusFeature(),     unitsFeature(),
        dashboardFeature(),      templatePicturesFeature(),
        usersFeature(),          caterersettingsFeature(),
        estimatesFeature(),      groceryFeature(),
        recipesFeature(),        eventDocumentsFeature(),
        labourFeature(),         eventLabourFeature(),
        cookAssignmentFeature(), reportsFeature(),
        packagesFeature(),       customPackagesFeature(),
        costMasterFeature(),     calculatorFeature(),
        eventMessagesFeature(),
    };
    if (qEnvironmentVariable("ZESTIVA_STANDIN_TEST_MASTERS") == QLatin1String("1"))
        features.append(testMastersFeature());
    return features;
}

void installFeatures(Context &ctx, Router &router) {
    Store &store = ctx.store();
    inTransaction(store, [&] { carryOverSeedClaims(store); });
    const QList<Feature> features = allFeatures();
    for (const Feature &f : features) {
        inTransaction(store, [&] {
            if (f.schema)
                f.schema(store);
            if (f.seed && store.claimSeed(f.name))
                f.seed(ctx);
        });
    }
    inTransaction(store, [&] {
        prepareListMosts(store);
        prepareTableGrowth(store);
    });
    for (const Feature &f : features) {
        if (f.prepare)
            inTransaction(store, [&] { f.prepare(ctx); });
        if (f.routes)
            f.routes(router);
    }
    // An operation that the role table does not name would refuse everyone: a stand-in that
    // offers one does not start.
    for (const QString &operation : router.operations()) {
        if (router.authOf(operation) != Auth::None && rolesFor(operation) == 0)
            throw std::logic_error("the role table does not name the operation " + operation.toStdString());
        // Nor does one without a bound on its body.
        if (bodyLimitOf(operation) <= 0)
            throw std::logic_error("the table of body limits does not name the operation " + operation.toStdString());
    }
    // So is a file field of an operation the stand-in does not offer.
    for (const FileField &f : fileFields()) {
        if (!router.operations().contains(QLatin1String(f.operation)))
            throw std::logic_error(std::string("a file field names an unknown operation ") + f.operation);
    }
    // A write that the table of replacing writes names must be one the stand-in offers.
    for (const ReplaceWrite &w : replaceWrites())
        if (!router.operations().contains(QLatin1String(w.operation)))
            throw std::logic_error(std::string("the replacing writes name an unknown operation ") + w.operation);
    // Every read declares how its answer is held, and one of lists held by their mosts answers
    // under kMostReadBytes with every list full and every text at its limit; the others measure.
    for (const QString &operation : router.operations()) {
        if (!isRead(operation))
            continue;
        const ReadBounds *read = readBoundsOf(operation);
        if (!read)
            throw std::logic_error("no bound of its answer is declared for the read " + operation.toStdString());
        if (read->bound == ReadBound::Rows && longestAnswerBytes(*read) > kMostReadBytes)
            throw std::logic_error("the longest answer of the read " + operation.toStdString() +
                                   " passes the most a read answers");
    }
    for (const ReadBounds &read : readBounds()) {
        longestAnswerBytes(read);  // names only declared lists and texts
        if (!isRead(QLatin1String(read.operation)))
            throw std::logic_error(std::string("the bounds of reads name an operation that writes ") + read.operation);
        if (read.bound != ReadBound::TestsOnly && !router.operations().contains(QLatin1String(read.operation)))
            throw std::logic_error(std::string("the bounds of reads name an unknown operation ") + read.operation);
    }
    // A list whose write or read the stand-in does not offer is a fault of its declaration.
    for (const ListMost &l : listMosts()) {
        for (const char *operation : {l.operation, l.read})
            if (!router.operations().contains(QLatin1String(operation)))
                throw std::logic_error(std::string("the list of ") + l.list + " names an unknown operation " +
                                       operation);
    }
}

}  // namespace standin
