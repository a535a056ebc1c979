#pragma once
// Short waits for one test: the shared client's time-outs of each phase (which the plain
// interface and the default client follow too) and the deadline of every request. The usual
// values come back when it goes.
//
//     ShortLimits limits(300, 600);  // 300 ms a phase, 600 ms a request

#include "platform/settings.h"
#include "services/dio_client.h"

#include <QByteArray>

namespace zestiva::test {

class ShortLimits {
public:
    ShortLimits(int phaseMs, int deadlineMs) : ShortLimits(phaseMs, phaseMs, phaseMs, deadlineMs) {}
    ShortLimits(int connectMs, int sendMs, int receiveMs, int deadlineMs)
        : m_usual(DioClient::instance().config()),
          m_hadDeadline(qEnvironmentVariableIsSet(kDeadline)),
          m_deadline(qgetenv(kDeadline)) {
        DioClient::instance().setTimeouts(connectMs, sendMs, receiveMs);
        qputenv(kDeadline, QByteArray::number(deadlineMs));
    }
    ~ShortLimits() {
        DioClient::instance().setTimeouts(m_usual.connectTimeoutMs, m_usual.sendTimeoutMs, m_usual.receiveTimeoutMs);
        if (m_hadDeadline)
            qputenv(kDeadline, m_deadline);
        else
            qunsetenv(kDeadline);
    }
    ShortLimits(const ShortLimits &) = delete;
    ShortLimits &operator=(const ShortLimits &) = delete;

private:
    static constexpr char kDeadline[] = "ZESTIVA_REQUESTDEADLINEMS";
    DioConfig m_usual;
    bool m_hadDeadline;
    QByteArray m_deadline;
};

}  // namespace zestiva::test
