/*
 * Feeds made-up network cards to GENLIB and checks the records, the count and the lookup of a name
 * by MAC address. The cards come from a FakeCards object installed with
 * NetworkCardSource::setOverride or from the LUMAQ_NETWORK_CARDS variable, so the results do not
 * depend on the machine. Both are global to the process: a test sets them before its first GENLIB
 * call, and cleanup removes them afterwards.
 */
#include "common/genlib.h"
#include "platform/networkcardsource.h"

#include <QtTest>

namespace {

// The two long names get different prefixes, "Adapter eth0" and "Connection eth0", so a record
// that mixes up the fields is noticed.
NetworkCardInfo card(const QString& name, const QByteArray& mac, const QString& ip, const QString& mask,
                     const QString& gateway, bool wireless, bool dhcp, bool hasAddress = true)
{
    NetworkCardInfo c;
    c.name = name;
    c.description = QStringLiteral("Adapter ") + name;
    c.humanReadableName = QStringLiteral("Connection ") + name;
    c.mac = mac;
    c.ipv4 = ip;
    c.netmask = mask;
    c.gateway = gateway;
    c.wireless = wireless;
    c.dhcp = dhcp;
    c.hasAddressEntry = hasAddress;
    return c;
}

class FakeCards : public NetworkCardSource
{
public:
    bool readable = true;
    QVector<NetworkCardInfo> list;
    bool cards(QVector<NetworkCardInfo>* out) const override
    {
        // False means the list could not be read and leaves out untouched; an empty list with true
        // means there are no cards.
        if (!readable)
            return false;
        *out = list;
        return true;
    }
};

QByteArray bytes4(const unsigned char* b)
{
    return QByteArray(reinterpret_cast<const char*>(b), 4);
}

// The length is required: this address begins with a NUL byte, and without it the array would be
// empty.
const QByteArray kMacA("\x00\x1a\x2b\x3c\x4d\x5e", 6);
const QByteArray kMacB("\x02\x00\x00\x00\x00\x0b", 6);

} // namespace

class tst_genlib_networkcards : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void recordFields();
    void serviceAddressCard();
    void cardWithoutAddress();
    void noCards();
    void unreadableList();
    void interfaceNameFromMac();
    void environmentList();
    void environmentListMalformed();
};

// QtTest calls this after each test function, also after a failed one. The fakes are locals of the
// tests, so an override left in place would point to a destroyed object when the next test starts.
void tst_genlib_networkcards::cleanup()
{
    NetworkCardSource::setOverride(nullptr);
    qunsetenv("LUMAQ_NETWORK_CARDS");
}

void tst_genlib_networkcards::recordFields()
{
    FakeCards fake;
    fake.list << card("eth0", kMacA, "192.168.1.5", "255.255.255.0", "192.168.1.1", false, true)
              << card("wlan0", kMacB, "10.0.0.7", "255.0.0.0", "", true, false);
    NetworkCardSource::setOverride(&fake);
    QCOMPARE(GENLIB__GetNumberOfNetworkAdapters(), 2);
    const QList<NetworkCardRecord> list = GENLIB__GetNetworkAdaptersList();
    QCOMPARE(list.size(), 2);
    const NetworkCardRecord& a = list.at(0);
    QCOMPARE(a.adapterDescription, QStringLiteral("Adapter eth0"));
    QCOMPARE(a.humanReadableName, QStringLiteral("Connection eth0"));
    QCOMPARE(a.ipAddress, QStringLiteral("192.168.1.5"));
    QCOMPARE(bytes4(a.ipAddressBytes), QByteArray("\xC0\xA8\x01\x05", 4));
    QCOMPARE(a.subnetMask, QStringLiteral("255.255.255.0"));
    QCOMPARE(bytes4(a.subnetMaskBytes), QByteArray("\xFF\xFF\xFF\x00", 4));
    // The six raw bytes become upper-case hex pairs with colons; interfaceNameFromMac depends on
    // this exact form.
    QCOMPARE(a.macAddress, QStringLiteral("00:1A:2B:3C:4D:5E"));
    QVERIFY(a.dhcpEnabled);
    QCOMPARE(a.gateway, QStringLiteral("192.168.1.1"));
    QCOMPARE(bytes4(a.gatewayBytes), QByteArray("\xC0\xA8\x01\x01", 4));
    QVERIFY(!a.wireless);
    QCOMPARE(a.kind, QStringLiteral("Cable"));
    const NetworkCardRecord& b = list.at(1);
    QVERIFY(b.wireless);
    QCOMPARE(b.kind, QStringLiteral("Wireless"));
    QCOMPARE(b.gateway, QStringLiteral("0.0.0.0"));
    QCOMPARE(bytes4(b.gatewayBytes), QByteArray(4, '\0'));
    QVERIFY(!b.dhcpEnabled);
}

void tst_genlib_networkcards::serviceAddressCard()
{
    FakeCards fake;
    fake.list << card("eth1", kMacA, "172.20.0.1", "255.255.0.0", "", false, false);
    NetworkCardSource::setOverride(&fake);
    // value(0) gives a default record if the list is empty, so the test then fails in a comparison
    // instead of stopping at an assertion in at(0).
    const NetworkCardRecord r = GENLIB__GetNetworkAdaptersList().value(0);
    // The text is what callers compare with the service address; its bytes are refused.
    QCOMPARE(r.ipAddress, QStringLiteral("172.20.0.1"));
    QCOMPARE(bytes4(r.ipAddressBytes), QByteArray(4, '\0'));
    QCOMPARE(bytes4(r.subnetMaskBytes), QByteArray("\xFF\xFF\x00\x00", 4));
}

