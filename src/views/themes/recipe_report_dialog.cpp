/*
 * Asks for a language and then builds a recipe report and writes it as a PDF file. The dialog
 * keeps no choice of its own: the language index and the loading flag belong to a report
 * controller, and changes to either bring refresh(). "OK" starts runReport(), which asks the
 * controller for HTML and passes it to htmlToPdfFile(). Two controllers share this one dialog
 * class through openRecipeDialog().
 */
#include "views/themes/recipe_report_dialog.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "views/themes/pdf_file_writer.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/translator.h"
#include "views/widget/dialog_actions.h"
#include "views/widget/global_radio_button.h"
#include "views/widget/small_spinner.h"
#include "views/widget/snackbar.h"
#include "views/widget/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zestiva {

std::shared_ptr<GetItemscontroller> getItemscontroller() {
    // The drawer's handle: the first registered instance, kept for the rest of the run.
    static std::shared_ptr<GetItemscontroller> handle = Registry::put<GetItemscontroller>();
    return handle;
}

// The static is set on the first call and returned on later ones, so the values that an open
// dialog observes stay alive after it closes.
std::shared_ptr<RecepiNotaddcontroller> recepiNotaddcontroller() {
    static std::shared_ptr<RecepiNotaddcontroller> handle = Registry::put<RecepiNotaddcontroller>();
    return handle;
}

namespace {

// The member pointer selects the report, so one function serves both controller types. The lambda
// holds the shared pointer, which keeps the controller alive for as long as any copy of the
// callback exists.
template <typename C>
void openRecipeDialog(std::shared_ptr<C> controller, QWidget *context, const QString &fileName, const QString &name,
                      QCoro::Task<std::optional<QString>> (C::*report)(QString)) {
    auto *dialog = new RecipeReportDialog(
        controller->selectedLanguage, controller->isLoading,
        [controller, report](QString languageName) { return ((*controller).*report)(std::move(languageName)); },
        fileName, context);
    dialog->setObjectName(name);
    Navigator::instance().openDialog(dialog);
}

}  // namespace

RecipeReportDialog::RecipeReportDialog(Rx<int> &selectedLanguage, Rx<bool> &isLoading, Generate generate,
                                       QString fileName, QWidget *context, QWidget *parent)
    : QWidget(parent),
      m_language(&selectedLanguage),
      m_loading(&isLoading),
      m_generate(std::move(generate)),
      m_fileName(std::move(fileName)),
      m_context(context),
      m_languages(reportframe::languageChoice(QStringLiteral("Other"))) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(340);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(24, 20, 24, 12);
    col->setSpacing(12);
    auto *title = new PlainLabel(trKey(QStringLiteral("Choose Language")), this);
    title->setAlignment(Qt::AlignCenter);
    mediumTextStyle(20, color::TextBlack).applyTo(title);
    col->addWidget(title);

    // Shares its place with the choice below; refresh() shows one and hides the other.
    m_spinnerBox = new QWidget(this);
    m_spinnerBox->setFixedHeight(160);
    auto *spin = new QHBoxLayout(m_spinnerBox);
    spin->addWidget(new SmallSpinner(m_spinnerBox, color::Submit, 36), 0, Qt::AlignCenter);
    col->addWidget(m_spinnerBox);

    QPointer<RecipeReportDialog> self(this);
    // A pick is stored as an index in the controller, not in the dialog, which is why the next
    // dialog starts from it.
    m_choice = new GlobalRadioButton(
        m_languages, m_languages.value(selectedLanguage()),
        [self](const QString &text) {
            if (!self || !self->m_language)
                return;
            *self->m_language = reportframe::languageIndexOf(self->m_languages, text);
        },
        color::white, this);
    m_choice->setObjectName(QStringLiteral("recipeLanguageChoice"));
    col->addWidget(m_choice);

    addCancelOkRow(
        col, this, QStringLiteral("recipe"), [this] { spawn(runReport()); }, QMargins(0, 4, 0, 0));
    // With this dialog as receiver, both connections end when it is destroyed. The direct
    // refresh() sets the first state, as no change has been signalled yet.
    connect(&selectedLanguage, &RxNotifier::changed, this, &RecipeReportDialog::refresh);
    connect(&isLoading, &RxNotifier::changed, this, &RecipeReportDialog::refresh);
    refresh();
}

void RecipeReportDialog::refresh() {
    // A flag that no longer exists counts as not loading. Likewise the selection is left as it is
    // when the language value is gone.
    const bool loading = m_loading && m_loading->value();
    m_spinnerBox->setVisible(loading);
    m_choice->setVisible(!loading);
    if (m_language)
        m_choice->setSelected(m_languages.value(m_language->value()));
}

QCoro::Task<> RecipeReportDialog::runReport() {
    // Everything needed after the wait is copied into locals first, because the dialog and its
    // members may be destroyed meanwhile. A missing language value falls back to index 0.
    QPointer<RecipeReportDialog> self(this);
    const QString languageName = m_languages.value(m_language ? m_language->value() : 0);
    const QString fileName = m_fileName;
    const QPointer<QWidget> context = m_context;
    Generate generate = m_generate;  // the dialog may close while the report is built
    // Compared with the count after the wait. If it was 3 and is now 4, a failure has been
    // reported and no second message appears; if it is still 3, the report was simply empty.
    const int told = reportframe::failuresTold();
    const std::optional<QString> html = co_await generate(languageName);
    if (!html || html->isEmpty()) {
        if (reportframe::failuresTold() == told)  // a failed read has said why in its own words
            textfeildsnackbar(trKey(QStringLiteral("No Data Found")));
        co_return;
    }
    // Prefers the screen that opened the dialog, then the dialog itself. With both gone it stays
    // null, and the route is judged by the navigator's host instead.
    QPointer<QWidget> where = context ? context : QPointer<QWidget>(self.data());
    PdfFileOptions pdf;
    pdf.suggestedName = fileName;
    pdf.page = PageSetup::a4();
    pdf.route = routeFor(where ? where.data() : Navigator::instance().host());
    co_await htmlToPdfFile(where, *html, pdf);
}

// The widget's background is translucent, so the white card must be painted here; the corners
// outside the rounded path stay clear.
void RecipeReportDialog::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(path, color::white);
}

void showRadioDialogrecepeGetitem(QWidget *context) {
    openRecipeDialog(getItemscontroller(), context, QStringLiteral("Recipe(Items).pdf"),
                     QStringLiteral("recipeItemsDialog"), &GetItemscontroller::getItemsreportPdfwindows);
}

void showRadioDialogrecepenotadded(QWidget *context) {
    openRecipeDialog(recepiNotaddcontroller(), context, QStringLiteral("Without-recipe-report.pdf"),
                     QStringLiteral("recipeNotAddedDialog"), &RecepiNotaddcontroller::recepinotaddedreportPdfwindows);
}

}  // namespace zestiva
