/*
 * Checks the 8102 panel's 32 KiB image: where each section starts, how values are encoded, and how
 * it differs from its sibling, the 8107. Data rows name a section or field together with the
 * offset and bytes expected, and the shared cases apply one setter to the model and compare. The
 * MQTT gateway test builds both models, because they answer the same question by different rules.
 * Replacing or removing a device is expected to touch the relay records and nothing else.
 */
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "outdoorpanelfieldcases.h"

#include <QtTest>

using namespace OutdoorPanelCases;
using Model = Eeprom_OutdoorPanel__8102;

namespace {

constexpr int kOutputs = 5632;
// The write rows and the read rows are both generated from this one layout, so they can't disagree
// about an offset. The 8106 feeds its own numbers to the same generators.
const ApartmentCallLayout kApartmentCalls{1152, 1160, 8, {1280, 1344, 1408}, 64, {1476, 1480, 1484}};

} // namespace

class tst_eeprom_outdoorpanel__8102 : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void sectionsAtTheirOffsets_data();
    void sectionsAtTheirOffsets();
    void cameraSwitchIsTheModels();
    void fieldWritesThroughTheInterface_data();
    void fieldWritesThroughTheInterface() { checkInterfaceWrite<Model>(); }
    void fieldReadsThroughTheInterface_data();
    void fieldReadsThroughTheInterface() { checkInterfaceRead<Model>(); }
    void cameraNames_data() { addCameraNameRows(); }
    void cameraNames() { checkCameraName<Model>(); }
    void apartmentCallWrites_data() { addApartmentCallWriteRows(kApartmentCalls); }
    void apartmentCallWrites() { checkApartmentCallWrite<Model>(); }
    void apartmentCallReads_data() { addApartmentCallReadRows(kApartmentCalls); }
    void apartmentCallReads() { checkApartmentCallRead<Model>(); }
    void mqttBrokerCheckUsesTheGatewayFlag_data();
    void mqttBrokerCheckUsesTheGatewayFlag();
    void replaceTouchesOnlyTheRelays() { relaysOnlyReplace<Model>(kOutputs); }
    void replaceWithNothingChanged() { replaceWithNothingChangedReturnsFalse<Model>(kOutputs); }
    void relayNotRemotized() { relayNotRemotizedIsLeftAlone<Model>(kOutputs); }
    void removeTouchesOnlyTheRelays();
};

void tst_eeprom_outdoorpanel__8102::construction()
{
    auto m = std::make_unique<Model>();
    QCOMPARE(m->Get_EepromMapSize(), uint32_t(32768));
    const QByteArray source = ImageFixture::patterned(32768, 11);
    m->Set_EepromMapData(reinterpret_cast<const uchar*>(source.constData()));
    QCOMPARE(imageOf(*m), source);
    // The inputs are separate objects but must look at the model's own buffer; with a buffer of
    // their own, their settings would be missing from the image.
    QCOMPARE(m->IN1->Get_EepromMapPointer(), m->Get_EepromMapPointer());
    // The same buffer must also be reached through the panel interface.
    Eeprom_OutdoorPanel& p = *m;
    QCOMPARE(p.Get_EepromMapPointer(), m->Get_EepromMapPointer());
}

