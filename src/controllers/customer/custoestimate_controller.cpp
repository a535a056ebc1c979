/*
 * Loads one customer's estimate, writes single lines back and turns the estimate into HTML or a
 * PDF file. Loading is the hub: adding, changing, deleting and printing all go through
 * getsingleestimate, which fills `estimates`, and from there the change signal fills `lines`. The
 * customer id held in `m_customer` is shared by the coroutines, which compare it again after a
 * wait because another customer may have been opened meanwhile. Printing works from the answer its
 * own load returns, not from the held lines.
 */
#include "controllers/customer/custoestimate_controller.h"

#include "controllers/customer/customer_records.h"
#include "platform/record_changes.h"

#include "controllers/documents/document_frame.h"
#include "documents/estimate_document.h"
#include "documents/pdf_file.h"
#include "base/json_reader.h"
#include "platform/async.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/notices.h"
#include "platform/sent_values.h"
#include "platform/session.h"
#include "services/api_service.h"
#include "services/dio_client.h"
#include "services/image_storage_service.h"
#include "services/list_read.h"
#include "services/request.h"
#include "services/picture_check.h"
#include "utils/date_time_text.h"

#include <QJsonArray>

namespace zestiva {

namespace {}  // namespace

CustoestimateController::CustoestimateController() {
    cdate = Clock::now();
    // `lines` is derived, so code here changes `estimates` alone; clearing it, or an answer
    // without data, empties `lines` as well.
    connect(&estimates, &RxNotifier::changed, this, [this] {
        const custoEstimateListModel *answer = held();
        lines.assignAll(answer && answer->data ? *answer->data : QList<custoestimatedata>{});
    });
    // The lines made from a customer's events follow a change of those events (an event edited
    // from its line's Edit, or anywhere else): the held lines are read again.
    connect(&RecordChanges::instance(), &RecordChanges::recordChanged, this,
            [this](const QString &kind, const QString &id) {
                // Before a customer is shown `m_customer` is empty, so an empty id would match it
                // without the isEmpty test. The true argument only keeps the busy overlay away, as
                // this reload was not asked for by the user.
                if (kind == kCustomerEventsChanged && !id.isEmpty() && id == m_customer)
                    spawn(getsingleestimate(id, true));
            });
}

// The pointer leads into the list itself: use it at once and do not keep it over a co_await or a
// change of `estimates`.
const custoEstimateListModel *CustoestimateController::held() const {
    return estimates.isEmpty() ? nullptr : &estimates.at(0);
}

void CustoestimateController::showCustomer(const QString &cusid) {
    // Reloading the same customer keeps the present lines on the page until the new answer
    // arrives.
    if (cusid == m_customer)
        return;
    estimates.clear();
    m_lastAnswer = {};
    linesLoad.reset();
    m_customer = cusid;
}

void CustoestimateController::clear() {
    details = QString();
    qty = QStringLiteral("1");
    rate = QStringLiteral("0");
    cdate = Clock::now();
}

QCoro::Task<QJsonObject> CustoestimateController::getsingleestimate(QString cusid, bool ifpdf) {
    // Holds the controller alive over the waits below. Going through weak_from_this gives null
    // instead of throwing when no shared_ptr owns the object.
    auto self = weak_from_this().lock();
    showCustomer(cusid);
    const Fields body{{QStringLiteral("cusid"), cusid}, {QStringLiteral("userid"), Session::userId()}};
    ListRead read(linesLoad);
    auto request =
        Request(ApiService::getsingleestimate())
            .form(body)
            .plain()
            .success(Success::statusCode)
            .onAnyFailure(read.report())
            .onUnreadable(read.report(Report::console(QStringLiteral("getsingleestimate error"), Report::withDetail)));
    if (ifpdf)
        request.withoutOverlay();
    // Both forms are kept: the raw JSON goes to the caller, who prints from it, and the model goes
    // to the page.
    const auto reply = co_await request.read(
        [](const QJsonObject &answer) { return std::make_pair(answer, custoEstimateListModel::fromJson(answer)); });
    // A failure may empty only its own lines. If the load for customer 7 fails after customer 9
    // was opened, `m_customer` is 9 and the lines of 9 stay.
    if (!reply && read.isCurrent() && m_customer == cusid) {
        // Neither the lines nor the total of an earlier load stay as if they were current.
        m_lastAnswer = {};
        estimates.clear();
    }
    if (m_customer == cusid)
        read.end(bool(reply));
    // Asked before the status test, so that an ended sign-in gets its own message and not the one
    // that quotes a status number. A failure with status 0 falls through to the last, general
    // message.
    if (reply.endedSignIn())
        co_return docframe::failureAnswer(QStringLiteral("Unauthorized. Please log in again."));
    if (reply.failed() && reply.status != 0)
        co_return docframe::failureAnswer(QStringLiteral("Failed to load estimate (status: %1)").arg(reply.status));
    if (!reply)
        co_return docframe::failureAnswer(QStringLiteral("Exception occurred while fetching estimate"));
    // The answer itself is good, but it is returned as a failure so that a document asked for the
    // earlier customer is not made.
    if (m_customer != cusid)  // a load for another customer started meanwhile
        co_return docframe::failureAnswer(QStringLiteral("Exception occurred while fetching estimate"));
    m_lastAnswer = reply->first;
    estimates.assignAll({reply->second});
    co_return reply->first;
}

QCoro::Task<bool> CustoestimateController::writeLine(QString address, QString cusid, QString id,
                                                     std::function<void()> saved) {
    auto self = weak_from_this().lock();
    Fields body{{QStringLiteral("created_by"), Session::userId()},
                {QStringLiteral("type"), QStringLiteral("extra")},
                {QStringLiteral("details"), details()},
                {QStringLiteral("qty"), qty()},
                {QStringLiteral("rate"), rate()},
                {QStringLiteral("cdate"), serviceDateTimeText(cdate())},
                {QStringLiteral("cusid"), cusid}};
    // An empty id means a new line; otherwise the id joins the body and the same fields overwrite
    // that line.
    const bool adding = id.isEmpty();
    if (!adding)
        body.add(QStringLiteral("id"), id);
    const FailureText onStatus = [adding](const Failure &f) {
        if (f.status != 0 && !answerMessage(f, QString()).isEmpty())
            return answerMessage(f, QString());  // the service's own words
        // Without words from the service, a status of 500 gives "Please try again" for an add and
        // "Some detail method wrong" for an update; status 0 gives the latter for both.
        return adding && f.status != 0 ? QStringLiteral("Please try again")
                                       : QStringLiteral("Some detail method wrong");
    };
    auto request = Request(address)
                       .form(body)
                       .plain()
                       .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                       .onFailure(Report::dialog(onStatus))
                       .onUnreadable(Report::dialog(QStringLiteral("Some detail method wrong")));
    // Must be taken before the wait: it is what the fields are compared with once the answer is
    // in, to tell sent values from newer typing.
    const SentValues sent = SentValues::of(details, qty, rate, cdate);
    const auto reply = co_await request.send();
    // The fields are left as typed, so the user can send them again, and `saved` does not run.
    if (!reply)
        co_return false;
    sent.clearKeepingEdits([this] { clear(); });  // what was typed since the send stays
    if (saved)
        saved();
    Notices::success(adding ? QStringLiteral("added Successfully") : QStringLiteral("Updated Successfully"));
    // The reload's result is ignored on purpose: the line is already stored, so a failed reload
    // still ends in true.
    co_await getsingleestimate(cusid);
    co_return true;
}

QCoro::Task<bool> CustoestimateController::addsingleestimate(QString cusid, std::function<void()> saved) {
    co_return co_await writeLine(ApiService::addsingleestimate(), cusid, QString(), std::move(saved));
}

QCoro::Task<bool> CustoestimateController::updateestimate(QString cusid, QString id, std::function<void()> saved) {
    co_return co_await writeLine(ApiService::updateestimate(), cusid, id, std::move(saved));
}

QCoro::Task<bool> CustoestimateController::deleteestimate(QString id, QString cusid, int index) {
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("deleted_by"), Session::userId()}, {QStringLiteral("id"), id}};
    const auto request = Request(ApiService::deleteestimate())
                             .form(body)
                             .plain()
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onFailure(Report::call([](const Failure &f) {
                                 // The service's own words for a deletion it turned away.
                                 const QString words = answerMessage(f, QString());
                                 if (f.status != 0 && !words.isEmpty())
                                     Notices::failure(words);
                             }))
                             .onUnreadable(Report::dialog(QStringLiteral("Some detail method wrong")));
    const auto reply = co_await request.send();
    // Another status without words shows nothing; no answer at all is reported.
    if (reply.failed() && reply.status == 0 && !reply.told())
        Notices::failure(QStringLiteral("Some detail method wrong"));
    if (!reply)
        co_return false;
    // The page may have moved to another customer during the wait, and the held answer may lack
    // data, which is dereferenced below.
    if (!estimates.isEmpty() && estimates.at(0).data && m_customer == cusid) {
        estimates.update([&](QList<custoEstimateListModel> &l) {
            QList<custoestimatedata> &lines = *l[0].data;
            // Only an extra line can match, so a line of another type with the same id is not
            // removed. The range test comes first because `index` is the caller's and may be
            // negative or past the end.
            const auto same = [&](qsizetype i) {
                return i >= 0 && i < lines.size() && lines.at(i).isExtra() &&
                       QString::number(lines.at(i).id.value_or(-1)) == id;
            };
            // The page's row is only a hint. With index 2 and the wanted id now in row 3, same(2)
            // fails, the loop starts from row -1 and stops at 3.
            qsizetype row = same(index) ? index : -1;
            for (qsizetype i = 0; row < 0 && i < lines.size(); ++i)
                if (same(i))
                    row = i;
            // No match leaves the list alone; the reload below brings the service's lines.
            if (row >= 0)
                lines.removeAt(row);
        });
    }
    clear();
    // Not awaited, unlike the reload after a write: the row is already gone from the page, so the
    // result need not wait.
    spawn(getsingleestimate(cusid));
    Notices::success(QStringLiteral("Deleted Successfully"));
    co_return true;
}