void tst_genlib_networkcards::cardWithoutAddress()
{
    FakeCards fake;
    fake.list << card("eth2", kMacA, "", "", "", false, false, false);
    NetworkCardSource::setOverride(&fake);
    const NetworkCardRecord r = GENLIB__GetNetworkAdaptersList().value(0);
    QCOMPARE(r.ipAddress, QStringLiteral("0.0.0.0"));
    QCOMPARE(r.subnetMask, QStringLiteral("0.0.0.0"));
    QCOMPARE(r.humanReadableName, QString()); // no address entry: no readable name
}

void tst_genlib_networkcards::noCards()
{
    FakeCards fake;
    NetworkCardSource::setOverride(&fake);
    QCOMPARE(GENLIB__GetNumberOfNetworkAdapters(), 0);
    QVERIFY(GENLIB__GetNetworkAdaptersList().isEmpty());
}

void tst_genlib_networkcards::unreadableList()
{
    FakeCards fake;
    fake.readable = false;
    // The card is there on purpose: a result of 0 must come from the false return, not from an
    // empty list.
    fake.list << card("eth0", kMacA, "192.168.1.5", "255.255.255.0", "", false, false);
    NetworkCardSource::setOverride(&fake);
    QCOMPARE(GENLIB__GetNumberOfNetworkAdapters(), 0);
    QVERIFY(GENLIB__GetNetworkAdaptersList().isEmpty());
    QCOMPARE(GENLIB__GetNetworkInterfaceNameFromMac(QStringLiteral("00:1A:2B:3C:4D:5E")), QString());
}

void tst_genlib_networkcards::interfaceNameFromMac()
{
    FakeCards fake;
    NetworkCardInfo first = card("a", kMacA, "1.2.3.4", "255.0.0.0", "", false, false);
    NetworkCardInfo second = card("b", kMacA, "1.2.3.5", "255.0.0.0", "", false, false);
    NetworkCardInfo silent = card("c", kMacA, "", "", "", false, false, false);
    // Three cards share one MAC address. The last one with an address entry wins, here b; c comes
    // later but has no address, so its empty name must not replace the result.
    fake.list << first << second << silent;
    NetworkCardSource::setOverride(&fake);
    QCOMPARE(GENLIB__GetNetworkInterfaceNameFromMac(QStringLiteral("00:1A:2B:3C:4D:5E")),
             QStringLiteral("Connection b"));
    // Letter case counts.
    QCOMPARE(GENLIB__GetNetworkInterfaceNameFromMac(QStringLiteral("00:1a:2b:3c:4d:5e")), QString());
    // This is kMacB, which is not in the list.
    QCOMPARE(GENLIB__GetNetworkInterfaceNameFromMac(QStringLiteral("02:00:00:00:00:0B")), QString());
}

void tst_genlib_networkcards::environmentList()
{
    // Cards are separated by semicolons, with seven fields each: name, address, mask, MAC, gateway
    // and two 0/1 flags for wireless and DHCP. Both flags are equal in each card, so this test
    // does not fix their order.
    qputenv("LUMAQ_NETWORK_CARDS", "lo1,127.0.0.1,255.0.0.0,02:00:00:00:00:01,,0,0;"
                                   "wl,127.0.0.2,255.255.255.0,02:00:00:00:00:02,127.0.0.254,1,1");
    const QList<NetworkCardRecord> list = GENLIB__GetNetworkAdaptersList();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).ipAddress, QStringLiteral("127.0.0.1"));
    QCOMPARE(list.at(0).macAddress, QStringLiteral("02:00:00:00:00:01"));
    QCOMPARE(list.at(0).humanReadableName, QStringLiteral("lo1"));
    QVERIFY(list.at(1).wireless);
    QVERIFY(list.at(1).dhcpEnabled);
    QCOMPARE(list.at(1).gateway, QStringLiteral("127.0.0.254"));
    // An override in the process goes before the environment.
    FakeCards fake;
    // The variable still lists two cards, so the count of 0 can come only from the empty fake.
    NetworkCardSource::setOverride(&fake);
    QCOMPARE(GENLIB__GetNumberOfNetworkAdapters(), 0);
}

void tst_genlib_networkcards::environmentListMalformed()
{
    // Seven fields, but no valid MAC: the card is dropped. The second value below has just two
    // fields and gives no card either.
    qputenv("LUMAQ_NETWORK_CARDS", "eth0,1.2.3.4,255.0.0.0,not-a-mac,,0,0");
    QCOMPARE(GENLIB__GetNumberOfNetworkAdapters(), 0);
    QVERIFY(GENLIB__GetNetworkAdaptersList().isEmpty());
    qputenv("LUMAQ_NETWORK_CARDS", "eth0,1.2.3.4");
    QCOMPARE(GENLIB__GetNumberOfNetworkAdapters(), 0);
}

QTEST_GUILESS_MAIN(tst_genlib_networkcards)
#include "tst_genlib_networkcards.moc"
