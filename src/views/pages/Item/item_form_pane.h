#pragma once
// The item form's fields, shared by the item master's right pane and the item form page: menu
// category, the three names (with their fill buttons), the photo box, the three ingredient
// texts, the prices (not for managers), the cook, the three switches and the audit rows. Every
// value lives in ItemController.

#include <QCoroTask>
#include <QWidget>
#include <memory>

class QVBoxLayout;

namespace zestiva {

class ItemController;

enum class ItemFormKind {
    // The item master's pane: the menu category picker and the "Created" rows only in update
    // mode, no "Updated" rows.
    masterPane,
    // The item form page: every row always shown.
    page,
};

// Builds the fields into `column`.
void buildItemFields(const std::shared_ptr<ItemController> &ctrl, QWidget *owner, QVBoxLayout *column,
                     ItemFormKind kind = ItemFormKind::masterPane);

// Takes a picture file for the item's photo: checked against the size limit, then cropped square.
void takePhoto(const std::shared_ptr<ItemController> &ctrl, const QString &file);
// Asks for a picture file (without blocking) and takes it; the box shows progress meanwhile.
QCoro::Task<> choosePhoto(std::shared_ptr<ItemController> ctrl);

// Waits until no name or ingredient fill of the form is still out, so that SUBMIT sends what
// the fill wrote (or what the user typed, when it failed).
QCoro::Task<> waitForItemFills(std::shared_ptr<ItemController> ctrl);

}  // namespace zestiva
