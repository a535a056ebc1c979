#pragma once
// The event card's "Table Card" dialog: the card's language and fold, then the card on the page's
// path (wide: the save dialog; narrow: the viewer).

#include "views/pages/Customer/CustoEvent/event_card_dialogs.h"
#include "views/widget/document_dialog.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace zestiva {

class custoEvtPdfcontroller;

class TableCardDialog : public DocumentDialog {
    Q_OBJECT
public:
    TableCardDialog(QWidget *page, EventCardDocument doc, std::shared_ptr<custoEvtPdfcontroller> controller,
                    QWidget *parent = nullptr);

    static QStringList foldOptions();

    // What "OK" does once the dialog is closed.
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
