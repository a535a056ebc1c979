#pragma once
// The notice pages that list screens show in place of their list: `GlobalNodata` when the list
// is empty (a looping animation and "No Data Found") and `InternetLost` while the computer is
// off line (a picture and "No Internet Connection"), and `ListLoadFailed` when the list's load
// failed ("The list could not be loaded.", why, and "Refresh" to load it again). All fill the
// space they are given. `LoadFailedStrip` is the narrow kind, for a part of a page that keeps
// showing what it holds (a later page of a list, the marks of a calendar month): what failed,
// why, what the page now holds, and "Try again".

#include "consts/color.h"

#include <QWidget>
#include <functional>

namespace zestiva {

class LottieView;
class PillLabel;
class PlainLabel;

class GlobalNodata : public QWidget {
    Q_OBJECT
public:
    explicit GlobalNodata(const QColor &background = color::Bg, QWidget *parent = nullptr);
    QColor background() const { return m_background; }
    LottieView *animation() const { return m_animation; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
    LottieView *m_animation;
};

class InternetLost : public QWidget {
    Q_OBJECT
public:
    explicit InternetLost(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class ListLoadFailed : public QWidget {
    Q_OBJECT
public:
    // `why` is shown through the translation (the service's own words show as they came);
    // "Refresh" runs `reload`, and is left out without one.
    ListLoadFailed(const QString &why, std::function<void()> reload, const QColor &background = color::Bg,
                   QWidget *parent = nullptr);
    QString reason() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
    PlainLabel *m_reason;
};

class LoadFailedStrip : public QWidget {
    Q_OBJECT
public:
    // `title` and `holds` (what the page shows meanwhile; may be empty) are translation keys;
    // "Try again" runs `again`.
    LoadFailedStrip(const QString &title, const QString &holds, std::function<void()> again, QWidget *parent = nullptr);
    // Why it failed, shown through the translation (the service's own words show as they came).
    void setReason(const QString &why);
    QString reason() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PlainLabel *m_reason;
};

// The text pill of the notice pages: `modernTextStyle` on 0xFFE7F3FD, radius 12.
PillLabel *noticePill(const QString &text, QWidget *parent = nullptr);

}  // namespace zestiva
