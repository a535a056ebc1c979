/*
 * Shows one customer's estimate lines with their total, and handles adding, editing, deleting and
 * printing them. The shared CustoestimateController holds the lines and also the values being
 * typed: the dialogs bind their fields to it, so the values have to be set before a dialog opens.
 * Cards know their line by position only, and the methods they call look the line up again. The
 * wide and the narrow page share this code, and m_wide chooses the layout, one input check and the
 * way of printing. Work that waits for the service guards itself against the page closing
 * meanwhile.
 */
#include "views/pages/Estimate/estimate_page.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "consts/glyphs.h"
#include "controllers/customer/customer_controller.h"
#include "documents/estimate_document.h"
#include "documents/pdf_file.h"
#include "platform/clock.h"
#include "platform/notices.h"
#include "services/request_support.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/translator.h"
#include "views/pages/Customer/CustoEvent/event_form.h"
#include "views/widget/money_page_parts.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/dialog_actions.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_date_picker.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_radio_button.h"
#include "views/widget/global_text_field.h"
#include "views/widget/record_list_view.h"
#include "views/widget/rounded_card.h"
#include "views/widget/plain_label.h"
#include "utils/date_time_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

namespace {

constexpr char16_t kPdf = 0xe415;

QString lineTotalText(const std::optional<Amount> &total) {
    // Money is handled as whole paise. A total that estimatePaise() cannot express that way comes
    // back without a value and is reported in words instead of as a wrong number.
    const auto paise = estimatePaise(total);
    return paise ? paiseText(*paise) : QStringLiteral("Too large");
}

// A tax rate field: digits with up to four decimals, so that a rate such as 0.125% is taken as
// typed (the money fields keep two).
GlobalTextField *rateField(TextController &text, const QString &hintKey, const QString &labelKey,
                           const QString &objectName) {
    TextFieldOptions options;
    options.customFormatters = {[](const QString &typed) {
        // Keeps the longest valid start of the text and drops the rest: "0.12567" becomes
        // "0.1256", "18%" becomes "18", and ".5" becomes empty because a digit must come first. A
        // trailing point as in "5." is kept, so that decimals can still be typed after it.
        static const QRegularExpression re(QStringLiteral("^\\d+\\.?\\d{0,4}"));
        const QRegularExpressionMatch m = re.match(typed);
        return m.hasMatch() ? m.captured(0) : QString();
    }};
    options.onPressed = [&text] { text = QString(); };
    GlobalTextField *field = globalTextFormField(text, trKey(hintKey), trKey(labelKey), options);
    field->input()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setObjectName(objectName);
    return field;
}

// A missing amount gives an empty text and not a zero, both on the card and in the edit dialog.
QString amountText(const std::optional<Amount> &a) { return a ? decimalText(a->sent()) : QString(); }

}  // namespace

EstimatePage::EstimatePage(const QString &routeName, bool wide, QString cusid_, QString customerName_, QWidget *parent)
    : Page(parent), cusid(std::move(cusid_)), customerName(std::move(customerName_)), m_wide(wide) {
    // The arguments with a trailing underscore have been moved from by now, so the body has to use
    // the members cusid and customerName.
    setObjectName(routeName);
    m_ctrl = Registry::put<CustoestimateController>();
    m_network = Registry::put<NetworkStatusController>();
    // The lines of another customer are never shown under this one's name.
    m_ctrl->showCustomer(cusid);
}

QString EstimatePage::totalText() const {
    // The sum starts at zero, so an empty list shows a zero total. Lines of 15050 and 4950 paise
    // add up to 20000. The running sum is itself optional and goes back into estimateSum() for
    // each line; if it ends without a value, the page shows the words instead of a number.
    std::optional<qint64> paise = 0;
    for (const custoestimatedata &line : m_ctrl->lines())
        paise = estimateSum(paise, estimatePaise(line.total));
    return paise ? paiseText(*paise) : QStringLiteral("Too large");
}

