/*
 * Checks the 8106 panel's 128 KiB image. Sections are tested by applying one setter and comparing
 * the bytes at the expected offset, and the panel and apartment-call fields reuse the shared row
 * generators with this model's offsets. Two things set the model apart here: camera levels are
 * stored unconverted, and the menu language is kept in the door-panel common section. Replacing a
 * device is expected to touch the relays alone.
 */
#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "outdoorpanelfieldcases.h"

#include <QtTest>

using namespace OutdoorPanelCases;
using Model = Eeprom_OutdoorPanel__8106;

namespace {

constexpr int kOutputs = 4608;
// The 8101 runs the same field rows with its block at 9392, so this start must not be copied
// between the two models.
constexpr int kMqttBlock = 7680;
// The numbers differ from the 8102's layout while the checks stay the same, so a wrong value here
// makes the rows look at the wrong bytes.
const ApartmentCallLayout kApartmentCalls{1280, 1344, 64, {1536, 1600, 1664}, 64, {1732, 1736, 1740}};

} // namespace

class tst_eeprom_outdoorpanel__8106 : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void sectionsAtTheirOffsets_data();
    void sectionsAtTheirOffsets();
    void sectionSwitchesAreTheModels();
    void fieldWrites_data() { addPanel128kWriteRows(kMqttBlock); }
    void fieldWrites() { checkPanel128kWrite<Model>(); }
    void fieldReads_data() { addPanel128kReadRows(kMqttBlock); }
    void fieldReads() { checkPanel128kRead<Model>(); }
    void menuLanguageWritesNothing();
    void apartmentCallWrites_data() { addApartmentCallWriteRows(kApartmentCalls); }
    void apartmentCallWrites() { checkApartmentCallWrite<Model>(); }
    void apartmentCallReads_data() { addApartmentCallReadRows(kApartmentCalls); }
    void apartmentCallReads() { checkApartmentCallRead<Model>(); }
    void replaceTouchesOnlyTheRelays() { relaysOnlyReplace<Model>(kOutputs); }
    void replaceWithNothingChanged();
};

void tst_eeprom_outdoorpanel__8106::construction()
{
    auto m = std::make_unique<Model>();
    // 128 * 1024 = 131072 bytes, four times the image of the 8102 and 8107.
    QCOMPARE(m->Get_EepromMapSize(), uint32_t(131072));
    const QByteArray source = ImageFixture::patterned(131072, 5);
    m->Set_EepromMapData(reinterpret_cast<const uchar*>(source.constData()));
    // Loading must take over the whole image byte for byte, with nothing adjusted on the way in.
    QCOMPARE(imageOf(*m), source);
}

void tst_eeprom_outdoorpanel__8106::sectionsAtTheirOffsets_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    // The language index lands at 18176 + 112 = 18288.
    QTest::newRow("door-panel common: menu language +112")
        << "common" << 18176 + 112 << QByteArray::fromHex("04");
    QTest::newRow("cloud sip: enabled +352") << "cloudSip" << 6576 + 352 << QByteArray::fromHex("01");
    // The text is stored with its closing zero byte, so two keys take three bytes.
    QTest::newRow("dtmf: relay 1 +0") << "dtmf" << 12544 << QByteArray("12\0", 3);
    QTest::newRow("cloud: site id +0") << "cloud" << 8704 << QByteArray::fromHex("000000ff");
    // The list is four bytes wide. Two codecs are given, and the row expects the two unused
    // entries to be zero.
    QTest::newRow("codec: list +0") << "codec" << 13568 << QByteArray::fromHex("03020000");
    // Level 6 is stored as 06. On the 8102 and 8107 the levels go through a conversion first.
    QTest::newRow("camera: contrast +1 as is") << "camera" << 6016 + 1 << QByteArray::fromHex("06");
    QTest::newRow("network: time-out 3 +12") << "network" << 17808 + 12 << QByteArray::fromHex("0003");
    QTest::newRow("outputs: relay 2 mode +99") << "outputs" << 4608 + 99 << QByteArray::fromHex("01");
    QTest::newRow("sip: server port +416") << "sip" << 9472 + 416 << QByteArray::fromHex("13c4");
    // 50000 is 0xC350, stored high byte first at 14080 + 6 = 14086.
    QTest::newRow("rtsp: rtp 1 +6") << "rtsp" << 14080 + 6 << QByteArray::fromHex("c350");
    QTest::newRow("rfid: bytes per key +1") << "rfid" << 16384 + 1 << QByteArray::fromHex("03");
    QTest::newRow("http: auth +6") << "http" << 14720 + 6 << QByteArray::fromHex("01");
    QTest::newRow("wiegand: relay +16") << "wiegand" << 16640 + 16 << QByteArray::fromHex("02");
    QTest::newRow("input 1: name +2") << "in1" << 17152 + 2 << text("Gate");
    QTest::newRow("input 2: name +2") << "in2" << 17280 + 2 << text("Door");
}

