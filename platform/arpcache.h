#pragma once

#include <QString>

// The PC's ARP (neighbour) cache, which the program empties before retried requests and, at
// start-up, as its administrator check. The system cache is the default; tests put their own in
// place with setOverride() (a test never flushes the machine's own cache), or for a whole
// program run with LUMAQ_ARP_CACHE=fake-ok / fake-denied.
class ArpCache
{
public:
    virtual ~ArpCache();
    // Empties the cache. False, with the error text, when it could not.
    virtual bool flush(QString* errorText) = 0;
    // The start-up check: the process may flush the cache and bind the device port (UDP 1002).
    // False, with the reason, when it may not.
    virtual bool hasAdministratorRights(QString* reason) = 0;

    static ArpCache& current();
    // Not owned; nullptr restores the default. Set it before other threads use the cache.
    static void setOverride(ArpCache* cache);
};
