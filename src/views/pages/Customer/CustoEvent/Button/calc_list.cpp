/*
 * Shows and edits one event's cost figures as cards in three tabs under a header of totals. The
 * figures live in the shared controller: fields write into its text objects, and the labels follow
 * its change signals. build() sets up the frame and the connections; from then on a signal either
 * renews the header or throws a tab's content away and has tabContent() make it anew. Narrow
 * windows get one column of cards, wide ones two.
 */
#include "views/pages/Customer/CustoEvent/Button/calc_list.h"

#include "services/request_support.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/calculator_controller.h"
#include "controllers/network_status_controller.h"
#include "platform/async.h"
#include "platform/registry.h"
#include "platform/translator.h"
#include "utils/name_by_language.h"
#include "views/pages/screen_frame.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/global_nodata.h"
#include "views/widget/global_radio_button.h"
#include "views/widget/global_text_field.h"
#include "views/widget/rounded_card.h"
#include "views/widget/plain_label.h"
#include "views/widget/tab_look.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// Keeps a row's texts and totals alive as long as the card that edits them, so a card that
// outlives a new load never reads freed fields.
class Keeper : public QObject {
public:
    // The card is the parent, so Qt deletes the keeper with it, and the held references are
    // dropped at that moment.
    Keeper(QObject *parent, std::vector<std::shared_ptr<QObject>> held) : QObject(parent), m_held(std::move(held)) {}

private:
    // Plain QObject pointers let texts and totals share one list; each shared pointer still
    // deletes its object by its real type.
    std::vector<std::shared_ptr<QObject>> m_held;
};

// Picks the stored name by interface language. The key starts as the English one, so a language
// value outside the three cases would read that too.
QString costHeadName(const QJsonObject &row) {
    QString key = QStringLiteral("cat_eng");
    switch (interfaceNameField()) {
    case NameField::eng:
        break;
    case NameField::hin:
        key = QStringLiteral("cat_hin");
        break;
    case NameField::oth:
        key = QStringLiteral("cat_guj");
        break;
    }
    const QJsonValue v = row.value(key);
    // A missing or non-text value gives "N/A" without trying another language, while an empty text
    // is returned as it stands.
    return v.isString() ? v.toString() : QStringLiteral("N/A");
}

RoundedCard *card(QWidget *parent = nullptr) {
    auto *c = new RoundedCard(12, Qt::white, parent);
    c->setShadow(RoundedCard::softShadow());
    return c;
}

QLabel *label(const QString &text, const TextStyle &style, QWidget *parent) {
    auto *l = new PlainLabel(text, parent);
    l->setWordWrap(true);
    style.applyTo(l);
    return l;
}

// The press handler holds `text` by reference, so the text object has to outlive the field. Cards
// of the item and cost tabs see to that with a Keeper; the header and the labour cards pass a
// callback that holds the controller.
GlobalTextField *numberField(TextController &text, const QString &label, const QString &name,
                             std::function<void()> changed = {}) {
    TextFieldOptions options;
    options.inputType = QStringLiteral("number");
    options.boxShadow = std::nullopt;
    if (changed)
        options.onChanged = [changed](const QString &) { changed(); };
    // Empties the field and then calls `changed` itself, so that a cleared figure goes through the
    // same recalculation as a typed one.
    options.onPressed = [&text, changed] {
        text.set(QString());
        if (changed)
            changed();
    };
    auto *field = globalTextFormField(text, label, label, options);
    field->setObjectName(name);
    return field;
}

QString totalText(double value) {
    return trKey(QStringLiteral("Total")) + QStringLiteral(" : ") + Calculatorcontroller::figureText(value);
}

}  // namespace

CalcList::CalcList(QString dishes, QWidget *parent) : Page(parent), bookedDish(std::move(dishes)) {
    setObjectName(QStringLiteral("CalcList"));
}

QString CalcList::perDishText(const Calculatorcontroller &ctrl) {
    const auto perDish = ctrl.costPerDish();
    return perDish ? Calculatorcontroller::figureText(*perDish) : QStringLiteral("-");
}

// A width of 767 gives one column and 768 gives two. resizeEvent() compares the result with
// m_columns, the count the tabs were last built with.
int CalcList::columns() const { return width() < 768 ? 1 : 2; }