void tst_eeprom_outdoorpanel__8106::sectionsAtTheirOffsets()
{
    QFETCH(QString, section);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    expectModelWrite<Model>(offset, bytes, [&](Model& m) {
        if (section == "common") {
            m.Set_DoorPanelCommonSettings__DeviceLanguageIdx(4);
        } else if (section == "cloudSip") {
            m.Set_NorvaCloudSipSettings__ClientIsEnabled(true);
        } else if (section == "dtmf") {
            m.Set_SipSettingsDtmf__Dtmf_Relay_1("12");
        } else if (section == "cloud") {
            m.Set_NorvaCloudSettings__SiteId_Str("255");
        } else if (section == "codec") {
            // The count is passed separately because a bare array carries no length to the setter.
            const uchar codecs[2] = {3, 2};
            m.Set_SipSettingsCodec__EnabledVideoCodecs(codecs, 2);
        } else if (section == "camera") {
            m.Set_AdvancedCameraSettings_OnboardCameraContrastLevel(6);
        } else if (section == "network") {
            m.Set_NetworkAdvancedSettings__TimeOut3Value(3);
        } else if (section == "outputs") {
            m.Set_OutputsSettings__Relay2_Mode(1);
        } else if (section == "sip") {
            m.Set_SipSettings__ServerListenPort(5060);
        } else if (section == "rtsp") {
            m.Set_RtspServerSettings__LocalRtpPort1(50000);
        } else if (section == "rfid") {
            m.Set_RfidReaderSettings__NumberOfBytesPerKey(3);
        } else if (section == "http") {
            m.Set_HttpServerSettings__AuthenticationEnabled(true);
        } else if (section == "wiegand") {
            m.Set_WiegandSettings__LocalRelayToTrigID(2);
        } else if (section == "in1") {
            m.IN1->Set_InputSettings__Name("Gate");
        } else if (section == "in2") {
            m.IN2->Set_InputSettings__Name("Door");
        } else {
            // Leaves the lambda, not the test: the failure is recorded while the surrounding check
            // goes on.
            QFAIL("unknown section");
        }
    });
}

void tst_eeprom_outdoorpanel__8106::sectionSwitchesAreTheModels()
{
    auto m = filledModel<Model>();
    setModelId(*m, 28); // an image that claims to be an 8101 changes nothing
    // This model does have video quality, so the answer must be false here, whereas the 8101
    // answers true.
    QVERIFY(!m->Get_DoorPanelCommonSettings__VideoQualityNotAvailable());
    QVERIFY(m->levelIsStoredAsIs());
    m->Set_DoorPanelCommonSettings__VideoQuality_ToLanVoipClient(2);
    // The value takes four big-endian bytes at 18176 + 16 = 18192. The 8101 ignores the same
    // setter.
    QCOMPARE(imageOf(*m).mid(18176 + 16, 4), QByteArray::fromHex("00000002"));
}

// An empty byte array means that no change is expected, so the offset 0 passed with it has no
// weight.
void tst_eeprom_outdoorpanel__8106::menuLanguageWritesNothing()
{
    // The menu language lives in the door-panel common section on this model.
    expectModelWrite<Model>(0, QByteArray(), [](Model& m) { m.Set_DeviceLanguageIdx(2); });
}

void tst_eeprom_outdoorpanel__8106::replaceWithNothingChanged()
{
    // Two shared cases run in one slot. A failed check in the first returns from that helper, so
    // the second one still runs unless the test is changed to stop in between.
    relayNotRemotizedIsLeftAlone<Model, false>(kOutputs);
    replaceWithNothingChangedReturnsFalse<Model>(kOutputs);
}

QTEST_APPLESS_MAIN(tst_eeprom_outdoorpanel__8106)
#include "tst_eeprom_outdoorpanel__8106.moc"
