#pragma once
// The generative-language service of the fill buttons, answered by a test's fake service: while
// an instance lives, the settings point the translation controller at `svc` under "/gen/" with a
// test key, and a fresh controller picks them up.

#include "controllers/translation_controller.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "support/fake_service.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zestiva::test {

class GenerativeFake {
public:
    static constexpr auto path = "/gen/models/gemini-2.5-flash-lite:generateContent";

    explicit GenerativeFake(FakeService &svc) {
        qputenv("ZESTIVA_GENERATIVEKEY", "AIzaTest-key_0123456789abcdefghijklmnop");
        qputenv("ZESTIVA_GENERATIVEURL", svc.url("/gen/").toUtf8());
        Settings::reload();
        Registry::remove<TranslationController>();
    }
    ~GenerativeFake() {
        qunsetenv("ZESTIVA_GENERATIVEKEY");
        qunsetenv("ZESTIVA_GENERATIVEURL");
        Settings::reload();
        Registry::remove<TranslationController>();
    }
    GenerativeFake(const GenerativeFake &) = delete;
    GenerativeFake &operator=(const GenerativeFake &) = delete;

    // The service's answer holding `text`.
    static QJsonObject answer(const QString &text) {
        const QJsonObject part{{"text", text}};
        const QJsonObject content{{"role", "model"}, {"parts", QJsonArray{part}}};
        return QJsonObject{
            {"candidates", QJsonArray{QJsonObject{{"content", content}, {"finishReason", "STOP"}, {"index", 0}}}}};
    }
};

}  // namespace zestiva::test