void tst_eeprom_outdoorpanel__8102::sectionsAtTheirOffsets_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    // Offsets are written as section start plus position in the section. Numbers are big-endian:
    // port 5060 is 0x13C4, stored as 13 C4 at 6320.
    QTest::newRow("cloud sip: server port +256") << "cloudSip" << 6064 + 256 << QByteArray::fromHex("13c4");
    // The key # is stored as ';', and a zero byte ends the text, so "5#" takes three bytes.
    QTest::newRow("dtmf: switch camera +32") << "dtmf" << 9808 + 32 << QByteArray("5;\0", 3);
    QTest::newRow("codec: H.263 size +32") << "codec" << 10272 + 32 << QByteArray::fromHex("02");
    // The site id is given as decimal text but stored as a four-byte number: "7" becomes 00 00 00
    // 07.
    QTest::newRow("cloud: site id +0") << "cloud" << 9984 << QByteArray::fromHex("00000007");
    QTest::newRow("rfid: bytes per key +1") << "rfid" << 10240 + 1 << QByteArray::fromHex("04");
    // Colour levels are converted before storing: level 5 becomes 0x60 here, not 05.
    QTest::newRow("camera: saturation U +3") << "camera" << 6016 + 3 << QByteArray::fromHex("60");
    QTest::newRow("network: keep-alive +0") << "network" << 1168 << QByteArray::fromHex("02");
    QTest::newRow("outputs: relay 2 closing +96") << "outputs" << 5632 + 96 << QByteArray::fromHex("0005");
    QTest::newRow("sip: local port +420") << "sip" << 10752 + 420 << QByteArray::fromHex("13c6");
    QTest::newRow("rtsp: port +2") << "rtsp" << 12288 + 2 << QByteArray::fromHex("022a");
    QTest::newRow("http: port +2") << "http" << 12672 + 2 << QByteArray::fromHex("0050");
    QTest::newRow("wiegand: pulse length +4") << "wiegand" << 13312 + 4 << QByteArray::fromHex("00000032");
    QTest::newRow("input 1: name +2") << "in1" << 13568 + 2 << text("Gate");
    QTest::newRow("input 2: name +2") << "in2" << 13696 + 2 << text("Door");
}

void tst_eeprom_outdoorpanel__8102::sectionsAtTheirOffsets()
{
    QFETCH(QString, section);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    expectModelWrite<Model>(offset, bytes, [&](Model& m) {
        // Each name used in the data rows needs a branch here; one without it ends in the QFAIL
        // below.
        if (section == "cloudSip")
            m.Set_NorvaCloudSipSettings__ServerListenPort(5060);
        else if (section == "dtmf")
            m.Set_SipSettingsDtmf__Dtmf_SwitchCamera("5#");
        else if (section == "codec")
            m.Set_SipSettingsCodec__H263VideoFrameSize(2);
        else if (section == "cloud")
            m.Set_NorvaCloudSettings__SiteId_Str("7");
        else if (section == "rfid")
            m.Set_RfidReaderSettings__NumberOfBytesPerKey(4);
        else if (section == "camera")
            m.Set_AdvancedCameraSettings_OnboardCameraSaturationULevel(5);
        else if (section == "network")
            m.Set_NetworkAdvancedSettings__KeepAliveMode(2);
        else if (section == "outputs")
            m.Set_OutputsSettings__Relay2_ClosingTime(5);
        else if (section == "sip")
            m.Set_SipSettings__LocalSipPort(5062);
        else if (section == "rtsp")
            m.Set_RtspServerSettings__ListenPort(554);
        else if (section == "http")
            m.Set_HttpServerSettings__ListenPort(80);
        else if (section == "wiegand")
            m.Set_WiegandSettings__PulseLength(50);
        else if (section == "in1")
            m.IN1->Set_InputSettings__Name("Gate");
        else if (section == "in2")
            m.IN2->Set_InputSettings__Name("Door");
        else
            QFAIL("unknown section");
    });
}

void tst_eeprom_outdoorpanel__8102::cameraSwitchIsTheModels()
{
    auto m = filledModel<Model>();
    // The id in the image must not decide the storage form. Level 10 is still stored converted, as
    // 117; a plain 10 would mean the as-is form was chosen.
    setModelId(*m, 26);
    m->Set_AdvancedCameraSettings_OnboardCameraBrightnessLevel(10);
    QCOMPARE(m->Get_ByteFromEEPROM(6016), uchar(117));
}

// The fields it shares with the 8107, and its display language, which the 8107 lacks.
void tst_eeprom_outdoorpanel__8102::fieldWritesThroughTheInterface_data()
{
    addInterfaceWriteRows();
    QTest::newRow("display language") << "language"
                                      << "3" << 6024 << QByteArray::fromHex("03");
}

void tst_eeprom_outdoorpanel__8102::fieldReadsThroughTheInterface_data()
{
    addInterfaceReadRows();
    QTest::newRow("display language") << "language" << 6024 << QByteArray::fromHex("06") << "6";
}