void CalcList::build() {
    m_ctrl = Registry::put<Calculatorcontroller>();
    m_network = Registry::put<NetworkStatusController>();
    // A rebuild (a change of interface language) drops the old content and its connections.
    delete m_links;
    // Context object of the controller connections below: deleting it cuts them all together.
    // Without it each language change would add another set, and one signal would rebuild the same
    // tab several times.
    m_links = new QObject(this);
    QObject *links = m_links;
    // Must be set before the first tab is made, since tabContent() divides by it and it starts at
    // 0.
    m_columns = columns();
    const auto [column, bar] = screenFrame(this, trKey(QStringLiteral("Calculator")));
    installDrawer(this, bar);  // the language can be changed here too

    // Header: the dish count on the left, the event's figures on the right.
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(12, 4, 16, 4);
    auto ctrl = m_ctrl;
    row->addWidget(numberField(ctrl->dishCount, trKey(QStringLiteral("Dish Price")), QStringLiteral("dishCountField"),
                               [ctrl] { ctrl->changealldish(); }),
                   1);
    auto *figures = new QVBoxLayout;
    figures->setSpacing(2);
    m_total = label(QString(), boldTextStyle(16, color::TextBlack), header);
    m_total->setObjectName(QStringLiteral("calcTotal"));
    m_perDish = label(QString(), mediumTextStyle(15, color::Blue), header);
    m_perDish->setObjectName(QStringLiteral("calcPerDish"));
    figures->addWidget(m_total);
    figures->addWidget(m_perDish);
    row->addLayout(figures, 1);
    column->addWidget(header);
    connect(&ctrl->figuresChanged, &RxNotifier::changed, links, [this] { refreshHeader(); });
    // The cost per dish depends on the dish count, so the header listens to the count as well as
    // to the figures.
    connect(&ctrl->dishCount, &RxNotifier::changed, links, [this] { refreshHeader(); });
    // The signals only report later changes, so the first texts are set by hand.
    refreshHeader();

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("calcTabs"));
    applyTabLook(m_tabs);
    // The order must match the Tab enum, because the loop index is cast to Tab: "labour" at 1 is
    // labourTab. The same words serve as translation keys and in the object names.
    const char *names[] = {"ITEMS", "labour", "extra"};
    for (int t = 0; t < 3; ++t) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("calcTab_%1").arg(QLatin1String(names[t])));
        // Stored before rebuildTab() is called, which returns without drawing when the tab has no
        // layout yet.
        m_pages[t] = new QVBoxLayout(page);
        m_pages[t]->setContentsMargins(0, 0, 0, 0);
        m_tabs->addTab(page, trKey(QLatin1String(names[t])));
        rebuildTab(Tab(t));
    }
    m_tabs->setCurrentIndex(0);
    column->addWidget(m_tabs, 1);

    // These four connections redraw a single tab each, so the fields of the other tabs keep their
    // widgets and their cursor.
    connect(&ctrl->itemsReset, &RxNotifier::changed, links, [this] { rebuildTab(itemsTab); });
    connect(&ctrl->labourReset, &RxNotifier::changed, links, [this] { rebuildTab(labourTab); });
    connect(&ctrl->labourmastersList, &RxNotifier::changed, links, [this] { rebuildTab(labourTab); });
    connect(&ctrl->costmastersReset, &RxNotifier::changed, links, [this] { rebuildTab(extraTab); });
    // Connection and load state decide what all three tabs show, so a change of either redraws
    // them all.
    connect(&m_network->isConnected, &RxNotifier::changed, links, [this] {
        for (int t = 0; t < 3; ++t)
            rebuildTab(Tab(t));
    });
    connect(&ctrl->costLoad, &RxNotifier::changed, links, [this] {
        refreshHeader();
        for (int t = 0; t < 3; ++t)
            rebuildTab(Tab(t));
    });
    // F5 loads a failed load again; on a loaded calculator it would throw away typed figures.
    addRefreshKey(this, [this] {
        if (m_ctrl && m_ctrl->costLoad.hasFailed())
            reload();
    });
    // After a write of its figures whose outcome stays unknown the calculator shows what the
    // service holds.
    WriteOutcome::instance().addListReload(this, [this] { reload(); });
}

