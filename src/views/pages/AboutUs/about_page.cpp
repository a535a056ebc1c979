#include "views/pages/AboutUs/about_page.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/translation_controller.h"
#include "platform/console.h"
#include "platform/desktop.h"
#include "platform/notices.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/focus_ring.h"
#include "views/widget/material_icon.h"
#include "views/widget/rounded_card.h"
#include "views/widget/plain_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QImage>
#include <QTextBrowser>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// Shows the service's text formatted, but loads nothing it names: without this the document
// reads any local file that a picture or style sheet of the text names (a named pipe would stall
// the window for good). Every resource is one transparent pixel: an empty answer would send the
// toolkit on to read the file itself.
class ServiceTextBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int, const QUrl &) override {
        QImage nothing(1, 1, QImage::Format_ARGB32);
        nothing.fill(Qt::transparent);
        return nothing;
    }
};

}  // namespace

namespace {

constexpr char16_t kCall = 0xe0b0, kMail = 0xe158, kWeb = 0xe051, kForward = 0xe5e1;

// One contact row: icon box, two spaces and the value, a forward arrow; a tap runs `action`.
RoundedCard *contactRow(char16_t glyph, const QString &value, const QString &name, std::function<void()> action,
                        QWidget *parent) {
    auto *row = new RoundedCard(10, Qt::white, parent);
    row->setObjectName(name);
    row->setCursor(Qt::PointingHandCursor);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(8, 8, 8, 8);
    QColor pale = color::Blue;
    pale.setAlphaF(0.1);
    h->addWidget(new IconTile(glyph, pale, color::Blue, 34, 20, 8, row));
    auto *text = new PlainLabel(QStringLiteral("  ") + value, row);
    text->setObjectName(name + QStringLiteral("Text"));
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    mediumTextStyle(15, color::TextBlack).applyTo(text);
    h->addWidget(text, 1);
    auto *arrow = new IconTile(kForward, Qt::transparent, color::TextGrey, 24, 16, 0, row);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(arrow);
    QObject::connect(row, &RoundedCard::tapped, row, std::move(action));
    return row;
}

}  // namespace

AboutPage::AboutPage(Kind kind, const QString &routeName, QWidget *parent) : Page(parent), m_kind(kind) {
    setObjectName(routeName);
    Registry::put<TranslationController>();
}

QUrl AboutPage::phoneLink(const QString &mobile) {
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(mobile);
    return url;
}

QUrl AboutPage::mailLink(const QString &email) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(email);
    // Query components: a space is a plus sign.
    auto component = [](const QString &text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text, " ")).replace(QLatin1Char(' '), QLatin1Char('+'));
    };
    url.setQuery(QStringLiteral("subject=") + component(QStringLiteral("Hello")) + QStringLiteral("&body=") +
                     component(QStringLiteral("Hi there!")),
                 QUrl::StrictMode);
    return url;
}

namespace {

// Hands `link` to the desktop's opener; `failure` shows (and with `logged` a console line is
// written) when no program took it. The opener's answer comes without blocking.
void launchLink(const QString &link, const QString &failure, bool logged) {
    Desktop::instance().launchUrl(link, [link, failure, logged](bool opened) {
        if (opened)
            return;
        if (logged)
            Console::line(QStringLiteral("Could not launch ") + link);
        Notices::notice(failure);
    });
}

}  // namespace

void AboutPage::launchPhone() {
    launchLink(phoneLink(Session::aboutMobile()).toString(QUrl::FullyEncoded),
               QStringLiteral("Could not launch Please Try Again"), true);
}

void AboutPage::launchMail() {
    const QString link = mailLink(Session::aboutEmail()).toString(QUrl::FullyEncoded);
    if (m_kind == Kind::aboutUs)
        launchLink(link, QStringLiteral("No email app found"), false);
    else
        launchLink(link, QStringLiteral("Could not launch Please Try Again"), true);
}

void AboutPage::launchWebsite() {
    const QString text = Session::aboutWebsite();
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || text.trimmed().isEmpty()) {
        Console::line(QStringLiteral("Error launching website: ") +
                      (url.isValid() ? QStringLiteral("empty address") : url.errorString()));
        return;
    }
    // Only web pages leave through this row: the address comes from the service.
    const QString scheme = url.scheme().toLower();
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
    const QString link = url.toString(QUrl::FullyEncoded);
    if (!web) {
        Notices::notice(QStringLiteral("Could not launch Please Try Again"));
        Console::line(QStringLiteral("Could not launch ") + link);
        return;
    }
    launchLink(link, QStringLiteral("Could not launch Please Try Again"), true);
}

void AboutPage::build() {
    const auto [column, bar] =
        screenFrame(this, trKey(m_kind == Kind::aboutUs ? QStringLiteral("About Us") : QStringLiteral("Help")));
    installDrawer(this, bar);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    paintOnBackground(scroll);
    auto *content = new QWidget;
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(16, 12, 16, 16);
    auto *card = new RoundedCard(16, Qt::white, content);
    card->setObjectName(QStringLiteral("aboutCard"));
    card->setShadow(RoundedCard::softShadow());
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(20, 16, 20, 16);
    v->setSpacing(8);

    auto *html = new ServiceTextBrowser(card);
    html->setObjectName(QStringLiteral("aboutContent"));
    html->setOpenLinks(false);
    html->setOpenExternalLinks(false);
    html->setFrameShape(QFrame::NoFrame);
    QPalette white = html->palette();
    white.setColor(QPalette::Base, Qt::white);
    html->setPalette(white);
    html->setHtml(Session::aboutContent());
    html->setMinimumHeight(160);
    // Tab stops at the text (the arrows scroll it, Tab goes on past it): the ring shows it.
    showFocusRing(html, 8);
    html->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    v->addWidget(html, 1);
    auto *divider = new QFrame(card);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color:#E6E7EE;"));
    v->addWidget(divider);
    v->addWidget(contactRow(
        kCall, Session::aboutMobile(), QStringLiteral("phoneRow"), [this] { launchPhone(); }, card));
    v->addWidget(contactRow(
        kMail, Session::aboutEmail(), QStringLiteral("mailRow"), [this] { launchMail(); }, card));
    v->addWidget(contactRow(
        kWeb, Session::aboutWebsite(), QStringLiteral("websiteRow"), [this] { launchWebsite(); }, card));
    outer->addWidget(card);
    outer->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
}

}  // namespace zestiva