void tst_eeprom_outdoorpanel__8102::mqttBrokerCheckUsesTheGatewayFlag_data()
{
    QTest::addColumn<QByteArray>("gateway");
    QTest::addColumn<int>("gatewayEnabled");
    QTest::addColumn<bool>("brokerOutside");
    QTest::addColumn<bool>("unreachable");
    const QByteArray gw = QByteArray::fromHex("c0a80101");
    const QByteArray none = QByteArray::fromHex("00000000");
    // On the 8102 the flag decides, not the address: with a gateway address present but the flag
    // at 0, an outside broker counts as unreachable.
    QTest::newRow("gateway set but disabled") << gw << 0 << true << true;
    // Exactly 1 means enabled; another non-zero value such as 2 counts as disabled.
    QTest::newRow("gateway set, flag 2") << gw << 2 << true << true;
    QTest::newRow("gateway enabled") << gw << 1 << true << false;
    // The reverse case: the flag alone is enough, even though the address is 0.0.0.0.
    QTest::newRow("enabled flag without address") << none << 1 << true << false;
    QTest::newRow("broker inside") << none << 0 << false << false;
}

void tst_eeprom_outdoorpanel__8102::mqttBrokerCheckUsesTheGatewayFlag()
{
    QFETCH(QByteArray, gateway);
    QFETCH(int, gatewayEnabled);
    QFETCH(bool, brokerOutside);
    QFETCH(bool, unreachable);
    // Runs each row on both models. With the address set and the flag at 0, the 8102 reports
    // unreachable and the 8107 does not.
    for (bool is8102 : {true, false}) {
        auto m8102 = filledModel<Model>();
        auto m8107 = filledModel<Eeprom_OutdoorPanel__8107>();
        // The casts give both branches one type; two different model classes have no common type
        // for the conditional operator.
        eeprom__base& view = is8102 ? static_cast<eeprom__base&>(*m8102) : static_cast<eeprom__base&>(*m8107);
        memcpy(at(view, 272), QByteArray::fromHex("c0a80114").constData(), 4);
        memcpy(at(view, 352), QByteArray::fromHex("ffffff00").constData(), 4);
        memcpy(at(view, 356), gateway.constData(), 4);
        view.Set_ByteOnEEPROM(360, uchar(gatewayEnabled));
        // The MQTT client must be switched on, since a disabled client is never reported as
        // unreachable.
        view.Set_ByteOnEEPROM(9392, 1);
        memcpy(at(view, 9393), QByteArray::fromHex(brokerOutside ? "0a000001" : "c0a80164").constData(), 4);
        const Eeprom_OutdoorPanel& p =
            is8102 ? static_cast<Eeprom_OutdoorPanel&>(*m8102) : static_cast<Eeprom_OutdoorPanel&>(*m8107);
        // The 8107 looks at the gateway address instead.
        const bool expected = is8102 ? unreachable : (brokerOutside && gateway == QByteArray(4, '\0'));
        QCOMPARE(p.IsMqttBrokerUnreachableWithoutGateway(), expected);
    }
}

void tst_eeprom_outdoorpanel__8102::removeTouchesOnlyTheRelays()
{
    auto m = filledModel<Model>();
    // Button 0 also points at device 7. On this model those targets must survive the removal.
    setButton(*m, 0, {{7, 20}, {7, 21}});
    setRelay(*m, kOutputs, 1, true, 7, QByteArray::fromHex("0a000014"), 2);
    setRelay(*m, kOutputs, 2, true, 7, QByteArray::fromHex("0a000063"), 2);
    const QByteArray before = imageOf(*m);
    Eeprom_OutdoorPanel& p = *m;
    p.Remove_DeviceFromAllReferences(7);
    // A cleared relay doesn't go back to all zeroes: its last value becomes 1.
    QCOMPARE(relayText(*m, kOutputs, 1), QStringLiteral("0/0/0.0.0.0/1"));
    QCOMPARE(relayText(*m, kOutputs, 2), QStringLiteral("0/0/0.0.0.0/1"));
    // Both relay records lie in the 17 bytes from 5632 to 5648. A changed byte elsewhere, such as
    // in the button targets, fails here.
    for (int changed : ImageFixture::changedOffsets(before, imageOf(*m)))
        QVERIFY(changed >= kOutputs && changed < kOutputs + 17);
}

QTEST_APPLESS_MAIN(tst_eeprom_outdoorpanel__8102)
#include "tst_eeprom_outdoorpanel__8102.moc"
