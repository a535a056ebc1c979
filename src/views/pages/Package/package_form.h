#pragma once
// `PackageForm`: the narrow page on which one set-menu package is added or edited, opened from
// the narrow list. Its title is "Add Package", or in edit mode the package's name in the
// interface language; in edit mode its app bar offers the print dialog.

#include "platform/page.h"
#include "views/pages/Package/package_parts.h"

#include <QCoroTask>

namespace zestiva {

class PackageController;

class PackageForm : public Page {
    Q_OBJECT
public:
    PackageForm(QString packageId, bool isAdd, QString titleEng, QString titleOth, QString titleHin,
                QWidget *parent = nullptr);
    // The widgets go first, while the page still holds the controller that they watch.
    ~PackageForm() override;

    const PackageStatePtr &state() const { return m_state; }
    // The title for the current interface language.
    QString title() const;
    // The form's print dialog (`showRadioDialogrecepenotadded`).
    void showRadioDialogrecepenotadded(const QString &packageId);

protected:
    void build() override;

private:
    std::shared_ptr<PackageController> m_ctrl;
    PackageStatePtr m_state = std::make_shared<PackageFormState>();
    QString m_titleEng;
    QString m_titleOth;
    QString m_titleHin;
    QString m_rowLanguage;
};

// VIEW of the form's print dialog: the compact document in a viewer without a title; the form and
// the customer name are kept.
QCoro::Task<> viewCompactFromForm(std::shared_ptr<PackageController> ctrl, QString packageId, QStringList languages);

}  // namespace zestiva
