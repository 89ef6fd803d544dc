/*
 * Checks the 8107 panel's 32 KiB image and the one buffer that its many base classes share.
 * Section tests apply a setter and compare raw bytes; field tests go through the panel interface;
 * the device tests remove or replace targets in the button tables and relays. Unlike the 8102,
 * this model has no display language, and its MQTT check looks at the gateway address and ignores
 * the gateway flag. Expected debug lines are switched on before the first case, which the cases
 * that wait for them rely on.
 */
#include "common/testenv.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "outdoorpanelfieldcases.h"

#include <QtTest>

using namespace OutdoorPanelCases;
using Model = Eeprom_OutdoorPanel__8107;

namespace {

// The relays start where they do on the 8102, but there a replacement touches the relays alone,
// while here the buttons take part too.
constexpr int kOutputs = 5632;
const char* const kClass = "Eeprom_OutdoorPanel__8107";

} // namespace

class tst_eeprom_outdoorpanel__8107 : public QObject
{
    Q_OBJECT

private slots:
    // Some cases expect the program's debug lines.
    void initTestCase() { TestEnv::showDebugLines(); }
    void construction();
    void oneSharedView();

    void sectionsAtTheirOffsets_data();
    void sectionsAtTheirOffsets();
    void cameraSwitchIsTheModels();

    void fieldWritesThroughTheInterface_data();
    void fieldWritesThroughTheInterface() { checkInterfaceWrite<Model>(); }
    void fieldReadsThroughTheInterface_data();
    void fieldReadsThroughTheInterface() { checkInterfaceRead<Model>(); }
    void cameraNames_data() { addCameraNameRows(); }
    void cameraNames() { checkCameraName<Model>(); }
    void mqttBrokerCheck_data();
    void mqttBrokerCheck();
    void ownFields_data();
    void ownFields();

    void replaceInButtonsAndRelays() { OutdoorPanelCases::replaceInButtonsAndRelays<Model>(kOutputs); }
    void replaceWithNothingChanged() { replaceWithNothingChangedReturnsFalse<Model>(kOutputs); }
    void relayNotRemotized() { relayNotRemotizedIsLeftAlone<Model>(kOutputs); }
    void removeTarget_data();
    void removeTarget();
    void removeDevice_data();
    void removeDevice();
    void sipCallTargets() { OutdoorPanelCases::sipCallTargets<Model>(kClass); }
    void buttonIndexOutsideTheTables() { OutdoorPanelCases::buttonIndexOutsideTheTables<Model>(kClass); }
    void damagedTargetCount() { damagedTargetCountStaysInTheRecord<Model>(); }
    void tablePointers() { OutdoorPanelCases::tablePointers<Model>(); }
};

void tst_eeprom_outdoorpanel__8107::construction()
{
    auto m = std::make_unique<Model>();
    QCOMPARE(m->Get_EepromMapSize(), uint32_t(32768));
    // The factory area is the last 128 bytes, starting at 32768 - 128 = 32640.
    QCOMPARE(m->Get_FactoryAreaPointer(), m->Get_EepromMapPointer() + 32768 - 128);
    const QByteArray source = ImageFixture::patterned(32768, 3);
    m->Set_EepromMapData(reinterpret_cast<const uchar*>(source.constData()));
    QCOMPARE(imageOf(*m), source);
    // Reading the device into the buffer works the same way.
    m->Get_EepromMapPointer()[100] = 0x42;
    QCOMPARE(m->Get_ByteFromEEPROM(100), uchar(0x42));
}

