#pragma once
// The documents that cover all events of one customer: the customer menus (the menus of every
// event, one after another, in a template, colour or black and white, desktop or compact) and the
// manager sheet. It holds the choices of the customer card's document dialogs.
//
// The picture checks, the frame options and the compact output step are the event documents'
// own (custoEvtPdfcontroller); this controller only fetches customer-wide answers and composes.
//
// A generator gives the document (an HTML text on the desktop path, the path of a written PDF
// file on the compact path) or nothing. For the menus, nothing after an empty or failed fetch
// comes without a message (the caller shows "No data found"); after an unreachable picture the
// notice "Please try again" has been shown. An answer that does not compose and a failed
// conversion throw; the caller reports them.

#include "controllers/documents/custo_evt_pdf_controller.h"
#include "documents/customer_menu.h"
#include "platform/registry.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

namespace zestiva {

class customerpdfcontroller : public Controller, public std::enable_shared_from_this<customerpdfcontroller> {
    Q_OBJECT
public:
    customerpdfcontroller();

    Rx<int> selectedLanguage{0};  // 0 English, 1 Hindi, 2 the account's third language
    Rx<int> selectedTemplate{0};  // "Simple", "With Ingredients", "Two Columns"
    Rx<int> isBW{0};  // 0 colour, otherwise black and white
    Rx<bool> isSubmitting{false};

    int coverline = 10;
    int notesline = 2;
    int showcover = 1;
    int shownotes = 1;

    // The customer's events with their menus, or {success: false, message} (never throws).
    QCoro::Task<QJsonObject> getcustomerMenusimple(QString customerId);
    QCoro::Task<QJsonObject> geteventmenuwtihing(QString customerId);
    // Empty on a transport failure.
    QCoro::Task<QJsonObject> geteventmenuwithdetail(QString customerId);
    // The manager sheet's answer, or {success: false, message} (never throws).
    QCoro::Task<QJsonObject> getmanagerpdfdata(QString customerId);

    // The event documents' picture check.
    QCoro::Task<std::optional<QString>> validateImageUrl(QString url);
    static QString formatTimeToAmPm(const QString &time);

    // The simple template over all events.
    QCoro::Task<std::optional<QString>> generatesimplePdfwindows(QString language, QString customerId,
                                                                 QString languageName);
    QCoro::Task<std::optional<QString>> generatesimpleBWpdfwindows(QString language, QString customerId,
                                                                   QString languageName);
    QCoro::Task<std::optional<QString>> generatesimplepdf(QString language, QString customerId, QString languageName);
    QCoro::Task<std::optional<QString>> generatesimpleBWpdf(QString language, QString customerId, QString languageName);

    // The with-ingredients template over all events.
    QCoro::Task<std::optional<QString>> generatewithingPdfwindows(QString language, QString customerId,
                                                                  QString languageName);
    QCoro::Task<std::optional<QString>> generatewithingBWPdfwindows(QString language, QString customerId,
                                                                    QString languageName);
    QCoro::Task<std::optional<QString>> generatewithingPdf(QString language, QString customerId, QString languageName);
    QCoro::Task<std::optional<QString>> generatewithingBWPdf(QString language, QString customerId,
                                                             QString languageName);

    // The two-column template over all events.
    QCoro::Task<std::optional<QString>> generatetwocolumnpdfwindows(QString language, QString customerId,
                                                                    QString languageName);
    QCoro::Task<std::optional<QString>> generatetwocolumnbwpdfwindows(QString language, QString customerId,
                                                                      QString languageName);
    QCoro::Task<std::optional<QString>> generatetwocolumnpdf(QString language, QString customerId,
                                                             QString languageName);
    QCoro::Task<std::optional<QString>> generatetwocolumnbwpdf(QString language, QString customerId,
                                                               QString languageName);
    // The gala menu over all events: for every event a page of its particulars over the cover
    // picture, then its menu with category details and ingredients.
    QCoro::Task<std::optional<QString>> generategalamenuPdfwindows(QString language, QString customerId,
                                                                   QString languageName);
    QCoro::Task<std::optional<QString>> generategalamenubwPdfwindows(QString language, QString customerId,
                                                                     QString languageName);
    QCoro::Task<std::optional<QString>> generategalamenuPdf(QString language, QString customerId, QString languageName);
    QCoro::Task<std::optional<QString>> generategalamenubwPdf(QString language, QString customerId,
                                                              QString languageName);

    // The manager sheet. Nothing after an unreachable picture ("Please try again") or a failed
    // fetch (its message shown).
    QCoro::Task<std::optional<QString>> generatemanagerPdfwindows(int language, QString customerId);
    QCoro::Task<std::optional<QString>> generatemanagerPdf(int language, QString customerId);

    // The menu generator for the "Pdf" dialog's choices: template 0 "Simple", 1 "With
    // Ingredients", 2 "Two Columns" (the gala menu for a manager); `wide`: the desktop member.
    // Null for a template whose customer-wide members are not there yet.
    using Generator = QCoro::Task<std::optional<QString>> (customerpdfcontroller::*)(QString, QString, QString);
    static Generator menuGenerator(int templateIndex, bool blackAndWhite, bool wide, const QString &role);

private:
    using Member = custoEvtPdfcontroller::Member;
    enum class Shape { simple, withIngredients, withDetail };
    QCoro::Task<QJsonObject> fetchMenu(Shape shape, QString customerId);
    // The customer's menus in `shape` and the frame's options for a member, or nothing: no events
    // (no message), or a picture that failed ("Please try again" shown).
    struct FramedMenus {
        menu::CustomerMenu menus;
        menu::MenuFrameOptions options;
    };
    QCoro::Task<std::optional<FramedMenus>> framedMenus(Shape shape, Member member, QString language,
                                                        QString customerId, QString languageName,
                                                        docframe::NotesFallback notesFallback);
    QCoro::Task<std::optional<QString>> simpleMenu(Member member, QString language, QString customerId,
                                                   QString languageName);
    QCoro::Task<std::optional<QString>> galaMenu(Member member, QString language, QString customerId,
                                                 QString languageName);
    QCoro::Task<std::optional<QString>> managerSheet(bool compact, int language, QString customerId);
    enum class Layout { withIngredients, twoColumn };
    QCoro::Task<std::optional<QString>> layoutMenu(Layout layout, Member member, QString language, QString customerId,
                                                   QString languageName);

    std::shared_ptr<custoEvtPdfcontroller> m_documents;
};

}  // namespace zestiva
