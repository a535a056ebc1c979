/*
 * Builds the navigation drawer and runs it over one page. `installDrawer` lays a hidden
 * `DrawerHost` on the page and ties it to the app bar's menu action; opening makes a new
 * `WidgetDrawer`, slides it in by animating one reveal value from 0 to 1, and filters the
 * application's key events until it closes. The panel never hides itself: it emits
 * `closeRequested`, and the host slides it out and deletes it when the animation ends. Whether it
 * is open is also kept as a property on the enclosing screen, which lets a rebuilt page find its
 * drawer open.
 */
#include "views/themes/widget_drawer.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/dashboard_controller.h"
#include "controllers/login_controller.h"
#include "controllers/route_names.h"
#include "controllers/setting_controller.h"
#include "controllers/update_profile_controller.h"
#include "platform/async.h"
#include "platform/clock.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "views/themes/app_bar.h"
#include "views/themes/drawer_entries.h"
#include "views/widget/box_decoration.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/material_icon.h"
#include "views/widget/plain_label.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QScrollArea>
#include <QUrl>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace zestiva {

// ---------------------------------------------------------------------------------------------
// Handles

std::shared_ptr<CustomerController> customerController() { return Registry::put<CustomerController>(); }
std::shared_ptr<Dashboardcontroller> dashboardcontroller() { return Registry::put<Dashboardcontroller>(); }
// The handle and the class differ only in the case of their first letter: `Logincontroller()` is
// the function, `logincontroller` the type.
std::shared_ptr<logincontroller> Logincontroller() { return Registry::put<logincontroller>(); }
std::shared_ptr<settingcontroller> settingController() { return Registry::put<settingcontroller>(); }

// ---------------------------------------------------------------------------------------------
// Small controls of the drawer

namespace {

QFont fontOf(const TextStyle &style) { return style.font; }

// The ring that shows which control has the keyboard's focus: on light ground in the accent
// blue, on the blue header in white.
struct FocusRing {
    // The 2 pixel pen is centred on the outline, so an inset of 1.5 puts the stroke between 0.5
    // and 2.5 pixels inside the edge and the widget's clip doesn't cut it.
    QMarginsF inset{1.5, 1.5, 1.5, 1.5};  // from the control's edge
    qreal radius = 10;
    QColor color = color::Blue;
};

void paintFocusRing(QPainter &p, const QRectF &box, const FocusRing &ring) {
    // Saved and restored, so the caller's pen, brush and render hints survive the ring.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ring.color, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.marginsRemoved(ring.inset), ring.radius, ring.radius);
    p.restore();
}

// A flat clickable area painted by a function (entries, language tiles, header buttons). Tab
// reaches it, the ring shows it has the focus, and Enter or Space presses it.
class PaintedButton : public QAbstractButton {
public:
    using Painter = std::function<void(QPainter &, const QRect &, bool hovered, bool down)>;
    PaintedButton(Painter painter, QWidget *parent = nullptr, FocusRing ring = {})
        : QAbstractButton(parent), m_paint(std::move(painter)), m_ring(std::move(ring)) {
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the button when the pointer enters or leaves; `paintEvent` reads
        // `underMouse()` only while painting and would otherwise show an old hover state.
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Focus counts as hovering, so a control reached by Tab gets the same highlight as one
        // under the pointer, with the ring drawn over it afterwards.
        m_paint(p, rect(), underMouse() || hasFocus(), isDown());
        if (hasFocus())
            paintFocusRing(p, QRectF(rect()), m_ring);
    }

private:
    Painter m_paint;
    FocusRing m_ring;
};

// Runs `tap` when Enter or Space is pressed on the widget it watches (a control that is no button).
class KeyTap : public QObject {
public:
    // The filter is a child of `parent` and goes with it; the caller still has to install it on
    // the widget to be watched.
    KeyTap(std::function<void()> tap, QObject *parent) : QObject(parent), m_tap(std::move(tap)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Return and Enter are separate keys in Qt, the second being the one on the number pad.
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && key->key() != Qt::Key_Space)
            return false;
        // A held key repeats its press event. The repeats are swallowed below like the first press
        // but don't tap again, so holding Enter gives one tap.
        if (!key->isAutoRepeat() && m_tap)
            m_tap();
        return true;
    }

private:
    std::function<void()> m_tap;
};

