#include "common/testbytes.h"
#include "common/testimage.h"

#include "cloud/norvareport.h"

#include <QtTest>

using TestBytes::u16Le;
using TestBytes::u32Le;

namespace {

// A record or row of `size` bytes with literal pokes.
struct Row
{
    explicit Row(int size) : bytes(size, '\0') {}
    Row& at(int offset, const QByteArray& b)
    {
        bytes.replace(offset, b.size(), b);
        return *this;
    }
    Row& byte(int offset, int value) { return at(offset, QByteArray(1, char(value))); }
    QByteArray bytes;
};

const unsigned char* ptr(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}

template <typename Write> QByteArray values(Write write, NorvaReport::ReportType type = NorvaReport::REPORT_TYPE__DEVICE_VALUES)
{
    NorvaReport report;
    report.StartDocument(type);
    write(report);
    return report.EndDocument();
}

const QByteArray kSipComment =
    "<!--(SipClientToUseId SPECIFICA L'ID DEL CLIENT CHE DEVO UTILIZZARE PER FARE LA CHIAMATA SIP)-->";

} // namespace

// The table writers and the action writer against rows and records laid out by hand.
class tst_norvareport_tables : public QObject
{
    Q_OBJECT
private slots:
    void actions_data();
    void actions();
    void actionKinds();
    void usersKeysCodes();
    void addressBookItems_data();
    void addressBookItems();
    void apartmentSipAddressBook();
    void emptyButtonAddressBook();
};

void tst_norvareport_tables::actions_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QByteArray>("expected"); // after <Action><RelatedEvent>ev</RelatedEvent>
    QTest::newRow("type 0: the event only") << Row(512).bytes << QByteArray("</Action>");
    QTest::newRow("type 25: the event only") << Row(512).at(0, u16Le(25)).bytes << QByteArray("</Action>");
    QTest::newRow("disabled") << Row(512).at(0, u16Le(1)).bytes << QByteArray("<TypeId>Disabled</TypeId></Action>");
    QTest::newRow("local output")
        << Row(512).at(0, u16Le(2)).at(4, u32Le(2)).bytes
        << QByteArray("<TypeId>TrigLocalOutput</TypeId><SpecificSettings><OutputId>2</OutputId></SpecificSettings>"
                      "</Action>");
    QTest::newRow("remote output")
        << Row(512).at(0, u16Le(3)).at(2, u16Le(40)).at(4, u32Le(1)).at(8, TestBytes::of({10, 0, 0, 9}))
               .at(12, "Cancello\xe8").at(140, "Luce").at(268, u16Le(1002)).bytes
        << QByteArray("<TypeId>TrigRemoteOutput</TypeId><SpecificSettings><RemoteDeviceId>40</RemoteDeviceId>"
                      "<RemoteDeviceIp>10.0.0.9</RemoteDeviceIp><RemoteDeviceDescription>Cancello\xc3\xa8"
                      "</RemoteDeviceDescription><RemoteDeviceListenPort>1002</RemoteDeviceListenPort>"
                      "<OutputId>1</OutputId><OutputName>Luce</OutputName></SpecificSettings></Action>");
    QTest::newRow("direct SIP call")
        << Row(512).at(0, u16Le(15)).at(2, TestBytes::of({10, 0, 0, 7})).at(6, u16Le(5060)).at(8, "Portineria")
               .byte(136, 1).byte(137, 1).bytes
        << QByteArray("<TypeId>StartSipDirectCall</TypeId><SpecificSettings>" + kSipComment +
                      "<ClientToUseId>1</ClientToUseId><DirectIpAndPortToCall>10.0.0.7:5060</DirectIpAndPortToCall>"
                      "<Description>Portineria</Description><EnableVideo>YES</EnableVideo></SpecificSettings>"
                      "</Action>");
    QTest::newRow("logger destination with a flag of 2")
        << Row(512).at(0, u16Le(12)).at(4, "msg").byte(132, 2).at(136, u16Le(7000)).at(144, TestBytes::of({127, 0, 0, 5}))
               .bytes
        << QByteArray("<TypeId>SendMessageToLumaqLogger</TypeId><SpecificSettings><MessageToSend>msg</MessageToSend>"
                      "<LumaqLoggerSw1Enabled>ERR</LumaqLoggerSw1Enabled><LumaqLoggerSw1IpAddress>127.0.0.5"
                      "</LumaqLoggerSw1IpAddress><LumaqLoggerSw1ListenPort>7000</LumaqLoggerSw1ListenPort>"
                      "<LumaqLoggerSw2Enabled>NO</LumaqLoggerSw2Enabled><LumaqLoggerSw2IpAddress>0.0.0.0"
                      "</LumaqLoggerSw2IpAddress><LumaqLoggerSw2ListenPort>0</LumaqLoggerSw2ListenPort>"
                      "<LumaqLoggerSw3Enabled>NO</LumaqLoggerSw3Enabled><LumaqLoggerSw3IpAddress>0.0.0.0"
                      "</LumaqLoggerSw3IpAddress><LumaqLoggerSw3ListenPort>0</LumaqLoggerSw3ListenPort>"
                      "<LumaqLoggerSw4Enabled>NO</LumaqLoggerSw4Enabled><LumaqLoggerSw4IpAddress>0.0.0.0"
                      "</LumaqLoggerSw4IpAddress><LumaqLoggerSw4ListenPort>0</LumaqLoggerSw4ListenPort>"
                      "</SpecificSettings></Action>");
    QTest::newRow("HTTP GET: no body")
        << Row(512).at(0, u16Le(19)).byte(2, 1).at(4, "a1").at(68, "a2").at(132, "Apri").at(164, "http://x/open")
               .at(292, "ignored").bytes
        << QByteArray("<TypeId>SendHttpRequest</TypeId><SpecificSettings><Method>GET</Method><Url>http://x/open</Url>"
                      "<Description>Apri</Description><AuthParam1>a1</AuthParam1><AuthParam2>a2</AuthParam2>"
                      "</SpecificSettings></Action>");
    // A body without a NUL stops at the record's last byte: 220 bytes.
    QTest::newRow("HTTP PUT: body to the record's end")
        << Row(512).at(0, u16Le(19)).byte(2, 3).at(164, "u").at(292, QByteArray(220, 'b')).bytes
        << QByteArray("<TypeId>SendHttpRequest</TypeId><SpecificSettings><Method>PUT</Method><Url>u</Url><Body>" +
                      QByteArray(220, 'b') +
                      "</Body><Description></Description><AuthParam1></AuthParam1><AuthParam2></AuthParam2>"
                      "</SpecificSettings></Action>");
    QTest::newRow("HTTP method 7")
        << Row(512).at(0, u16Le(19)).byte(2, 7).at(292, "body").bytes
        << QByteArray("<TypeId>SendHttpRequest</TypeId><SpecificSettings><Method>ERROR</Method><Url></Url>"
                      "<Description></Description><AuthParam1></AuthParam1><AuthParam2></AuthParam2>"
                      "</SpecificSettings></Action>");
    QTest::newRow("8135 output at offset 3")
        << Row(512).at(0, u16Le(18)).byte(2, 9).byte(3, 4).bytes
        << QByteArray("<TypeId>TrigCurrentDoorPanelOutputTz8135</TypeId><SpecificSettings><OutputId>4</OutputId>"
                      "</SpecificSettings></Action>");
}

