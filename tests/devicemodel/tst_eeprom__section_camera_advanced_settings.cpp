#include "common/testenv.h"
#include "devicemodel/eeprom__section_camera_advanced_settings.h"
#include "sectioncheck.h"

#include <QtTest>

using namespace SectionCheck;

namespace {

constexpr int kSize = 32768;
constexpr int kSection = 6016;

using Section = eeprom__section_camera_advanced_settings;

const char* const kNames[4] = {"BrightnessLevel", "ContrastLevel", "SaturationVLevel", "SaturationULevel"};

const uchar kTables[4][11] = {
    {251, 0, 10, 20, 25, 32, 49, 66, 83, 100, 117},
    {30, 35, 45, 50, 55, 62, 97, 132, 167, 202, 237},
    {15, 25, 40, 55, 70, 96, 126, 156, 186, 216, 246},
    {15, 25, 40, 55, 70, 96, 126, 156, 186, 216, 246},
};

QByteArray imageOfModel(int modelId)
{
    QByteArray image = ImageFixture::patterned(kSize);
    image[32] = char(modelId >> 8);
    image[33] = char(modelId);
    return image;
}

uchar getLevel(const Section& s, int field)
{
    switch (field) {
    case 0:
        return s.Get_AdvancedCameraSettings_OnboardCameraBrightnessLevel();
    case 1:
        return s.Get_AdvancedCameraSettings_OnboardCameraContrastLevel();
    case 2:
        return s.Get_AdvancedCameraSettings_OnboardCameraSaturationVLevel();
    default:
        return s.Get_AdvancedCameraSettings_OnboardCameraSaturationULevel();
    }
}

void setLevel(Section& s, int field, uchar level)
{
    switch (field) {
    case 0:
        s.Set_AdvancedCameraSettings_OnboardCameraBrightnessLevel(level);
        break;
    case 1:
        s.Set_AdvancedCameraSettings_OnboardCameraContrastLevel(level);
        break;
    case 2:
        s.Set_AdvancedCameraSettings_OnboardCameraSaturationVLevel(level);
        break;
    default:
        s.Set_AdvancedCameraSettings_OnboardCameraSaturationULevel(level);
        break;
    }
}

} // namespace

class tst_eeprom__section_camera_advanced_settings : public QObject
{
    Q_OBJECT

private slots:
    // Some cases expect the program's debug lines.
    void initTestCase() { TestEnv::showDebugLines(); }
    void everyLevelOfEveryField_data();
    void everyLevelOfEveryField();
    void unknownStoredValues_data();
    void unknownStoredValues();
    void levelAboveTenRefused_data();
    void levelAboveTenRefused();
    void switchComesFromTheModel_data();
    void switchComesFromTheModel();
};

void tst_eeprom__section_camera_advanced_settings::everyLevelOfEveryField_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("stored");
    for (int model : {16, 18, 25, 26}) {
        for (int field = 0; field < 4; ++field) {
            for (int level = 0; level <= 10; ++level) {
                const bool asIs = model == 25 || model == 26;
                QTest::addRow("model %d %s %d", model, kNames[field], level)
                    << model << field << level << (asIs ? level : int(kTables[field][level]));
            }
        }
    }
}

void tst_eeprom__section_camera_advanced_settings::everyLevelOfEveryField()
{
    QFETCH(int, model);
    QFETCH(int, field);
    QFETCH(int, level);
    QFETCH(int, stored);

    QByteArray image = imageOfModel(model);
    const QByteArray before = image;
    Section s(bytesOf(image), kSize, kSection);
    setLevel(s, field, uchar(level));
    QCOMPARE(int(uchar(image.at(kSection + field))), stored);
    for (int at : ImageFixture::changedOffsets(before, image))
        QCOMPARE(at, kSection + field);
    QCOMPARE(int(getLevel(s, field)), level);
}