// The controls of `in` that Tab stops at, in the order of the Tab key.
QList<QWidget *> tabStopsIn(QWidget *in) {
    QList<QWidget *> stops;
    QWidget *w = in;
    // The focus chain is a ring through the whole window, so the walk normally ends when it is
    // back at `in`. The bound ends it even if the chain changes in a way that never leads back
    // there.
    for (int guard = 0; guard < 10000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == in)
            break;
        // `isVisible()` leaves out the members of a closed group, so Tab passes over them until
        // the group is opened. A widget with a focus proxy is left out because it would hand the
        // focus to another widget.
        if (in->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() &&
            !w->focusProxy() && !stops.contains(w))
            stops.append(w);
    }
    return stops;
}

QColor withAlpha(QColor c, qreal alpha) {
    c.setAlphaF(alpha);
    return c;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// WidgetDrawer

QString WidgetDrawer::selectedLocale() {
    const QString locale = Translator::instance().locale();
    return locale.isEmpty() ? QStringLiteral("en_US") : locale;
}

// Takes the part before the first underscore: "en_US" gives "en". A locale without an underscore
// comes back whole.
QString WidgetDrawer::selectedLanguageCode() { return selectedLocale().section('_', 0, 0); }

WidgetDrawer::WidgetDrawer(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WidgetDrawer"));
    setAttribute(Qt::WA_StyledBackground, false);
    m_othlang = Session::otherLocaleLanguage(QStringLiteral("en"));
    m_language = Session::language(QStringLiteral("Other"));
    // The order counts, because `highlightedChoice` takes the first match: if the stored third
    // language is "hi", the second choice is highlighted and the third is not.
    m_choices = {{QStringLiteral("ENGLISH"), QStringLiteral("en"), QStringLiteral("US")},
                 {QStringLiteral("हिन्दी"), QStringLiteral("hi"), QStringLiteral("IN")},
                 {m_language, m_othlang, QStringLiteral("IN")}};

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 14, 12, 10);
    column->setSpacing(10);
    column->addWidget(buildHeader());
    // Only the entries stretch, so they take the height that the header and footer leave over, and
    // scroll when it is too little.
    column->addWidget(buildEntries(), 1);
    column->addWidget(buildFooter());
}

// Compares the language alone and ignores the country: with the locale "en_GB" the first choice,
// "en" with "US", is still the highlighted one.
int WidgetDrawer::highlightedChoice() const {
    const QString code = selectedLanguageCode();
    for (int i = 0; i < m_choices.size(); ++i)
        if (m_choices[i].language == code)
            return i;
    return -1;
}

void WidgetDrawer::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // White, with the corners on the page's side rounded.
    QPainterPath path;
    const QRectF r = rect();
    // Clockwise from the top left. Each right corner is a curve whose control point is the corner
    // itself: at a width of 304 the upper one runs from (288, 0) to (304, 16). The left corners
    // stay square against the page's edge.
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 16, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + 16));
    path.lineTo(r.right(), r.bottom() - 16);
    path.quadTo(r.bottomRight(), QPointF(r.right() - 16, r.bottom()));
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.fillPath(path, Qt::white);
}

void WidgetDrawer::mousePressEvent(QMouseEvent *event) {
    event->accept();  // the release comes here too
}

void WidgetDrawer::mouseReleaseEvent(QMouseEvent *event) {
    // A tap that no control took closes the drawer.
    if (event->button() == Qt::LeftButton)
        emit closeRequested();
}

