/*
 * Chooses the ArpCache that the program works with: an override set with setOverride() comes
 * first, then a fake named by the environment variable, and otherwise the system cache.
 */
#include "arpcache.h"

#include "systemarpcache.h"

#include <QAtomicPointer>

namespace {

QAtomicPointer<ArpCache> g_override;

// For whole-program runs in tests: never touches the machine's cache.
class FakeArpCache : public ArpCache
{
public:
    explicit FakeArpCache(bool allowed) : m_allowed(allowed) {}
    bool flush(QString* errorText) override
    {
        if (!m_allowed && errorText)
            *errorText = QStringLiteral("Operation not permitted");
        return m_allowed;
    }
    bool hasAdministratorRights(QString* reason) override { return flush(reason); }

private:
    bool m_allowed;
};

} // namespace

ArpCache::~ArpCache() = default;

ArpCache& ArpCache::current()
{
    // Built on the first call and kept. The variable is read again at each call without an
    // override, and an unknown value gives the system cache.
    static SystemArpCache system;
    static FakeArpCache fakeOk(true);
    static FakeArpCache fakeDenied(false);
    if (ArpCache* o = g_override.loadAcquire())
        return *o;
    const QString env = qEnvironmentVariable("LUMAQ_ARP_CACHE");
    if (env == QLatin1String("fake-ok"))
        return fakeOk;
    if (env == QLatin1String("fake-denied"))
        return fakeDenied;
    return system;
}

void ArpCache::setOverride(ArpCache* cache)
{
    g_override.storeRelease(cache);
}
