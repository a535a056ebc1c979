#pragma once
// The event card's "Pdf" dialog: template, language and colour of the event's menu, then the
// document on the page's path (wide: the save dialog; narrow: the viewer).

#include "views/pages/Customer/CustoEvent/event_card_dialogs.h"
#include "views/widget/document_dialog.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace zestiva {

class custoEvtPdfcontroller;
class GlobalRadioButton;

class EventPdfDialog : public DocumentDialog {
    Q_OBJECT
public:
    EventPdfDialog(QWidget *page, EventCardDocument doc, std::shared_ptr<custoEvtPdfcontroller> controller,
                   QWidget *parent = nullptr);

    // The option lists, in their order.
    static QStringList templateOptions();
    static QStringList languageOptions();
    static QStringList colourOptions();

    // What "OK" does once the dialog is closed: the generator of the current choices behind the
    // busy overlay, then the document on the page's path. Reports every outcome.
    static QCoro::Task<> print(QPointer<QWidget> page, EventCardDocument doc,
                               std::shared_ptr<custoEvtPdfcontroller> controller);

private:
    bool documentInProgress() const override;
    Job job() override;

    QPointer<QWidget> m_page;
    EventCardDocument m_doc;
    std::shared_ptr<custoEvtPdfcontroller> m_controller;
};

}  // namespace zestiva
