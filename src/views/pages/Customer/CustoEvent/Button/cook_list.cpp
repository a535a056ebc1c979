/*
 * Lists the dishes of the open event's menu as cards on which a cook and the material flag can be
 * set. An edit changes the shared menu item in place and then refreshes `menulist`; that signal
 * makes fillRows() draw all cards again from the data. Nothing is sent until submit(), which hands
 * the menu to the controller. The connection and the state of the load decide beforehand whether
 * cards are shown at all.
 */
#include "views/pages/Customer/CustoEvent/Button/cook_list.h"

#include "services/request_support.h"
#include "base/json_reader.h"
#include "base/http_types.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/customer/customer_controller.h"
#include "platform/async.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "views/pages/screen_frame.h"
#include "views/widget/elided_label.h"
#include "views/widget/money_page_parts.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_nodata.h"
#include "views/widget/global_type_ahead.h"
#include "views/widget/plain_label.h"
#include "views/widget/rounded_card.h"
#include "views/widget/button_spinner.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// Keeps the part before the first underscore: "en_US" gives "en", and a locale without an
// underscore is returned whole.
QString languageCode() { return WidgetDrawer::selectedLocale().section(QLatin1Char('_'), 0, 0); }

bool isAdmin() { return Session::role() == Role::admin; }

// Item and cook names: English for "en", Hindi for "hi", the third language otherwise.
QString itemName(const Items &item, const QString &code) {
    const std::optional<QString> &name = code == QLatin1String("en")   ? item.name_eng
                                         : code == QLatin1String("hi") ? item.name_hin
                                                                       : item.name_oth;
    // A missing and an empty name are treated alike, and no other language is tried.
    return name && !name->isEmpty() ? *name : QStringLiteral("N/A");
}

// Unlike itemName() this adds no placeholder of its own, so the suggestion list can leave out
// cooks without a name in the current language.
QString cookName(const QJsonValue &eng, const QJsonValue &hin, const QJsonValue &oth, const QString &code) {
    return json::textForm(code == QLatin1String("en") ? eng : code == QLatin1String("hi") ? hin : oth);
}

}  // namespace

// The controllers are fetched here and not in build(), so the public methods can be called before
// the page is built.
cookList::cookList(QString nameEng_, QString nameHin_, QString nameOth_, QWidget *parent)
    : Page(parent), nameEng(std::move(nameEng_)), nameHin(std::move(nameHin_)), nameOth(std::move(nameOth_)) {
    setObjectName(QStringLiteral("cookList"));
    m_ctrl = Registry::put<CustomerController>();
    m_network = Registry::put<NetworkStatusController>();
}

bool cookList::withMaterial(const Items &item) {
    // 1 means "with material", as in the item forms and the stored menu.
    const QJsonValue v = item.withmaterial;
    // The flag may arrive as number or text: 1 and " 1 " count as set, while "1.0", true and null
    // do not.
    return (v.isDouble() && v.toDouble() == 1.0) || (v.isString() && v.toString().trimmed() == QLatin1String("1"));
}

void cookList::toggleMaterial(const ItemsRef &item) {
    if (!item || !isAdmin())
        return;
    // Whatever form the flag had, it is stored as a number from here on: "1" becomes 0, and the
    // next press makes it 1.
    item->withmaterial = withMaterial(*item) ? 0 : 1;
    // Changing a field of the item notifies nobody, so the list is told by hand; the cards are
    // then rebuilt through fillRows().
    m_ctrl->menulist.refresh();
}

void cookList::chooseCook(const ItemsRef &item, const Cook &cook) {
    if (!item)
        return;
    // The id and all three names are copied, so the item still shows the right cook after a change
    // of language.
    item->cook = cook.id;
    item->cook_eng = cook.name_eng;
    item->cook_hin = cook.name_hin;
    item->cook_oth = cook.name_oth;
    // The same item and language are used in itemCard(), so this is the text the card's cook field
    // shows.
    TextController *field = m_ctrl->getCookController(*item, languageCode());
    field->set(cookName(cook.name_eng, cook.name_hin, cook.name_oth, languageCode()));
    m_ctrl->menulist.refresh();
}