QWidget *WidgetDrawer::buildHeader() {
    // A rounded panel in blue, shaded diagonally to 70 % opacity.
    class HeaderPanel : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent *) override {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            QLinearGradient shade(rect().topLeft(), rect().bottomRight());
            shade.setColorAt(0, color::Blue);
            shade.setColorAt(1, withAlpha(color::Blue, 0.7));
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()), 16, 16);
            p.fillPath(path, shade);
        }
    };
    auto *panel = new HeaderPanel(this);
    panel->setObjectName(QStringLiteral("drawerHeader"));
    panel->setFixedHeight(96);

    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(14, 14, 12, 14);
    row->setSpacing(12);

    auto profile = Registry::put<Updateprofilecontroller>();
    auto *avatar = new ProfileAvatar(profile, panel);
    avatar->setObjectName(QStringLiteral("drawerAvatar"));
    // Goes straight to the navigator without emitting `closeRequested`, unlike the entries of the
    // list.
    connect(avatar, &ProfileAvatar::tapped, this, [] { Navigator::instance().pushNamed(route::updateProfile); });
    row->addWidget(avatar, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->setContentsMargins(0, 0, 0, 0);
    auto *name = new PlainLabel(panel);
    name->setObjectName(QStringLiteral("drawerName"));
    const QFont nameFont = fontOf(boldTextStyle(17));
    name->setFont(nameFont);
    name->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    const QString fullName = Session::userName();
    // The label holds the shortened name, so the tooltip below carries the full one. Both are read
    // once here; a later change of the name shows in the next drawer that is built.
    name->setText(QFontMetrics(nameFont).elidedText(fullName, Qt::ElideRight, 132));
    name->setToolTip(plainToolTip(fullName));
    texts->addWidget(name);

    // Translated once, while the header is built, and copied into the painter, which is called
    // long after this function has returned. Another language therefore needs a new drawer, not
    // just a repaint.
    const QString languageText = trKey(QStringLiteral("language"));
    const QFont switchFont = fontOf(mediumTextStyle(14));
    auto *languageSwitch = new PaintedButton(
        [languageText, switchFont](QPainter &p, const QRect &r, bool hovered, bool) {
            if (hovered)
                p.fillRect(r, QColor(255, 255, 255, 30));
            p.setFont(switchFont);
            p.setPen(Qt::white);
            const int textWidth = QFontMetrics(switchFont).horizontalAdvance(languageText);
            p.drawText(QRect(r.left(), r.top(), textWidth + 2, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                       languageText);
            paintMaterialIcon(p, mi::arrow_drop_down, QRectF(r.left() + textWidth + 2, r.center().y() - 11, 22, 22),
                              Qt::white);
        },
        panel, FocusRing{QMarginsF(1, 1, 1, 1), 6, Qt::white});
    languageSwitch->setObjectName(QStringLiteral("languageSwitch"));
    // Has to fit what the painter draws: the text, a gap of 2 and an arrow of 22. For a text 60
    // wide the arrow covers 62 to 84 and the button is 88 wide.
    languageSwitch->setFixedSize(QFontMetrics(switchFont).horizontalAdvance(languageText) + 28, 26);
    connect(languageSwitch, &QAbstractButton::clicked, this, &WidgetDrawer::showLanguageDialog);
    texts->addWidget(languageSwitch);
    row->addLayout(texts, 1);

    auto *logout = new PaintedButton(
        [](QPainter &p, const QRect &r, bool hovered, bool down) {
            QPainterPath path;
            path.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
            // The pressed colour is tested first, because a button that is held down is usually
            // hovered as well.
            p.fillPath(path, down ? QColor(0xFFF1F1F1) : hovered ? QColor(0xFFF8F8F8) : QColor(Qt::white));
            paintMaterialIcon(p, mi::logout, QRectF(r.center().x() - 11, r.center().y() - 11, 22, 22), color::Delete);
        },
        panel, FocusRing{QMarginsF(3, 3, 3, 3), 8, color::Blue});
    logout->setObjectName(QStringLiteral("signOutButton"));
    logout->setFixedSize(40, 40);
    logout->setToolTip(trKey(QStringLiteral("Logout")));
    connect(logout, &QAbstractButton::clicked, this, &WidgetDrawer::confirmSignOut);
    row->addWidget(logout, 0, Qt::AlignVCenter);
    return panel;
}

// Builds one row, or for a group a box with its head row and a hidden list of members, which come
// from calling this method again one level down. `groupColor` matters only above level 0, where a
// member takes its colours from the group instead of its own entry.
QWidget *WidgetDrawer::entryRow(const DrawerEntry &entry, int level, const QColor &groupColor) {
    const bool member = level > 0;
    // Members of the report group are recognised by colour, not by id: a group given the same
    // colour as `Report` would get the lighter font too. The lookup must find the `Report` entry,
    // since its colour is read at once.
    const bool reportMember = member && groupColor == findDrawerEntry(DrawerEntryId::Report)->color;
    const QString text = trKey(entry.key);
    const QFont font = entry.isGroup() ? fontOf(boldTextStyle(18))
                       : reportMember  ? fontOf(normalTextStyle(16))
                                       : fontOf(mediumTextStyle(16));
    // A top-level row has a tile in full colour with a white symbol; a member reverses this, with
    // the group's colour at 12 % behind a symbol in that colour.
    const QColor tile = member ? withAlpha(groupColor, 0.12) : entry.color;
    const QColor glyph = member ? groupColor : QColor(Qt::white);
    // The same step for any level above 0, so deeper nesting would not be indented further.
    const int indent = member ? 18 : 0;
    // Shared by the painter, which picks the arrow from it, and the click handler further down,
    // which flips it. Both lambdas hold copies of the pointer, so each group has one state that
    // lasts as long as they do.
    auto expanded = std::make_shared<bool>(false);
    auto *row = new PaintedButton(
        [=](QPainter &p, const QRect &r, bool hovered, bool down) {
            if (hovered || down) {
                QPainterPath bg;
                bg.addRoundedRect(QRectF(r).adjusted(2, 1, -2, -1), 10, 10);
                p.fillPath(bg, down ? QColor(0xFFE8EEF9) : QColor(0xFFF1F5FB));
            }
            const QRectF tileRect(r.left() + 8 + indent, r.center().y() - 16, 32, 32);
            QPainterPath tilePath;
            tilePath.addRoundedRect(tileRect, 8, 8);
            p.fillPath(tilePath, tile);
            paintMaterialIcon(p, entry.icon, tileRect.adjusted(6, 6, -6, -6), glyph);
            p.setFont(font);
            p.setPen(color::TextBlack);
            // The text ends just before the arrow, whatever the indent. In a row 276 wide a
            // top-level tile ends at 40, so the text starts at 54 with a width of 186; a member's
            // tile ends at 58, giving 72 and 168. Both stop at 240, and the arrow begins at 241.
            const QRect textRect(int(tileRect.right()) + 14, r.top(), r.width() - int(tileRect.right()) - 50,
                                 r.height());
            p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                       QFontMetrics(font).elidedText(text, Qt::ElideRight, textRect.width()));
            if (entry.isGroup())
                paintMaterialIcon(p, *expanded ? mi::expand_less : mi::expand_more,
                                  QRectF(r.right() - 34, r.center().y() - 12, 24, 24), color::TextGrey);
        },
        this, FocusRing{QMarginsF(3, 2, 3, 2), 10, color::Blue});
    row->setObjectName(entry.objectName());
    row->setFixedHeight(48);
    row->setToolTip(text);
    if (!entry.isGroup()) {
        // Only the id is copied for the handler, because `entry` is a reference that may be gone
        // when the row is clicked.
        const DrawerEntryId id = entry.id;
        connect(row, &QAbstractButton::clicked, this, [this, id] {
            // Every choice closes the drawer, the current screen's entry too. The entry may put
            // a new page in place of the one that carries this drawer: nothing here runs after it.
            QPointer<QWidget> context = parentWidget() ? parentWidget() : this;
            // With the drawer in a `DrawerHost` this runs `close()` directly, which only starts
            // the slide out. It comes first because the next call may delete this widget.
            emit closeRequested();
            openDrawerEntry(id, context);
        });
        return row;
    }
    // A group: the head and its members, shown closed.
    auto *box = new QWidget(this);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    // Adding the row to the box's layout also moves it from the drawer to the box as its parent,
    // so head and members are shown, laid out and deleted together.
    col->addWidget(row);
    auto *members = new QWidget(box);
    members->setObjectName(entry.objectName() + QStringLiteral("Members"));
    auto *memberCol = new QVBoxLayout(members);
    memberCol->setContentsMargins(0, 0, 0, 0);
    memberCol->setSpacing(2);
    for (const DrawerEntry &m : entry.members)
        memberCol->addWidget(entryRow(m, level + 1, entry.color));
    members->setVisible(false);
    col->addWidget(members);
    // `box` is the connection's context and the parent of both widgets, so the raw pointers are
    // not used after it has been deleted.
    connect(row, &QAbstractButton::clicked, box, [row, members, expanded] {
        *expanded = !*expanded;
        members->setVisible(*expanded);
        row->update();
    });
    return box;
}

