#pragma once
// The screen that the four reports share: an app bar with a back arrow and the report's title,
// and one card holding the From and To dates, the report's own field (cook, labour agency), the
// language choice, the report's own choice (menu confirmation) and the SUBMIT button. SUBMIT
// asks the controller for the document and saves it as a PDF file (the save dialog on a wide
// window, the PDF viewer on a narrow one); nothing back shows "No Data Found", unless the read
// failed: then its notice (the service's words) is all the user sees.
//
// The screen registers its controller when it is made and removes it when it goes, so every
// opening starts from today, one month ahead, in English.

#include "controllers/report/report_controller.h"
#include "documents/page_setup.h"
#include "platform/page.h"
#include "platform/translator.h"
#include "views/widget/global_type_ahead.h"

#include <QCoroTask>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

class QLabel;
class QVBoxLayout;

namespace zestiva {

class GlobalRadioButton;

class ReportScreen : public Page {
    Q_OBJECT
public:
    ~ReportScreen() override;

    ReportController &reportController() const { return *m_controller; }
    // SUBMIT (as a press of the button does); the task ends when the PDF path has ended.
    QCoro::Task<> submit();
    // The language choice of this screen ("English", "हिंदी", the stored language).
    const QStringList &languageChoice() const { return m_languages; }

protected:
    struct Setup {
        QString routeName;
        QString titleKey;
        QString submitKey = QStringLiteral("SUBMIT");
        QString fileName;
        PageSetup page;
    };
    template <typename C>
    ReportScreen(Setup setup, std::shared_ptr<C> controller, QWidget *parent)
        : ReportScreen(
              std::move(setup), std::static_pointer_cast<ReportController>(controller), [] { Registry::remove<C>(); },
              parent) {}

    // The report's field under the dates (null: none).
    virtual QWidget *reportField(QWidget *) { return nullptr; }
    // The report's choice after the language choice (null: none).
    virtual QWidget *reportChoice(QWidget *) { return nullptr; }
    // False stops SUBMIT before the request (the screen shows why).
    virtual bool readyToSubmit() { return true; }
    virtual QCoro::Task<std::optional<QString>> generate(QString languageName) = 0;

    void build() override;
    // True when a report field's `text` holds a choice; otherwise shows `noticeKey` ("Please Select
    // Cook") and answers false.
    static bool chosenOrSaid(const QString &text, const QString &noticeKey);
    // A caption ("Select Language : ") above a choice.
    static QWidget *captioned(const QString &captionKey, QWidget *choice, QWidget *parent);

private:
    ReportScreen(Setup setup, std::shared_ptr<ReportController> controller, std::function<void()> release,
                 QWidget *parent);

    Setup m_setup;
    std::shared_ptr<ReportController> m_controller;
    std::function<void()> m_release;
    QStringList m_languages;
    QPointer<GlobalRadioButton> m_languageChoice;
};

// A row of a report field's suggestion list (the cook, the labour agency).
QLabel *reportSuggestionRow(const QString &text);

// A report's read-only field that offers `suggestions(text)` (the cook, the labour agency): each
// entry shown by `name`, a choice handed to `chosen`, the field's text in `text`.
template <typename T>
QWidget *reportChoiceField(TextController *text, typename GlobalTypeAheadField<T>::Suggestions suggestions,
                           std::function<QString(const T &)> name, std::function<void(const T &)> chosen,
                           const QString &labelKey, const QString &objectName, QWidget *parent) {
    typename GlobalTypeAheadField<T>::Args args;
    args.controller = text;
    args.suggestionsCallback = std::move(suggestions);
    args.itemBuilder = [name](const T &entry) { return reportSuggestionRow(name(entry)); };
    args.onSelected = std::move(chosen);
    args.displayText = std::move(name);
    args.labelText = trKey(labelKey);
    args.readOnly = true;
    auto *field = new GlobalTypeAheadField<T>(std::move(args), parent);
    field->setObjectName(objectName);
    return field;
}

// The entries of `all` whose display name (`name(entry)`) holds `text`, letter case aside.
template <typename T, typename Name>
QList<T> suggestionsMatching(const QList<T> &all, const QString &text, Name name) {
    QList<T> out;
    for (const T &entry : all)
        if (name(entry).toLower().contains(text.toLower()))
            out.append(entry);
    return out;
}

}  // namespace zestiva
