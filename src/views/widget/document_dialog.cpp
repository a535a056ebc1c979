#include "views/widget/document_dialog.h"

#include "platform/async.h"
#include "platform/navigator.h"
#include "views/widget/dialog_actions.h"
#include "views/widget/dialog_face.h"
#include "views/widget/filled_button.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace zestiva {

namespace {

constexpr int kLeastWidth = 240;
constexpr int kLeastHeight = 160;

// kWidth, or 16 px short of each side of a narrower window.
int widthInWindow() {
    const QWidget *host = Navigator::instance().host();
    const int width = host ? std::min(DocumentDialog::kWidth, host->width() - 32) : DocumentDialog::kWidth;
    return std::max(width, kLeastWidth);
}

}  // namespace

DocumentDialog::DocumentDialog(QWidget *parent) : QWidget(parent) {}

QVBoxLayout *DocumentDialog::plainColumn() {
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 16, 16, 12);
    m_column->setSpacing(6);
    return m_column;
}

QVBoxLayout *DocumentDialog::scrollingColumn(const QString &scrollName) {
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 12, 0, 12);
    m_outer->setSpacing(8);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(scrollName);
    // Tab goes from choice to choice (the navigator scrolls each into view); the scroll area itself
    // would be a stop that shows nothing.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_content = new QWidget;
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(16, 4, 16, 4);
    m_column->setSpacing(6);
    return m_column;
}

void DocumentDialog::finish(const QString &prefix) {
    const auto okNow = [this] { ok(); };
    if (!m_scroll) {
        m_column->addSpacing(8);
        addCancelOkRow(m_column, this, prefix, okNow);
        setFixedSize(widthInWindow(), std::max(sizeHint().height(), kLeastHeight));
        return;
    }
    m_scroll->setWidget(m_content);
    m_outer->addWidget(m_scroll, 1);
    FilledButton *okButton = addCancelOkRow(m_outer, this, prefix, okNow, QMargins(16, 0, 16, 0));
    // As high as the content, within the window (it scrolls).
    const QWidget *host = Navigator::instance().host();
    const int wanted = m_content->sizeHint().height() + okButton->sizeHint().height() + 40;
    const int height = host ? std::min(wanted, host->height() - 48) : wanted;
    setFixedSize(widthInWindow(), std::max(height, kLeastHeight));
}

void DocumentDialog::paintEvent(QPaintEvent *) { paintDialogFace(this); }

void DocumentDialog::ok() {
    // A document of this page is being made: the second press waits for it.
    if (documentInProgress())
        return;
    Job start = job();
    Navigator::instance().remove(this);
    spawn(start());
}

}  // namespace zestiva
