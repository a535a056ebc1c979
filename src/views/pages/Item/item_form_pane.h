#pragma once
// The item form's fields, shared by the item master's right pane and the item form page: menu
// category, the three names, the photo box, the three ingredient texts, the prices (not for
// managers), the cook, the three switches and the audit rows. Every value lives in
// ItemController.

#include <QWidget>
#include <memory>

class QVBoxLayout;

namespace zestiva {

class ItemController;

// Builds the fields into `column`.
void buildItemFields(const std::shared_ptr<ItemController> &ctrl, QWidget *owner, QVBoxLayout *column);

// Opens the file chooser for a photo and hands the chosen file to the controller.
// Takes a picture file for the item's photo: checked against the size limit, then cropped square.
void takePhoto(const std::shared_ptr<ItemController> &ctrl, const QString &file);
void choosePhoto(const std::shared_ptr<ItemController> &ctrl, QWidget *owner);

}  // namespace zestiva