void tst_eeprom__section_camera_advanced_settings::unknownStoredValues_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("debug");
    QTest::newRow("8107 brightness 33") << 16 << 0 << 33 << 0
                                        << "ERROR IN eeprom__section_camera_advanced_settings::"
                                           "Get_AdvancedCameraSettings_OnboardCameraBrightnessLevel()";
    QTest::newRow("8107 contrast 0") << 16 << 1 << 0 << 0
                                     << "ERROR IN eeprom__section_camera_advanced_settings::"
                                        "Get_AdvancedCameraSettings_OnboardCameraContrastLevel()";
    QTest::newRow("8102 sat V 255") << 18 << 2 << 255 << 0
                                    << "ERROR IN eeprom__section_camera_advanced_settings::"
                                       "Get_AdvancedCameraSettings_OnboardCameraSaturationVLevel()";
    QTest::newRow("8102 sat U 16") << 18 << 3 << 16 << 0
                                   << "ERROR IN eeprom__section_camera_advanced_settings::"
                                      "Get_AdvancedCameraSettings_OnboardCameraSaturationULevel()";
    QTest::newRow("8109 stored 11") << 25 << 0 << 11 << 0 << "";
    QTest::newRow("8106 stored 251") << 26 << 3 << 251 << 0 << "";
}

void tst_eeprom__section_camera_advanced_settings::unknownStoredValues()
{
    QFETCH(int, model);
    QFETCH(int, field);
    QFETCH(int, stored);
    QFETCH(int, level);
    QFETCH(QString, debug);
    QByteArray image = imageOfModel(model);
    image[kSection + field] = char(stored);
    const Section s(bytesOf(image), kSize, kSection);
    if (!debug.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(debug));
    QCOMPARE(int(getLevel(s, field)), level);
}

void tst_eeprom__section_camera_advanced_settings::levelAboveTenRefused_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("level");
    for (int model : {16, 25})
        for (int field = 0; field < 4; ++field)
            for (int level : {11, 255})
                QTest::addRow("model %d %s %d", model, kNames[field], level) << model << field << level;
}

void tst_eeprom__section_camera_advanced_settings::levelAboveTenRefused()
{
    QFETCH(int, model);
    QFETCH(int, field);
    QFETCH(int, level);
    QByteArray image = imageOfModel(model);
    const QByteArray before = image;
    Section s(bytesOf(image), kSize, kSection);
    QTest::ignoreMessage(QtDebugMsg,
                         qPrintable(QStringLiteral("ERROR IN eeprom__section_camera_advanced_settings::"
                                                   "Set_AdvancedCameraSettings_OnboardCamera%1")
                                        .arg(kNames[field])));
    setLevel(s, field, uchar(level));
    QCOMPARE(image, before);
}

void tst_eeprom__section_camera_advanced_settings::switchComesFromTheModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("asIs");
    QTest::newRow("8107") << 16 << false;
    QTest::newRow("8102") << 18 << false;
    QTest::newRow("8109") << 25 << true;
    QTest::newRow("8106") << 26 << true;
    QTest::newRow("8101") << 28 << false;
}

void tst_eeprom__section_camera_advanced_settings::switchComesFromTheModel()
{
    QFETCH(int, model);
    QFETCH(bool, asIs);
    QByteArray image = imageOfModel(model);
    Section fromImage(bytesOf(image), kSize, kSection);
    QCOMPARE(fromImage.levelIsStoredAsIs(), asIs);

    // The switch is fixed at construction: a later model change does not move it.
    image[33] = char(asIs ? 16 : 25);
    QCOMPARE(fromImage.levelIsStoredAsIs(), asIs);
    QCOMPARE(Section(bytesOf(image), kSize, kSection).levelIsStoredAsIs(), !asIs);

    // Given by a model class, the image is not consulted.
    Section given(bytesOf(image), kSize, kSection, asIs);
    QCOMPARE(given.levelIsStoredAsIs(), asIs);
    given.Set_AdvancedCameraSettings_OnboardCameraBrightnessLevel(0);
    QCOMPARE(uchar(image.at(kSection)), uchar(asIs ? 0 : 251));
}

QTEST_APPLESS_MAIN(tst_eeprom__section_camera_advanced_settings)
#include "tst_eeprom__section_camera_advanced_settings.moc"
