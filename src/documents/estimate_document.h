#pragma once
// The estimate of one customer: the "To," block, the table of its lines split into printed
// pages (20 rows on the first, 25 on each later one) and the totals (on a page of their own
// when they would reach the foot of the rows' page), with the three tax rows for
// the type "With GST". Long details shrink, then wrap; a row of three or more lines counts as
// the rows it takes, and a "To," block grown by a long address takes rows from the first page.
//
// A line's cells print as the service wrote them, its total included ("1500", "166.5"). Money
// is worked out in whole paise: each line's total is rounded to paise once, the sub total is the
// sum of those, each tax row is the sub total times the rate as typed, rounded once, and the grand total is the sum of the printed rows
// above it. Totals of the service with at most two decimals (what it sends) therefore add up to
// the paisa.

#include "model/record.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace zestiva {

struct EstimateSheet {
    QList<QJsonObject> lines;  // the lines as the service sent them, in its order
    QJsonObject customer;  // name_eng, address, city, contact
    int type = 0;  // 0 "Estimate", 1 "With GST", 2 "Without GST"
    QString cgst, sgst, igst;  // the rate texts, in percent
    QString fontUrl;  // the web-font style sheet
    QString fontFamily;
    QString background;  // the page background picture's address (checked by the caller)
};

struct EstimateFigures {
    QList<qint64> lineTotals;  // paise, one per line
    qint64 subTotal = 0;
    bool withTax = false;
    // Rates as typed, in billionths of a percent (9000000000 is 9%); amounts in paise, each the
    // sub total times its rate rounded once to the paisa.
    qint64 cgstRate = 0, sgstRate = 0, igstRate = 0;
    qint64 cgst = 0, sgst = 0, igst = 0;
    qint64 grandTotal = 0;
    // A line or a total beyond kEstimateMaxPaise: the figures cannot be worked out to the
    // paisa, and no document is made of them.
    bool tooLarge = false;
};

// The largest amount an estimate works out, in paise (a hundred lakh crore rupees).
inline constexpr qint64 kEstimateMaxPaise = 1'000'000'000'000'000'000;

// Rows on the first printed page and on each later one.
inline constexpr int kEstimateFirstPageRows = 20;
inline constexpr int kEstimateLaterPageRows = 25;
// The 30 px lines (rows and totals lines) a page holds above its foot, inside the picture's
// border: the first page under its title and "To," block, a later page under its blank lines.
inline constexpr int kEstimateFirstPageLines = 22;
inline constexpr int kEstimateLaterPageLines = 30;

EstimateFigures estimateFigures(const EstimateSheet &sheet);
// An amount in paise, 0 when there is none; nothing when it is beyond kEstimateMaxPaise.
std::optional<qint64> estimatePaise(const std::optional<Amount> &amount);
// a + b in paise; nothing when either is nothing or the sum is beyond kEstimateMaxPaise.
std::optional<qint64> estimateSum(std::optional<qint64> a, std::optional<qint64> b);
// A number as its shortest decimal text (333.33, 0.5, 1000000); a text as it stands; `absent` for
// a missing or null value.
QString decimalText(const QJsonValue &value, const QString &absent = {});
// 118000 -> "1180.00"; -5 -> "-0.05".
QString paiseText(qint64 paise);
// A rate in billionths of a percent with two decimals, more where it has them: "9.00", "0.125".
QString rateText(qint64 billionths);
QString estimateHtml(const EstimateSheet &sheet);

}  // namespace zestiva
