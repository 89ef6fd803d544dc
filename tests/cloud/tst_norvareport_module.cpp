/*
 * Builds a synthetic module image, runs it through the report writer and compares the resulting
 * XML with literal text. Time-outs, both address books and the input actions are poked at fixed
 * offsets, and between the gate rows just the firmware version changes. Names shown in the books
 * come from a device list rebuilt before each test, so list and image have to agree on device ID
 * 12. Line breaks and indentation are stripped before comparing, so these tests pin order and
 * content but not layout.
 */
#include "common/testbytes.h"
#include "common/testimage.h"

#include "cloud/norvareport.h"
#include "registry/norvadevice.h"
#include "registry/norvadevices.h"

#include <QtTest>

using TestBytes::u16Le;
using TestBytes::u32Le;

namespace {

// The module's cloud relay books (skyhold section at 3584): door panels of 8 bytes (ID, IPv4),
// remote outputs of 10 bytes from +320 (output, IPv4, ID).
const int kPanels = 3584;
const int kOutputs = 3584 + 320;

// Panel 12 is in the device list and panel 13 is not. The four outputs cover the name lookup:
// outputs 2 and 0 of the listed device, output 1 of the unlisted device 99, and output 5, for
// which the listed device has no name.
QByteArray module(int major, int minor, int patch)
{
    return TestImage(20, uint8_t(major), uint8_t(minor), uint8_t(patch))
        .poke(kPanels, u16Le(12) + TestBytes::of({10, 0, 0, 12}))
        .poke(kPanels + 8, u16Le(13) + TestBytes::of({10, 0, 0, 13}))
        .poke(kOutputs, u32Le(2) + TestBytes::of({10, 0, 0, 12}) + u16Le(12))
        .poke(kOutputs + 10, u32Le(0) + TestBytes::of({10, 0, 0, 12}) + u16Le(12))
        .poke(kOutputs + 20, u32Le(1) + TestBytes::of({10, 0, 0, 99}) + u16Le(99))
        .poke(kOutputs + 30, u32Le(5) + TestBytes::of({10, 0, 0, 12}) + u16Le(12))
        .pokeU16Le(1120, 30)  // ringing time-out
        .pokeU16Le(1112, 90)  // calling time-out
        .pokeU16Le(4864, 1);  // input 1: action "Disabled"
}

QByteArray flat(QByteArray document)
{
    document.replace("\n", "");
    // Each pass takes two spaces off an indented tag, so an indentation of eight needs four
    // passes.
    while (document.contains("  <"))
        document.replace("  <", "<");
    return document;
}

} // namespace

// The module's own settings: the books with names from the site's device list, the firmware
// gates, the placeholders of MQTT and the kinds that get nothing.
class tst_norvareport_module : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void firmwareGates_data();
    void firmwareGates();
    void books();
    void otherKinds();

private:
    QByteArray write(const QByteArray& image, NorvaReport::ReportType type);
    NorvaDevices m_devices;
};

void tst_norvareport_module::init()
{
    // Qt Test runs init before each test function and each data row, so entries left by the
    // previous run are dropped first.
    m_devices.ClearDeviceList();
    NorvaDevice panel;
    const unsigned char mac[6] = {2, 0, 0, 0, 0, 12};
    std::copy(mac, mac + 6, panel.MacAddress);
    panel.DeviceID = 12;
    panel.TypeOfDevice = 0xBB;
    const unsigned char ip[4] = {10, 0, 0, 12};
    std::copy(ip, ip + 4, panel.IpAddress);
    panel.Description = QStringLiteral("Ingresso");
    panel.Relay1_Name = QStringLiteral("Serratura");
    panel.Relay2_Name = QStringLiteral("Cancello");
    panel.NumOfRelayNames = 2;
    m_devices.AddOrReplaceDevice(panel);
}

QByteArray tst_norvareport_module::write(const QByteArray& image, NorvaReport::ReportType type)
{
    NorvaReport report;
    // Has to come before the writer runs, because the descriptions are looked up in this list.
    report.SetDeviceList(&m_devices);
    report.StartDocument(type);
    report.Write_SpecificSettings__8127(reinterpret_cast<const unsigned char*>(image.constData()));
    return flat(report.EndDocument());
}

void tst_norvareport_module::firmwareGates_data()
{
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("patch");
    QTest::addColumn<bool>("books");
    QTest::addColumn<bool>("actions");
    // One row below the gate of the books, one exactly on it with the actions still off, and one
    // with both on.
    QTest::newRow("1.0.9") << 0 << 9 << false << false;
    QTest::newRow("1.1.0") << 1 << 0 << true << false;
    QTest::newRow("1.2.0") << 2 << 0 << true << true;
}

