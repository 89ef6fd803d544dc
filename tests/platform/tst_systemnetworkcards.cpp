/*
 * Compares the card list read from the running system with QNetworkInterface, in both directions.
 * Each returned card is looked up by name and must agree with Qt's view of it; then Qt's own
 * interfaces are walked to find a card that was left out. Expected values come from the machine,
 * so the result doesn't depend on its particular cards.
 */
#include "platform/systemnetworkcardsource.h"

#include <QNetworkInterface>
#include <QtTest>

// The machine's own cards, read (never changed) and compared with what Qt's network module sees.
class tst_systemnetworkcards : public QObject
{
    Q_OBJECT
private slots:
    void matchesQtNetworkInterfaces();
};

void tst_systemnetworkcards::matchesQtNetworkInterfaces()
{
    SystemNetworkCardSource source;
    QVector<NetworkCardInfo> cards;
    QVERIFY(source.cards(&cards));
    // Valid interface indexes start at 1, so 0 lets the first card through. The strict comparison
    // also rejects an interface listed twice.
    int previousIndex = 0;
    for (const NetworkCardInfo& c : qAsConst(cards)) {
        const QNetworkInterface qi = QNetworkInterface::interfaceFromName(c.name);
        QVERIFY2(qi.isValid(), qPrintable(c.name));
        QVERIFY(!(qi.flags() & QNetworkInterface::IsLoopBack));
        QVERIFY2(qi.index() > previousIndex, "cards come in interface-index order");
        previousIndex = qi.index();
        QCOMPARE(c.mac.size(), 6);
        QCOMPARE(QString::fromLatin1(c.mac.toHex(':')).toUpper(), qi.hardwareAddress().toUpper());
        QString firstV4, firstMask;
        for (const QNetworkAddressEntry& e : qi.addressEntries()) {
            // The first IPv4 entry wins. With none, both strings stay empty and the card's must be
            // empty too.
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && firstV4.isEmpty()) {
                firstV4 = e.ip().toString();
                firstMask = e.netmask().toString();
            }
        }
        QCOMPARE(c.ipv4, firstV4);
        QCOMPARE(c.netmask, firstMask);
        QCOMPARE(c.hasAddressEntry, !qi.addressEntries().isEmpty());
        QVERIFY(!c.description.isEmpty());
        QCOMPARE(c.humanReadableName, qi.humanReadableName());
    }
    // Every non-loopback interface with an Ethernet-style address is listed.
    for (const QNetworkInterface& qi : QNetworkInterface::allInterfaces()) {
        // Six two-digit bytes and five colons make 17 characters.
        if ((qi.flags() & QNetworkInterface::IsLoopBack) || qi.hardwareAddress().size() != 17)
            continue;
        bool found = false;
        for (const NetworkCardInfo& c : qAsConst(cards))
            found = found || c.name == qi.name();
        QVERIFY2(found, qPrintable(qi.name()));
    }
}

QTEST_GUILESS_MAIN(tst_systemnetworkcards)
#include "tst_systemnetworkcards.moc"
