/*
 * Collects the language, colour mode, size and badge colour of an event's menu cards, then makes
 * the card sheets and saves or shows them. The widgets read from and write to the shared
 * controller, and print() takes the size and language from it once the dialog has closed. The
 * overlay is up only while the cards are being made and comes down before an error is shown or a
 * document opened. The naming helper at the end also serves the table card dialog.
 */
#include "views/pages/Customer/CustoEvent/menu_card_dialog.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/documents/custo_menucard_controller.h"
#include "documents/pdf_file.h"
#include "platform/global_loader.h"
#include "platform/async.h"
#include "platform/console.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "views/pages/Customer/CustoEvent/event_dialog_parts.h"
#include "views/pages/Customer/CustoEvent/event_pdf_dialog.h"
#include "views/widget/generate_pdf.h"
#include "views/widget/focus_ring.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_radio_button.h"
#include "views/themes/global_viewpdf.h"
#include "views/widget/plain_label.h"

#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zestiva {

using namespace eventdialog;

MenuCardDialog::MenuCardDialog(QWidget *page, EventCardDocument doc, std::shared_ptr<CustoMenucardcontoller> controller,
                               QWidget *parent)
    : DocumentDialog(parent), m_page(page), m_doc(std::move(doc)), m_controller(std::move(controller)) {
    setObjectName(QStringLiteral("menuCardDialog"));
    QVBoxLayout *column = plainColumn();
    CustoMenucardcontoller &c = *m_controller;
    // The size and colour labels are translated on the narrow page of an administrator only; the
    // colour button's text never is.
    const bool admin = Session::role() == Role::admin;
    // The decision is taken once, when the dialog is built, and the lambda holds only the
    // resulting flag; it returns the key itself when no translation applies.
    const auto label = [translated = admin && !m_doc.wide](const QString &key) {
        return translated ? trKey(key) : key;
    };
    column->addWidget(heading(QStringLiteral("Choose Language"), this));
    column->addWidget(
        choiceGroup(QStringLiteral("cardLanguageChoice"), EventPdfDialog::languageOptions(), c.selectedLanguage, this));
    // Kept with the other choices of the event's documents; the cards print the same either way.
    column->addWidget(choiceGroup(QStringLiteral("cardColourChoice"), EventPdfDialog::colourOptions(), c.isBW, this));

    column->addSpacing(6);
    auto *size = new QComboBox(this);
    size->setObjectName(QStringLiteral("cardSizeChoice"));
    size->setMinimumHeight(40);
    size->setPlaceholderText(label(QStringLiteral("Select Size")));
    size->addItems(c.cardSizes());
    // indexOf gives -1 when the stored size is not in the list, and index -1 leaves the box on its
    // placeholder, so an unset size shows as "Select Size".
    size->setCurrentIndex(int(c.cardSizes().indexOf(c.selectedSize())));
    showFocusRing(size, 6);
    // textActivated fires only on a user's pick, so setting the index from code above does not
    // write back to the controller.
    connect(size, &QComboBox::textActivated, this, [this](const QString &text) { m_controller->selectItem(text); });
    column->addWidget(size);

    column->addSpacing(6);
    auto *colourLabel = new PlainLabel(label(QStringLiteral("Choose Color Code")), this);
    mediumTextStyle(15, color::TextBlack).applyTo(colourLabel);
    column->addWidget(colourLabel);
    auto *swatch = new QPushButton(QStringLiteral("Pick Color (Click here)"), this);
    swatch->setObjectName(QStringLiteral("pickColour"));
    swatch->setMinimumHeight(40);
    showFocusRing(swatch, 8);
    const auto paint = [swatch](const QColor &fill) {
        // The text colour follows the fill so that it stays readable: white has lightness 255 and
        // gets black text, pure blue has about 127, not above 140, and gets white.
        const QColor ink = fill.lightness() > 140 ? QColor(Qt::black) : QColor(Qt::white);
        swatch->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 8px; }")
                                  .arg(fill.name(), ink.name()));
    };
    paint(c.indexColor());
    // The button is repainted from the controller's change signal and not from the click, so it
    // follows the stored colour whoever sets it. The swatch is the context object because the
    // controller can outlive the dialog: Qt drops the connection with the button, and a later
    // change cannot paint a deleted widget.
    connect(&c.indexColor, &RxNotifier::changed, swatch, [paint, this] { paint(m_controller->indexColor()); });
    connect(swatch, &QPushButton::clicked, this, [this] {
        const QColor picked = QColorDialog::getColor(m_controller->indexColor(), this, QStringLiteral("Pick a Color"),
                                                     QColorDialog::ShowAlphaChannel);
        // A cancelled colour dialog returns an invalid colour, and the stored one then stays as it
        // was.
        if (picked.isValid())
            m_controller->updateColor(picked);
    });
    column->addWidget(swatch);
    finish(QStringLiteral("menuCard"));
}

