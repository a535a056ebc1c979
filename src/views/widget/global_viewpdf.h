#pragma once
// The screen that shows a PDF file made on the compact path, with two actions: save a copy into
// a folder the user picks, and print it through the system print dialog.

#include "platform/page.h"

#include <QCoroTask>
#include <QString>

class QPdfDocument;
class QPdfView;
class QLabel;

namespace zestiva {

class Globalviewpdf : public Page {
    Q_OBJECT
public:
    // path: the PDF file to show; name: the title, and the file name of a saved copy.
    Globalviewpdf(QString path, QString name, QWidget *parent = nullptr);

    const QString &path() const { return m_path; }
    const QString &name() const { return m_name; }
    QPdfDocument *document() const { return m_document; }

    // The download action: a copy into a chosen folder under copyFileName().
    QCoro::Task<> savePdfToUserFolder();
    // The print action.
    QCoro::Task<> printPdf();
    // The copy's file name: the name reduced to a safe file name (the shown file's own name when
    // nothing is left), with ".pdf" unless it already ends so in any letter case.
    QString copyFileName() const;

protected:
    void build() override;

private:
    QString m_path;
    QString m_name;
    QPdfDocument *m_document;
};

}  // namespace zestiva