void EstimatePage::build() {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color::Bg);
    setPalette(pal);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *total = new PlainLabel(this);
    total->setObjectName(QStringLiteral("estimateTotal"));
    boldTextStyle(16, color::TextBlack).applyTo(total);
    // Held through a QPointer and tested in showTotal, since the label is a child widget that may
    // be destroyed before the page's last use of it.
    m_total = total;
    // No total is shown for lines that could not be loaded.
    auto showTotal = [this] {
        if (!m_total)
            return;
        m_total->setText(trKey(QStringLiteral("Total")) + QStringLiteral(" : ") + totalText());
        m_total->setVisible(!m_ctrl->linesLoad.hasFailed());
    };
    // Two notifiers are needed: the text depends on the lines, the visibility on the state of
    // their load. The direct call afterwards covers the state at opening, which no signal
    // announces.
    connect(&m_ctrl->lines, &RxNotifier::changed, total, showTotal);
    connect(&m_ctrl->linesLoad, &RxNotifier::changed, total, showTotal);
    showTotal();

    QToolButton *add = glyphButton(
        glyph::add, color::Submit, QStringLiteral("addLine"), QStringLiteral("Add"), [this] { openAddDialog(); }, this);
    QToolButton *pdf = glyphButton(
        kPdf, color::Delete, QStringLiteral("pdfButton"), QStringLiteral("Pdf"), [this] { openPdfDialog(); }, this);
    const QString title =
        m_wide ? trKey(QStringLiteral("Estimate List"))
               : trKey(QStringLiteral("Estimate")) + QStringLiteral(" (") + customerName + QStringLiteral(")");
    // The total and the add button are made once for both layouts. The wide page puts them into
    // the app bar, while the narrow page has room there for the PDF button only and moves the
    // other two into the bar at the foot.
    QList<QWidget *> actions;
    if (m_wide)
        actions = {total, add, pdf};
    else
        actions = {pdf};
    AppBar *bar = appBar(color::Bg, this, actions, title);
    column->addWidget(bar);

    auto *list = new RecordListView<custoestimatedata>(
        m_ctrl->lines,
        [this](const custoestimatedata &line, const CardContext &at) { return lineCard(line, at.position); }, this);
    list->setObjectName(QStringLiteral("estimateLines"));
    // A refresh asks for the lines of this page's customer again. The result comes back through
    // m_ctrl->lines, which feeds both the list and the total.
    list->online(m_network->isConnected).loads(m_ctrl->linesLoad).onRefresh([this] {
        spawn(m_ctrl->getsingleestimate(cusid));
    });
    list->layout()->setContentsMargins(m_wide ? 16 : 8, 8, m_wide ? 16 : 8, 8);
    column->addWidget(list, 1);

    // Added to the column after the list, which has the only stretch, so the bar stays at the
    // bottom edge while the lines scroll above it.
    if (!m_wide) {
        auto *foot = new QWidget(this);
        foot->setObjectName(QStringLiteral("totalBar"));
        foot->setAutoFillBackground(true);
        QPalette fp = foot->palette();
        fp.setColor(QPalette::Window, color::white);
        foot->setPalette(fp);
        auto *row = new QHBoxLayout(foot);
        row->setContentsMargins(16, 6, 8, 6);
        row->addWidget(total, 1);
        row->addWidget(add);
        column->addWidget(foot);
    }
}