QWidget *WidgetDrawer::buildEntries() {
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("drawerEntries"));
    // Tab goes from entry to entry; the list itself is no stop (it would show nothing).
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    // The list follows the width of the visible area. With the horizontal bar switched off, long
    // texts are shortened by the rows instead of running out of sight.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
        "QScrollBar:vertical { background: transparent; width: 6px; margin: 2px 0; }"
        "QScrollBar::handle:vertical { background: rgba(0, 0, 0, 50); border-radius: 3px; min-height: 28px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    auto *list = new QWidget(scroll);
    auto *col = new QVBoxLayout(list);
    col->setContentsMargins(0, 0, 4, 0);
    col->setSpacing(2);
    // The role is read while the list is built, so a change of role shows at the next opening,
    // which makes a new drawer.
    for (const DrawerEntry &entry : drawerEntriesForStoredRole())
        col->addWidget(entryRow(entry, 0, entry.color));
    // Keeps the rows together at the top when they don't fill the height; without it the layout
    // would spread them out.
    col->addStretch();
    scroll->setWidget(list);
    return scroll;
}

QWidget *WidgetDrawer::buildFooter() {
    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("drawerFooter"));
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(8, 6, 8, 0);
    const QFont small = fontOf(boldTextStyle(10));
    // Captures by reference, which holds because the lambda is called only inside this function.
    auto caption = [&](const QString &text, Qt::Alignment align) {
        auto *l = new PlainLabel(text, footer);
        l->setFont(small);
        l->setStyleSheet(QStringLiteral("color: #0D0D0D; background: transparent;"));
        l->setAlignment(align);
        return l;
    };
    auto *left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(caption(QStringLiteral("P O W E R E D  BY"), Qt::AlignLeft));
    auto *picture = new PlainLabel(footer);
    picture->setObjectName(QStringLiteral("drawerFooterPicture"));
    const QPixmap ai(QStringLiteral(":/assets/ai.png"));
    // Without the resource the label stays empty, and scaling a null pixmap is avoided.
    if (!ai.isNull())
        picture->setPixmap(ai.scaledToHeight(30 * devicePixelRatioF(), Qt::SmoothTransformation));
    picture->setFixedHeight(30);
    left->addWidget(picture);
    row->addLayout(left);
    row->addStretch();
    auto *right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(caption(QStringLiteral("V E R S I O N"), Qt::AlignRight));
    right->addWidget(caption(QStringLiteral("1.4.1"), Qt::AlignRight));
    right->addStretch();
    row->addLayout(right);
    return footer;
}

