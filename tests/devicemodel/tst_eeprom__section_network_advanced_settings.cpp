#include "common/testenv.h"
#include "devicemodel/eeprom__section_network_advanced_settings.h"
#include "sectioncheck.h"

#include <QtTest>

using namespace SectionCheck;

namespace {

constexpr int kSize = 32768;
constexpr int kSection = 10496; // where the 8107 keeps it

using Section = eeprom__section_network_advanced_settings;

// Built the way the model classes are: the most derived class points the one shared view at its
// own image, so every section's own view arguments are ignored.
struct Composite : public virtual eeprom__base, public virtual Section
{
    Composite() : eeprom__base(image, kSize), Section(image, kSize, kSection) {}
    unsigned char image[kSize] = {};
};

} // namespace

class tst_eeprom__section_network_advanced_settings : public QObject
{
    Q_OBJECT

private slots:
    // Some cases expect the program's debug lines.
    void initTestCase() { TestEnv::showDebugLines(); }
    void writes_data();
    void writes();
    void reads_data();
    void reads();
    void oneViewInsideAComposite();
};

void tst_eeprom__section_network_advanced_settings::writes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("fieldOffset");
    QTest::addColumn<QByteArray>("bytes"); // empty: nothing written
    QTest::addColumn<QString>("debug");

    QTest::newRow("keep-alive 0") << "mode"
                                  << "0" << 0 << QByteArray::fromHex("00") << "";
    QTest::newRow("keep-alive 2") << "mode"
                                  << "2" << 0 << QByteArray::fromHex("02") << "";
    QTest::newRow("keep-alive 3 refused")
        << "mode"
        << "3" << 0 << QByteArray() << "Set_NetworkAdvancedSettings__KeepAliveMode ERROR";
    QTest::newRow("keep-alive 255 refused")
        << "mode"
        << "255" << 0 << QByteArray() << "Set_NetworkAdvancedSettings__KeepAliveMode ERROR";
    QTest::newRow("ping ip") << "ping"
                             << "10.0.0.7" << 2 << QByteArray::fromHex("0a000007") << "";
    QTest::newRow("ping ip invalid") << "ping"
                                     << "10.0.0.255" << 2 << QByteArray::fromHex("00000000") << "";
    QTest::newRow("time-out 1") << "t1"
                                << "1500" << 8 << QByteArray::fromHex("05dc") << "";
    QTest::newRow("time-out 2") << "t2"
                                << "65535" << 10 << QByteArray::fromHex("ffff") << "";
    QTest::newRow("time-out 3") << "t3"
                                << "258" << 12 << QByteArray::fromHex("0102") << "";
    QTest::newRow("esd on") << "esd"
                            << "1" << 16 << QByteArray::fromHex("01") << "";
    QTest::newRow("esd off") << "esd"
                             << "0" << 16 << QByteArray::fromHex("00") << "";
}

void tst_eeprom__section_network_advanced_settings::writes()
{
    QFETCH(QString, debug);

    if (!debug.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(debug));
    checkFieldWrite<Section>(kSize, kSection, [](Section& s, const QString& field, const QString& value) {
        if (field == "mode")
            s.Set_NetworkAdvancedSettings__KeepAliveMode(uchar(value.toUInt()));
        else if (field == "ping")
            s.Set_NetworkAdvancedSettings__KeepAliveDeviceToPingIp_Str(value);
        else if (field == "t1")
            s.Set_NetworkAdvancedSettings__TimeOut1Value(uint16_t(value.toUInt()));
        else if (field == "t2")
            s.Set_NetworkAdvancedSettings__TimeOut2Value(uint16_t(value.toUInt()));
        else if (field == "t3")
            s.Set_NetworkAdvancedSettings__TimeOut3Value(uint16_t(value.toUInt()));
        else if (field == "esd")
            s.Set_NetworkAdvancedSettings__EsdProtectionForPhyEnabled(uchar(value.toUInt()));
    });
}