void tst_norvareport_tables::actions()
{
    QFETCH(QByteArray, record);
    QFETCH(QByteArray, expected);
    QCOMPARE(values([&](NorvaReport& r) { r.Write_Action(ptr(record), QStringLiteral("ev")); }),
             "<Action><RelatedEvent>ev</RelatedEvent>" + expected);
}

void tst_norvareport_tables::actionKinds()
{
    const QByteArray record = Row(512).at(0, u16Le(1)).bytes;
    QCOMPARE(values([&](NorvaReport& r) { r.Write_Action(ptr(record), QStringLiteral("ev")); },
                    NorvaReport::REPORT_TYPE__PARAMETERS_TEMPLATE),
             QByteArray());
}

void tst_norvareport_tables::usersKeysCodes()
{
    const QByteArray users = Row(44).at(2, u16Le(0)).at(4, "free").bytes +
                             Row(44).at(2, u16Le(7)).at(4, "Rossi \xe8").byte(41, 1).bytes +
                             Row(44).at(2, u16Le(8)).at(4, QByteArray(37, 'n')).byte(41, 3).bytes;
    const QByteArray keys = Row(32).at(0, u32Le(0xFFFFFFFFu)).byte(4, 1).byte(5, 2).at(6, u16Le(7)).bytes +
                            Row(32).at(0, u32Le(0)).byte(4, 1).bytes;
    const QByteArray codes = Row(32).at(0, "123456789012").byte(12, 1).byte(13, 2).at(14, u16Le(7)).bytes +
                             Row(32).byte(12, 1).bytes;
    const QByteArray out = values([&](NorvaReport& r) {
        // A partial fourth user row is not passed: the caller gives whole rows only.
        r.Write_Users(ptr(users), 3);
        r.Write_RfidKeys(ptr(keys), 2);
        r.Write_AccessCodes(ptr(codes), 2);
        r.Write_Users(nullptr, 0);
    }, NorvaReport::REPORT_TYPE__PARAMETERS_TEMPLATE);
    QCOMPARE(out, QByteArray("<Users><User><Id>7</Id><Name>Rossi \xc3\xa8</Name><Enabled>YES</Enabled></User>"
                             "<User><Id>8</Id><Name>" + QByteArray(37, 'n') + "</Name><Enabled>ERR</Enabled></User>"
                             "</Users><RfidKeys><RfidKey><Key>4294967295</Key><LocalOutputToTrigId>2"
                             "</LocalOutputToTrigId><Enabled>YES</Enabled><RelatedUserId>7</RelatedUserId></RfidKey>"
                             "</RfidKeys><AccessCodes><AccessCode><Code>123456789012</Code><LocalOutputToTrigId>2"
                             "</LocalOutputToTrigId><Enabled>YES</Enabled><RelatedUserId>7</RelatedUserId>"
                             "</AccessCode></AccessCodes><Users/>"));
}