void WidgetDrawer::showLanguageDialog() {
    // Has no parent, so it doesn't depend on the drawer, which can be replaced while the dialog is
    // still handling a choice. It is passed to the navigator at the end.
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("languageDialog"));
    frame->setAttribute(Qt::WA_StyledBackground, true);
    // The selector names this one object; a plain `background` rule would also apply to the
    // widgets inside the frame.
    frame->setStyleSheet(QStringLiteral("QWidget#languageDialog { background: white; border-radius: 16px; }"));
    auto *col = new QVBoxLayout(frame);
    col->setContentsMargins(24, 20, 24, 22);
    col->setSpacing(10);
    auto *title = new PlainLabel(trKey(QStringLiteral("Change language")), frame);
    title->setObjectName(QStringLiteral("languageDialogTitle"));
    title->setFont(fontOf(boldTextStyle(20)));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: #0D0D0D; background: transparent;"));
    col->addWidget(title);
    col->addSpacing(6);
    // With -1 no index matches, so no tile is highlighted and none is marked as the default
    // button.
    const int highlighted = highlightedChoice();
    QPointer<QWidget> guard(frame);
    for (int i = 0; i < m_choices.size(); ++i) {
        const LanguageChoice choice = m_choices[i];
        const bool on = i == highlighted;
        const QFont font = fontOf(on ? boldTextStyle(16) : mediumTextStyle(13));
        auto *tile = new PaintedButton(
            [choice, on, font](QPainter &p, const QRect &r, bool hovered, bool) {
                // A tile of 208 by 54 leaves a box of 200 by 46, with the larger margin below,
                // where the shadow is shifted. The focus ring's margins 2, 1, 2, 3 are each 2 less
                // than these and its radius of 14 is 2 more than the box's, so it runs evenly 2
                // pixels outside.
                const QRectF box = QRectF(r).adjusted(4, 3, -4, -5);
                if (on) {
                    paintBox(p, box, 12, color::Blue, BoxShadow{withAlpha(color::Blue, 0.35), 8, 0, QPointF(0, 2)});
                } else {
                    QPainterPath path;
                    path.addRoundedRect(box, 12, 12);
                    p.fillPath(path, hovered ? QColor(0xFFEDEFF3) : color::FieldWhite);
                }
                p.setFont(font);
                p.setPen(on ? QColor(Qt::white) : color::TextBlack);
                // The 36 pixels kept free on the right hold the check mark, which covers 32 to 12
                // pixels from the box's edge.
                p.drawText(box.adjusted(16, 0, -36, 0), Qt::AlignVCenter | Qt::AlignLeft, choice.label);
                if (on)
                    paintMaterialIcon(p, mi::check, QRectF(box.right() - 32, box.center().y() - 10, 20, 20), Qt::white);
            },
            frame, FocusRing{QMarginsF(2, 1, 2, 3), 14, color::Blue});
        tile->setObjectName(QStringLiteral("languageChoice%1").arg(i));
        tile->setProperty("locale", choice.locale());
        tile->setProperty("highlighted", on);
        // The focus starts on the language in use; Enter keeps it, Tab moves on.
        tile->setProperty(Navigator::defaultButtonProperty, on);
        tile->setFixedSize(208, 54);
        // The handler owns a copy of the choice instead of reading `m_choices`, since changing the
        // language rebuilds the screens and may take this drawer along. For the same reason the
        // dialog is looked up through the guarded pointer afterwards.
        connect(tile, &QAbstractButton::clicked, frame, [choice, guard] {
            updateLanguage(choice);
            if (guard)
                Navigator::instance().remove(guard);
        });
        col->addWidget(tile, 0, Qt::AlignHCenter);
    }
    Navigator::instance().openDialog(frame);
}