// The model inherits from the panel interface and from several section classes. All of these views
// must end at the same buffer; if one had its own, a write through it would be lost to the others.
void tst_eeprom_outdoorpanel__8107::oneSharedView()
{
    auto m = filledModel<Model>();
    // This conversion compiles only if the base class is unambiguous, so it also guards how the
    // sections inherit from it.
    eeprom__base& base = *m;
    Eeprom_OutdoorPanel& panel = *m;
    eeprom__section_sip_settings& sip = *m;
    eeprom__section_network_advanced_settings& network = *m;
    QCOMPARE(panel.Get_EepromMapPointer(), base.Get_EepromMapPointer());
    QCOMPARE(sip.Get_EepromMapPointer(), base.Get_EepromMapPointer());
    QCOMPARE(m->IN1->Get_EepromMapPointer(), base.Get_EepromMapPointer());
    QCOMPARE(m->IN2->Get_EepromMapSize(), uint32_t(32768));

    // Each step writes through one view and reads through another. The first goes from the SIP
    // section to the raw base, at 14080 + 420 = 14500.
    sip.Set_SipSettings__LocalSipPort(5099);
    QCOMPARE(base.Get_UInt16FromEEPROM(14080 + 420), uint16_t(5099));
    // The opposite direction: a raw byte in the base must appear in the network section.
    base.Set_ByteOnEEPROM(10496, 2);
    QCOMPARE(network.Get_NetworkAdvancedSettings__KeepAliveMode(), uchar(2));
    panel.Set_RingingMaxTime(300);
    QCOMPARE(m->Get_RingingMaxTime(), uint16_t(300));
}

void tst_eeprom_outdoorpanel__8107::sectionsAtTheirOffsets_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    // Some sections start where they do on the 8102 (cloud SIP, DTMF, cloud, codec, camera,
    // outputs). Others don't: SIP is at 14080 here and at 10752 there. Offsets can't be copied
    // over without checking.
    QTest::newRow("cloud sip: server port +256") << "cloudSip" << 6064 + 256 << QByteArray::fromHex("13c4");
    // The key * is stored as ':', so "*1" becomes ":1" followed by the closing zero byte.
    QTest::newRow("dtmf: relay 1 +0") << "dtmf" << 9808 << QByteArray(":1\0", 3);
    // 123456 is 0x0001E240, kept as a four-byte big-endian number.
    QTest::newRow("cloud: site id +0") << "cloud" << 9984 << QByteArray::fromHex("0001e240");
    QTest::newRow("codec: H.263+ payload +16") << "codec" << 10272 + 16 << QByteArray::fromHex("61");
    // Level 0 is stored as 0xFB, so a zero byte in the image doesn't mean level 0.
    QTest::newRow("camera: brightness +0") << "camera" << 6016 << QByteArray::fromHex("fb");
    QTest::newRow("network: time-out 1 +8") << "network" << 10496 + 8 << QByteArray::fromHex("0102");
    // 300 is 0x012C. The field starts at an odd offset, 5632 + 81 = 5713.
    QTest::newRow("outputs: relay 1 closing +81") << "outputs" << 5632 + 81 << QByteArray::fromHex("012c");
    QTest::newRow("sip: local port +420") << "sip" << 14080 + 420 << QByteArray::fromHex("13c6");
    QTest::newRow("rtsp: port +2") << "rtsp" << 15616 + 2 << QByteArray::fromHex("022a");
    QTest::newRow("rfid: enabled +0") << "rfid" << 15872 << QByteArray::fromHex("01");
    QTest::newRow("http: port +2") << "http" << 16000 + 2 << QByteArray::fromHex("1f90");
    QTest::newRow("input 1: name +2") << "in1" << 16640 + 2 << text("Gate");
    QTest::newRow("input 2: name +2") << "in2" << 16768 + 2 << text("Door");
}

void tst_eeprom_outdoorpanel__8107::sectionsAtTheirOffsets()
{
    QFETCH(QString, section);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    expectModelWrite<Model>(offset, bytes, [&](Model& m) {
        // There is no branch for Wiegand, and no row asks for it; a new section needs both a row
        // and a branch.
        if (section == "cloudSip")
            m.Set_NorvaCloudSipSettings__ServerListenPort(5060);
        else if (section == "dtmf")
            m.Set_SipSettingsDtmf__Dtmf_Relay_1("*1");
        else if (section == "cloud")
            m.Set_NorvaCloudSettings__SiteId_Str("123456");
        else if (section == "codec")
            m.Set_SipSettingsCodec__H263P_Payload_Type(97);
        else if (section == "camera")
            m.Set_AdvancedCameraSettings_OnboardCameraBrightnessLevel(0);
        else if (section == "network")
            m.Set_NetworkAdvancedSettings__TimeOut1Value(0x0102);
        else if (section == "outputs")
            m.Set_OutputsSettings__Relay1_ClosingTime(300);
        else if (section == "sip")
            m.Set_SipSettings__LocalSipPort(5062);
        else if (section == "rtsp")
            m.Set_RtspServerSettings__ListenPort(554);
        else if (section == "rfid")
            m.Set_RfidReaderSettings__Enabled(true);
        else if (section == "http")
            m.Set_HttpServerSettings__ListenPort(8080);
        else if (section == "in1")
            m.IN1->Set_InputSettings__Name("Gate");
        else if (section == "in2")
            m.IN2->Set_InputSettings__Name("Door");
        else
            QFAIL("unknown section");
    });
}

