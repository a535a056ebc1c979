/*
 * Fills a target text holder with a generated transliteration or translation of a source holder,
 * and tracks beside the target whether a fill is waiting or has failed. The public calls differ in
 * the prompt they build; all go through fill(), which attaches a FillState to the target and
 * starts runFill(). That coroutine owns the model jointly and watches the target and its state
 * through QPointer, so a screen may close while a request runs. A failed fill leaves the target's
 * text alone and shows in FillState until the source or target changes.
 */
#include "controllers/translation_controller.h"

#include "platform/console.h"
#include "platform/settings.h"
#include "platform/session.h"
#include "services/generative_model.h"

#include <QPointer>

namespace zestiva {

namespace {

// Gives fill() a finished task to return when there is no request to make.
QCoro::Task<> nothingToDo() { co_return; }

// The request itself: touches neither the controller nor the source after it started, and
// checks that the target still exists before writing to it.
QCoro::Task<> runFill(std::shared_ptr<GenerativeModel> model, QPointer<TextController> target,
                      QPointer<FillState> state, QString prompt) {
    // The parameters are taken by value because they must outlive the caller's variables while the
    // coroutine is suspended.
    if (state)
        state->begin();
    Generation answer;
    try {
        answer = co_await model->generateContent(prompt);
    } catch (...) {
        // An exception becomes an ordinary failed answer, so that end() below still runs;
        // otherwise the state would stay pending.
        answer.ok = false;
        answer.error = QStringLiteral("unknown error");
    }
    if (!answer.ok)
        Console::line(QStringLiteral("Transliteration failed: ") + answer.error);
    // The text is set before end(): a change of the target calls forget(), which would wipe a
    // result recorded earlier.
    if (answer.ok && target)
        target->set(answer.text);
    if (state)
        state->end(answer.ok);
}

}  // namespace

// ---- FillState ----------------------------------------------------------------------------

FillState &FillState::of(TextController &target) {
    // The state is a direct child of its target, so repeated fills share one and it is destroyed
    // with the target. The connection below is therefore made once per target.
    if (auto *existing = target.findChild<FillState *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    auto *state = new FillState(&target);
    connect(&target, &RxNotifier::changed, state, &FillState::forget);
    return *state;
}

QString FillState::text() const {
    // A running fill hides an earlier failure.
    if (pending())
        return QString::fromLatin1(kPendingText);
    return m_failed ? QString::fromLatin1(kErrorText) : QString();
}

void FillState::begin() {
    // A count, not a flag, as fills of one target may overlap: with two running it goes 1, 2, 1,
    // 0, and the first to finish does not end the waiting.
    ++m_pending;
    emit changed();
}

void FillState::watchSource(TextController &source) {
    // fill() calls this each time; the unique connection keeps repeated fills from the same source
    // from stacking up calls of forget().
    connect(&source, &RxNotifier::changed, this, &FillState::forget, Qt::UniqueConnection);
}

void FillState::forget() {
    if (!m_failed)
        return;
    m_failed = false;
    emit changed();
}

void FillState::end(bool ok) {
    if (m_pending > 0)
        --m_pending;
    // The fill that ends last decides: a failure followed by a success leaves no error.
    m_failed = !ok;
    emit changed();
}

// ---- TranslationController ---------------------------------------------------------------

TranslationController::TranslationController() = default;
TranslationController::~TranslationController() = default;

void TranslationController::onInit() {
    // An empty stored name (a dashboard answer without one) counts as none: a prompt must name
    // a language.
    const QString language = Session::language();
    otherlangname = language.isEmpty() ? QStringLiteral("English") : language;
    // Running fills hold their own reference to the model, so replacing it here does not disturb
    // them.
    _model = std::make_shared<GenerativeModel>(QString::fromLatin1(kModelName), Settings::generativeKey(),
                                               Settings::generativeUrl());
}

QString TranslationController::hindiTransliterationPrompt(const QString &english) {
    // Joined with + and not with arg(), so a "%1" inside the name stays as typed.
    return QStringLiteral("Transliterate the English name \"") + english +
           QStringLiteral("\" into Hindi. Do not add extra text.");
}

QString TranslationController::transliterationPrompt(const QString &english, const QString &language) {
    return QStringLiteral("Transliterate the English name \"") + english + QStringLiteral("\" into ") + language +
           QStringLiteral(". Do not give description.");
}

QString TranslationController::translationPrompt(const QString &english, const QString &language) {
    return QStringLiteral("Translate the English word \"") + english + QStringLiteral("\" into ") + language +
           QStringLiteral(".\nGive only the translated word without any explanation or punctuation.\n");
}

QCoro::Task<> TranslationController::translateToHindi(TextController &source, TextController &target) {
    // The source is read now; typing during the request does not alter the prompt.
    return fill(source, target, hindiTransliterationPrompt(source.value()));
}

QCoro::Task<> TranslationController::translateToGujarati(TextController &source, TextController &target) {
    return fill(source, target, transliterationPrompt(source.value(), otherlangname));
}

QCoro::Task<> TranslationController::EnglishToHindi(TextController &source, TextController &target) {
    return fill(source, target, translationPrompt(source.value(), QStringLiteral("Hindi")));
}

QCoro::Task<> TranslationController::EnglishToGujarati(TextController &source, TextController &target) {
    return fill(source, target, translationPrompt(source.value(), otherlangname));
}

QCoro::Task<> TranslationController::fill(TextController &source, TextController &target, QString prompt) {
    // An empty source leaves the target and its state untouched.
    if (source.value().isEmpty())
        return nothingToDo();
    // Lets a fill work on a controller whose onInit() has not run yet.
    if (!_model)
        onInit();
    FillState &state = FillState::of(target);
    state.watchSource(source);
    return runFill(_model, QPointer<TextController>(&target), QPointer<FillState>(&state), std::move(prompt));
}

}  // namespace zestiva