DocumentDialog::Job MenuCardDialog::job() {
    // The copies let the job run on after the dialog is gone; page is a QPointer, so it turns null
    // if the page is destroyed in the meantime.
    return [page = m_page, doc = m_doc, controller = m_controller] { return print(page, doc, controller); };
}

QCoro::Task<> MenuCardDialog::print(QPointer<QWidget> page, EventCardDocument doc,
                                    std::shared_ptr<CustoMenucardcontoller> controller) {
    CustoMenucardcontoller &c = *controller;
    // No size chosen: the 50x150 mm cards on an administrator's wide page, else the 4x6 inch
    // cards.
    const bool admin = Session::role() == Role::admin;
    const menu::CardSize size = menu::menuCardSize(c.selectedSize())
                                    .value_or(doc.wide && admin ? menu::CardSize::mm150x50 : menu::CardSize::in4x6);
    const QString title = interfaceName(doc);
    loader().show();
    std::optional<QString> result;
    QString failure;
    try {
        // Size and language are read before the wait, so a choice changed while the cards are
        // being made does not affect them. The second argument is true for the narrow page.
        auto making = c.cards(size, !doc.wide, c.selectedLanguage(), doc.eventId);
        result = co_await std::move(making);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // Reached after success and after a caught exception alike; a return inside the try would
    // leave the overlay standing.
    loader().hide();
    if (!failure.isEmpty()) {
        Console::line(QStringLiteral("❌ PDF generation error: ") + failure);
        PdfNotices::show(QStringLiteral("❌ Error: ") + failure);
        co_return;
    }
    const QString document = result.value_or(QString());
    if (document.isEmpty())
        co_return;  // the cause has been shown
    if (doc.wide) {
        PdfFileOptions options;
        options.suggestedName = cardDocumentName(QStringLiteral("Menu_Card"), doc);
        // The save needs the card sheet's page setup; the viewer on the narrow path gets only the
        // document and a title.
        options.page = PageSetup::cardSheet();
        options.route = PdfRoute::SaveAs;
        co_await htmlToPdfFile(page, document, options);
    } else {
        Navigator::instance().push(new Globalviewpdf(document, title));
    }
}

// An administrator gets the event's English name in the file name: prefix "Menu_Card" and event
// "Wedding" give "Menu_Card( Wedding ).pdf". Other roles get the same fixed name for every event
// and card type.
QString cardDocumentName(const QString &prefix, const EventCardDocument &doc) {
    if (Session::role() != Role::admin)
        return QStringLiteral("sample.pdf");
    return prefix + QStringLiteral("( ") + doc.nameEng + QStringLiteral(" ).pdf");
}

void showMenuCardDialog(QWidget *page, const EventCardDocument &doc) {
    // The controller comes from the registry and not from the dialog, so the choices can outlast
    // one showing of it.
    auto controller = Registry::put<CustoMenucardcontoller>();
    presentDialog(new MenuCardDialog(page, doc, std::move(controller)));
}

}  // namespace zestiva