QCoro::Task<QString> CustoestimateController::validateImageUrl(QString url) {
    co_return (co_await checkedPicture(std::move(url))).value_or(QString());
}

QCoro::Task<QString> CustoestimateController::estimateDocument(QString cusid, bool ifpdf) {
    auto self = weak_from_this().lock();
    // The returned answer is used from here on, so a change of `estimates` while the picture is
    // checked does not reach the document.
    const QJsonObject answer = co_await getsingleestimate(cusid, ifpdf);
    // A failed reload makes no document: an estimate of no lines would read as a real one.
    if (answer.value(QStringLiteral("success")) == QJsonValue(false)) {
        Notices::notice(QStringLiteral("The estimate could not be loaded. Please try again."));
        co_return QString();
    }
    docframe::PictureRules rules;
    rules.compact = ifpdf;
    rules.folderFailureLine = QStringLiteral("estimate picture error: ");
    // The position in this list is the index for address() below: `middleimage` is entry 0.
    const QList<docframe::PictureNeed> needs = {{"middleimage"}};
    const auto pictures = co_await docframe::checkedPictures(needs, rules);
    if (!pictures)
        co_return QString();
    EstimateSheet sheet;
    sheet.lines = json::list<QJsonObject>(answer, QStringLiteral("data"), [](const QJsonObject &o) {
                      return o;
                  }).value_or(QList<QJsonObject>{});
    sheet.customer = answer.value(QStringLiteral("customer")).toObject();
    // Type and rates are read after both waits, so a choice changed during the load still counts.
    sheet.type = pdfType();
    sheet.cgst = cgst();
    sheet.sgst = sgst();
    sheet.igst = igst();
    sheet.fontUrl = Session::fontFamilyUrl();
    sheet.fontFamily = Session::fontFamily();
    sheet.background = pictures->address(0);
    // The figures are tried before any HTML is made, so an overflowing amount gives a notice
    // instead of a document.
    if (estimateFigures(sheet).tooLarge) {
        Notices::notice(QStringLiteral("This figure is too large to work out"));
        co_return QString();
    }
    co_return estimateHtml(sheet);
}

QCoro::Task<QString> CustoestimateController::generateestimatepdfwindows(QString cusid) {
    co_return co_await estimateDocument(cusid, false);
}

// `context` is a QPointer because its widget can be destroyed while the estimate loads; it then
// reads as null instead of dangling.
QCoro::Task<QString> CustoestimateController::generateestimatepdf(QString cusid, QPointer<QWidget> context,
                                                                  QString title) {
    auto self = weak_from_this().lock();
    const QString html = co_await estimateDocument(cusid, true);
    if (html.isEmpty())
        co_return QString();
    PdfFileOptions options;
    options.suggestedName = title;
    options.page = PageSetup::a4();
    options.route = PdfRoute::Documents;
    options.openViewer = true;
    co_return co_await htmlToPdfFile(context, html, options);
}

}  // namespace zestiva
