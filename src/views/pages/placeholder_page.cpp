/*
 * Builds a stand-by page from the common frame and a centred note; build() calls screenFrame()
 * first, because it supplies the column for the note and the bar for the drawer.
 */
#include "views/pages/placeholder_page.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "platform/translator.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/plain_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zestiva {

PlaceholderPage::PlaceholderPage(const QString &routeName, const QString &titleKey, QWidget *parent,
                                 bool withDrawer)
    : Page(parent), m_titleKey(titleKey), m_withDrawer(withDrawer) {
    setObjectName(routeName);
}

void PlaceholderPage::build() {
    const auto [column, bar] = screenFrame(this, trKey(m_titleKey));
    auto *note = new PlainLabel(QStringLiteral("This screen is not available yet."), this);
    note->setObjectName(QStringLiteral("placeholderNote"));
    note->setAlignment(Qt::AlignCenter);
    mediumTextStyle(16, color::TextGrey).applyTo(note);
    // The stretch gives the note all the height below the bar, so its text sits mid-page.
    column->addWidget(note, 1);
    if (m_withDrawer)
        installDrawer(this, bar);
}

}  // namespace zestiva
