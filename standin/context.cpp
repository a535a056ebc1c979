#include "context.h"

#include "sign_in_guard.h"

namespace standin {

Context::Context(Options options, Store &store)
    : m_options(std::move(options)),
      m_store(store),
      m_signIns(std::make_unique<SignInGuard>(store, SignInGuard::policyFor(m_options))) {}

Context::~Context() = default;

QString Context::origin() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

QString Context::apiBase() const { return origin() + QStringLiteral("api/"); }

QString Context::uploadsDir() const { return m_options.dataDir + QStringLiteral("/uploads"); }

QString Context::uploadUrl(const QString &relativePath) const {
    return origin() + QStringLiteral("uploads/") + relativePath;
}

}  // namespace standin