void tst_eeprom_outdoorpanel__8107::cameraSwitchIsTheModels()
{
    auto m = filledModel<Model>();
    setModelId(*m, 25); // even an image that claims to be an 8109 keeps the 8107's storage form
    m->Set_AdvancedCameraSettings_OnboardCameraContrastLevel(10);
    // Contrast level 10 is stored as 237. The getter has to undo the conversion and give 10 back,
    // so both directions must change together.
    QCOMPARE(m->Get_ByteFromEEPROM(6016 + 1), uchar(237));
    QCOMPARE(m->Get_AdvancedCameraSettings_OnboardCameraContrastLevel(), uchar(10));
}

// The fields it shares with the 8102; it has no display language.
void tst_eeprom_outdoorpanel__8107::fieldWritesThroughTheInterface_data()
{
    addInterfaceWriteRows();
    // The interface offers the setter on this model too, but the empty byte array says that the
    // image must stay as it was.
    QTest::newRow("display language: nothing") << "language"
                                               << "3" << 6024 << QByteArray();
}

void tst_eeprom_outdoorpanel__8107::fieldReadsThroughTheInterface_data()
{
    addInterfaceReadRows();
    // The planted 5 must not be reported: the getter answers 0 although the byte at 6024 is set.
    QTest::newRow("display language is 0") << "language" << 6024 << QByteArray::fromHex("05") << "0";
}

void tst_eeprom_outdoorpanel__8107::mqttBrokerCheck_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QByteArray>("broker");
    QTest::addColumn<QByteArray>("gateway");
    QTest::addColumn<int>("gatewayEnabled");
    QTest::addColumn<bool>("unreachable");
    const QByteArray inside = QByteArray::fromHex("c0a80164");
    const QByteArray outside = QByteArray::fromHex("0a000001");
    const QByteArray none = QByteArray::fromHex("00000000");
    const QByteArray gw = QByteArray::fromHex("c0a80101");
    // Broker and gateway alone would make this unreachable, so the row shows that a disabled
    // client settles the answer first.
    QTest::newRow("client disabled") << false << outside << none << 0 << false;
    QTest::newRow("broker in subnet") << true << inside << none << 0 << false;
    // The gateway address is enough here even though its flag is 0. The 8102 gives the opposite
    // answer for the same bytes.
    QTest::newRow("gateway address set") << true << outside << gw << 0 << false;
    QTest::newRow("outside, no gateway") << true << outside << none << 1 << true;
}

void tst_eeprom_outdoorpanel__8107::mqttBrokerCheck()
{
    QFETCH(bool, enabled);
    QFETCH(QByteArray, broker);
    QFETCH(QByteArray, gateway);
    QFETCH(int, gatewayEnabled);
    QFETCH(bool, unreachable);
    auto m = filledModel<Model>();
    memcpy(at(*m, 272), QByteArray::fromHex("c0a80114").constData(), 4);
    memcpy(at(*m, 352), QByteArray::fromHex("ffffff00").constData(), 4);
    memcpy(at(*m, 356), gateway.constData(), 4);
    m->Set_ByteOnEEPROM(360, uchar(gatewayEnabled));
    m->Set_ByteOnEEPROM(9392, enabled ? 1 : 0);
    memcpy(at(*m, 9393), broker.constData(), 4);
    const Eeprom_OutdoorPanel& p = *m;
    QCOMPARE(p.IsMqttBrokerUnreachableWithoutGateway(), unreachable);
}

