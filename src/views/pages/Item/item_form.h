#pragma once
// The edit form of one existing menu item, opened from an event's menu editor after the item
// was loaded into ItemController. SUBMIT saves it over the item; the app bar's recipe button
// opens the item's recipe.

#include "platform/page.h"

#include <QPointer>
#include <memory>

namespace zestiva {

class ItemController;
class UnsavedEdits;

class itemForm : public Page {
    Q_OBJECT
public:
    itemForm(QString categoryId, QString itemId, QString nameEng, QString nameOth, QString nameHin,
             bool ifeventmenu = false, QWidget *parent = nullptr);
    const QString categoryId, itemId, nameEng, nameOth, nameHin;
    const bool ifeventmenu;

    // SUBMIT: the name, the menu category and a chosen cook are required; the save waits for
    // the name fills still out and is not awaited.
    void submit();
    void openRecipe();
    // The back action asks first while the form holds edits that were not saved.
    bool canGoBack() override;

protected:
    void build() override;

private:
    QPointer<UnsavedEdits> m_edits;
    QPointer<QWidget> m_submitButton;
};

}  // namespace zestiva
