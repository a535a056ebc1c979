/*
 * Swaps a button's label for a spinner while a watched flag is set. One closure applies the flag
 * to both widgets; it runs once at the start and again on each change signal, while an event
 * filter keeps the spinner centred.
 */
#include "views/widget/button_spinner.h"

#include "views/widget/small_spinner.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPointer>

namespace zestiva {

namespace {

// Keeps the spinner in the middle of its button.
class CentreOnResize : public QObject {
public:
    // The spinner owns this filter, so both go together. Centring at once covers a button that is
    // not resized later.
    CentreOnResize(QWidget *button, SmallSpinner *spinner) : QObject(spinner), m_spinner(spinner) {
        button->installEventFilter(this);
        centre(button);
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Resize)
            centre(static_cast<QWidget *>(watched));
        // Returning false lets the button handle its own resize.
        return false;
    }

private:
    void centre(const QWidget *button) {
        m_spinner->move((button->width() - m_spinner->width()) / 2, (button->height() - m_spinner->height()) / 2);
    }

    SmallSpinner *m_spinner;
};

}  // namespace

SmallSpinner *spinWhile(QAbstractButton *button, const Rx<bool> &busy, const QString &label) {
    auto *spinner = new SmallSpinner(button);
    spinner->setObjectName(button->objectName() + QStringLiteral("Spinner"));
    new CentreOnResize(button, spinner);
    // Becomes null when busy is destroyed, so show reads the raw pointer below only while its
    // object exists.
    const QPointer<const RxNotifier> watched(&busy);
    const Rx<bool> *value = &busy;
    auto show = [button, spinner, watched, value, label] {
        const bool on = watched && value->value();
        button->setText(on ? QString() : label);
        spinner->setVisible(on);
    };
    // With the spinner as context, the connection ends when the spinner is destroyed.
    QObject::connect(&busy, &RxNotifier::changed, spinner, show);
    show();
    return spinner;
}

}  // namespace zestiva
