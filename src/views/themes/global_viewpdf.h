#pragma once
// The screen that shows a PDF file made on the compact path, with two actions: save a copy into
// a folder the user picks, and print it through the system print dialog.

#include "platform/page.h"

#include <QCoroTask>
#include <QString>

class QPdfDocument;
class QLabel;

namespace zestiva {

class Globalviewpdf : public Page {
    Q_OBJECT
public:
    // path: the PDF file to show; name: the title, and the file name of a saved copy.
    Globalviewpdf(QString path, QString name, QWidget *parent = nullptr);

    const QString &path() const { return m_path; }
    const QString &name() const { return m_name; }
    // The shown document (null when the PDF viewer cannot be loaded).
    QPdfDocument *document() const { return m_document; }

    // The download action: a copy into a chosen folder under copyFileName(), or under the next
    // free numbered name when a file of that name is there.
    QCoro::Task<> savePdfToUserFolder();
    // The print action.
    QCoro::Task<> printPdf();
    // The copy's file name: the name reduced to a safe file name (the shown file's own name when
    // nothing is left), with ".pdf" unless it already ends so in any letter case.
    QString copyFileName() const;
    // The path in `folder` for a new file named `fileName`: that name when no file has it, else
    // the first of "name (2).pdf", "name (3).pdf", ... that is free. A saved copy never replaces
    // a file that is there.
    static QString freeFileName(const QString &folder, const QString &fileName);

protected:
    void build() override;

private:
    QString m_path;
    QString m_name;
    QPdfDocument *m_document = nullptr;  // none when the PDF viewer cannot be loaded
};

}  // namespace zestiva
