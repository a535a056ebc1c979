#pragma once
// The document dialogs an event card opens ("Pdf", "Menu Card", "Table Card"). The card hands
// over what it knows; each dialog lives in its own source file.

#include <QString>

class QWidget;

namespace zestiva {

struct EventCardDocument {
    QString eventId;
    // The customer's names as the page received them when it was opened.
    QString nameEng, nameHin, nameOth;
    // The wide page saves the document through the save dialog; the narrow page shows it in the viewer.
    bool wide = true;
};

void showEventPdfDialog(QWidget *page, const EventCardDocument &doc);
// The name a card document of the wide page is suggested under: "<prefix>( <customer> ).pdf"
// for an administrator ("Menu_Card", "Table_card"), "sample.pdf" for anyone else.
QString cardDocumentName(const QString &prefix, const EventCardDocument &doc);
void showMenuCardDialog(QWidget *page, const EventCardDocument &doc);
void showTableCardDialog(QWidget *page, const EventCardDocument &doc);

}  // namespace zestiva
