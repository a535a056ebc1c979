#pragma once
// The menu-category master `LSMenuCategory`: the reorderable list of categories beside the form
// (three names, the photo cropped to 16:9, three details, the enable switch and, while a category
// is open, who made and changed it). A row opens its category in the form once it has loaded;
// rows are switched on and off, deleted (by the roles "admin" and "staff") and put in order by
// dragging (not while the search narrows the list).

#include "platform/page.h"

#include <memory>

namespace zestiva {

class CategoryController;

class LSMenuCategory : public Page {
    Q_OBJECT
public:
    explicit LSMenuCategory(QWidget *parent = nullptr);
    // The form's mode and the category it updates, as the controller holds them.
    bool isAddMode() const;
    QString categoryId() const;
    bool canGoBack() override;

protected:
    void build() override;

private:
    QWidget *formCard();
    QWidget *photoBox(QWidget *parent);
    void openRow(int index);
    std::shared_ptr<CategoryController> m_ctrl;
};

}  // namespace zestiva