QWidget *EstimatePage::lineCard(const custoestimatedata &line, int position) {
    // Made without a parent, because the list that asks for the card is the one to place it. The
    // buttons below capture the position and not the line, so editLine() and askDelete() have to
    // check it against the lines held at the time of the click.
    auto *card = new RoundedCard(12, color::CardWhite, nullptr);
    card->setObjectName(QStringLiteral("line_%1").arg(position));
    card->setShadow(std::nullopt);
    card->setLine(color::DarkGrey, 1);
    // With Maximum the height hint is the upper limit, so a short list leaves free space below its
    // cards instead of stretching them.
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *row = new QHBoxLayout(card);
    const int m = RoundedCard::kShadowRoom;
    row->setContentsMargins(m + 12, m + 8, m + 10, m + 8);
    row->setSpacing(10);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    lines->addWidget(
        labelLine(QStringLiteral("Details"), line.details.value_or(QString()), QStringLiteral("details"), card));
    lines->addWidget(labelLine(QStringLiteral("Quantity"), amountText(line.qty), QStringLiteral("qty"), card));
    lines->addWidget(labelLine(QStringLiteral("Rate"), amountText(line.rate), QStringLiteral("rate"), card));
    lines->addWidget(labelLine(QStringLiteral("Date"), serviceDayTextOrToday(line.cdate.value_or(QString())),
                               QStringLiteral("date"), card));
    QLabel *total = labelLine(QStringLiteral("Total"), lineTotalText(line.total), QStringLiteral("lineTotal"), card);
    total->setAutoFillBackground(true);
    QPalette tp = total->palette();
    tp.setColor(QPalette::Window, color::lightGray);
    total->setPalette(tp);
    total->setContentsMargins(6, 2, 6, 2);
    lines->addWidget(total);
    row->addLayout(lines, 1);

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    // This stretch and the one after the buttons centre them vertically, whether there is one
    // button or two.
    buttons->addStretch();
    buttons->addWidget(actionButton(
        QStringLiteral("Edit"), color::Edit, QStringLiteral("editLine"), [this, position] { editLine(position); },
        card));
    // A line made from an event goes with its event: it is never deleted here.
    if (line.isExtra())
        buttons->addWidget(actionButton(
            QStringLiteral("Delete"), color::Delete, QStringLiteral("deleteLine"),
            [this, position] { askDelete(position); }, card));
    buttons->addStretch();
    row->addLayout(buttons);
    return card;
}

void EstimatePage::lineDialog(bool adding, const QString &lineId) {
    // openFormDialog() takes this pointer by reference and sets it to the layout of the new panel,
    // so it is usable only after that call. The fields added to it edit the controller's details,
    // qty, rate and cdate directly, and whatever those hold at this moment is what the dialog
    // shows.
    QVBoxLayout *body = nullptr;
    QWidget *panel = openFormDialog(adding ? QStringLiteral("addLineDialog") : QStringLiteral("editLineDialog"),
                                    trKey(adding ? QStringLiteral("Add") : QStringLiteral("Update")), body);
    body->addWidget(textField(m_ctrl->details, QStringLiteral("Enter Details"), QStringLiteral("Details"),
                              QStringLiteral("detailsField")));
    body->addWidget(numberField(m_ctrl->qty, QStringLiteral("Enter Quantity"), QStringLiteral("Quantity"),
                                QStringLiteral("qtyField")));
    body->addWidget(
        numberField(m_ctrl->rate, QStringLiteral("Enter Rate"), QStringLiteral("Rate"), QStringLiteral("rateField")));
    auto *date =
        new GlobalDatePicker(m_ctrl->cdate, trKey(QStringLiteral("From Date")) + QStringLiteral(" :"), 16, {}, panel);
    date->setObjectName(QStringLiteral("dateField"));
    body->addWidget(date);
    // The submit action can run, and its request can end, after the page or the dialog has gone,
    // so both are held weakly and tested before use.
    QPointer<EstimatePage> self(this);
    QPointer<QWidget> dialog(panel);
    auto submit = [self, dialog, adding, lineId] {
        if (!self)
            return;
        // The line dialog closes once the service has taken the line; a refused line leaves it open.
        const auto close = [dialog] {
            if (dialog)
                Navigator::instance().remove(dialog);
        };
        if (adding) {
            // Only the narrow page insists on details, and only for a new line. Trimming makes a
            // text of nothing but spaces count as empty. The dialog stays open after the notice,
            // so that nothing typed is lost.
            if (!self->m_wide && self->m_ctrl->details().trimmed().isEmpty()) {
                Notices::notice(QStringLiteral("Please enter details field"));
                return;
            }
            // close is passed along instead of being called here, because the outcome is not known
            // until the service has answered.
            spawn(self->m_ctrl->addsingleestimate(self->cusid, close));
        } else {
            spawn(self->m_ctrl->updateestimate(self->cusid, lineId, close));
        }
    };
    body->addSpacing(8);
    QWidget *submitButton = actionButton(adding ? QStringLiteral("ADD") : QStringLiteral("Update"), color::Submit,
                                         QStringLiteral("submitLine"), submit, panel);
    submitButton->setProperty(Navigator::defaultButtonProperty, true);
    body->addWidget(submitButton);
}