// Only starts the load. The tabs and the header are redrawn by the costLoad connection when the
// state of the load changes.
void CalcList::reload() {
    if (m_ctrl)
        spawn(m_ctrl->reload());
}

void CalcList::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    // Before build() there are no tabs to lay out. Afterwards the cards are made anew only when
    // the column count changes: going from 900 to 800 pixels keeps the fields and their focus,
    // going from 800 to 700 rebuilds them.
    if (!m_tabs || columns() == m_columns)
        return;
    m_columns = columns();
    for (int t = 0; t < 3; ++t)
        rebuildTab(Tab(t));
}

void CalcList::refreshHeader() {
    if (!m_total || !m_ctrl)
        return;
    // No figure is taken from a load that failed.
    const bool failed = m_ctrl->costLoad.hasFailed();
    // The labels are hidden, not removed, and their texts are still set below, so they come back
    // up to date once the load is no longer failed.
    m_total->setVisible(!failed);
    m_perDish->setVisible(!failed);
    m_total->setText(totalText(m_ctrl->eventTotal()));
    m_perDish->setText(trKey(QStringLiteral("Per Dish")) + QStringLiteral(" : ") + perDishText(*m_ctrl));
}

// Replaces the whole content of a tab. Typed figures survive this because they stand in the
// controller's text objects and not in the widgets.
void CalcList::rebuildTab(Tab tab) {
    QVBoxLayout *layout = m_pages[tab];
    if (!layout)
        return;
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Out of the page at once; deleted once the signal that got here has returned.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        // The layout item is separate from its widget and takeAt() hands over its ownership, so it
        // is deleted on its own.
        delete item;
    }
    layout->addWidget(tabContent(tab));
}

