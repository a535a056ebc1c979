/*
 * Shows one set-menu package on a page of its own and prints it from there. The constructor puts
 * the mode and the id into the form state, build() lays the shared form body over that state and
 * the registered PackageController, and the pdf action leads through the print dialog to
 * viewCompactFromForm. The page loads nothing itself: whoever pushes it must first have loaded the
 * package into the controller or started an add.
 */
#include "views/pages/Package/package_form.h"

#include "consts/color.h"
#include "controllers/package/package_controller.h"
#include "controllers/translation_controller.h"
#include "platform/global_loader.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/global_viewpdf.h"
#include "views/widget/material_icon.h"

#include <QPalette>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

PackageForm::PackageForm(QString packageId, bool isAdd, QString titleEng, QString titleOth, QString titleHin,
                         QWidget *parent)
    : Page(parent), m_titleEng(std::move(titleEng)), m_titleOth(std::move(titleOth)), m_titleHin(std::move(titleHin)) {
    setObjectName(QStringLiteral("PackageForm"));
    m_state->packageId = std::move(packageId);
    m_state->isAdd = isAdd;
    m_ctrl = Registry::put<PackageController>();
    Registry::put<TranslationController>();
    // Taken once, so the category names in the rows keep the language in which the page was
    // opened, while title() asks for the current language at each call.
    m_rowLanguage = Translator::instance().languageCode();
}

PackageForm::~PackageForm() { deleteChildWidgets(this); }

QString PackageForm::title() const {
    if (m_state->isAdd)
        return trKey(QStringLiteral("Add Package"));
    const QString code = Translator::instance().languageCode();
    if (code == QLatin1String("en"))
        return m_titleEng;
    if (code == QLatin1String("hi"))
        return m_titleHin;
    // Without the test for an empty code, an unset interface language would match an unset third
    // language. A code that fits none of the three gives an empty title.
    if (!code.isEmpty() && code == Session::thirdLanguage())
        return m_titleOth;
    return QString();
}

void PackageForm::build() {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color::Bg);
    setPalette(pal);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QList<QWidget *> actions;
    // A package that is still being added has no id to print, so the action exists in edit mode
    // only.
    if (!m_state->isAdd) {
        auto *pdf = new QToolButton;
        pdf->setObjectName(QStringLiteral("pdfAction"));
        pdf->setAutoRaise(true);
        pdf->setIcon(QIcon(materialIconPixmap(char16_t(0xe415), 26, color::Delete)));  // picture_as_pdf
        pdf->setIconSize(QSize(26, 26));
        pdf->setToolTip(trKey(QStringLiteral("Pdf")));
        const QString id = m_state->packageId;
        connect(pdf, &QToolButton::clicked, this, [this, id] { showRadioDialogrecepenotadded(id); });
        actions.append(pdf);
    }
    AppBar *bar = appBar(color::Bg, this, actions, title());
    bar->setObjectName(QStringLiteral("formAppBar"));
    column->addWidget(bar);
    auto *scroll = new QScrollArea(this);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to the fields inside; the pane itself does nothing
    scroll->setObjectName(QStringLiteral("formScroll"));
    // The body has to follow the width of the pane: with the horizontal bar switched off, whatever
    // stuck out on the right could not be reached.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    paintOnBackground(scroll);
    PackageFormLook look;
    look.narrow = true;
    look.rowLanguage = m_rowLanguage;
    QWidget *body = packageFormBody(m_ctrl, m_state, PackageVariant::setMenu(), look);
    body->setContentsMargins(8, 0, 8, 0);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
}

// The same list goes to the dialog and to the document call, so languageIndex means the same label
// in both. The callback holds the controller and not the page.
void PackageForm::showRadioDialogrecepenotadded(const QString &packageId) {
    auto ctrl = m_ctrl;
    const QStringList languages = printLanguageChoices();
    openPrintDialog(ctrl, languages, [ctrl, packageId, languages](QWidget *) {
        spawn(viewCompactFromForm(ctrl, packageId, languages));
    });
}

QCoro::Task<> viewCompactFromForm(std::shared_ptr<PackageController> ctrl, QString packageId, QStringList languages) {
    if (!printCustomerNamePresent(ctrl))
        co_return;
    // Read once before the wait, so the number and the language name belong together even if the
    // choice changes meanwhile. Index 1 sends "1" and "हिंदी"; an index outside the list sends an
    // empty name, because value() does not fail.
    const int index = ctrl->languageIndex();
    try {
        const std::optional<QString> path =
            co_await ctrl->ganeratefetchpackagePdf(QString::number(index), packageId, languages.value(index));
        if (path)
            Navigator::instance().push(new Globalviewpdf(*path, QString()));
        else
            loader().hide();
    } catch (...) {
        // The coroutine is spawned and nobody awaits it, so an exception has to be dealt with
        // here.
        loader().hide();
        reportUncaught("package document", std::current_exception());
    }
}

}  // namespace zestiva