void EstimatePage::openAddDialog() {
    // The fields are bound to the controller, so without this step the values of a line edited
    // earlier would appear in the new one.
    m_ctrl->clear();
    lineDialog(true, QString());
}

void EstimatePage::editLine(int position) {
    // The position comes from a card drawn earlier, and the list may have become shorter since.
    if (position < 0 || position >= m_ctrl->lines.size())
        return;
    // A copy, so the values stay the same even if the held lines are replaced while they are being
    // used.
    const custoestimatedata line = m_ctrl->lines.at(position);
    // A line made from an event is changed in the event's own form, so it leaves here before the
    // controller's input fields are touched.
    if (!line.isExtra()) {
        spawn(openEvent(line));
        return;
    }
    // Clearing has to come before the assignments, or it would wipe them, and all of them have to
    // come before lineDialog() shows the fields.
    m_ctrl->clear();
    m_ctrl->details = line.details.value_or(QString());
    m_ctrl->qty = amountText(line.qty);
    m_ctrl->rate = amountText(line.rate);
    // A date that is missing or cannot be read is replaced by the present time, so that the picker
    // has a valid value to start from.
    m_ctrl->cdate = serviceDateTime(line.cdate.value_or(QString())).value_or(Clock::now());
    lineDialog(false, QString::number(line.id.value_or(0)));
}

QCoro::Task<> EstimatePage::openEvent(custoestimatedata line) {
    // Everything needed after the wait is prepared before it. The line is a parameter by value and
    // therefore lives in the coroutine, while customerName belongs to the page and is copied into
    // a local.
    QPointer<EstimatePage> self(this);
    const QString eventId = QString::number(line.id.value_or(0));
    const QString customer = QString::number(line.cusid.value_or(0));
    const QString name = customerName;
    const QString details = line.details.value_or(QString());
    const bool loaded = co_await customerController()->fetchSingalCustoEvent(eventId);
    // If the page was closed during the fetch, nothing more happens: neither a form nor a notice
    // turns up on another screen.
    if (!self)
        co_return;
    // The form opens only on the event's own record, never on an emptied form.
    if (!loaded) {
        Notices::notice(QStringLiteral("Please try again"));
        co_return;
    }
    Navigator::instance().push(new EventForm(eventId, customer, name, details, details, details, false));
}

void EstimatePage::askDelete(int position) {
    // The card offers Delete for hand-made lines only, but this method is public and the line at a
    // position can change, so both conditions are tested again here.
    if (position < 0 || position >= m_ctrl->lines.size() || !m_ctrl->lines.at(position).isExtra())
        return;
    // The id is read before the question is shown, so the answer applies to the line that was
    // asked about, even if the list is reloaded meanwhile. The callback owns a share of the
    // controller and copies of the ids, and so does not need the page.
    const QString id = QString::number(m_ctrl->lines.at(position).id.value_or(0));
    auto ctrl = m_ctrl;
    const QString customer = cusid;
    confirmDialog([ctrl, id, customer, position] { spawn(ctrl->deleteestimate(id, customer, position)); },
                  trKey(QStringLiteral("Are you sure for delete this estimate?")));
}

