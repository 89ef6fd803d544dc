#pragma once

#include "arpcache.h"

#include <QStringList>

// The neighbour cache of the network namespace the process runs in, flushed with iproute2's
// "ip neigh flush all" (found by absolute path). Rights: root or CAP_NET_ADMIN, and
// CAP_NET_BIND_SERVICE unless the system lets anyone bind port 1002.
class SystemArpCache : public ArpCache
{
public:
    bool flush(QString* errorText) override;
    bool hasAdministratorRights(QString* reason) override;

    // The first existing of the usual places of "ip"; empty when none.
    static QString ipProgram();
    // Effective capability set of this process (bit n = capability n).
    static quint64 effectiveCapabilities();

private:
    static constexpr int FlushTimeoutMs = 5000;
};
