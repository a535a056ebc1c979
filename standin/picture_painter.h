#pragma once
// Simple template pictures drawn at first run: covers, page backgrounds, notes pages, table
// cards, a logo and report backgrounds, in colour and in black and white. Shapes only (no
// lettering), so nothing depends on installed fonts or a display. And the web-font style sheet
// the documents import.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace standin {

// The picture keys that the template-picture list names, in the order of its answer.
QStringList templatePictureKeys();

// The picture for one key (a null image for an unknown key).
QImage paintTemplatePicture(const QString &key);

// The pictures the application asks of the picture root itself (not under "uploads/"), such as
// the default menu-page background, by their path below the root: the JPEG bytes, or nothing for
// a path that is no such picture.
QByteArray rootPicture(const QString &path);

// The web-font style sheet the service hands out for the stored family "Poppins": no Poppins
// font is installed here, so it names a local face that stands in (DejaVu Sans, about as wide).
QByteArray webFontStylesheet();

}  // namespace standin
