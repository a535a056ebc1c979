#pragma once
// The estimate of one customer: its lines and total as the service keeps them, the hand-made
// lines added, changed and deleted, and the choices of the printed estimate (its type and three
// tax rates, which stay from one customer to the next).
//
// The held answer belongs to one customer: a load for another customer empties it first, so a
// page never shows one customer's lines under another's name, and a load that ends after a
// later one for another customer is dropped.

#include "services/request.h"
#include "model/custo_estimate.h"
#include "platform/list_load.h"
#include "platform/registry.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

namespace zestiva {

class CustoestimateController : public Controller, public std::enable_shared_from_this<CustoestimateController> {
    Q_OBJECT
public:
    CustoestimateController();

    RxList<custoEstimateListModel> estimates;  // the last answer kept, as its only element
    // The held answer's lines (empty while it has none), following `estimates`.
    RxList<custoestimatedata> lines;
    // Where the load of the lines stands: a failed load leaves no line and no total, and says so.
    ListLoad linesLoad;
    Rx<int> pdfType{0};  // 0 "Estimate", 1 "With GST", 2 "Without GST"
    TextController cgst{QStringLiteral("0.00")};
    TextController sgst{QStringLiteral("0.00")};
    TextController igst{QStringLiteral("0.00")};
    // The line being added or changed.
    TextController details;
    TextController qty{QStringLiteral("1")};
    TextController rate{QStringLiteral("0")};
    Rx<QDateTime> cdate;

    // The lines of `cusid`. The result is the decoded answer, or {success: false, message}.
    // Unless `ifpdf`, the busy overlay shows while it loads.
    QCoro::Task<QJsonObject> getsingleestimate(QString cusid, bool ifpdf = false);
    // The line fields as a new hand-made line, or saved over the line `id`. True once the service
    // has taken it. `saved` runs at that moment, before the success dialog and the reload: the
    // page that asked closes its line dialog there (the write ends only after the reload).
    QCoro::Task<bool> addsingleestimate(QString cusid, std::function<void()> saved = {});
    QCoro::Task<bool> updateestimate(QString cusid, QString id, std::function<void()> saved = {});
    // Deletes the hand-made line `id`; `index` is its row on the page (the row is found by its
    // id when they disagree).
    QCoro::Task<bool> deleteestimate(QString id, QString cusid, int index);
    // The line fields at their empty state; the document's type and rates stay.
    void clear();

    // A page opens for `cusid`: the held answer of another customer goes.
    void showCustomer(const QString &cusid);
    // The customer whose lines `estimates` holds ("" while none).
    QString customerId() const { return m_customer; }
    // The held answer (none before a load succeeded).
    const custoEstimateListModel *held() const;

    // The estimate's HTML after a fresh load, or an empty text (with a notice) when the load
    // failed or the page background is not usable. `ifpdf`: the caller shows the overlay.
    QCoro::Task<QString> estimateDocument(QString cusid, bool ifpdf);
    QCoro::Task<QString> generateestimatepdfwindows(QString cusid);
    // The compact path: the PDF file's path, or an empty text.
    QCoro::Task<QString> generateestimatepdf(QString cusid, QPointer<QWidget> context, QString title);
    // The address when it can be used (an existing file:// file, or an http address whose HEAD
    // answers 200); an empty text otherwise.
    static QCoro::Task<QString> validateImageUrl(QString url);

private:
    QCoro::Task<bool> writeLine(QString address, QString cusid, QString id, std::function<void()> saved);
    QString m_customer;
    QJsonObject m_lastAnswer;
};

}  // namespace zestiva
