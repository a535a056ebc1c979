#pragma once
// Fills a Hindi or third-language name field from the English one through the
// generative-language service. Forms that offer the fill buttons register it
// (Registry::put<TranslationController>()) and call one operation per button:
//
//     translateToHindi / translateToGujarati    transliteration (names of records)
//     EnglishToHindi / EnglishToGujarati        translation (words: units, event names, ...)
//
// the "Gujarati" ones writing into the account's third language, whatever it is. Each takes
// the English field's controller (the source) and the field to fill (the target).
//
// The target field only ever receives the answer: the progress and the failure are shown by
// the target's `FillState` beside the field, never written into it, so a status text can not
// be saved as a name. The field keeps what it held until an answer arrives; a failure leaves
// it as it was. A form binds the state to a small label and can ask whether a fill is still
// out before it submits:
//
//     auto translation = Registry::put<TranslationController>();
//     FillState &hin = translation->status(ctrl.nameHin);
//     QObject::connect(&hin, &FillState::changed, label, [label, &hin] { label->setText(hin.text()); });
//     QObject::connect(fillButton, &QPushButton::clicked, [=, &ctrl] {
//         spawn(translation->translateToHindi(ctrl.nameEng, ctrl.nameHin)); });
//     ... on SUBMIT: if (hin.pending()) wait for FillState::changed first.

#include "platform/registry.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QString>
#include <memory>

namespace zestiva {

class GenerativeModel;

// The fill state of one target field: a child object of the field's controller, so it lives
// exactly as long as the field. changed() fires when the text or the pending flag changes.
class FillState : public RxNotifier {
    Q_OBJECT
public:
    // The state of `target`, made at the first ask.
    static FillState &of(TextController &target);

    // "" when nothing is out and the last fill went well; "Transliterating..." while a fill is
    // out; "Error:" when the last fill failed.
    QString text() const;
    bool pending() const { return m_pending > 0; }
    bool failed() const { return m_failed; }

    // A request for this field started / ended (ok: the field got the answer).
    void begin();
    void end(bool ok);
    // A failure stops being shown once the field or its English source changes (a form that
    // is reset or saved empties the English name).
    void watchSource(TextController &source);
    void forget();

    static constexpr auto kPendingText = "Transliterating...";
    static constexpr auto kErrorText = "Error:";

private:
    using RxNotifier::RxNotifier;
    int m_pending = 0;
    bool m_failed = false;
};

class TranslationController : public Controller {
    Q_OBJECT
public:
    TranslationController();
    ~TranslationController() override;

    // The account's third language as the prompts name it: the stored "language", or
    // "English" when the store holds none. Read once, in onInit().
    QString otherlangname;

    static constexpr auto kModelName = "gemini-2.5-flash-lite";

    void onInit() override;

    // Transliteration into Hindi / the third language.
    QCoro::Task<> translateToHindi(TextController &source, TextController &target);
    QCoro::Task<> translateToGujarati(TextController &source, TextController &target);
    // Translation of a word into Hindi / the third language.
    QCoro::Task<> EnglishToHindi(TextController &source, TextController &target);
    QCoro::Task<> EnglishToGujarati(TextController &source, TextController &target);

    // The prompts, with the English text exactly as typed.
    static QString transliterationPrompt(const QString &english, const QString &language);
    static QString hindiTransliterationPrompt(const QString &english);
    static QString translationPrompt(const QString &english, const QString &language);

    // The fill state of a target field (see FillState).
    FillState &status(TextController &target) { return FillState::of(target); }
    bool isPending(TextController &target) { return FillState::of(target).pending(); }

    // The service client, made by onInit() from the settings (generativeKey, generativeUrl).
    const std::shared_ptr<GenerativeModel> &model() const { return _model; }

private:
    QCoro::Task<> fill(TextController &source, TextController &target, QString prompt);

    std::shared_ptr<GenerativeModel> _model;
};

}  // namespace zestiva
