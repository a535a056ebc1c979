// The package controllers' menu documents: the package fetched for its document, the template
// pictures checked, the HTML composed (documents/package_menu.h) and, on the compact path, the
// PDF written.

#include "controllers/package/custompackage_controller.h"
#include "controllers/package/package_controller.h"
#include "controllers/documents/document_frame.h"
#include "documents/package_menu.h"
#include "platform/global_loader.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "services/api_service.h"
#include "services/dio_client.h"
#include "services/html_to_pdf.h"
#include "services/picture_check.h"
#include "utils/date_time_text.h"

namespace zestiva {

QCoro::Task<std::optional<QString>> PackageControllerBase::validateImageUrl(QString address) {
    return checkedPicture(std::move(address));
}

// Success is judged by the HTTP status alone, so an answer with 200 whose body holds no package
// comes back unchanged; menuDocument catches that case. A failure reaches the user only through
// the returned message, as the reports here write just to the console. Being static, it needs no
// living controller during the wait.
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
    // failed() separates the two texts below: the network text when the client failed, the error
    // text when an answer came but was refused or unreadable.
    const auto reply = co_await request.send();
    if (reply)
        co_return *reply;
    co_return QJsonObject{{QStringLiteral("success"), false},
                          {QStringLiteral("message"), reply.failed() ? networkText : errorText}};
}

// Runs in a fixed order: collect the options, check that a package came, check the pictures,
// compose the HTML and, when compact, write the PDF. The arguments are taken by value so that they
// survive the waits in between.
QCoro::Task<std::optional<QString>> PackageControllerBase::menuDocument(QJsonObject answer, bool customVariant,
                                                                        QString language, QString languageName,
                                                                        bool compact, bool showOverlay) {
    // Keeps the controller alive across the picture check and the PDF conversion.
    auto keep = weak_from_this().lock();
    if (showOverlay)
        loader().show();
    // The form, settings and session values are read before the first wait, so a change made while
    // the pictures are being checked does not end up in this document.
    packagemenu::Options o;
    o.variant = customVariant ? packagemenu::Variant::custom : packagemenu::Variant::setMenu;
    o.language = language;
    o.languageName = languageName;
    o.customerName = customerNameText();
    o.date = screenDate(packageDate().date());
    o.showcover = showcover;
    o.shownotes = shownotes;
    o.coverline = coverline;
    o.notesline = notesline;
    const docframe::Colours colours = docframe::storedColours();
    o.cusnamecolor = colours.cusname;
    o.cusdetailcolor = colours.cusdetail;
    o.categorycolor = colours.category;
    o.catitemcolor = colours.catitem;
    o.fontfamilyUrl = Session::fontFamilyUrl();
    o.fontfamily = Session::fontFamily();
    o.nameInCategoryColour = compact;

    // A package that did not come (a failed fetch) makes no document.
    std::optional<docframe::CheckedPictures> pictures;
    // `pictures` stays empty here, so a missing package leaves through the same exit as a picture
    // that can't be reached.
    if (!packagemenu::hasPackage(answer)) {
        Notices::notice(QStringLiteral("Please try again"));
    } else {
        docframe::PictureRules rules;
        rules.compact = compact;
        // The positions in this list are the indexes used for address() below: 0 is the middle
        // picture, 1 the cover and 2 the notes. Reordering one without the other would swap
        // pictures. All three are asked for, whatever showcover and shownotes hold.
        const QList<docframe::PictureNeed> needs = {{"middleimage"}, {"coverimage"}, {"notesimage"}};
        pictures = co_await docframe::checkedPictures(needs, rules);
    }
    if (!pictures) {
        // The compact path ends its own overlay on every exit; the desktop path leaves it to the
        // caller.
        if (compact)
            loader().hide();
        co_return std::nullopt;
    }
    o.middlePicture = pictures->address(0);
    o.coverPicture = pictures->address(1);
    o.notesPicture = pictures->address(2);
    const QString html = packagemenu::compose(answer, o);
    if (!compact)
        co_return html;
    const QString path =
        co_await HtmlToPdf::convertFromHtmlContent(PdfConfiguration::forDocuments(PrintSize::A4), html);
    // Hidden only after the conversion has ended, so the overlay covers the writing of the PDF
    // too.
    loader().hide();
    co_return path;
}

// Not a coroutine itself: it hands on the task of the shared fetch with this variant's address and
// texts.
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
    // A failed fetch is not examined here. Its {success: false} object goes on to menuDocument,
    // which finds no package, shows the notice and returns nothing. The overlay appears only after
    // this wait, because the fetch runs without one.
    const QJsonObject answer = co_await ganeratefetchpackage(packageId);
    co_return co_await menuDocument(answer, false, language, languageName, false, true);
}

// Differs from the desktop document only in the `compact` flag, with which menuDocument writes the
// PDF and hides the overlay itself.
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
    // The custom variant asks menuDocument not to show the overlay, and hides it here once there
    // is HTML, where the set-menu path leaves that to its caller.
    std::optional<QString> html = co_await menuDocument(answer, true, language, languageName, false, false);
    if (html)
        loader().hide();
    co_return html;
}

}  // namespace zestiva