// The controller is a parameter and not a capture: a coroutine copies its parameters into its own
// frame, whereas captures would die with the temporary lambda at the first suspension.
void cookList::submit() {
    // The button shows its spinner until the answer came; the submission that raised it lowers it.
    spawn([](std::shared_ptr<CustomerController> ctrl) -> QCoro::Task<> {
        // Read before the flag is set. A second call during a running submission finds it already
        // true, so it leaves the lowering to the first one and the spinner does not stop early.
        const bool raised = !ctrl->isSubmitting();
        ctrl->isSubmitting = true;
        co_await ctrl->updatecooklist();
        if (raised)
            ctrl->isSubmitting = false;
    }(m_ctrl));
}

void cookList::build() {
    const QString code = languageCode();
    // The third name is used only when the code is the session's third language; with any other
    // code the title stays empty.
    const QString title = code == QLatin1String("en")        ? nameEng
                          : code == QLatin1String("hi")      ? nameHin
                          : code == Session::thirdLanguage() ? nameOth
                                                             : QString();
    const auto [column, bar] = screenFrame(this, title);
    installDrawer(this, bar);  // the language can be changed here too

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("cookRows"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget(scroll);
    m_rows = new QVBoxLayout(inner);
    m_rows->setContentsMargins(12, 6, 12, 6);
    m_rows->setSpacing(8);
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);

    if (isAdmin()) {
        auto *foot = new QHBoxLayout;
        foot->setContentsMargins(12, 8, 12, 12);
        // This local hides the method of the same name, hence `this->submit()` in the handler.
        FilledButton *submit = actionButton(
            QStringLiteral("SUBMIT"), color::Submit, QStringLiteral("submitCooks"), [this] { this->submit(); }, this);
        spinWhile(submit, m_ctrl->isSubmitting, trKey(QStringLiteral("SUBMIT")));
        foot->addWidget(submit, 1);
        column->addLayout(foot);
    }
    // fillRows() reads the whole state anew each time, so it does not matter in which order these
    // three signals arrive.
    connect(&m_ctrl->menulist, &RxNotifier::changed, this, [this] { fillRows(); });
    connect(&m_network->isConnected, &RxNotifier::changed, this, [this] { fillRows(); });
    connect(&m_ctrl->menulistLoad, &RxNotifier::changed, this, [this] { fillRows(); });
    addRefreshKey(this, [this] { reload(); });
    WriteOutcome::instance().addListReload(this, [this] { reload(); });
    fillRows();
}

// The cooks and flags chosen and not sent stay through the reload.
void cookList::reload() { spawn(m_ctrl->getmenulist(m_ctrl->menulistEventId(), true)); }

// Draws the rows from scratch. The early returns leave one notice in place of the cards: first for
// a lost connection, then for a failed load, which would otherwise look like an empty menu.
void cookList::fillRows() {
    if (!m_rows)
        return;
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        // Deletion is put off because the signal may come from a check box or cook field inside
        // the card being removed, which is still running its own handler.
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    QWidget *parent = m_rows->parentWidget();
    if (!m_network->isConnected()) {
        m_rows->addWidget(new InternetLost(parent), 1);
        return;
    }
    // A failed load says why where the menu stands, with the way to load it again.
    if (m_ctrl->menulistLoad.hasFailed()) {
        m_rows->addWidget(new ListLoadFailed(
                              m_ctrl->menulistLoad.failureText(),
                              [self = QPointer(this)] {
                                  if (self)
                                      self->reload();
                              },
                              color::Bg, parent),
                          1);
        return;
    }
    // Counts dishes across all menu entries, skipping null ones: entries with 2 and 3 dishes give
    // cookItem_0 to cookItem_4. It stays 0 when entries exist but hold no dish, and then the empty
    // notice is shown.
    int index = 0;
    for (const Menulist &entry : m_ctrl->menulist())
        if (entry.items)
            for (const ItemsRef &item : *entry.items)
                if (item)
                    m_rows->addWidget(itemCard(item, index++));
    if (index == 0) {
        auto *none = new GlobalNodata(color::Bg, parent);
        none->setObjectName(QStringLiteral("noData"));
        m_rows->addWidget(none, 1);
        return;
    }
    m_rows->addStretch(1);
}

