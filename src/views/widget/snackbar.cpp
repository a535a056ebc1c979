#include "views/widget/snackbar.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "platform/clock.h"

#include <QLabel>
#include <QPainter>

namespace zestiva {

namespace {

QPointer<NoticeArea> &currentArea() {
    static QPointer<NoticeArea> area;
    return area;
}

// The red notice itself: a rounded bar with the message.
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

protected:
    void paintEvent(QPaintEvent *event) override {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(color::Delete);
            p.drawRoundedRect(QRectF(rect()), 18, 18);
        }
        QLabel::paintEvent(event);
    }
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
        const QString gone = m_notice->text();
        m_notice->hide();
        m_notice->clear();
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

QString NoticeArea::currentMessage() const { return m_notice->isVisible() ? m_notice->text() : QString(); }

void NoticeArea::enqueue(const QString &message) {
    m_queue.enqueue(message);
    if (!m_timer.isActive() && !m_notice->isVisible())
        showNext();
}

void NoticeArea::showNext() {
    if (m_queue.isEmpty())
        return;
    const QString message = m_queue.dequeue();
    m_notice->setText(message);
    place();
    m_notice->show();
    m_notice->raise();
    m_timer.start(Clock::scaled(kDurationMs));
    emit noticeShown(message);
}

void NoticeArea::place() {
    // Floating above the bottom edge, 15 in from the sides.
    const int w = std::max(0, width() - 30);
    const int h = m_notice->heightForWidth(w) > 0 ? m_notice->heightForWidth(w) : m_notice->sizeHint().height();
    m_notice->setGeometry(15, height() - 10 - h, w, h);
}

void NoticeArea::resizeEvent(QResizeEvent *) {
    if (m_notice->isVisible())
        place();
}

void textfeildsnackbar(const QString &message) {
    NoticeArea *area = NoticeArea::current();
    if (!area || !area->isVisible())
        return;
    area->enqueue(message);
}

}  // namespace zestiva
