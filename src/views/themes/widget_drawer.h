#pragma once
// The navigation drawer that every main screen carries: a side panel that slides over the page
// from the app bar's menu button (a tap on the veil beside it closes it). Its header shows the
// user's picture, name and interface language and signs out; the entries of the stored role
// follow (drawer_entries.h); a footer closes it.
//
// This file also holds what the whole system shares through the drawer: the interface language
// of the run (`WidgetDrawer::selectedLocale`) and the handles on the controllers that the drawer
// and other screens use. A handle reads the registry each time (the registered instance, made
// now when only its factory is registered, else a new one that is registered), so it is always
// the instance that every other screen finds.

#include "platform/rx.h"
#include "views/widget/remote_picture.h"

#include <QCoroTask>

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QVariantAnimation;
class QVBoxLayout;

namespace zestiva {

class AppBar;
class CustomerController;
class Dashboardcontroller;
class logincontroller;
class settingcontroller;
class Updateprofilecontroller;
struct DrawerEntry;

// One choice of the language dialog.
struct LanguageChoice {
    QString label;
    QString language;  // "en", "hi", the third language's code
    QString country;  // "US", "IN"
    QString locale() const { return language + '_' + country; }
};

class WidgetDrawer : public QWidget {
    Q_OBJECT
public:
    explicit WidgetDrawer(QWidget *parent = nullptr);

    // The interface language of the run: the translator's locale, en_US while none is set.
    static QString selectedLocale();
    static QString selectedLanguageCode();

    // ENGLISH, हिन्दी and the stored third language (its stored code with the country IN).
    const QList<LanguageChoice> &languageChoices() const { return m_choices; }
    // The first choice with the interface language's code, or -1.
    int highlightedChoice() const;

    // Opens the language dialog.
    void showLanguageDialog();
    // Switches the interface to `choice` for the rest of the run; the open screens rebuild.
    static void updateLanguage(const LanguageChoice &choice);
    // Asks for confirmation, then signs out.
    void confirmSignOut();

    static constexpr int kWidth = 304;

signals:
    void closeRequested();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildEntries();
    QWidget *buildFooter();
    QWidget *entryRow(const DrawerEntry &entry, int level, const QColor &groupColor);

    QString m_othlang;
    QString m_language;
    QList<LanguageChoice> m_choices;
};

// The user's picture in the drawer's header: the picture at the profile controller's address
// (a web address or a local file), a person symbol while it loads, when it is empty or fails.
class ProfileAvatar : public QWidget {
    Q_OBJECT
public:
    explicit ProfileAvatar(std::shared_ptr<Updateprofilecontroller> profile, QWidget *parent = nullptr);
    bool hasPicture() const { return !m_picture.isNull(); }
    QString address() const { return m_address; }
    // Shown, filling the circle, while there is no picture (else a person icon).
    void setPlaceholder(const QPixmap &placeholder);
    bool showsPlaceholder() const { return m_picture.isNull() && !m_placeholder.isNull(); }

signals:
    void tapped();
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void load(const QString &address);

    std::shared_ptr<Updateprofilecontroller> m_profile;
    QString m_address;
    QPixmap m_picture;
    QPixmap m_placeholder;
    LatestPicture m_fetch{this};
};

// The veil and the sliding panel laid over one page.
class DrawerHost : public QWidget {
    Q_OBJECT
public:
    explicit DrawerHost(QWidget *page);

    // Slides the drawer in; not `animated`, it stands open at once.
    void open(bool animated = true);
    void close();
    bool isOpen() const { return m_open; }
    // The drawer while it is open (made anew at each opening), else null.
    WidgetDrawer *drawer() const { return m_drawer; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setReveal(qreal reveal);

    QPointer<WidgetDrawer> m_drawer;
    QVariantAnimation *m_animation = nullptr;
    qreal m_reveal = 0;
    bool m_open = false;
};

// Lays a drawer over `page` and has the app bar's menu button open it.
DrawerHost *installDrawer(QWidget *page, AppBar *bar);

// The handles of the drawer's file.
std::shared_ptr<CustomerController> customerController();
std::shared_ptr<Dashboardcontroller> dashboardcontroller();
std::shared_ptr<logincontroller> Logincontroller();
std::shared_ptr<settingcontroller> settingController();

}  // namespace zestiva
