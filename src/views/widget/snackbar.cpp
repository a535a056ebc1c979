/*
 * Shows notices one at a time in a bar near the bottom of the area and queues the others.
 * showNotice() reaches the area through a shared static pointer, set by the NoticeArea built last,
 * and enqueues the message. showNext() takes the head of the queue, fills and places the bar, and
 * starts a single-shot timer. When that fires, the bar is hidden, noticeHidden() is emitted and
 * showNext() runs again, until the queue is empty.
 */
#include "views/widget/snackbar.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "platform/clock.h"
#include "views/widget/material_icon.h"

#include <QLabel>
#include <QPainter>
#include <utility>

namespace zestiva {

namespace {

// The QPointer turns null when the area is destroyed, so current() does not hand out a dangling
// pointer.
QPointer<NoticeArea> &currentArea() {
    static QPointer<NoticeArea> area;
    return area;
}

// The success colour of the notice: a green dark enough for white text to stay readable.
const QColor kSuccessColour = QColor::fromRgb(0x2E, 0x7D, 0x32);

constexpr char16_t kSuccessGlyph = 0xe86c;  // check_circle
constexpr char16_t kProblemGlyph = 0xe5c9;  // cancel
constexpr int kMarkSize = 22;
constexpr int kMarkGap = 10;

struct StatusMark {
    QString text;  // the message without its mark
    char16_t glyph = 0;  // 0: no mark
};

// A leading "✅" or "❌" (with the blank after it) becomes an icon.
StatusMark splitMark(const QString &message) {
    static const QString success = QStringLiteral("✅");
    static const QString problem = QStringLiteral("❌");
    for (const auto &[mark, glyph] : {std::pair{success, kSuccessGlyph}, std::pair{problem, kProblemGlyph}}) {
        if (message.startsWith(mark)) {
            QString rest = message.mid(mark.size());
            // The selector is a character of its own after the emoji; left in, it would stand
            // unseen before the text and keep trimmed() from removing the blank.
            if (rest.startsWith(QChar(0xFE0F)))  // emoji presentation selector
                rest.remove(0, 1);
            return {rest.trimmed(), glyph};
        }
    }
    return {message, 0};
}

// The notice itself: a rounded bar, red for a problem and green for a success, with the message
// and, when the message carries one, its status mark as an icon.
class NoticeBar : public QLabel {
public:
    explicit NoticeBar(QWidget *parent) : QLabel(parent) {
        setObjectName(QStringLiteral("snackbar"));
        setTextFormat(Qt::PlainText);  // messages are shown as written, never as markup
        setWordWrap(true);
        setContentsMargins(16, 14, 16, 14);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        normalTextStyle(15, color::White).applyTo(this);
    }

    void setNotice(const QString &message, NoticeKind kind) {
        const StatusMark mark = splitMark(message);
        m_kind = kind;
        // Without the icon typeface the glyph stays 0 and the message is shown whole, its emoji
        // included.
        m_glyph = materialIconsAvailable() ? mark.glyph : 0;
        // With an icon the left margin is 16 + 22 + 10 = 48, which clears the icon painted at 16.
        setContentsMargins(m_glyph ? 16 + kMarkSize + kMarkGap : 16, 14, 16, 14);
        setText(m_glyph ? mark.text : message);
    }
    NoticeKind kind() const { return m_kind; }

protected:
    // The bar is painted first and the label's text over it. The inner block ends this painter
    // before QLabel opens its own on the same widget.
    void paintEvent(QPaintEvent *event) override {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(m_kind == NoticeKind::Success ? kSuccessColour : color::Delete);
            p.drawRoundedRect(QRectF(rect()), 18, 18);
            if (m_glyph)
                paintMaterialIcon(p, m_glyph, QRectF(16, (height() - kMarkSize) / 2.0, kMarkSize, kMarkSize),
                                  color::White);
        }
        QLabel::paintEvent(event);
    }

private:
    NoticeKind m_kind = NoticeKind::Problem;
    char16_t m_glyph = 0;
};

}  // namespace

NoticeArea::NoticeArea(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NoticeArea"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    m_notice = new NoticeBar(this);
    m_notice->hide();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Copied before m_current is reset, because noticeHidden() still has to carry the message.
        const QString gone = m_current.message;
        m_notice->hide();
        m_notice->clear();
        m_current = {};
        emit noticeHidden(gone);
        showNext();
    });
    currentArea() = this;
}

NoticeArea::~NoticeArea() = default;

NoticeArea *NoticeArea::current() {
    NoticeArea *area = currentArea();
    return area;
}

// isVisible() is also false while the area itself is hidden, so the result is empty then too.
QString NoticeArea::currentMessage() const { return m_notice->isVisible() ? m_current.message : QString(); }

void NoticeArea::enqueue(const QString &message, int durationMs, NoticeKind kind) {
    m_queue.enqueue({message, durationMs, kind});
    // The timer is asked as well as the bar: in a hidden area the bar counts as not visible
    // although its notice's time is still running.
    if (!m_timer.isActive() && !m_notice->isVisible())
        showNext();
}

void NoticeArea::showNext() {
    if (m_queue.isEmpty())
        return;
    m_current = m_queue.dequeue();
    static_cast<NoticeBar *>(m_notice)->setNotice(m_current.message, m_current.kind);
    // Comes after setNotice(), since the bar's height depends on its text and margins.
    place();
    m_notice->show();
    m_notice->raise();
    m_timer.start(Clock::scaled(m_current.durationMs));
    emit noticeShown(m_current.message);
}

void NoticeArea::place() {
    // Floating above the bottom edge, 15 in from the sides.
    const int w = std::max(0, width() - 30);
    // heightForWidth() gives the height of the wrapped text; the size hint stands in when it gives
    // none.
    const int h = m_notice->heightForWidth(w) > 0 ? m_notice->heightForWidth(w) : m_notice->sizeHint().height();
    // In an area 360 by 640, a bar 50 high lands at x = 15, y = 580 and is 330 wide.
    m_notice->setGeometry(15, height() - 10 - h, w, h);
}

void NoticeArea::resizeEvent(QResizeEvent *) {
    if (m_notice->isVisible())
        place();
}

void textfeildsnackbar(const QString &message) { showNotice(message, NoticeArea::kDurationMs, NoticeKind::Problem); }

void showNotice(const QString &message, int durationMs, NoticeKind kind) {
    NoticeArea *area = NoticeArea::current();
    if (!area || !area->isVisible())
        return;
    area->enqueue(message, durationMs, kind);
}

}  // namespace zestiva