void WidgetDrawer::updateLanguage(const LanguageChoice &choice) {
    Translator::instance().updateLocale(choice.language, choice.country);
}

// Returns at once; the answer arrives in one of the two callbacks. Neither captures anything, so
// they work even if the drawer is gone by then.
void WidgetDrawer::confirmSignOut() {
    Globelpopup(
        trKey(QStringLiteral("Are you sure for logout")), trKey(QStringLiteral("Are You Sure?")),
        [] { spawn(signOut()); }, trKey(QStringLiteral("Yes")),
        [] {
            // Finds the dialog when No is pressed and does nothing if none is open.
            if (QWidget *dialog = Navigator::instance().topDialog())
                Navigator::instance().remove(dialog);
        },
        trKey(QStringLiteral("No")));
}

// ---------------------------------------------------------------------------------------------
// ProfileAvatar

ProfileAvatar::ProfileAvatar(std::shared_ptr<Updateprofilecontroller> profile, QWidget *parent)
    : QWidget(parent), m_profile(std::move(profile)) {
    setFixedSize(64, 64);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches it (a ring shows it); Enter or Space opens the profile, as a tap does.
    setFocusPolicy(Qt::StrongFocus);
    installEventFilter(new KeyTap([this] { emit tapped(); }, this));
    // The signal covers only later changes, so the address already present is loaded separately
    // below. The avatar shares ownership of the controller, which keeps `profileImage` alive for
    // the connection.
    connect(&m_profile->profileImage, &RxNotifier::changed, this, [this] { load(m_profile->profileImage()); });
    load(m_profile->profileImage());
}

// Clears the old picture first, so the placeholder or symbol shows while a new one loads and stays
// if none arrives. `pictureChanged` is therefore emitted once for the clearing and again when a
// local file has been read or a download is delivered.
void ProfileAvatar::load(const QString &address) {
    m_address = address;
    m_picture = QPixmap();
    m_fetch.drop();  // an answer for the address before comes too late
    update();
    emit pictureChanged();
    if (address.isEmpty())
        return;
    // Accepts loosely written addresses: an absolute path becomes a file address, and a bare host
    // name gets the http scheme.
    const QUrl url = QUrl::fromUserInput(address);
    if (url.isLocalFile()) {
        // A file that can't be read gives a null pixmap, which `paintEvent` treats like no picture
        // at all.
        m_picture = QPixmap(url.toLocalFile());
        update();
        emit pictureChanged();
        return;
    }
    // With any other scheme the avatar stays without a picture.
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return;
    m_fetch.fetch(url, [this](const QPixmap &picture) {
        m_picture = picture;
        update();
        emit pictureChanged();
    });
}

void ProfileAvatar::setPlaceholder(const QPixmap &placeholder) {
    m_placeholder = placeholder;
    update();
}