QWidget *cookList::itemCard(const ItemsRef &item, int index) {
    const QString code = languageCode();
    const bool admin = isAdmin();
    auto *card = new RoundedCard(10, color::white, m_rows->parentWidget());
    card->setObjectName(QStringLiteral("cookItem_%1").arg(index));
    card->setShadow(std::nullopt);
    card->setLine(color::DarkGrey, 1);
    auto *body = new QVBoxLayout(card);
    const int m = RoundedCard::kShadowRoom;
    body->setContentsMargins(m + 12, m + 8, m + 12, m + 10);
    body->setSpacing(4);

    auto *top = new QHBoxLayout;
    auto *name = new ElidedLabel(card);
    name->setObjectName(QStringLiteral("itemName"));
    mediumTextStyle(15, color::TextBlack).applyTo(name);
    name->setText(itemName(*item, code));
    name->setToolTip(plainToolTip(itemName(*item, code)));
    top->addWidget(name, 1);
    // Underscores are replaced after the translation, so a key that comes back untranslated still
    // reads "With Material".
    auto *box = new QCheckBox(trKey(QStringLiteral("With_Material")).replace(QLatin1Char('_'), QLatin1Char(' ')), card);
    box->setObjectName(QStringLiteral("withMaterial"));
    box->setChecked(withMaterial(*item));
    box->setEnabled(admin);
    // clicked is sent for a user's press but not for setChecked(), so showing the stored flag
    // above does not toggle it.
    connect(box, &QCheckBox::clicked, card, [this, item] { toggleMaterial(item); });
    top->addWidget(box);
    body->addLayout(top);

    GlobalTypeAheadField<Cook>::Args args;
    args.controller = m_ctrl->getCookController(*item, code);
    // The suggestion callback holds the controller weakly and so does not prolong its life; once
    // it is gone the list is empty.
    std::weak_ptr<CustomerController> weak = m_ctrl;
    args.suggestionsCallback = [weak, code](QString text) -> QCoro::Task<QList<Cook>> {
        auto c = weak.lock();
        if (!c)
            co_return QList<Cook>{};
        const QList<Cook> all = co_await c->getallcook();
        QList<Cook> out;
        for (const Cook &k : all) {
            const QString n = cookName(k.name_eng, k.name_hin, k.name_oth, code);
            // Matches anywhere in the name and ignores case: "an" finds "Grand". An empty text
            // keeps every cook that has a name.
            if (!n.isEmpty() && n.contains(text, Qt::CaseInsensitive))
                out << k;
        }
        co_return out;
    };
    args.itemBuilder = [code](const Cook &k) {
        return new PlainLabel(cookName(k.name_eng, k.name_hin, k.name_oth, code));
    };
    args.displayText = [code](const Cook &k) { return cookName(k.name_eng, k.name_hin, k.name_oth, code); };
    args.onSelected = [this, item](const Cook &k) { chooseCook(item, k); };
    args.labelText = trKey(QStringLiteral("Select Cook"));
    args.enabled = admin;
    args.readOnly = true;
    auto *field = new GlobalTypeAheadField<Cook>(std::move(args), card);
    field->setObjectName(QStringLiteral("cookField"));
    body->addWidget(field);
    return card;
}

}  // namespace zestiva