// The order of the checks matters. A lost connection hides even loaded figures, and a failed load
// is tested before the row count so that it does not pass for an empty list. The widget returned
// has no parent yet; rebuildTab() gives it one by adding it to the layout.
QWidget *CalcList::tabContent(Tab tab) {
    if (!m_network->isConnected.value()) {
        auto *offline = new PlainLabel;
        offline->setObjectName(QStringLiteral("calcOffline"));
        offline->setAlignment(Qt::AlignCenter);
        QPixmap picture(QStringLiteral(":/assets/Nointernet.png"));
        if (!picture.isNull())
            offline->setPixmap(picture.scaled(260, 260, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return offline;
    }
    // A failed load says why where the rows stand, with the way to load it again.
    if (m_ctrl->costLoad.hasFailed()) {
        // The QPointer turns null when the page is destroyed, so a press arriving after that does
        // nothing.
        auto *failed = new ListLoadFailed(m_ctrl->costLoad.failureText(), [self = QPointer(this)] {
            if (self)
                self->reload();
        });
        // The first tab has the plain name, the others carry their number: calcLoadFailed,
        // calcLoadFailed_1 and calcLoadFailed_2.
        failed->setObjectName(tab == itemsTab ? QStringLiteral("calcLoadFailed")
                                              : QStringLiteral("calcLoadFailed_%1").arg(int(tab)));
        return failed;
    }
    const Calculatorcontroller &c = *m_ctrl;
    // The lists of a tab are read side by side by index, so only rows present in all of them are
    // shown. With 5 items but 4 prices there are 4 cards, and no at() call goes past an end.
    const qsizetype rows = tab == itemsTab    ? std::min({c.itemsList.size(), c.itemsPrice.size(), c.itemsQty.size(),
                                                          c.itemsRowTotal.size(), c.itemsCostby.size()})
                           : tab == labourTab ? c.labourmastersList.size()
                                              : std::min(c.costmastersList.size(), c.costmastersAmount.size());
    if (rows == 0) {
        auto *none = new GlobalNodata(color::Bg);
        none->setObjectName(QStringLiteral("calcNodata"));
        return none;
    }
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(12, 10, 12, 16);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    int cell = 0;
    // Fills the grid row by row: with two columns, cell 3 lands in row 1, column 1; with one
    // column it lands in row 3.
    const auto add = [&](QWidget *w) {
        grid->addWidget(w, cell / m_columns, cell % m_columns);
        ++cell;
    };
    if (tab == itemsTab) {
        for (int i = 0; i < int(rows); ++i)
            add(itemCard(i));
    } else if (tab == labourTab) {
        // Each row yields one card per kind, kept together by row, so 2 rows and 10 kinds make 20
        // cards.
        for (int r = 0; r < int(rows); ++r) {
            for (int k = 0; k < int(c.labourKinds().size()); ++k)
                add(labourCard(c.labourmastersList.at(r), r, k));
        }
    } else {
        for (int i = 0; i < int(rows); ++i)
            add(costCard(i));
    }
    // The empty row after the last card takes the spare height, which keeps a few cards at the top
    // instead of spreading them out.
    grid->setRowStretch(grid->rowCount(), 1);
    for (int col = 0; col < m_columns; ++col)
        grid->setColumnStretch(col, 1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("calcScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    paintOnBackground(scroll);
    return scroll;
}

QWidget *CalcList::itemCard(int index) {
    const auto ctrl = m_ctrl;
    const QJsonObject row = ctrl->itemsList.at(index);
    // Copies of the shared pointers, so the lambdas below go on with this row's objects even after
    // the controller has replaced its lists.
    const auto price = ctrl->itemsPrice.at(index);
    const auto qty = ctrl->itemsQty.at(index);
    const auto total = ctrl->itemsRowTotal.at(index);
    auto *box = card();
    box->setObjectName(QStringLiteral("itemCard_%1").arg(index));
    new Keeper(box, {price, qty, total});
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(14 + RoundedCard::kShadowRoom, 10, 14, 10);
    col->setSpacing(4);
    col->addWidget(label(trKey(QStringLiteral("Item Name")) + QStringLiteral(" : ") +
                             nameByLanguage(row, QStringLiteral("name"), QStringLiteral("N/A")),
                         boldTextStyle(15, color::TextBlack), box));

    // The radio pair.
    auto *radios = new QHBoxLayout;
    radios->setSpacing(2);
    RadioMark *marks[2];
    const char *captions[] = {"DISH", "Other"};
    const char *names[] = {"dishRadio_%1", "otherRadio_%1"};
    for (int v = 0; v < 2; ++v) {
        marks[v] = new RadioMark(box);
        marks[v]->setObjectName(QString::fromLatin1(names[v]).arg(index));
        radios->addWidget(marks[v]);
        radios->addWidget(label(trKey(QLatin1String(captions[v])), mediumTextStyle(14, color::TextBlack), box));
        radios->addSpacing(14);
    }
    radios->addStretch(1);
    col->addLayout(radios);

    // The two fields, labelled by the row's basis and laid out again when it changes.
    auto *fields = new QWidget(box);
    auto *fieldRow = new QHBoxLayout(fields);
    fieldRow->setContentsMargins(0, 0, 0, 0);
    fieldRow->setSpacing(8);
    col->addWidget(fields);
    // The basis the fields were last laid out for; -1 means none yet, so the first call builds
    // them. It is shared because the lambda is copied into several connections, which must all see
    // the same value.
    auto shown = std::make_shared<int>(-1);
    const auto layoutFields = [ctrl, index, price, qty, fieldRow, marks0 = marks[0], marks1 = marks[1], shown] {
        // value() falls back to the dish basis when the list has become shorter than this row's
        // index, where at() would fail.
        const int basis = ctrl->itemsCostby.value().value(index, costByDish);
        marks0->setChecked(basis == costByDish);
        marks1->setChecked(basis != costByDish);
        // The signal covers the whole list, so a choice in row 3 also calls this for row 0. There
        // the basis is unchanged, and the fields stay with their cursor.
        if (*shown == basis)
            return;
        *shown = basis;
        while (QLayoutItem *item = fieldRow->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const bool perDish = basis == costByDish;
        fieldRow->addWidget(
            numberField(*price, trKey(perDish ? QStringLiteral("Price") : QStringLiteral("Other Price")),
                        QStringLiteral("itemPrice_%1").arg(index)),
            1);
        fieldRow->addWidget(numberField(*qty, trKey(perDish ? QStringLiteral("DISH") : QStringLiteral("Other")),
                                        QStringLiteral("itemQty_%1").arg(index)),
                            1);
    };
    layoutFields();
    connect(&ctrl->itemsCostby, &RxNotifier::changed, box, layoutFields);
    // A press on the chosen button changes nothing; the marks are set again from the row, since
    // a press also toggles the mark it lands on.
    const QString dishes = bookedDish;
    for (int v = 0; v < 2; ++v) {
        const int value = v == 0 ? costByDish : costByOther;
        // The booked dish count goes along because choosing DISH puts it into the quantity. If the
        // choice has already redrawn the fields through the signal, the call after it only sets
        // the marks.
        connect(marks[v], &QAbstractButton::clicked, box, [ctrl, index, value, dishes, layoutFields] {
            ctrl->chooseCostby(index, value, dishes);
            layoutFields();
        });
    }

    auto *sum = label(totalText(total->value()), mediumTextStyle(15, color::Blue), box);
    sum->setObjectName(QStringLiteral("itemTotal_%1").arg(index));
    // The label is the context, so the connection ends with it, and the captured pointer keeps the
    // total alive until then.
    connect(total.get(), &RxNotifier::changed, sum, [sum, total] { sum->setText(totalText(total->value())); });
    col->addWidget(sum);
    return box;
}

// The row supplies only the name shown. Price, quantity and total are taken from the kind, which
// points into the controller.
QWidget *CalcList::labourCard(const QJsonObject &row, int rowIndex, int kindIndex) {
    const auto ctrl = m_ctrl;
    const Calculatorcontroller::LabourKind kind = ctrl->labourKinds().at(kindIndex);
    auto *box = card();
    box->setObjectName(QStringLiteral("labourCard_%1_%2").arg(kind.key).arg(rowIndex));
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(14 + RoundedCard::kShadowRoom, 10, 14, 10);
    col->setSpacing(4);
    col->addWidget(
        label(trKey(kind.label) + QStringLiteral(" : ") + nameByLanguage(row, kind.key, QStringLiteral("N/A")),
              boldTextStyle(15, color::TextBlack), box));
    // Item fields pass no callback, but here an edit has to call the controller: first for the
    // edited kind, then for labour as a whole. Capturing `ctrl` also keeps the texts behind the
    // fields alive.
    const auto changed = [ctrl, kindIndex] {
        ctrl->updateKindTotal(kindIndex);
        ctrl->updatelabourRowTotal();
    };
    auto *fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(8);
    fieldRow->addWidget(numberField(*kind.price, trKey(QStringLiteral("Price")),
                                    QStringLiteral("labourPrice_%1_%2").arg(kind.key).arg(rowIndex), changed),
                        1);
    fieldRow->addWidget(numberField(*kind.qty, trKey(QStringLiteral("QTY")),
                                    QStringLiteral("labourQty_%1_%2").arg(kind.key).arg(rowIndex), changed),
                        1);
    col->addLayout(fieldRow);
    // A plain pointer is enough, since the lambda runs only on a signal sent by this very total.
    Rx<double> *total = kind.total;
    auto *sum = label(totalText(total->value()), mediumTextStyle(15, color::Blue), box);
    sum->setObjectName(QStringLiteral("labourTotal_%1_%2").arg(kind.key).arg(rowIndex));
    connect(total, &RxNotifier::changed, sum, [sum, total] { sum->setText(totalText(total->value())); });
    col->addWidget(sum);
    return box;
}

QWidget *CalcList::costCard(int index) {
    const auto ctrl = m_ctrl;
    const QJsonObject row = ctrl->costmastersList.at(index);
    const auto amount = ctrl->costmastersAmount.at(index);
    auto *box = card();
    box->setObjectName(QStringLiteral("costCard_%1").arg(index));
    // No lambda on this card holds the amount, so the keeper alone keeps it alive once the
    // controller drops it from its list.
    new Keeper(box, {amount});
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(14 + RoundedCard::kShadowRoom, 10, 14, 10);
    col->setSpacing(4);
    col->addWidget(
        label(trKey(QStringLiteral("Category_Name")) + costHeadName(row), boldTextStyle(15, color::TextBlack), box));
    col->addWidget(numberField(*amount, QStringLiteral("Price"), QStringLiteral("costAmount_%1").arg(index)));
    return box;
}

}  // namespace zestiva
