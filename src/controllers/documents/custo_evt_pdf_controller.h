#pragma once
// The documents of one customer event: the choices of the event card's document dialogs, the
// account's cover and notes settings, the three fetches of an event's menu, the picture check
// every generator runs, and the simple menu's generators.
//
// A generator gives the document (an HTML text on the desktop path, the path of a written PDF
// file on the compact path) or nothing. Nothing means the cause has been shown already: the
// service's message or "Please try again" when the menu could not be fetched, "Please try again"
// when a picture cannot be reached. An answer that does not compose (a date that does not read)
// and a failed conversion throw; the caller reports them.

#include "controllers/documents/document_frame.h"
#include "documents/menu_frame.h"
#include "documents/table_cards.h"
#include "platform/registry.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

namespace zestiva {

class custoEvtPdfcontroller : public Controller, public std::enable_shared_from_this<custoEvtPdfcontroller> {
    Q_OBJECT
public:
    custoEvtPdfcontroller();

    Rx<int> selectedLanguage{0};  // 0 English, 1 Hindi, 2 the account's third language
    Rx<int> isBW{0};  // 0 colour, 1 black and white
    Rx<int> selectedTableCard{0};  // 0 one fold, 1 two fold, 2 three fold
    Rx<int> tableCardLanguage{0};
    Rx<int> selectedTemplate{0};  // "Simple", "With Ingredients", "Two Columns"
    // A document is being made; a second "OK" waits for it.
    Rx<bool> isSubmitting{false};

    // Read from the store once, when the controller is made.
    int showcover = 1;
    int shownotes = 1;
    int coverline = 10;
    int notesline = 2;

    // The event's menu: the answer as it came, or {success: false, message} (never throws).
    QCoro::Task<QJsonObject> getEventMenusimple(QString eventId);
    QCoro::Task<QJsonObject> geteventmenuwtihing(QString eventId);
    QCoro::Task<QJsonObject> geteventmenuwithdetail(QString eventId);

    // The address back when the picture can be had (services/picture_check.h), else nothing.
    static QCoro::Task<std::optional<QString>> validateImageUrl(QString url);

    // The simple menu: desktop colour / black and white (HTML text), compact colour / black and
    // white (path of the PDF file).
    QCoro::Task<std::optional<QString>> generatesimplePdfwindows(QString language, QString eventId,
                                                                 QString languageName);
    QCoro::Task<std::optional<QString>> generatesimpleBWPdfwindow(QString language, QString eventId,
                                                                  QString languageName);
    QCoro::Task<std::optional<QString>> generatesimplePdf(QString language, QString eventId, QString languageName);
    QCoro::Task<std::optional<QString>> generatesimpleBWPdf(QString language, QString eventId, QString languageName);

    // The menu with ingredients and the two-column menu, in the same four members.
    QCoro::Task<std::optional<QString>> generatewithingPdfwindows(QString language, QString eventId,
                                                                  QString languageName);
    QCoro::Task<std::optional<QString>> generatewithingBWPdfwindows(QString language, QString eventId,
                                                                    QString languageName);
    QCoro::Task<std::optional<QString>> generatewithingPdf(QString language, QString eventId, QString languageName);
    QCoro::Task<std::optional<QString>> generatewithingBWPdf(QString language, QString eventId, QString languageName);
    QCoro::Task<std::optional<QString>> generatetwocolumnpdfwindows(QString language, QString eventId,
                                                                    QString languageName);
    QCoro::Task<std::optional<QString>> generatetwocolumnbwpdfwindows(QString language, QString eventId,
                                                                      QString languageName);
    QCoro::Task<std::optional<QString>> generatetwocolumnpdf(QString language, QString eventId, QString languageName);
    QCoro::Task<std::optional<QString>> generatetwocolumnbwpdf(QString language, QString eventId, QString languageName);
    // The gala menu (a booklet with category details and ingredients), in the same four members.
    QCoro::Task<std::optional<QString>> generategalamenuPdfwindows(QString language, QString eventId,
                                                                   QString languageName);
    QCoro::Task<std::optional<QString>> generategalamenuBWPdfwindows(QString language, QString eventId,
                                                                     QString languageName);
    QCoro::Task<std::optional<QString>> generategalamenupdf(QString language, QString eventId, QString languageName);
    QCoro::Task<std::optional<QString>> generategalamenuBWPdf(QString language, QString eventId, QString languageName);