void ProfileAvatar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    p.fillPath(circle, color::Bg);
    const QPixmap &shown = m_picture.isNull() ? m_placeholder : m_picture;
    if (!shown.isNull()) {
        p.setClipPath(circle);
        // Fills the circle without distortion and cuts off what sticks out. At a pixel ratio of 2
        // the target is 128 by 128, so a picture of 200 by 100 becomes 256 by 128, or 128 by 64 in
        // logical units. It is drawn at x = (64 - 128) / 2 = -32, which shows its middle.
        const QPixmap scaled =
            shown.scaled(size() * devicePixelRatioF(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QSizeF logical = QSizeF(scaled.size()) / devicePixelRatioF();
        p.drawPixmap(QRectF(QPointF((width() - logical.width()) / 2, (height() - logical.height()) / 2), logical),
                     scaled, QRectF(scaled.rect()));
        p.setClipping(false);
    } else {
        paintMaterialIcon(p, mi::person, QRectF(width() / 4.0, height() / 4.0, width() / 2.0, height() / 2.0),
                          color::Blue);
    }
    if (hasFocus()) {
        // White on the header's blue, with a blue ring inside it over the picture.
        p.setBrush(Qt::NoBrush);
        // The white pen of 3 at an inset of 1.5 covers 0 to 3 pixels from the edge, the blue one
        // of 2 at an inset of 4 covers 3 to 5, so the rings touch without overlapping.
        p.setPen(QPen(Qt::white, 3));
        p.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
        p.setPen(QPen(color::Blue, 2));
        p.drawEllipse(QRectF(rect()).adjusted(4, 4, -4, -4));
    }
}

void ProfileAvatar::mouseReleaseEvent(QMouseEvent *event) {
    // Letting go outside the avatar cancels the tap. As the base method isn't called, the event
    // stays accepted and doesn't go on to the drawer, whose release handler would close it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
}

// ---------------------------------------------------------------------------------------------
// DrawerHost

DrawerHost::DrawerHost(QWidget *page) : QWidget(page) {
    setObjectName(QStringLiteral("drawerHost"));
    // Nothing is filled in behind this widget, so the page stays visible through the
    // half-transparent veil.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    hide();
    // Reports the page's resizing to `eventFilter`, since no layout keeps this overlay the size of
    // the page.
    page->installEventFilter(this);
    setGeometry(page->rect());
}

namespace {

// Tab and Shift+Tab in the open drawer: round the drawer's controls only, the page beneath the
// veil takes no focus.
void focusRound(DrawerHost *host, WidgetDrawer *drawer, bool next) {
    const QList<QWidget *> stops = tabStopsIn(drawer);
    // With nothing to stop at, the host takes the focus itself, so it still doesn't reach the
    // page.
    if (stops.isEmpty()) {
        host->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
    const qsizetype n = stops.size();
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    // Adding n - 1 and taking the remainder steps back without going negative. With 5 stops,
    // forward from 4 gives 5 % 5 = 0 and back from 0 gives 4 % 5 = 4. If the focus is on none of
    // them, Tab starts at the first and Shift+Tab at the last.
    const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    QWidget *stop = stops.at(to);
    stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Setting the focus from code doesn't scroll, so each scroll area around the control is told
    // to bring it into view, with 8 pixels to spare above and below.
    for (QWidget *w = stop->parentWidget(); w && w != drawer; w = w->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(w))
            scroll->ensureWidgetVisible(stop, 0, 8);
}

}  // namespace

bool DrawerHost::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // This filter is on the page permanently and on the application only while the drawer is
        // open. The panel follows the page's height here; its width is set when it opens.
        setGeometry(parentWidget()->rect());
        if (m_drawer)
            m_drawer->setFixedHeight(height());
    }
    // While open, the drawer keeps the keyboard (watched through the application while open).
    if (event->type() == QEvent::KeyPress && m_open && m_drawer) {
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *w = qobject_cast<QWidget *>(watched);
        // Keys sent to widgets outside the host, such as a dialog above it, pass through
        // untouched, as do combinations with Ctrl or Alt.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && w && (w == this || isAncestorOf(w))) {
            // Shift+Tab can arrive as Backtab or as Tab with the Shift modifier; both count as
            // backwards.
            focusRound(this, m_drawer, key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The screen remembers whether its drawer is open, so that a drawer built again with its page
// (a change of interface language) stays open. The mark lies on the outermost widget under the
// window: a page shown inside another screen (the dashboard in Home) is made anew when that
// screen is built again.
static constexpr const char *kDrawerOpenProperty = "drawerOpen";

// Climbs until the parent is a window or there is none. For a dashboard inside Home inside the
// main window it returns Home; a page directly under the window returns itself.
static QWidget *screenOf(QWidget *page) {
    QWidget *w = page;
    while (w && w->parentWidget() && !w->parentWidget()->isWindow())
        w = w->parentWidget();
    return w;
}

void DrawerHost::open(bool animated) {
    if (m_open)
        return;
    m_open = true;
    if (QWidget *screen = screenOf(parentWidget()))
        screen->setProperty(kDrawerOpenProperty, true);
    // A drawer may still be sliding out from the last closing; it is replaced, not reused.
    if (m_drawer)
        m_drawer->deleteLater();
    m_drawer = new WidgetDrawer(this);
    connect(m_drawer, &WidgetDrawer::closeRequested, this, &DrawerHost::close);
    // Leaves at least 56 pixels of veil where the page allows it: a page 400 wide gives 304, one
    // of 320 gives 264, and one of 280 gives the minimum of 240.
    m_drawer->setFixedSize(qMin(WidgetDrawer::kWidth, qMax(240, width() - 56)), height());
    setGeometry(parentWidget()->rect());
    raise();
    show();
    m_drawer->show();
    setFocus(Qt::PopupFocusReason);  // Esc closes it
    qApp->installEventFilter(this);  // Tab goes round the drawer
    // Made at the first opening and then reused, so the two connections are set up only once.
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setEasingCurve(QEasingCurve::OutCubic);
        connect(m_animation, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &v) { setReveal(v.toReal()); });
        connect(m_animation, &QAbstractAnimation::finished, this, [this] {
            // The signal also comes at the end of an opening, when the drawer has to stay; only a
            // finished closing hides the host and deletes the panel.
            if (!m_open) {
                hide();
                if (m_drawer)
                    m_drawer->deleteLater();
            }
        });
    }
    m_animation->stop();
    if (!animated) {
        setReveal(1.0);
        return;
    }
    // Starts from the current position, so a drawer reopened while 40 % of it still shows goes on
    // from 0.4 instead of jumping back to 0.
    m_animation->setStartValue(m_reveal);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(qMax(1, Clock::scaled(240)));
    // A new panel stands at x = 0, fully open. This moves it to the starting position before
    // anything is painted.
    setReveal(m_reveal);
    m_animation->start();
}

void DrawerHost::close() {
    if (!m_open)
        return;
    // Cleared before the animation starts, because its `finished` handler reads this flag to
    // decide whether to delete the drawer.
    m_open = false;
    qApp->removeEventFilter(this);
    if (QWidget *screen = screenOf(parentWidget()))
        screen->setProperty(kDrawerOpenProperty, false);
    // The animation exists here, since `m_open` is only set by `open()`, which creates it.
    // Stopping a slide in halfway doesn't emit `finished`.
    m_animation->stop();
    m_animation->setStartValue(m_reveal);
    m_animation->setEndValue(0.0);
    // The floor of 1 keeps the duration above zero even if scaling gives 0, so the end comes from
    // the event loop and not from within `start()`.
    m_animation->setDuration(qMax(1, Clock::scaled(200)));
    m_animation->start();
}

bool DrawerHost::event(QEvent *event) {
    // While open, Esc belongs to the drawer: no shortcut of the page below takes it.
    if (event->type() == QEvent::ShortcutOverride && m_open &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // An accepted override makes Qt deliver Esc as an ordinary key press, which then reaches
        // `keyPressEvent` and closes the drawer.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void DrawerHost::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape && m_open) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The one place that turns the reveal into a picture: 0 puts the panel just outside the left edge,
// 1 at x = 0. For a width of 304, a reveal of 0.25 gives x = -228. The repaint adjusts the veil to
// match.
void DrawerHost::setReveal(qreal reveal) {
    m_reveal = reveal;
    if (m_drawer)
        m_drawer->move(int(-m_drawer->width() * (1.0 - reveal)), 0);
    update();
}

void DrawerHost::mousePressEvent(QMouseEvent *event) {
    // A tap on the veil closes the drawer.
    if (!m_drawer || !m_drawer->geometry().contains(event->position().toPoint()))
        close();
    // Keeps the press from going on to the page underneath, also while the drawer is sliding out
    // and `close()` does nothing.
    event->accept();
}

void DrawerHost::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // The veil darkens with the slide: alpha 69 at half way, and 138 of 255, about 54 %, when
    // fully open.
    p.fillRect(rect(), QColor(0, 0, 0, int(138 * m_reveal)));
}

DrawerHost *installDrawer(QWidget *page, AppBar *bar) {
    auto *host = new DrawerHost(page);
    // The page owns the host, while the action is stored in the app bar. The guarded pointer makes
    // the action do nothing once the host has been deleted.
    QPointer<DrawerHost> guard(host);
    bar->setDrawerAction([guard] {
        if (guard)
            guard->open();
    });
    // The mark is looked up from the page's present place in the widget tree, so the page must
    // already be inside its screen for a mark on that screen to be found.
    if (screenOf(page)->property(kDrawerOpenProperty).toBool()) {
        // The page is built again with its drawer open: the new drawer stands open at once.
        host->open(false);
        // Above the rest of the page once it is built, with the keys (the dialog that changed
        // the language is gone by then).
        QTimer::singleShot(0, host, [host] {
            // Checked again because the drawer may have been closed before the event loop got
            // here. With `host` as its context the call is dropped if the host is deleted first.
            if (host->isOpen()) {
                host->raise();
                host->setFocus(Qt::PopupFocusReason);
            }
        });
    }
    return host;
}

}  // namespace zestiva
