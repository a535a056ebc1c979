/*
 * Works out what an event costs from three groups of rows: items, cost heads and kinds of labour.
 * getcostdata fetches the answer, readAnswer checks it and fills the lists, and the three init
 * methods build editable texts and totals from them. Edits to item and cost head texts recompute
 * their row total through signals, and changed totals refresh figuresChanged. Amounts are rounded
 * to whole paise and summed as integers; a figure beyond kMaxPaise becomes NaN, which carries
 * through the sums as an unknown total instead of a wrong number.
 */
#include "controllers/calculator_controller.h"

#include "base/json_reader.h"
#include "platform/console.h"
#include "platform/notices.h"
#include "services/api_service.h"
#include "services/list_read.h"
#include "services/request.h"

#include <QJsonArray>
#include <cmath>
#include <limits>

namespace zestiva {

namespace {

const QString kCostby = QStringLiteral("costby");
const QString kBookedDish = QStringLiteral("booked_dish");

// The rows of one of the answer's arrays; a missing or null array is an empty one, anything
// but an array or a row that is not an object fails the answer.
QList<QJsonObject> rowsOf(const QJsonObject &answer, const QString &key) {
    QList<QJsonObject> rows;
    const auto array = json::array(answer, key);
    if (!array)
        return rows;
    for (const QJsonValue &v : *array) {
        if (!v.isObject())
            throw JsonReadError(QStringLiteral("a row of '%1' is %2, not an object").arg(key, json::kindName(v)));
        rows.append(v.toObject());
    }
    return rows;
}

// A row without a costby value counts as priced by dish.
int basisOf(const QJsonObject &row) { return int(json::whole(row, kCostby).value_or(costByDish)); }

}  // namespace

Calculatorcontroller::Calculatorcontroller() {
    // The entries point at this object's own fields, so the table is valid as long as the
    // controller is. The order matters: the update methods further down pick a kind by its
    // position here.
    m_kinds = {
        {QStringLiteral("wiping"), QStringLiteral("Wiping"), &wipingPrice, &wipingQty, &wipingTotal},
        {QStringLiteral("waiter"), QStringLiteral("Waiter"), &waiterPrice, &waiterQty, &waiterTotal},
        {QStringLiteral("mt"), QStringLiteral("MT"), &mtPrice, &mtQty, &mtTotal},
        {QStringLiteral("proboys"), QStringLiteral("Pro boys"), &proboysPrice, &proboysQty, &proboysTotal},
        {QStringLiteral("progirls"), QStringLiteral("Pro girls"), &progirlsPrice, &progirlsQty, &progirlsTotal},
        {QStringLiteral("procouple"), QStringLiteral("Pro couple"), &procouplePrice, &procoupleQty, &procoupleTotal},
        {QStringLiteral("localstaff"), QStringLiteral("Local Staff"), &localstaffPrice, &localstaffQty,
         &localstaffTotal},
        {QStringLiteral("kitchen"), QStringLiteral("Kitchen Staff"), &kitchenPrice, &kitchenQty, &kitchenTotal},
        {QStringLiteral("ghati"), QStringLiteral("Ghati"), &ghatiPrice, &ghatiQty, &ghatiTotal},
        {QStringLiteral("loading"), QStringLiteral("Loading"), &loadingPrice, &loadingQty, &loadingTotal},
    };
    connect(&labourTotal, &RxNotifier::changed, &figuresChanged, &RxNotifier::refresh);
}

// ---- numbers ---------------------------------------------------------------------------------

double Calculatorcontroller::parse(const QString &text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok && std::isinf(v))
        return v;  // a number too large to hold: never 0, so no total leaves it out
    return ok && std::isfinite(v) ? v : 0.0;
}

// False for NaN and infinity too, so this is also the test for whether a total is known.
bool Calculatorcontroller::inRange(double value) {
    return std::isfinite(value) && std::abs(value * 100.0) <= double(kMaxPaise);
}

qint64 Calculatorcontroller::paiseOf(double value) {
    // Out of range gives 0, because llround has no defined result for a value that does not fit.
    // Callers that must tell this from a real 0 ask inRange first.
    if (!inRange(value))
        return 0;
    return std::llround(value * 100.0);
}

double Calculatorcontroller::money(double value) {
    // Rounds to whole paise: 10.004 becomes 1000 paise and then 10.0. NaN marks an amount that is
    // too large.
    return inRange(value) ? double(paiseOf(value)) / 100.0 : std::numeric_limits<double>::quiet_NaN();
}

void Calculatorcontroller::setTotal(Rx<double> &total, double value) {
    // Read before the new value is stored, so the notice appears when a total goes from known to
    // unknown and not again while it stays too large.
    const bool wasKnown = inRange(total.value());
    total.set(value);
    if (wasKnown && !inRange(value))
        Notices::notice(QString::fromLatin1(kTooLargeNotice));
}

