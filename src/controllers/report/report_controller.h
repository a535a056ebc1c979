#pragma once
// What the report controllers share: the date range and the language choice of the report
// screens, the picture check of the report backgrounds, the report request (a form with the
// bearer token) and the stored document settings.

#include "documents/report_documents.h"
#include "platform/registry.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace zestiva {

class Fields;

namespace reportframe {

// The default end of the range for `now`: 00:00 of the same day number in the next month, an
// overflow carried into the month after (31 January gives 3 March, 2 March in a leap year;
// 31 December gives 31 January of the next year).
QDateTime defaultToDate(const QDateTime &now);

// The language choice: "English", "हिंदी" and the stored `language` as text ("null" when the key
// is absent; the recipe dialogs say "Other" there).
QStringList languageChoice(const QString &missing = QStringLiteral("null"));
// The position of the first entry equal to `text` (0 when none is).
int languageIndexOf(const QStringList &choice, const QString &text);

// The picture check: a "file://" address passes when its file exists, an "http" address when a
// HEAD request is answered with 200; anything else, or a failure, gives nothing.
QCoro::Task<std::optional<QString>> validateImageUrl(QString url);

// The form request of the reports (bearer token, "application/x-www-form-urlencoded", no overlay
// of its own: the report shows it for its whole run). Gives the answer's object when the status
// is one of `codes`, else nothing. `plain`: through the plain request interface (no retries).
// A failure is told in the red notice in the service's own words where it gave some (a report
// that holds too much for one answer, say), else in the client's usual words, so that a failed
// read never looks like a report without rows.
QCoro::Task<std::optional<QJsonObject>> postReport(QString address, Fields body, QList<int> codes, bool plain);
// The same with status 200, through the main client.
QCoro::Task<std::optional<QJsonObject>> postReport(QString address, Fields body);
// How many report reads have told their failure so far: a screen whose report gave nothing
// says "No Data Found" only when this did not grow while it ran.
int failuresTold();

// Every 2xx status (the answers the main client accepts).
QList<int> successCodes();

// The answer's `data` list (no rows when absent); throws when it is there and not a list of
// objects.
QList<QJsonObject> dataRows(const QJsonObject &answer);

// `options` with the stored picture `key` after the picture check; "Please try again" when it
// is not usable. An absent key gives nothing without a notice.
QCoro::Task<std::optional<reports::ReportOptions>> withPicture(QString key, reports::ReportOptions options);

// The stored font sheet and family; the picture and language are the caller's.
reports::ReportOptions storedOptions(int languageIndex, const QString &languageName);

// "yyyy-MM-dd HH:mm:ss" of a range end, as the service reads it.
QString requestDate(const QDateTime &date);

}  // namespace reportframe

// Base of the four report screens' controllers: the range, the language index and the picture
// check. onInit() sets the defaults: from now, to the same day of the next month, English.
class ReportController : public Controller, public std::enable_shared_from_this<ReportController> {
    Q_OBJECT
public:
    Rx<int> selectedLanguage{0};
    Rx<QDateTime> fromDate;
    Rx<QDateTime> toDate;

    void onInit() override;
    QCoro::Task<std::optional<QString>> validateImageUrl(QString url) { return reportframe::validateImageUrl(url); }

protected:
    // The options of a dated report: stored settings, the range, the chosen language.
    reports::ReportOptions datedOptions(const QString &languageName) const;
};

}  // namespace zestiva
