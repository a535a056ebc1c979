#pragma once
// The photo of a form: the address of a stored picture is fetched, a chosen file read; otherwise
// the placeholder tells what is wanted ("Image", the size limit, or that the choice was not a
// valid image). A tap starts the choice of a picture; the red cross clears it. A choice that is
// refused (the path stays) leaves the photo shown as it was.

#include "platform/rx.h"
#include "views/widget/remote_picture.h"

#include <QFrame>
#include <QPixmap>
#include <functional>
#include <QList>

class QLabel;
class QToolButton;

namespace zestiva {

class PhotoBox : public QFrame {
public:
    // Where the box reads the photo from, and what its tap and its cross do.
    struct Source {
        std::function<QString()> path;  // a stored address (http…), a file, or empty
        std::function<bool()> picking;  // a choice under way: "Loading..."
        std::function<bool()> valid;  // false after a choice that was not a usable picture
        std::function<void()> clear;
        std::function<void()> choose;
        QList<RxNotifier *> changes;  // the holders behind the readers above
    };
    struct Look {
        int height = 150;
        QString background = QStringLiteral("#EEEEEE");
        int radius = 10;
        QString pictureName = QStringLiteral("photoText");
        QString removeName = QStringLiteral("clearPhoto");
    };

    PhotoBox(Source source, const Look &look, QWidget *parent);
    // What the box shows: "picking", "picture", "hint" (placeholder, valid) or "invalid".
    QString state() const;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void placeholder(bool valid);
    void paintPicture();
    void showPixmap(const QPixmap &p);
    void refresh();
    // Keeps `p` as the picture of `path`.
    void remember(const QString &path, const QPixmap &p);

    Source m_source;
    QLabel *m_picture;
    QToolButton *m_remove;
    QPixmap m_shown;
    // The last picture read or fetched, and its path.
    QString m_loadedPath;
    QPixmap m_loaded;
    LatestPicture m_fetch{this};
};

}  // namespace zestiva
