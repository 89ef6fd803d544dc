/*
 * Chooses who supplies the network cards and turns the text form of a list into records. Each call
 * of current() checks the override first, then the environment variable, so a change to either
 * counts from the next call. The environment source reads its text through the same
 * parseCardList() that is open to other callers.
 */
#include "networkcardsource.h"

#include "systemnetworkcardsource.h"

#include <QAtomicPointer>
#include <QStringList>

namespace {

// Not owned: the object set here must outlive its use. The release store and acquire load let a
// reading thread see it fully built.
QAtomicPointer<const NetworkCardSource> g_override;

// The list given by LUMAQ_NETWORK_CARDS (read on every call, as the system list is).
class EnvironmentNetworkCardSource : public NetworkCardSource
{
public:
    bool cards(QVector<NetworkCardInfo>* out) const override
    {
        return parseCardList(qEnvironmentVariable("LUMAQ_NETWORK_CARDS"), out);
    }
};

QByteArray macBytes(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 6)
        return QByteArray();
    QByteArray mac;
    for (const QString& p : parts) {
        bool ok = false;
        const uint v = p.toUInt(&ok, 16);
        // The length check refuses "a", which converts well; "0a" gives 10.
        if (!ok || p.size() != 2)
            return QByteArray();
        mac.append(char(v));
    }
    return mac;
}

} // namespace

NetworkCardSource::~NetworkCardSource() = default;

const NetworkCardSource& NetworkCardSource::current()
{
    static const SystemNetworkCardSource system;
    static const EnvironmentNetworkCardSource environment;
    if (const NetworkCardSource* o = g_override.loadAcquire())
        return *o;
    if (qEnvironmentVariableIsSet("LUMAQ_NETWORK_CARDS"))
        return environment;
    return system;
}

void NetworkCardSource::setOverride(const NetworkCardSource* source)
{
    g_override.storeRelease(source);
}

bool NetworkCardSource::parseCardList(const QString& text, QVector<NetworkCardInfo>* out)
{
    QVector<NetworkCardInfo> cards;
    // A trailing ";" is harmless, and an empty text succeeds with no cards.
    const QStringList entries = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        // Empty fields are kept, so a card without a gateway still counts seven.
        const QStringList f = entry.split(QLatin1Char(','));
        if (f.size() != 7)
            return false;
        NetworkCardInfo c;
        c.name = f.at(0).trimmed();
        c.description = c.name;
        c.humanReadableName = c.name;
        c.ipv4 = f.at(1).trimmed();
        c.netmask = f.at(2).trimmed();
        c.mac = macBytes(f.at(3).trimmed());
        c.gateway = f.at(4).trimmed();
        c.wireless = f.at(5).trimmed() == QLatin1String("1");
        c.dhcp = f.at(6).trimmed() == QLatin1String("1");
        c.hasAddressEntry = !c.ipv4.isEmpty();
        // A malformed MAC arrives here as an empty array.
        if (c.name.isEmpty() || c.mac.size() != 6)
            return false;
        cards.append(c);
    }
    // Reached only when no entry failed, so a refused text leaves the caller's list untouched.
    if (out)
        *out = cards;
    return true;
}
