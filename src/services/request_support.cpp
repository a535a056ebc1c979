#include "services/request_support.h"

#include "global_loader.h"
#include "platform/navigator.h"
#include "platform/store.h"

#include <QDir>
#include <QStandardPaths>

namespace zestiva {

LoaderScope::LoaderScope(bool show) : m_shown(show) {
    if (m_shown)
        loader().show();
}

LoaderScope::~LoaderScope() {
    if (m_shown)
        loader().hide();
}

QString authToken() { return storage().readText(QStringLiteral("authToken")); }

Header bearerHeader() { return {"Authorization", "Bearer " + authToken().toUtf8()}; }

Headers bearerHeaders() { return {bearerHeader()}; }

Headers bearerFormHeaders() {
    return {bearerHeader(), {"Content-Type", "application/x-www-form-urlencoded"}};
}

bool isStatusTrue(const DioResponse &r) {
    return r.statusCode == 200 && r.map().value(QStringLiteral("status")).toBool() == true &&
           r.map().value(QStringLiteral("status")).isBool();
}

bool isUnauthorized(const DioException &e) {
    return e.response() && e.response()->statusCode == 401;
}

QString templatePictureFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/temp");
}

void clearTemplatePictures() {
    QDir dir(templatePictureFolder());
    if (dir.exists())
        dir.removeRecursively();
}

void endSignIn() {
    storage().erase();
    clearTemplatePictures();
    Navigator::instance().showSignIn();
}

}  // namespace zestiva