void tst_eeprom__section_network_advanced_settings::reads_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("fieldOffset");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("debug");

    QTest::newRow("keep-alive 1") << "mode" << 0 << QByteArray::fromHex("01") << "1"
                                  << "";
    QTest::newRow("keep-alive 2") << "mode" << 0 << QByteArray::fromHex("02") << "2"
                                  << "";
    QTest::newRow("keep-alive 3") << "mode" << 0 << QByteArray::fromHex("03") << "0"
                                  << "Get_NetworkAdvancedSettings__KeepAliveMode ERROR";
    QTest::newRow("keep-alive 7") << "mode" << 0 << QByteArray::fromHex("07") << "0"
                                  << "Get_NetworkAdvancedSettings__KeepAliveMode ERROR";
    QTest::newRow("ping text") << "pingText" << 2 << QByteArray::fromHex("c0a8010a") << "192.168.1.10"
                               << "";
    QTest::newRow("ping bytes") << "pingBytes" << 2 << QByteArray::fromHex("c0a8010a") << "192.168.1.10"
                                << "";
    QTest::newRow("time-out 1") << "t1" << 8 << QByteArray::fromHex("05dc") << "1500"
                                << "";
    QTest::newRow("time-out 2") << "t2" << 10 << QByteArray::fromHex("0102") << "258"
                                << "";
    QTest::newRow("time-out 3") << "t3" << 12 << QByteArray::fromHex("8000") << "32768"
                                << "";
    QTest::newRow("esd 0") << "esd" << 16 << QByteArray::fromHex("00") << "0"
                           << "";
    QTest::newRow("esd 1") << "esd" << 16 << QByteArray::fromHex("01") << "1"
                           << "";
    QTest::newRow("esd 2") << "esd" << 16 << QByteArray::fromHex("02") << "0"
                           << "Get_NetworkAdvancedSettings__EsdProtectionForPhyEnabled ERROR";
}

void tst_eeprom__section_network_advanced_settings::reads()
{
    QFETCH(QString, debug);

    if (!debug.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(debug));
    checkFieldRead<Section>(kSize, kSection, [](const Section& s, const QString& field) -> QString {
        if (field == "mode")
            return QString::number(s.Get_NetworkAdvancedSettings__KeepAliveMode());
        if (field == "pingText")
            return s.Get_NetworkAdvancedSettings__KeepAliveDeviceToPingIp_Str();
        if (field == "pingBytes") {
            uchar ip[4];
            s.Get_NetworkAdvancedSettings__KeepAliveDeviceToPingIp(ip);
            return ipText(ip);
        }
        if (field == "t1")
            return QString::number(s.Get_NetworkAdvancedSettings__TimeOut1Value());
        if (field == "t2")
            return QString::number(s.Get_NetworkAdvancedSettings__TimeOut2Value());
        if (field == "t3")
            return QString::number(s.Get_NetworkAdvancedSettings__TimeOut3Value());
        if (field == "esd")
            return QString::number(s.Get_NetworkAdvancedSettings__EsdProtectionForPhyEnabled());
        return QString();
    });
}

void tst_eeprom__section_network_advanced_settings::oneViewInsideAComposite()
{
    auto composite = std::make_unique<Composite>();
    eeprom__base& base = *composite;
    Section& section = *composite;
    QCOMPARE(base.Get_EepromMapPointer(), composite->image);
    QCOMPARE(section.Get_EepromMapPointer(), composite->image);
    section.Set_NetworkAdvancedSettings__TimeOut2Value(0x0A0B);
    QCOMPARE(base.Get_UInt16FromEEPROM(kSection + 10), uint16_t(0x0A0B));
    base.Set_ByteOnEEPROM(kSection, 2);
    QCOMPARE(section.Get_NetworkAdvancedSettings__KeepAliveMode(), uchar(2));
}

QTEST_APPLESS_MAIN(tst_eeprom__section_network_advanced_settings)
#include "tst_eeprom__section_network_advanced_settings.moc"
