#pragma once
// The estimate of one customer: the "To," block, the table of its lines split into printed
// pages (20 rows on the first, 25 on each later one) and the totals (on a page of their own
// when they would reach the foot of the rows' page), with the three tax rows for
// the type "With GST". Long details shrink, then wrap; a row of three or more lines counts as
// the rows it takes, and a "To," block grown by a long address takes rows from the first page.
//
// A line's cells print as the service wrote them, its total included ("1500", "166.5"). Money
// is worked out in whole paise: each line's total is rounded to paise once, the sub total is the
// sum of those, each tax row is rounded once, and the grand total is the sum of the printed rows
// above it. Totals of the service with at most two decimals (what it sends) therefore add up to
// the paisa.

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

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
    // Rates in hundredths of a percent (900 is 9.00%), amounts in paise.
    qint64 cgstRate = 0, sgstRate = 0, igstRate = 0;
    qint64 cgst = 0, sgst = 0, igst = 0;
    qint64 grandTotal = 0;
};

// Rows on the first printed page and on each later one.
inline constexpr int kEstimateFirstPageRows = 20;
inline constexpr int kEstimateLaterPageRows = 25;
// The 30 px lines (rows and totals lines) a page holds above its foot, inside the picture's
// border: the first page under its title and "To," block, a later page under its blank lines.
inline constexpr int kEstimateFirstPageLines = 22;
inline constexpr int kEstimateLaterPageLines = 30;

EstimateFigures estimateFigures(const EstimateSheet &sheet);
// A number as its shortest decimal text (333.33, 0.5, 1000000); a text as it stands; `absent` for
// a missing or null value.
QString decimalText(const QJsonValue &value, const QString &absent = {});
// 118000 -> "1180.00"; -5 -> "-0.05".
QString paiseText(qint64 paise);
QString estimateHtml(const EstimateSheet &sheet);

}  // namespace zestiva
