#pragma once
// The event card's "Menu Card" dialog: the cards' language, colour mode, size and badge colour,
// then the card sheets on the page's path (wide: the save dialog; narrow: the viewer).

#include "views/pages/Customer/CustoEvent/event_card_dialogs.h"
#include "views/widget/document_dialog.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace zestiva {

class CustoMenucardcontoller;

class MenuCardDialog : public DocumentDialog {
    Q_OBJECT
public:
    MenuCardDialog(QWidget *page, EventCardDocument doc, std::shared_ptr<CustoMenucardcontoller> controller,
                   QWidget *parent = nullptr);

    // What "OK" does once the dialog is closed.
    static QCoro::Task<> print(QPointer<QWidget> page, EventCardDocument doc,
                               std::shared_ptr<CustoMenucardcontoller> controller);

private:
    Job job() override;

    QPointer<QWidget> m_page;
    EventCardDocument m_doc;
    std::shared_ptr<CustoMenucardcontoller> m_controller;
};

}  // namespace zestiva
