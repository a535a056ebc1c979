#pragma once
// What the set-menu package controller and the custom package controller share: the package
// list, the package form with its rows, the row dialogs' fields, the print dialog's fields and the
// row and list edits that need no request. Each controller adds its own service operations; the
// package pages reach them through the variant operations at the end, so one page family serves
// both.
//
// A package being added keeps its rows only here (each with `id` 0) until it is sent with the
// package; a loaded package sends every row change to the service at once and is then reloaded.
//
// A form edits a saved package only once that package loaded (`record`): a tap on another package
// empties the form before its load, an answer that a later tap or "+" overtook fills nothing, and
// while the package is loading or after its load failed the form sends nothing for it.

#include "model/category_data.h"
#include "model/package_record.h"
#include "platform/list_load.h"
#include "platform/record_load.h"
#include "platform/registry.h"
#include "platform/rx.h"
#include "services/list_read.h"
#include "services/request.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace zestiva {

class FormBinder;

// What a package form says while the saved package it edits could not be loaded.
inline constexpr const char *kPackageNotLoaded = "The package could not be loaded. Please try again";

class PackageControllerBase : public Controller, public std::enable_shared_from_this<PackageControllerBase> {
    Q_OBJECT
public:
    // Reads the cover and notes settings from the store (defaults 1, 1, 10 and 5).
    PackageControllerBase();

    // The menu document's cover and notes settings, read once at construction.
    int showcover = 1;
    int shownotes = 1;
    int coverline = 10;
    int notesline = 5;
    Rx<bool> isAddMode{true};
    Rx<int> languageIndex{0};
    Rx<QDateTime> packageDate;
    RxList<PackageRecord> packageList;
    RxList<PackageRecord> allPackages;
    // Where the load of the list stands: a failed load empties both lists and says why.
    ListLoad listLoad;
    TextController nameEngText;
    TextController nameHinText;
    TextController nameOthText;
    TextController rateText;
    TextController customerNameText;
    TextController notesText;
    Rx<QString> updatedAt;
    Rx<QString> createdByName;
    Rx<QString> createdAt;
    Rx<QString> updatedByName;
    Rx<QString> rowError;
    // Sent as `isdisable`: 1 for a new package, the loaded package's own value when editing.
    Rx<int> isdisable{1};
    TextController categoryText;
    TextController menuQtyText{QStringLiteral("0")};
    std::optional<categoryData> selectedCategory;
    RxList<PackageRow> subpackage;
    Rx<bool> customerNameError{false};
    // The saved package that the form holds (see above).
    RecordLoad record;

    // Empties the form, its rows and the dialogs' fields; the lists, the print dialog's language
    // and date, the audit texts and the mode flags stay.
    void clear();
    void seterror(bool flag);
    // Takes the entry at `index` out of the shown list, and the package with its id out of the
    // full list too, so that it does not come back when a search is cleared.
    void removePackage(int index);
    // Takes the package with `id` out of both lists (a confirmed deletion).
    void removePackageById(const QString &id);
    // Adds a row to an unsaved package. Refused ("Category already added! (Select another)" in
    // `rowError`) when a row holds the same menu category already; true when the row was added
    // (the row dialog that asked then closes).
    bool addRowmaterial(const QString &category, const QString &quantity);
    // Changes the unsaved row at `index`: its quantity (dish name), and its category when one was
    // picked in the dialog. Refused like addRowmaterial when another row holds that category.
    bool updateRowmaterial(int index, const QString &category, const QString &quantity);
    void removeCategory(int index);
    // Whether a row other than `except` holds the category `menuid` (or, for a row without a
    // category id, the same category text).
    bool holdsCategory(const std::optional<QString> &menuid, const QString &category, int except = -1) const;

    // Fills the form from a single answer's first `package` entry; false when there is none.
    bool fillForm(const QJsonObject &answer);
    // Starts loading the package `packageId` into the form: a form that does not hold that
    // package is emptied first, so it never shows another package's values under this id.
    RecordLoad::Ticket startLoad(const QString &packageId);
    // Ends the load `load` as failed and, while it is the current one, says so.
    void failLoad(RecordLoad::Ticket load);
    // Sends `request`, the list's read told to `read`, and takes its packages: a failed read
    // empties both lists, so no package of an earlier load stays as if it were current; else the
    // full list takes them all and the shown one those that `shown` keeps (all without it).
    QCoro::Task<> readPackageList(Request request, ListRead read,
                                  std::function<QList<PackageRecord>(const QList<PackageRecord> &)> shown = {});
    // Add mode: the form empties and a load still under way no longer fills it.
    void startAdding();
    // Whether the form may send a change of the package `packageId` (or add one, `adding`);
    // else a notice says that the package is still loading or could not be loaded.
    bool mayWrite(bool adding, const QString &packageId) const;

