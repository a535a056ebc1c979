#include "features/feature.h"

#include "context.h"
#include "store.h"

namespace standin {

QList<Feature> allFeatures() {
    return {
        signInFeature(),
        cateringRecordsFeature(),
        dashboardFeature(),
        templatePicturesFeature(),
    };
}

void installFeatures(Context &ctx, Router &router) {
    Store &store = ctx.store();
    const QList<Feature> features = allFeatures();
    for (const Feature &f : features) {
        inTransaction(store, [&] {
            if (f.schema)
                f.schema(store);
            if (f.seed && store.claimSeed(f.name))
                f.seed(ctx);
        });
    }
    for (const Feature &f : features) {
        if (f.prepare)
            inTransaction(store, [&] { f.prepare(ctx); });
        if (f.routes)
            f.routes(router);
    }
}

}  // namespace standin
