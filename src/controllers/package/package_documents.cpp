// The package controllers' menu documents: the package fetched for its document, the template
// pictures checked, the HTML composed (documents/package_menu.h) and, on the compact path, the
// PDF written.

#include "controllers/package/custompackage_controller.h"
#include "controllers/package/package_controller.h"
#include "documents/package_menu.h"
#include "platform/global_loader.h"
#include "platform/notices.h"
#include "platform/store.h"
#include "services/api_service.h"
#include "services/dio_client.h"
#include "services/html_to_pdf.h"
#include "services/image_storage_service.h"
#include "services/picture_check.h"

namespace zestiva {

QCoro::Task<std::optional<QString>> PackageControllerBase::validateImageUrl(QString address) {
    return checkedPicture(std::move(address));
}

QCoro::Task<QJsonObject> PackageControllerBase::fetchForDocument(QString address, QString packageId, QString operation,
                                                                 QString networkText, QString errorText) {
    const Fields body{{QStringLiteral("packageid"), packageId}};
    const auto request = Request(address)
                             .form(body)
                             .withoutOverlay()
                             .without401Rule()
                             .success(Success::statusCode, {200, 201, 202, 203, 204, 205, 206})
                             .onFailure(consoleWord(operation))
                             .onRefusal(consoleWord(operation))
                             .onUnreadable(consoleWord(operation));
    const auto reply = co_await request.send();
    if (reply)
        co_return *reply;
    co_return QJsonObject{{QStringLiteral("success"), false},
                          {QStringLiteral("message"), reply.failed() ? networkText : errorText}};
}

QCoro::Task<std::optional<QString>> PackageControllerBase::menuDocument(QJsonObject answer, bool customVariant,
                                                                        QString language, QString languageName,
                                                                        bool compact, bool showOverlay) {
    auto keep = weak_from_this().lock();
    if (showOverlay)
        loader().show();
    packagemenu::Options o;
    o.variant = customVariant ? packagemenu::Variant::custom : packagemenu::Variant::setMenu;
    o.language = language;
    o.languageName = languageName;
    o.customerName = customerNameText();
    o.date = packageDate().date().toString(QStringLiteral("dd-MM-yyyy"));
    o.showcover = showcover;
    o.shownotes = shownotes;
    o.coverline = coverline;
    o.notesline = notesline;
    const KeyValueStore &store = storage();
    o.cusnamecolor = store.readText(QStringLiteral("cusnamecolor"));
    o.cusdetailcolor = store.readText(QStringLiteral("cusdetailcolor"));
    o.categorycolor = store.readText(QStringLiteral("categorycolor"));
    o.catitemcolor = store.readText(QStringLiteral("catitemcolor"));
    o.fontfamilyUrl = store.readText(QStringLiteral("fontfamilyUrl"));
    o.fontfamily = store.readText(QStringLiteral("fontfamily"));
    o.nameInCategoryColour = compact;

    // A package that did not come (a failed fetch) makes no document.
    bool usable = packagemenu::hasPackage(answer);
    QStringList pictures;
    if (usable) {
        QStringList addresses;
        if (compact) {
            for (const char *name : {"temp1_2", "temp1_1", "temp1_3"})
                addresses.append(co_await ImageStorageService::instance().getImage(QString::fromLatin1(name)));
        } else {
            for (const char *key : {"middleimage", "coverimage", "notesimage"})
                addresses.append(store.readText(QString::fromLatin1(key)));
        }
        for (const QString &address : addresses) {
            const std::optional<QString> checked = co_await validateImageUrl(address);
            if (!checked) {
                usable = false;
                break;
            }
            pictures.append(*checked);
        }
    }
    if (!usable) {
        Notices::notice(QStringLiteral("Please try again"));
        if (compact)
            loader().hide();
        co_return std::nullopt;
    }
    o.middlePicture = pictures.at(0);
    o.coverPicture = pictures.at(1);
    o.notesPicture = pictures.at(2);
    const QString html = packagemenu::compose(answer, o);
    if (!compact)
        co_return html;
    const QString path =
        co_await HtmlToPdf::convertFromHtmlContent(PdfConfiguration::forDocuments(PrintSize::A4), html);
    loader().hide();
    co_return path;
}

QCoro::Task<QJsonObject> PackageController::ganeratefetchpackage(QString packageId) {
    return fetchForDocument(ApiService::getsinglepackage(), std::move(packageId),
                            QStringLiteral("ganeratefetchpackage"),
                            QStringLiteral("Network error while fetching package"),
                            QStringLiteral("Exception occurred while fetching package"));
}

QCoro::Task<std::optional<QString>> PackageController::ganeratefetchpackagePdfwindows(QString language,
                                                                                      QString packageId,
                                                                                      QString languageName) {
    auto keep = weak_from_this().lock();
    const QJsonObject answer = co_await ganeratefetchpackage(packageId);
    co_return co_await menuDocument(answer, false, language, languageName, false, true);
}

QCoro::Task<std::optional<QString>> PackageController::ganeratefetchpackagePdf(QString language, QString packageId,
                                                                               QString languageName) {
    auto keep = weak_from_this().lock();
    const QJsonObject answer = co_await ganeratefetchpackage(packageId);
    co_return co_await menuDocument(answer, false, language, languageName, true, true);
}

QCoro::Task<QJsonObject> CustompackageController::ganeratefetchpcustomenu(QString packageId) {
    return fetchForDocument(ApiService::getsinglepackagename(), std::move(packageId),
                            QStringLiteral("ganeratefetchpcustomenu"),
                            QStringLiteral("Network error while fetching package menu"),
                            QStringLiteral("Exception occurred while fetching package menu"));
}

QCoro::Task<std::optional<QString>> CustompackageController::ganeratefetchcustomePdfwindows(QString language,
                                                                                            QString packageId,
                                                                                            QString languageName) {
    auto keep = weak_from_this().lock();
    const QJsonObject answer = co_await ganeratefetchpcustomenu(packageId);
    std::optional<QString> html = co_await menuDocument(answer, true, language, languageName, false, false);
    if (html)
        loader().hide();
    co_return html;
}

}  // namespace zestiva
