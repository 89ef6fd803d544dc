#include "common/testenv.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"
#include "outdoorpanelfieldcases.h"

#include <QtTest>

using namespace OutdoorPanelCases;
using Model = Eeprom_OutdoorPanel__8109;

namespace {

constexpr int kOutputs = 17408;
constexpr int kMqttBlock = 9392;
const char* const kClass = "Eeprom_OutdoorPanel__8109";

} // namespace

class tst_eeprom_outdoorpanel__8109 : public QObject
{
    Q_OBJECT

private slots:
    // Some cases expect the program's debug lines.
    void initTestCase() { TestEnv::showDebugLines(); }
    void construction() { callButton128kConstruction<Model>(); }
    void sectionsAtTheirOffsets_data();
    void sectionsAtTheirOffsets();
    void sectionSwitchesAreTheModels();
    void fieldWrites_data() { addPanel128kWriteRows(kMqttBlock); }
    void fieldWrites() { checkPanel128kWrite<Model>(); }
    void fieldReads_data() { addPanel128kReadRows(kMqttBlock); }
    void fieldReads() { checkPanel128kRead<Model>(); }
    void cloudCallFlag() { OutdoorPanelCases::cloudCallFlag<Model>(); }
    void numberOfButtonsIsAlways44() { OutdoorPanelCases::numberOfButtonsIsAlways44<Model>(); }
    void relayNotRemotized() { relayNotRemotizedIsLeftAlone<Model, false>(kOutputs); }
    void replaceInButtonsAndRelays() { OutdoorPanelCases::replaceInButtonsAndRelays<Model>(kOutputs); }
    void replaceWithNothingChanged() { replaceWithNothingChangedReturnsFalse<Model>(kOutputs); }
    void removeTarget()
    {
        OutdoorPanelCases::removeTarget<Model>(
            16, 2, {100, 101, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115});
    }
    void sipCallTargets() { OutdoorPanelCases::sipCallTargets<Model>(kClass); }
    void buttonIndexOutsideTheTables() { OutdoorPanelCases::buttonIndexOutsideTheTables<Model>(kClass); }
    void damagedTargetCount() { damagedTargetCountStaysInTheRecord<Model>(); }
    void tablePointers() { OutdoorPanelCases::tablePointers<Model>(); }
};

void tst_eeprom_outdoorpanel__8109::sectionsAtTheirOffsets_data()
{
    // The 8101's sections at the same places, and the video sections the 8101 lacks.
    addCallButton128kSectionRows();
    QTest::newRow("codec: H.263+ payload +16") << "codec" << 10272 + 16 << QByteArray::fromHex("63");
    QTest::newRow("camera: brightness +0 as is") << "camera" << 6016 << QByteArray::fromHex("07");
    QTest::newRow("rtsp: keep-alive +16") << "rtsp" << 15616 + 16 << QByteArray::fromHex("01");
}

void tst_eeprom_outdoorpanel__8109::sectionsAtTheirOffsets()
{
    QFETCH(QString, section);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    expectModelWrite<Model>(offset, bytes, [&](Model& m) {
        if (section == "codec")
            m.Set_SipSettingsCodec__H263P_Payload_Type(99);
        else if (section == "camera")
            m.Set_AdvancedCameraSettings_OnboardCameraBrightnessLevel(7);
        else if (section == "rtsp")
            m.Set_RtspServerSettings__KeepAliveIsEnabled(true);
        else if (!writeCallButton128kSection(m, section))
            QFAIL("unknown section");
    });
}

void tst_eeprom_outdoorpanel__8109::sectionSwitchesAreTheModels()
{
    // Video quality available and camera levels stored as they are, even over an image that
    // claims to be an 8101.
    auto m = filledModel<Model>();
    setModelId(*m, 28);
    QVERIFY(!m->Get_DoorPanelCommonSettings__VideoQualityNotAvailable());
    QVERIFY(m->levelIsStoredAsIs());
    m->Set_DoorPanelCommonSettings__VideoQuality_ToTzMonitor(4);
    QCOMPARE(imageOf(*m).mid(18688, 4), QByteArray::fromHex("00000004"));
    m->Set_AdvancedCameraSettings_OnboardCameraSaturationVLevel(9);
    QCOMPARE(int(m->Get_ByteFromEEPROM(6016 + 2)), 9);
    // H.264 follows the image's model ID on every call.
    setModelId(*m, 25);
    QVERIFY(m->Get_SipSettingsCodec__H264Available());
    QVERIFY(m->Get_RtspServerSettings__ModelIs8109Or8106());
    m->Set_SipSettingsCodec__H264_Payload_Type(99);
    QCOMPARE(int(m->Get_ByteFromEEPROM(10272 + 48)), 99);
}

QTEST_APPLESS_MAIN(tst_eeprom_outdoorpanel__8109)
#include "tst_eeprom_outdoorpanel__8109.moc"
