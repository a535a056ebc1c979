#pragma once
// The recipe of one menu item: its rows (grocery item, unit, quantity per 100, who changed it
// last), the add and update sheets, the delete, and the copy of another item's recipe. The
// rows and the sheets' values live in ItemController.

#include "platform/page.h"

#include <QJsonObject>
#include <memory>

class QVBoxLayout;
class QDialog;

namespace zestiva {

class ItemController;

class itemrecipe : public Page {
    Q_OBJECT
public:
    itemrecipe(QString itemId, QString nameEng, QString nameOth, QString nameHin, QWidget *parent = nullptr);
    const QString itemId, nameEng, nameOth, nameHin;

    // The sheets, opened as their buttons open them (also for tests).
    QDialog *openAddSheet();
    QDialog *openUpdateSheet();
    QDialog *openCopySheet();

protected:
    void build() override;

private:
    void fillRows();
    // Loads the rows again (the app bar's reload, a failed load's "Refresh", F5).
    void reloadRows();
    QDialog *rowSheet(bool update);
    std::shared_ptr<ItemController> m_ctrl;
    QVBoxLayout *m_rows = nullptr;
};

}  // namespace zestiva