void tst_norvareport_module::firmwareGates()
{
    QFETCH(int, minor);
    QFETCH(int, patch);
    QFETCH(bool, books);
    QFETCH(bool, actions);
    const QByteArray out = write(module(1, minor, patch), NorvaReport::REPORT_TYPE__CLOUD_SITE_REPORT);
    QVERIFY2(out.contains("<SiteReport><RingingMaxTime>30</RingingMaxTime><CallingMaxTime>90</CallingMaxTime>"
                          "<AddressBooks>"),
             out.constData());
    const QByteArray emptyBooks = "<AddressBooks><!--RUBRICHE SKYHOLD NON SUPPORTATE DA FIRMWARE VERSION < 1.1.0-->"
                                  "<DoorPanels><NumberOfItems>0</NumberOfItems></DoorPanels><RemoteOutputs>"
                                  "<NumberOfItems>0</NumberOfItems></RemoteOutputs></AddressBooks>";
    // The image holds filled books in each row, so zero items at 1.0.9 come from the gate and not
    // from the data.
    QCOMPARE(out.contains(emptyBooks), !books);
    const QByteArray mqtt = "</AddressBooks><Mqtt><ClientIsEnabled>**GIVE_ME_PARAMETER_VALUE**</ClientIsEnabled>"
                            "<BrokerIp>**GIVE_ME_PARAMETER_VALUE**</BrokerIp><BrokerListenPort>"
                            "**GIVE_ME_PARAMETER_VALUE**</BrokerListenPort><Topic>**GIVE_ME_PARAMETER_VALUE**</Topic>"
                            "</Mqtt>";
    QVERIFY2(out.contains(mqtt), out.constData());
    // Input 1 holds 1 and becomes Disabled; input 2 was not poked, so its action carries an event
    // but no TypeId.
    const QByteArray actionBlock = "</Mqtt><Actions><Action><RelatedEvent>"
                                   "action_settings__in1__status_changed_to_on__all_state</RelatedEvent><TypeId>Disabled"
                                   "</TypeId></Action><Action><RelatedEvent>"
                                   "action_settings__in2__status_changed_to_on__all_state</RelatedEvent></Action>"
                                   "</Actions></SiteReport>";
    const QByteArray noActions = "</Mqtt><!--SETTAGGI AZIONI INGRESSI NON PRESENTI IN QUESTA VERSIONE FW--></SiteReport>";
    QVERIFY2(out.endsWith(actions ? actionBlock : noActions), out.constData());
}

void tst_norvareport_module::books()
{
    const QByteArray out = write(module(1, 2, 0), NorvaReport::REPORT_TYPE__CLOUD_SITE_REPORT);
    // Output 2 of device 12 gets its second relay name, output 0 the description of the device
    // itself. Where the lookup fails, the fallback text carries the item index and not the output
    // number: output 5 at index 3 gives "No Descr 3". An unlisted panel keeps an empty Description
    // instead.
    const QByteArray expected =
        "<AddressBooks><DoorPanels><NumberOfItems>2</NumberOfItems><Items><DefaultIdToCall>12</DefaultIdToCall>"
        "<Item><Index>0</Index><Id>12</Id><IpAddress>10.0.0.12</IpAddress><Description>Ingresso</Description></Item>"
        "<Item><Index>1</Index><Id>13</Id><IpAddress>10.0.0.13</IpAddress><Description></Description></Item>"
        "</Items></DoorPanels><RemoteOutputs><NumberOfItems>4</NumberOfItems><Items>"
        "<Item><Index>0</Index><Id>2</Id><Description>Cancello</Description><RemoteDeviceId>12</RemoteDeviceId>"
        "<RemoteDeviceIp>10.0.0.12</RemoteDeviceIp></Item>"
        "<Item><Index>1</Index><Id>0</Id><Description>Ingresso</Description><RemoteDeviceId>12</RemoteDeviceId>"
        "<RemoteDeviceIp>10.0.0.12</RemoteDeviceIp></Item>"
        "<Item><Index>2</Index><Id>1</Id><Description>No Descr 2</Description><RemoteDeviceId>99</RemoteDeviceId>"
        "<RemoteDeviceIp>10.0.0.99</RemoteDeviceIp></Item>"
        "<Item><Index>3</Index><Id>5</Id><Description>No Descr 3</Description><RemoteDeviceId>12</RemoteDeviceId>"
        "<RemoteDeviceIp>10.0.0.12</RemoteDeviceIp></Item>"
        "</Items></RemoteOutputs></AddressBooks>";
    QVERIFY2(out.contains(expected), out.constData());
}

void tst_norvareport_module::otherKinds()
{
    // QCOMPARE treats a null and an empty QByteArray as equal, so this checks that no byte at all
    // is written.
    QCOMPARE(write(module(1, 2, 0), NorvaReport::REPORT_TYPE__DEVICE_VALUES), QByteArray());
    QCOMPARE(write(module(1, 2, 0), NorvaReport::REPORT_TYPE__PARAMETERS_TEMPLATE), QByteArray());
}

// The class is declared in a .cpp file, so its moc output has to be included below, after the
// declaration.
QTEST_MAIN(tst_norvareport_module)
#include "tst_norvareport_module.moc"