void tst_eeprom_outdoorpanel__8107::ownFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");
    // 0x28 is 40. This model reads its number of buttons from the image, unlike the 8101, whose
    // count is always 44.
    QTest::newRow("buttons") << "buttons" << 5808 << QByteArray::fromHex("28") << "40";
    // The submodel byte is at 32768 - 119 = 32649, nine bytes into the factory area. The rows sit
    // on the edges of the range: 128 to 254 mean that a reader is fitted, 127 and 255 that it is
    // not.
    QTest::newRow("rfid submodel 127") << "rfid" << 32768 - 119 << QByteArray::fromHex("7f") << "0";
    QTest::newRow("rfid submodel 128") << "rfid" << 32768 - 119 << QByteArray::fromHex("80") << "1";
    QTest::newRow("rfid submodel 254") << "rfid" << 32768 - 119 << QByteArray::fromHex("fe") << "1";
    QTest::newRow("rfid submodel 255") << "rfid" << 32768 - 119 << QByteArray::fromHex("ff") << "0";
}

void tst_eeprom_outdoorpanel__8107::ownFields()
{
    QFETCH(QString, field);
    QFETCH(int, offset);
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);
    const QString actual = readModel<Model>(offset, raw, [&](const Model& m) {
        // Both results become text so that one column can hold them; the bool turns into "0" or
        // "1".
        return field == "buttons" ? QString::number(m.Get_NumberOfButtons())
                                  : QString::number(m.Has_RfidReader());
    });
    QCOMPARE(actual, expected);
}

void tst_eeprom_outdoorpanel__8107::removeTarget_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("target");
    QTest::addColumn<QVector<int>>("remaining");
    // Targets are numbered 100 + index, so leaving out index 2 gives 100, 101, 103 and so on up to
    // 115.
    QVector<int> sixteenWithout2;
    for (int k = 0; k < 16; ++k)
        if (k != 2)
            sixteenWithout2 << 100 + k;
    QTest::newRow("target 2 of 16") << 16 << 2 << sixteenWithout2;
    QTest::newRow("last of 3") << 3 << 2 << QVector<int>{100, 101};
    // The later targets have to move up in their old order, with no gap left at the front.
    QTest::newRow("first of 3") << 3 << 0 << QVector<int>{101, 102};
    QTest::newRow("only one") << 1 << 0 << QVector<int>{};
    QTest::newRow("target 5 of 3") << 3 << 5 << QVector<int>{100, 101, 102};
    // With three targets the valid indexes are 0 to 2, so 3 is the first one outside and must
    // leave the list alone.
    QTest::newRow("target 3 of 3") << 3 << 3 << QVector<int>{100, 101, 102};
    // Index 0 is already out of range when the list is empty.
    QTest::newRow("empty") << 0 << 0 << QVector<int>{};
}

void tst_eeprom_outdoorpanel__8107::removeTarget()
{
    QFETCH(int, count);
    QFETCH(int, target);
    QFETCH(QVector<int>, remaining);
    OutdoorPanelCases::removeTarget<Model>(count, target, remaining);
}

void tst_eeprom_outdoorpanel__8107::removeDevice_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("patch");
    QTest::addColumn<bool>("cascadeAdjusted");
    QTest::newRow("1.9.9") << 1 << 9 << 9 << false;
    QTest::newRow("2.0.0") << 2 << 0 << 0 << false;
    // The cascade is adjusted from version 2.0.1 on; 2.0.0 is the last one without it.
    QTest::newRow("2.0.1") << 2 << 0 << 1 << true;
    // The patch number is lower than in 2.0.1, yet the version is newer. Comparing the three parts
    // one by one, each against its own limit, would get this row wrong.
    QTest::newRow("2.4.0") << 2 << 4 << 0 << true;
}

void tst_eeprom_outdoorpanel__8107::removeDevice()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, patch);
    QFETCH(bool, cascadeAdjusted);
    // The version goes along with the model because the same removal has to leave different
    // results before and after that limit.
    removeDeviceEverywhere<Model>(kOutputs, major, minor, patch, cascadeAdjusted);
}

// Runs without an application object, so a case added here can't rely on an event loop.
QTEST_APPLESS_MAIN(tst_eeprom_outdoorpanel__8107)
#include "tst_eeprom_outdoorpanel__8107.moc"