QString Calculatorcontroller::realText(double value) {
    // Whole numbers keep one decimal, so 120 becomes "120.0"; others take the shortest form that
    // reads back the same, such as "12.5".
    if (std::isfinite(value) && std::trunc(value) == value && std::abs(value) < 1.0e15)
        return QString::number(value, 'f', 1);
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString Calculatorcontroller::figureText(double value) {
    if (!inRange(value))
        return QString::fromLatin1(kTooLargeText);
    // Rounded from the exact paise to whole rupees, halves away from zero (122.50 -> 123).
    const qint64 paise = paiseOf(value);
    // Integer division cuts towards zero, so a negative amount is rounded on its positive value
    // and negated: -12250 paise gives -(12300 / 100) = -123.
    const qint64 rupees = paise >= 0 ? (paise + 50) / 100 : -((-paise + 50) / 100);
    return QString::number(rupees);
}

// ---- load ------------------------------------------------------------------------------------

QCoro::Task<> Calculatorcontroller::getcostdata(QString eventId) {
    auto self = weak_from_this().lock();  // the answer may come after the page was closed
    // The id is taken by value, since a reference could dangle once the coroutine is suspended.
    m_eventId = eventId;
    const Fields body{{QStringLiteral("event_id"), eventId}};
    // Tied to costLoad, it supplies the reports for the failing outcomes below and is told at the
    // end whether an answer was read.
    ListRead read(costLoad);
    const auto request =
        Request(ApiService::getcostdata())
            .json(body)
            .success(Success::statusCode)
            .without401Rule()
            .onFailure(read.report(Report::console(QStringLiteral("getcostdata error"))))
            .onRefusal(read.report())
            .onUnreadable(read.report(Report::console(QStringLiteral("getcostdata error "), Report::withDetail)));
    // The lambda may use this across the wait because self keeps a controller held by a shared
    // pointer alive.
    const auto reply = co_await request.read([this](const QJsonObject &answer) {
        readAnswer(answer);
        return true;
    });
    read.end(bool(reply));
}

void Calculatorcontroller::readAnswer(const QJsonObject &answer) {
    // Everything is checked before anything changes, so a wrong answer leaves the figures of
    // the previous load whole.
    const QList<QJsonObject> items = rowsOf(answer, QStringLiteral("items"));
    const QList<QJsonObject> heads = rowsOf(answer, QStringLiteral("cost_master"));
    const QList<QJsonObject> labour = rowsOf(answer, QStringLiteral("labour"));
    // The result is dropped on purpose: a basis that cannot be read has to fail here, before a
    // list is replaced.
    for (const QJsonObject &row : items)
        basisOf(row);
    // The init methods read these lists, so they are replaced first. After an answer without
    // labour, labourmastersList is therefore empty although the labour fields keep their old
    // values.
    itemsList.assignAll(items);
    costmastersList.assignAll(heads);
    labourmastersList.assignAll(labour);
    itemsinitExpenseFields();
    costmastersinitExpenseFields();
    // The items and cost heads loaded: an answer without a labour row leaves the labour rows as
    // they were, says so in the console, and is no failed load.
    try {
        labourmastersinitExpenseFields();
    } catch (const JsonReadError &e) {
        Console::line(QStringLiteral("getcostdata error ") + QString::fromStdString(e.what()));
    }
}

void Calculatorcontroller::watchItemRow(const Text &price, const Text &qty, const Text &basis, const Total &total) {
    // Weak pointers keep the connection from owning the row: a strong one would let a text hold
    // itself alive through its own signal. After a reload the old rows can go, and a late call
    // finds nothing to update.
    const std::weak_ptr<TextController> p = price, q = qty;
    const std::weak_ptr<Rx<double>> t = total;
    const auto recompute = [p, q, t] {
        const auto pp = p.lock();
        const auto qq = q.lock();
        const auto tt = t.lock();
        if (pp && qq && tt)
            setTotal(*tt, money(parse(pp->value()) * parse(qq->value())));
    };
    // The basis text triggers a recompute as well, though the product is price times quantity.
    for (const Text &text : {price, qty, basis})
        connect(text.get(), &RxNotifier::changed, this, recompute);
    connect(total.get(), &RxNotifier::changed, &figuresChanged, &RxNotifier::refresh);
}

void Calculatorcontroller::itemsinitExpenseFields() {
    // The new row objects are gathered in local lists first. The lists that replace the members
    // run parallel: one index means the same item in each of them.
    QList<int> costby;
    QList<Total> totals;
    QList<Text> prices, bases, qtys;
    for (const QJsonObject &row : itemsList) {
        const int b = basisOf(row);
        costby.append(b);
        totals.append(std::make_shared<Rx<double>>(0.0));
        // An item by dish takes price and its booked quantity; another basis takes otherprice with
        // quantity 1. So price 250 with 100 booked gives 25000, and an otherprice of 3000 gives
        // 3000.
        const QString price = json::textForm(
            row, b == costByDish ? QStringLiteral("price") : QStringLiteral("otherprice"), QStringLiteral("0"));
        prices.append(std::make_shared<TextController>(price));
        bases.append(std::make_shared<TextController>(QString::number(b)));
        qtys.append(std::make_shared<TextController>(
            b == costByDish ? json::textForm(row, kBookedDish, QStringLiteral("0")) : QStringLiteral("1")));
        watchItemRow(prices.last(), qtys.last(), bases.last(), totals.last());
    }
    itemsCostby.assignAll(costby);
    itemsRowTotal.assignAll(totals);
    itemsPrice.assignAll(prices);
    itemsCostbyText.assignAll(bases);
    itemsQty.assignAll(qtys);
    // The texts got their first values before they were watched, so no signal has set the totals
    // yet. This runs after the lists are assigned because itemsupdateRowTotal checks the index
    // against their sizes.
    for (qsizetype i = 0; i < itemsList.size(); ++i)
        itemsupdateRowTotal(i);
    // The first item supplies the common dish count; without items the earlier count stays.
    if (!itemsList.isEmpty())
        dishCount.set(json::textForm(itemsList.at(0), kBookedDish, QStringLiteral("0")));
    itemsReset.refresh();
    figuresChanged.refresh();
}

void Calculatorcontroller::costmastersinitExpenseFields() {
    QList<Total> totals;
    QList<Text> amounts;
    for (const QJsonObject &row : costmastersList) {
        const Total total = std::make_shared<Rx<double>>(0.0);
        // A cost head has one amount and no quantity, so its total is that amount rounded to
        // paise. The text starts from the row's booked_dish.
        const Text amount = std::make_shared<TextController>(json::textForm(row, kBookedDish, QStringLiteral("0")));
        const std::weak_ptr<TextController> a = amount;
        const std::weak_ptr<Rx<double>> t = total;
        connect(amount.get(), &RxNotifier::changed, this, [a, t] {
            const auto aa = a.lock();
            const auto tt = t.lock();
            if (aa && tt)
                setTotal(*tt, money(parse(aa->value())));
        });
        connect(total.get(), &RxNotifier::changed, &figuresChanged, &RxNotifier::refresh);
        totals.append(total);
        amounts.append(amount);
    }
    costmastersRowTotal.assignAll(totals);
    costmastersAmount.assignAll(amounts);
    // As with the items, the first totals are worked out by hand because the signals were
    // connected after the texts had their values.
    for (qsizetype i = 0; i < costmastersList.size(); ++i)
        costmasterupdateRowTotal(i);
    costmastersReset.refresh();
    figuresChanged.refresh();
}

void Calculatorcontroller::labourmastersinitExpenseFields() {
    // Thrown before a field changes, so the kinds keep their previous figures; readAnswer catches
    // it.
    if (labourmastersList.isEmpty())
        throw JsonReadError(QStringLiteral("the answer has no labour row"));
    // Just the first labour row is used. Each kind finds its price by key, for example
    // "wiping_price", and starts at quantity 0, hence total 0.
    const QJsonObject row = labourmastersList.at(0);
    for (const LabourKind &kind : m_kinds) {
        kind.price->set(json::textForm(row, kind.key + QStringLiteral("_price"), QStringLiteral("0")));
        kind.qty->set(QStringLiteral("0"));
        kind.total->set(0.0);
    }
    updatelabourRowTotal();
    labourReset.refresh();
    figuresChanged.refresh();
}

// ---- totals ----------------------------------------------------------------------------------

void Calculatorcontroller::itemsupdateRowTotal(qsizetype index) {
    // The lists are replaced one after another, so the index is checked against each one used
    // here.
    if (index < 0 || index >= itemsRowTotal.size() || index >= itemsPrice.size() || index >= itemsQty.size())
        return;
    setTotal(*itemsRowTotal.at(index),
             money(parse(itemsPrice.at(index)->value()) * parse(itemsQty.at(index)->value())));
}

void Calculatorcontroller::costmasterupdateRowTotal(qsizetype index) {
    if (index < 0 || index >= costmastersRowTotal.size() || index >= costmastersAmount.size())
        return;
    setTotal(*costmastersRowTotal.at(index), money(parse(costmastersAmount.at(index)->value())));
}

void Calculatorcontroller::changealldish() {
    const double count = parse(dishCount.value());
    for (qsizetype i = 0; i < itemsQty.size(); ++i) {
        // The basis the row has now: a row switched to the other price keeps its quantity.
        if (itemsCostby.value().value(i, costByDish) != costByDish)
            continue;
        // The count is written in realText form, so "120" arrives in the rows as "120.0". The
        // total is then set directly and does not depend on the text's signal.
        itemsQty.at(i)->set(realText(count));
        itemsupdateRowTotal(i);
    }
}

void Calculatorcontroller::chooseCostby(qsizetype index, int costby, const QString &bookedDish) {
    // Choosing the basis a row already has does nothing, so a price or quantity typed by hand
    // survives.
    if (index < 0 || index >= itemsCostby.size() || index >= itemsList.size() || index >= itemsPrice.size() ||
        index >= itemsQty.size() || itemsCostby.at(index) == costby)
        return;
    const QJsonObject row = itemsList.at(index);
    itemsCostby.replace(index, costby);
    const QString key = costby == costByDish ? QStringLiteral("price") : QStringLiteral("otherprice");
    const QString price = json::textForm(row, key);
    // The total follows through the signals of the two texts. It may briefly combine the new
    // quantity with the old price; setting the price after it brings the final product.
    itemsQty.at(index)->set(costby == costByDish ? bookedDish : QStringLiteral("1"));
    itemsPrice.at(index)->set(price.isEmpty() ? QStringLiteral("0") : price);
}

void Calculatorcontroller::updateKindTotal(qsizetype index) {
    if (index < 0 || index >= m_kinds.size())
        return;
    // Sets the kind's own total; the sum over the kinds is written by updatelabourRowTotal.
    const LabourKind &kind = m_kinds.at(index);
    setTotal(*kind.total, money(parse(kind.price->value()) * parse(kind.qty->value())));
}

// The numbers are positions in m_kinds, 0 for wiping up to 9 for loading, so a change of order
// there must be repeated here.
void Calculatorcontroller::updatewipingTotal() { updateKindTotal(0); }
void Calculatorcontroller::updatewaiterTotal() { updateKindTotal(1); }
void Calculatorcontroller::updatemtTotal() { updateKindTotal(2); }
void Calculatorcontroller::updateboysTotal() { updateKindTotal(3); }
void Calculatorcontroller::updateprogirlsTotal() { updateKindTotal(4); }
void Calculatorcontroller::updateprocoupleTotal() { updateKindTotal(5); }
void Calculatorcontroller::updatelocalstaffTotal() { updateKindTotal(6); }
void Calculatorcontroller::updatekitchenTotal() { updateKindTotal(7); }
void Calculatorcontroller::updateghatiTotal() { updateKindTotal(8); }
void Calculatorcontroller::updateloadingTotal() { updateKindTotal(9); }

void Calculatorcontroller::updatelabourRowTotal() {
    // Starts as a known 0; an empty optional means the sum is unknown. Adding integers avoids
    // drift: 0.1 and 0.2 are 10 and 20 paise and give exactly 30.
    std::optional<qint64> sum = 0;
    for (const LabourKind &kind : m_kinds)
        sum = addPaise(sum, kind.total->value());
    labourTotal.set(sum ? double(*sum) / 100.0 : std::numeric_limits<double>::quiet_NaN());
}

std::optional<qint64> Calculatorcontroller::addPaise(std::optional<qint64> sum, double value) {
    // Once a sum is unknown it stays so, whatever is added later.
    if (!sum || !inRange(value))
        return std::nullopt;
    const qint64 total = *sum + paiseOf(value);
    // Two parts within the limit can still exceed it together, so the result is checked again.
    if (std::abs(total) > kMaxPaise)
        return std::nullopt;
    return total;
}

std::optional<qint64> Calculatorcontroller::eventTotalKnownPaise() const {
    std::optional<qint64> sum = 0;
    for (const Total &t : itemsRowTotal)
        sum = addPaise(sum, t->value());
    for (const Total &t : costmastersRowTotal)
        sum = addPaise(sum, t->value());
    // Labour enters as the sum last written to labourTotal, not from the separate kinds.
    return addPaise(sum, labourTotal.value());
}

// An unknown total reads as 0 here and cannot be told from a real 0; eventTotal gives NaN instead.
qint64 Calculatorcontroller::eventTotalPaise() const { return eventTotalKnownPaise().value_or(0); }

double Calculatorcontroller::eventTotal() const {
    const auto paise = eventTotalKnownPaise();
    return paise ? double(*paise) / 100.0 : std::numeric_limits<double>::quiet_NaN();
}

std::optional<double> Calculatorcontroller::costPerDish() const {
    const double count = parse(dishCount.value());
    // An empty or unreadable count parses to 0, and then there is no cost per dish to show.
    // Otherwise 25000 over 100 dishes gives 250, not rounded; an unknown total comes through as
    // NaN inside the optional.
    if (count == 0.0)
        return std::nullopt;
    return eventTotal() / count;
}

}  // namespace zestiva