    // The variant operations that the package pages call.
    virtual QCoro::Task<> loadList() = 0;
    virtual QCoro::Task<> loadPackage(QString packageId) = 0;
    virtual QCoro::Task<> submitAdd() = 0;
    virtual QCoro::Task<> submitUpdate(QString packageId) = 0;
    virtual QCoro::Task<> deletePackage(QString packageId, int index) = 0;
    // The row operations of a loaded package: true once the service has taken the change (the
    // row dialog that asked then closes).
    virtual QCoro::Task<bool> addSubPackage(QString packageId) = 0;
    virtual QCoro::Task<bool> updateSubPackage(QString rowId, QString menuid, QString packageId) = 0;
    virtual QCoro::Task<bool> deleteSubPackage(QString rowId, QString packageId) = 0;
    // The rows of package `packageId` as its single read gives them now, without the overlay;
    // nothing when the read failed.
    virtual QCoro::Task<std::optional<QList<PackageRow>>> readRows(QString packageId) = 0;
    virtual QCoro::Task<QList<categoryData>> getallcategory() = 0;
    // The desktop menu document's HTML, or nothing when no document could be made.
    virtual QCoro::Task<std::optional<QString>> desktopDocument(QString language, QString packageId,
                                                                QString languageName) = 0;

    // The stored acting user, "" when absent.
    static QString userId();
    // A failure's console word: the client's failure type, or "Exception".
    static QString failureWord(const Failure &failure);

    // Reports of the write operations: the failure dialog with `text` and the console line of
    // `operation` followed by the failure's word.
    static Report dialogAndConsole(const QString &operation, const QString &text);
    // Only the console line.
    static Report consoleWord(const QString &operation);

    // The address when the picture can be reached ("file://" an existing file, "http..." a HEAD
    // answered with 200), else nothing.
    static QCoro::Task<std::optional<QString>> validateImageUrl(QString address);

protected:
    // The menu document of a fetched package. Desktop (`compact` false): the stored template
    // pictures, the HTML is returned and the busy overlay is left for the caller. Compact: the
    // downloaded pictures, the PDF is written into the Documents folder and its path returned.
    // Nothing when the answer holds no package or a picture can't be reached ("Please try
    // again"). `showOverlay`: shows the busy overlay once the package is in.
    QCoro::Task<std::optional<QString>> menuDocument(QJsonObject answer, bool customVariant, QString language,
                                                     QString languageName, bool compact, bool showOverlay);
    // The single answer of a package for its document: the answer as it came, or {success:
    // false, message} (`networkText` when the client failed, `errorText` else).
    static QCoro::Task<QJsonObject> fetchForDocument(QString address, QString packageId, QString operation,
                                                     QString networkText, QString errorText);

    // The body of an add or update in the order the service receives it, with `packageid` (an
    // update) or `subpackage` (an add) from `given`. The Hindi and third-language names fall back
    // to the English one when empty.
    Fields packageBody(const Fields &given) const;

    // The row operations of a loaded package, sent to `address` (each controller passes its own
    // service operation). Once the service has taken the change, the rows are dropped, the
    // package is reloaded through loadPackage and the result is true.
    // The add sends the dialog's quantity and picked category for `packageId`.
    QCoro::Task<bool> addRow(QString address, QString packageId);
    // The update sends the dialog's quantity with the row's `rowId` and `menuid`.
    QCoro::Task<bool> updateRow(QString address, QString rowId, QString menuid, QString packageId);
    QCoro::Task<bool> deleteRow(QString address, QString rowId, QString packageId);
    // The clear after a successful add: the form's fields the user changed since the add was
    // sent keep their new text.
    void clearKeepingEdits();

private:
    // Sends one row change; on success drops the rows, reloads the package, shows `done` and
    // returns true.
    QCoro::Task<bool> changeRow(QString address, QString operation, Fields body, QString packageId, QString done,
                                bool adding = false);

    // The package form's fields: they empty the form, fill it from a package and make the body.
    std::shared_ptr<const FormBinder> m_form;
};

// The request of a row operation (`operation` names it in the failure texts): a plain form
// request; `status` not true shows "<operation> Please try again", any other failure
// "<operation> Some error".
Request packageRowRequest(const QString &address, const QString &operation, const Fields &body);

// The failure texts both package controllers show.
namespace packagetext {
inline const QString tryAgain = QStringLiteral("Please try again");
inline const QString detailWrong = QStringLiteral("Some detail method wrong");
}  // namespace packagetext

}  // namespace zestiva