void tst_norvareport_tables::addressBookItems_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray doorPanel = Row(1024).at(0, u16Le(1)).at(2, u16Le(12)).at(4, TestBytes::of({192, 168, 1, 20}))
                                     .at(8, "Ingresso").at(136, u16Le(1002)).bytes;
    const QByteArray end = Row(1024).at(0, u16Le(255)).bytes;
    QTest::newRow("ends at type 255")
        << doorPanel + Row(1024).at(0, u16Le(7)).bytes + end + doorPanel
        << QByteArray("<Intercoms><NumberOfItems>2</NumberOfItems><Items><Item><Index>0</Index>"
                      "<Type>NorvaVideoDoorPanel</Type><Id>12</Id><IpAddress>192.168.1.20</IpAddress>"
                      "<Description>Ingresso</Description><ListenPort>1002</ListenPort></Item>"
                      "<Item><Index>1</Index></Item></Items></Intercoms>");
    QTest::newRow("1023 bytes: no element") << doorPanel.left(1023)
                                            << QByteArray("<Intercoms><NumberOfItems>0</NumberOfItems></Intercoms>");
    QTest::newRow("SIP device with video 2")
        << Row(1024).at(0, u16Le(5)).at(2, "1001").at(130, "Casa").byte(258, 1).byte(259, 2).bytes
        << QByteArray("<Intercoms><NumberOfItems>1</NumberOfItems><Items><Item><Index>0</Index><Type>SipDevice</Type>" +
                      kSipComment +
                      "<ClientToUseId>1</ClientToUseId><IdToCall>1001</IdToCall><Description>Casa</Description>"
                      "<EnableVideo>ERR</EnableVideo></Item></Items></Intercoms>");
    QTest::newRow("direct SIP device")
        << Row(1024).at(0, u16Le(17)).at(2, "Box").at(130, TestBytes::of({10, 1, 2, 3})).at(134, u16Le(5062))
               .byte(136, 2).byte(137, 0).bytes
        << QByteArray("<Intercoms><NumberOfItems>1</NumberOfItems><Items><Item><Index>0</Index>"
                      "<Type>SipDeviceDirect</Type>" + kSipComment +
                      "<ClientToUseId>2</ClientToUseId><DirectIpAndPortToCall>10.1.2.3:5062</DirectIpAndPortToCall>"
                      "<Description>Box</Description><EnableVideo>NO</EnableVideo></Item></Items></Intercoms>");
}

void tst_norvareport_tables::addressBookItems()
{
    QFETCH(QByteArray, rows);
    QFETCH(QByteArray, expected);
    QCOMPARE(values([&](NorvaReport& r) {
                 r.Write_AddressBookItems(ptr(rows), quint32(rows.size()), QStringLiteral("Intercoms"));
             }),
             expected);
}

void tst_norvareport_tables::apartmentSipAddressBook()
{
    // Apartment rows 0 and 2 in use (first byte not 0), row 1 free; SIP rows 0 (user ID) and 2
    // (direct: byte 33 = 1, address and port after the text field), row 3 has no apartment.
    const QByteArray apartments = Row(172).at(0, "101").bytes + Row(172).bytes + Row(172).at(0, "103").bytes;
    const QByteArray sip = Row(48).at(0, "2001").bytes + Row(48).at(0, "2002").bytes +
                           Row(48).at(0, "192.168.1.20:5060").byte(33, 1).bytes + Row(48).at(0, "2004").bytes;
    const QByteArray image = TestImage(18, 2, 8, 0);
    const QByteArray out = values([&](NorvaReport& r) {
        r.Write_SipAddressBook__8102(ptr(image), ptr(apartments), 3, ptr(sip), 4);
    });
    QVERIFY2(out.startsWith("<SipAddressBook><Button><Id>0</Id><EnableCallFromThisButton>YES"
                            "</EnableCallFromThisButton><SipCallType>BySipID</SipCallType>"
                            "<SipUserIdToCall>2001</SipUserIdToCall></Button><Button><Id>2</Id>"),
             out.constData());
    QVERIFY2(out.contains("<Id>2</Id><EnableCallFromThisButton>YES</EnableCallFromThisButton>"
                          "<SipCallType>ByDirectIpAndPort</SipCallType><SipDirectIpAndPortToCall>"),
             out.constData());
    QCOMPARE(out.count("<Button>"), 2);
}

void tst_norvareport_tables::emptyButtonAddressBook()
{
    const QByteArray image = TestImage(25, 1, 2, 0);
    QCOMPARE(values([&](NorvaReport& r) { r.Write_SipAddressBook__8109(ptr(image)); }),
             QByteArray("<SipAddressBook/>"));
    QCOMPARE(values([&](NorvaReport& r) { r.Write_SipAddressBook__8109(ptr(image)); },
                    NorvaReport::REPORT_TYPE__PARAMETERS_TEMPLATE),
             QByteArray("SIP_ADDRESS_BOOK\n\n\n\n\n"));
}

QTEST_MAIN(tst_norvareport_tables)
#include "tst_norvareport_tables.moc"
