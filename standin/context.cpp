#include "context.h"

#include "sign_in_guard.h"
#include "store.h"
#include "turns.h"

#include <QThread>
#include <QThreadPool>

namespace standin {

Context::Context(Options options, Store &store)
    : m_options(std::move(options)),
      m_store(store),
      m_home(QThread::currentThread()),
      m_writer(std::make_unique<QThreadPool>()),
      m_turns(std::make_unique<Turns>(*m_writer)),
      m_signIns(std::make_unique<SignInGuard>(store, SignInGuard::policyFor(m_options))) {
    m_writer->setMaxThreadCount(1);
}

Context::~Context() {
    // The readers' and the writer's threads close their connections as they end, before the
    // store goes.
    m_turns.reset();
    m_writer->waitForDone();
    m_writer.reset();
}

Store &Context::store() const {
    if (QThread::currentThread() == m_home)
        return m_store;
    // A worker thread's own connection, closed when the thread ends.
    thread_local std::unique_ptr<Store> own;
    if (!own || own->path() != m_store.path())
        own = std::make_unique<Store>(m_store.path(), Store::Role::Worker);
    return *own;
}

QString Context::origin() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

QString Context::apiBase() const { return origin() + QStringLiteral("api/"); }

QString Context::uploadsDir() const { return m_options.dataDir + QStringLiteral("/uploads"); }

QString Context::uploadUrl(const QString &relativePath) const {
    return origin() + QStringLiteral("uploads/") + relativePath;
}

}  // namespace standin