    // The table cards ("One fold", "Two fold", "Three fold"): desktop (HTML text) and compact (PDF
    // path). Nothing after a message: the menu could not be fetched, it has no rows, or a picture
    // cannot be reached. Dishes a card cannot hold are told: `tableCardLeftOut` holds the sentence
    // for the last card (empty when it holds every row), which the save's notice carries; the
    // compact path, which saves without a dialog, shows it as a notice.
    QCoro::Task<std::optional<QString>> generatetablemenu1html(QString language, QString eventId);
    QCoro::Task<std::optional<QString>> generatetablemenu2html(QString language, QString eventId);
    QCoro::Task<std::optional<QString>> generatetablemenu3html(QString language, QString eventId);
    QCoro::Task<std::optional<QString>> generatetablemenu1(QString language, QString eventId);
    QCoro::Task<std::optional<QString>> generatetablemenu2(QString language, QString eventId);
    QCoro::Task<std::optional<QString>> generatetablemenu3(QString language, QString eventId, QString languageName);
    QCoro::Task<std::optional<QString>> tableCard(int fold, bool compact, QString language, QString eventId);
    // The sentence for the rows past a card's limit (`leftOut`, the last rows of `rows`): how many
    // dishes it leaves out, the first of them, and that the three-fold card holds them.
    static QString leftOutNotice(const QList<menu::CardRow> &rows, const QStringList &leftOut);
    QString tableCardLeftOut;

    // The menu generator for a choice of the event card's "Pdf" dialog: template 0 "Simple",
    // 1 "With Ingredients", 2 "Two Columns"; `wide`: the desktop member (HTML text), else the
    // compact one (PDF path). Null for a template that has no generator yet.
    using Generator = QCoro::Task<std::optional<QString>> (custoEvtPdfcontroller::*)(QString, QString, QString);
    static Generator menuGenerator(int templateIndex, bool blackAndWhite, bool wide);
    // The same for a signed-in `role`: "Two Columns" gives the gala menu where
    // twoColumnsGivesGala says so.
    static Generator menuGenerator(int templateIndex, bool blackAndWhite, bool wide, const QString &role);
    // A manager on either path and staff on the narrow path get the gala menu for "Two Columns".
    static bool twoColumnsGivesGala(bool wide, const QString &role);

    // ---- shared by the menu generators --------------------------------------------------------
    enum class Member { desktopColour, desktopBW, compactColour, compactBW };
    static bool isCompact(Member m) { return m == Member::compactColour || m == Member::compactBW; }
    static bool isBlackAndWhite(Member m) { return m == Member::desktopBW || m == Member::compactBW; }

    struct MenuFetch {
        QJsonObject answer;  // as the public fetches give it
        QString serviceMessage;  // the service's own `message` on a failure, when it sent one
    };
    enum class MenuShape { simple, withIngredients, withDetail };
    QCoro::Task<MenuFetch> fetchMenu(MenuShape shape, QString eventId);

    // The event's menu in `shape`, or nothing after showing why (the service's message, else
    // "Please try again"). Throws menu::MenuDataError when the answer does not compose.
    QCoro::Task<std::optional<menu::EventMenu>> loadMenu(MenuShape shape, QString eventId);

    // The frame's options for a member: typeface, colours, notes and the three checked pictures
    // (background, cover, end page, checked in that order). Nothing after a picture that fails
    // (the notice "Please try again" shown once).
    QCoro::Task<std::optional<menu::MenuFrameOptions>> frameOptions(
        Member member, menu::MenuLanguage language,
        docframe::NotesFallback notesFallback = docframe::NotesFallback::none);

    // Desktop: the HTML as it is. Compact: converted into the Documents folder; the file's path.
    static QCoro::Task<QString> finish(Member member, QString html);

private:
    enum class Template { simple, withIngredients, twoColumn, gala };
    QCoro::Task<std::optional<QString>> menuDocument(Template kind, Member member, QString language, QString eventId,
                                                     QString languageName);
    QCoro::Task<std::optional<QString>> simpleMenu(Member member, QString language, QString eventId,
                                                   QString languageName);
};

}  // namespace zestiva
