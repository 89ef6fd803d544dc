/*
 * Runs the shared outdoor-panel cases against the 8101 model. Most slots only instantiate a
 * template with the model type and its offsets, so the expectations live in the shared case
 * header. What is spelled out here is specific to the model: where its blocks start and that its
 * video quality settings are absent.
 */
#include "common/testenv.h"
#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "outdoorpanelfieldcases.h"

#include <QtTest>

using namespace OutdoorPanelCases;
using Model = Eeprom_OutdoorPanel__8101;

namespace {

constexpr int kOutputs = 17408;
// The field rows are built from this start, so the same rows serve the 8106, whose block starts
// elsewhere.
constexpr int kMqttBlock = 9392;
const char* const kClass = "Eeprom_OutdoorPanel__8101";

} // namespace

class tst_eeprom_outdoorpanel__8101 : public QObject
{
    Q_OBJECT

private slots:
    // Some cases expect the program's debug lines.
    void initTestCase() { TestEnv::showDebugLines(); }
    void construction() { callButton128kConstruction<Model>(); }
    void sectionsAtTheirOffsets_data() { addCallButton128kSectionRows(); }
    void sectionsAtTheirOffsets();
    void sectionSwitchesAreTheModels();
    void fieldWrites_data() { addPanel128kWriteRows(kMqttBlock); }
    void fieldWrites() { checkPanel128kWrite<Model>(); }
    void fieldReads_data() { addPanel128kReadRows(kMqttBlock); }
    void fieldReads() { checkPanel128kRead<Model>(); }
    // The namespace has to be written out where a slot has the same name as the shared case:
    // inside the class the unqualified name finds the slot, not the template.
    void cloudCallFlag() { OutdoorPanelCases::cloudCallFlag<Model>(); }
    void numberOfButtonsIsAlways44() { OutdoorPanelCases::numberOfButtonsIsAlways44<Model>(); }
    void relayNotRemotized() { relayNotRemotizedIsLeftAlone<Model, false>(kOutputs); }
    void replaceInButtonsAndRelays() { OutdoorPanelCases::replaceInButtonsAndRelays<Model>(kOutputs); }
    void replaceWithNothingChanged() { replaceWithNothingChangedReturnsFalse<Model>(kOutputs); }
    void removeTarget()
    {
        // Removes target 2 of 16. Targets are numbered from 100, so 102 disappears and the other
        // fifteen keep their order.
        OutdoorPanelCases::removeTarget<Model>(
            16, 2, {100, 101, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115});
    }
    void sipCallTargets() { OutdoorPanelCases::sipCallTargets<Model>(kClass); }
    void buttonIndexOutsideTheTables() { OutdoorPanelCases::buttonIndexOutsideTheTables<Model>(kClass); }
    void damagedTargetCount() { damagedTargetCountStaysInTheRecord<Model>(); }
    void tablePointers() { OutdoorPanelCases::tablePointers<Model>(); }
};

void tst_eeprom_outdoorpanel__8101::sectionsAtTheirOffsets()
{
    QFETCH(QString, section);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    expectModelWrite<Model>(offset, bytes, [&](Model& m) {
        // QFAIL returns from the lambda alone; the failure is recorded, but expectModelWrite still
        // carries on.
        if (!writeCallButton128kSection(m, section))
            QFAIL("unknown section");
    });
}

void tst_eeprom_outdoorpanel__8101::sectionSwitchesAreTheModels()
{
    // The 8101 has no video quality, whatever its image says.
    auto m = filledModel<Model>();
    // Plants a foreign model id, so a switch taken from the image and not from the class would
    // show up below.
    setModelId(*m, 25);
    QVERIFY(m->Get_DoorPanelCommonSettings__VideoQualityNotAvailable());
    const QByteArray before = imageOf(*m);
    // Without the feature these setters must leave the image untouched, and the getter answers 0
    // and not whatever bytes lie there.
    m->Set_DoorPanelCommonSettings__VideoQuality_ToTzMonitor(4);
    m->Set_DoorPanelCommonSettings__VideoQuality_ToLanVoipClient(4);
    m->Set_DoorPanelCommonSettings__VideoQuality_ToWanVoipClient(4);
    QCOMPARE(imageOf(*m), before);
    QCOMPARE(int(m->Get_DoorPanelCommonSettings__VideoQuality_ToTzMonitor()), 0);
}

QTEST_APPLESS_MAIN(tst_eeprom_outdoorpanel__8101)
#include "tst_eeprom_outdoorpanel__8101.moc"
