// The main client's handling of a 1 MB JSON answer, against a bare QNetworkAccessManager POST
// plus QJsonDocument::fromJson of the same answer from the same local server.
#include "services/dio_client.h"
#include "support/fake_service.h"
#include "support/test_env.h"

#include <QApplication>
#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <benchmark/benchmark.h>

using namespace zestiva;

namespace {

// Times a POST of the same JSON answer through DioClient and through a bare QNetworkAccessManager.
// The answer comes from one fake service, built and started on the first call to service() and
// then kept for the whole process, so its set-up stays outside both timed loops. Each loop drives
// its request to the end with QCoro::waitFor and counts the rows under data, so both sides decode
// the answer.
zestiva::test::FakeService *service() {
    static auto *svc = [] {
        auto *s = new zestiva::test::FakeService();
        s->start();
        QJsonArray rows;
        int i = 0;
        QByteArray size;
        // Each check serialises the whole array again, so rows go in 200 at a time; the answer may
        // pass 1,048,576 bytes by part of a batch.
        while (QJsonDocument(QJsonObject{{"data", rows}}).toJson(QJsonDocument::Compact).size() < 1024 * 1024) {
            for (int k = 0; k < 200; ++k, ++i)
                rows.append(QJsonObject{{"id", i},
                                        {"name_eng", QStringLiteral("Customer %1").arg(i)},
                                        {"name_hin", QStringLiteral("ग्राहक %1").arg(i)},
                                        {"contact", "9876543210"},
                                        {"isdisable", "1"}});
        }
        s->on("/api/big", zestiva::test::FakeService::json(200, QJsonObject{{"status", true}, {"data", rows}}));
        return s;
    }();
    return svc;
}

void BM_DioClient1MB(benchmark::State &state) {
    const QString url = service()->url("api/big");
    for (auto _ : state) {
        auto r = QCoro::waitFor(DioClient::instance().post(url, RequestBody::map({{"page", 1}})));
        benchmark::DoNotOptimize(r.map().value("data").toArray().size());
    }
}
BENCHMARK(BM_DioClient1MB)->Unit(benchmark::kMillisecond);

void BM_BareNetworkAccess1MB(benchmark::State &state) {
    const QString url = service()->url("api/big");
    // One manager for all iterations lets it reuse a kept-alive connection.
    QNetworkAccessManager nam;
    for (auto _ : state) {
        // The coroutine reads its captures through this temporary lambda, which lives until
        // waitFor returns.
        auto r = QCoro::waitFor([&]() -> QCoro::Task<int> {
            QNetworkRequest req{QUrl(url)};
            req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
            QNetworkReply *reply = nam.post(req, QByteArray(R"({"page":1})"));
            co_await reply;
            const auto doc = QJsonDocument::fromJson(reply->readAll());
            // The caller owns the reply; deletion waits for the event loop.
            reply->deleteLater();
            co_return int(doc.object().value("data").toArray().size());
        }());
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_BareNetworkAccess1MB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    zestiva::test::prepareEnvironment();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
