#pragma once
// The language dialogs of the two recipe reports that the drawer offers: "Choose Language" with
// the language choice, "Cancel" (closes) and "OK" (builds the report in the chosen language and
// saves it as a PDF file; the dialog stays open). The report controllers are the drawer's
// handles: made at their first use and kept for the run, so a dialog opens on the language
// chosen last.

#include "controllers/report/recipe_report_controllers.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace zestiva {

class GlobalRadioButton;

std::shared_ptr<GetItemscontroller> getItemscontroller();
std::shared_ptr<RecepiNotaddcontroller> recepiNotaddcontroller();

// The two recipe reports' language dialogs (the drawer's entries), opened above `context`'s screen.
void showRadioDialogrecepeGetitem(QWidget *context);
void showRadioDialogrecepenotadded(QWidget *context);

class RecipeReportDialog : public QWidget {
    Q_OBJECT
public:
    using Generate = std::function<QCoro::Task<std::optional<QString>>(QString languageName)>;
    RecipeReportDialog(Rx<int> &selectedLanguage, Rx<bool> &isLoading, Generate generate, QString fileName,
                       QWidget *context, QWidget *parent = nullptr);

    const QStringList &languages() const { return m_languages; }
    // "OK": the report in the language at the chosen index, then the PDF path.
    QCoro::Task<> runReport();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    QPointer<Rx<int>> m_language;
    QPointer<Rx<bool>> m_loading;
    Generate m_generate;
    QString m_fileName;
    QPointer<QWidget> m_context;
    QStringList m_languages;
    QWidget *m_spinnerBox = nullptr;
    GlobalRadioButton *m_choice = nullptr;
};

}  // namespace zestiva
