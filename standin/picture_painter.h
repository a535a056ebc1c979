#pragma once
// Simple template pictures drawn at first run: covers, page backgrounds, notes pages, table
// cards, a logo and report backgrounds, in colour and in black and white. Shapes only (no
// lettering), so nothing depends on installed fonts or a display.

#include <QImage>
#include <QString>
#include <QStringList>

namespace standin {

// The picture keys that the template-picture list names, in the order of its answer.
QStringList templatePictureKeys();

// The picture for one key (a null image for an unknown key).
QImage paintTemplatePicture(const QString &key);

}  // namespace standin