void EstimatePage::openPdfDialog() {
    QVBoxLayout *body = nullptr;
    QWidget *panel = openFormDialog(QStringLiteral("pdfDialog"),
                                    trKey(QStringLiteral("Choose PDF Type")) + QStringLiteral("  :"), body);
    // The order matters, because the index in this list is stored as pdfType: 0 is the plain
    // estimate, 1 is with GST and 2 without. The tax section below tests for 1, so a new type
    // belongs at the end.
    const QStringList types{trKey(QStringLiteral("Estimate")), trKey(QStringLiteral("With GST")),
                            trKey(QStringLiteral("Without GST"))};
    auto ctrl = m_ctrl;
    // The controller keeps the type, so the dialog opens on the last choice. QStringList::value()
    // accepts an index outside the list, where at() would not.
    auto *choice = new GlobalRadioButton(
        types, types.value(ctrl->pdfType()), [ctrl, types](const QString &t) { ctrl->pdfType = int(types.indexOf(t)); },
        color::white, panel);
    choice->setObjectName(QStringLiteral("pdfType"));
    body->addWidget(choice);

    auto *taxes = new QWidget(panel);
    taxes->setObjectName(QStringLiteral("taxSection"));
    auto *taxColumn = new QVBoxLayout(taxes);
    taxColumn->setContentsMargins(0, 0, 0, 0);
    auto *taxTitle = new PlainLabel(trKey(QStringLiteral("Choose Tax")) + QStringLiteral("  :"), taxes);
    mediumTextStyle(15, color::TextBlack).applyTo(taxTitle);
    taxColumn->addWidget(taxTitle);
    taxColumn->addWidget(
        rateField(ctrl->cgst, QStringLiteral("Enter CGST(%)"), QStringLiteral("CGST(%)"), QStringLiteral("cgstField")));
    taxColumn->addWidget(
        rateField(ctrl->sgst, QStringLiteral("Enter SGST(%)"), QStringLiteral("SGST(%)"), QStringLiteral("sgstField")));
    // The third tax reads "LGST" on the wide page and "IGST" on the narrow one.
    const QString third = m_wide ? QStringLiteral("LGST(%)") : QStringLiteral("IGST(%)");
    // Only the wording differs between the two pages: both labels write to the same igst value.
    taxColumn->addWidget(rateField(ctrl->igst, QStringLiteral("Enter ") + third, third, QStringLiteral("igstField")));
    body->addWidget(taxes);
    // Hiding the section leaves the rates in the controller untouched, so they are still there
    // when the user switches back to the GST type.
    auto showTaxes = [taxes, ctrl] { taxes->setVisible(ctrl->pdfType() == 1); };
    connect(&ctrl->pdfType, &RxNotifier::changed, taxes, showTaxes);
    showTaxes();

    QPointer<EstimatePage> self(this);
    body->addSpacing(8);
    addCancelOkRow(body, panel, QStringLiteral("pdf"), [self] {
        if (self)
            spawn(self->print());
    });
}

QCoro::Task<> EstimatePage::print() {
    // The members needed later are copied before the first wait, because the page may be closed
    // while the document is being made. A customer named "Sample" gives the suggested file name
    // "estimate(Sample)".
    QPointer<EstimatePage> self(this);
    auto ctrl = m_ctrl;
    const QString customer = cusid;
    const QString name = QStringLiteral("estimate(") + customerName + QStringLiteral(")");
    if (m_wide) {
        const QString html = co_await ctrl->generateestimatepdfwindows(customer);
        // An empty result means there is nothing to print, and a closed page leaves no window to
        // show the save dialog over.
        if (html.isEmpty() || !self)
            co_return;
        PdfFileOptions options;
        options.suggestedName = name;
        options.page = PageSetup::a4();
        options.route = PdfRoute::SaveAs;
        co_await htmlToPdfFile(QPointer<QWidget>(self.data()), html, options);
    } else {
        const QString title = customerName;
        // Lives until the end of this block, and so spans the whole wait below. It is released on
        // every way out, including an exception.
        LoaderScope busy;
        co_await ctrl->generateestimatepdf(customer, QPointer<QWidget>(self.data()), title);
    }
}

}  // namespace zestiva
