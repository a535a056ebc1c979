#pragma once
// The account's about details as the dashboard load stored them: the about text (HTML, shown
// with links that open nothing) and the telephone, e-mail and website rows, each of which
// hands its link to the desktop's link opener. `AboutUs` and `Help` are this page under two
// titles; they differ only in what a refused mail link shows.

#include "platform/page.h"

#include <QUrl>

namespace zestiva {

class AboutPage : public Page {
    Q_OBJECT
public:
    enum class Kind { aboutUs, help };
    AboutPage(Kind kind, const QString &routeName, QWidget *parent = nullptr);

    // The links of the three rows, formed from the stored values.
    static QUrl phoneLink(const QString &mobile);
    static QUrl mailLink(const QString &email);

    void launchPhone();
    void launchMail();
    void launchWebsite();

protected:
    void build() override;

private:
    Kind m_kind;
};

}  // namespace zestiva
