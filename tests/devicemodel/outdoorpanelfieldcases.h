#pragma once

#include "devicemodel/eeprom_outdoorpanel.h"
#include "outdoorpanelcases.h"

#include <QByteArray>
#include <QString>
#include <QtTest>

// Field tables shared by the outdoor-panel model tests. The models that keep a set of fields
// alike (one implementation serves them) run the same rows, each test against its own class;
// where the place differs, the builder takes the model's offsets, written out in the test so that
// a wrong constant in a model shows. Each builder adds its table's columns; a test may add rows
// of its own after it. Write rows: field, value, offset, bytes (empty: nothing may change). Read
// rows: field, offset, raw bytes, expected text.
namespace OutdoorPanelCases {

using SectionCheck::text;

inline void addWriteColumns()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
}

inline void addReadColumns()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");
}

// Runs the current write row: `write` stores the row's value through the field named.
template <class Model>
void checkWriteRow(const std::function<void(Model&, const QString&, const QString&)>& write)
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    expectModelWrite<Model>(offset, bytes, [&](Model& m) { write(m, field, value); });
}

// Runs the current read row: `read` gives the field named as text.
template <class Model> void checkReadRow(const std::function<QString(const Model&, const QString&)>& read)
{
    QFETCH(QString, field);
    QFETCH(int, offset);
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);
    QCOMPARE(readModel<Model>(offset, raw, [&](const Model& m) { return read(m, field); }), expected);
}

// ---- Eeprom_OutdoorPanel fields of the 32 KB panels (8107, 8102) ---------------------------
// The display language differs between the two: each test adds its own "language" rows.

inline void addInterfaceWriteRows()
{
    addWriteColumns();
    const auto hex = [](const char* h) { return QByteArray::fromHex(h); };
    QTest::newRow("calling max time LE") << "calling"
                                         << "300" << 1112 << hex("2c01");
    QTest::newRow("calling max time LE 258") << "calling"
                                             << "258" << 1112 << hex("0201");
    QTest::newRow("ringing max time LE") << "ringing"
                                         << "65534" << 1120 << hex("feff");
    QTest::newRow("ringing max time LE 45") << "ringing"
                                            << "45" << 1120 << hex("2d00");
    QTest::newRow("video to monitor") << "vqMonitor"
                                      << "4" << 1140 << hex("04");
    QTest::newRow("video to lan") << "vqLan"
                                  << "3" << 1141 << hex("03");
    QTest::newRow("video to wan") << "vqWan"
                                  << "2" << 1142 << hex("02");
    QTest::newRow("video to wan 4") << "vqWan"
                                    << "4" << 1142 << hex("04");
    QTest::newRow("ringtone volume") << "ringtone"
                                     << "2" << 5744 << hex("02");
    QTest::newRow("microphone") << "mic"
                                << "1" << 5760 << hex("01");
    QTest::newRow("loudspeaker") << "speaker"
                                 << "3" << 5776 << hex("03");
    QTest::newRow("loudspeaker 2") << "speaker"
                                   << "2" << 5776 << hex("02");
    QTest::newRow("noise on") << "noise"
                              << "1" << 6022 << hex("01");
    QTest::newRow("noise off") << "noise"
                               << "0" << 6022 << hex("00");
    QTest::newRow("external camera") << "extCam"
                                     << "1" << 6042 << hex("01");
    QTest::newRow("default camera") << "defCam"
                                    << "1" << 6043 << hex("01");
    QTest::newRow("voice on") << "voice"
                              << "1" << 6045 << hex("01");
    QTest::newRow("voice relay 1") << "voice1"
                                   << "5" << 6046 << hex("05");
    QTest::newRow("voice relay 2") << "voice2"
                                   << "6" << 6047 << hex("06");
    QTest::newRow("voice language") << "voiceLang"
                                    << "4" << 6048 << hex("04");
    QTest::newRow("voice language 5") << "voiceLang"
                                      << "5" << 6048 << hex("05");
    QTest::newRow("internal camera name") << "camInt"
                                          << "Front" << 5920 << text("Front");
    QTest::newRow("external camera name cut")
        << "camExt" << QString(40, 'c') << 5952 << text(QByteArray(31, 'c'));
    QTest::newRow("mqtt on") << "mqttOn"
                             << "1" << 9392 << hex("01");
    QTest::newRow("mqtt off") << "mqttOn"
                              << "0" << 9392 << hex("00");
    QTest::newRow("mqtt broker") << "mqttIp"
                                 << "192.168.1.200" << 9393 << hex("c0a801c8");
    QTest::newRow("mqtt broker invalid") << "mqttIp"
                                         << "broker.local" << 9393 << hex("00000000");
    QTest::newRow("mqtt port") << "mqttPort"
                               << "1883" << 9408 << hex("075b");
    QTest::newRow("mqtt port low 16 bits") << "mqttPort"
                                           << "70000" << 9408 << hex("1170");
    QTest::newRow("mqtt port not a number") << "mqttPort"
                                            << "abc" << 9408 << hex("0000");
    QTest::newRow("mqtt topic") << "mqttTopic"
                                << "site/door" << 9424 << text("site/door");
    QTest::newRow("mqtt topic t") << "mqttTopic"
                                  << "t" << 9424 << text("t");
    QTest::newRow("mqtt topic cut") << "mqttTopic" << QString(200, 't') << 9424 << text(QByteArray(127, 't'));
}

// Writes through the interface, so that the table of operations is checked too.
inline void writeThroughInterface(Eeprom_OutdoorPanel& p, const QString& field, const QString& value)
{
    const uchar n = uchar(value.toUInt());
    if (field == "calling")
        p.Set_CallingMaxTime(uint16_t(value.toUInt()));
    else if (field == "ringing")
        p.Set_RingingMaxTime(uint16_t(value.toUInt()));
    else if (field == "vqMonitor")
        p.Set_VideoQuality__ToTzMonitor(n);
    else if (field == "vqLan")
        p.Set_VideoQuality__ToLanVoipClient(n);
    else if (field == "vqWan")
        p.Set_VideoQuality__ToWanVoipClient(n);
    else if (field == "ringtone")
        p.Set_RingtoneVolume(n);
    else if (field == "mic")
        p.Set_MicrophoneGain(n);
    else if (field == "speaker")
        p.Set_LoudspeakerGain(n);
    else if (field == "noise")
        p.Set_NoiseAttenuation(n != 0);
    else if (field == "extCam")
        p.Set_ExternalCameraIsConnected(n != 0);
    else if (field == "defCam")
        p.Set_DefaultCameraId(n);
    else if (field == "voice")
        p.Set_VoiceAnnunciations(n != 0);
    else if (field == "voice1")
        p.Set_VoiceAnnunciations_Relay1_MessageIdx(n);
    else if (field == "voice2")
        p.Set_VoiceAnnunciations_Relay2_MessageIdx(n);
    else if (field == "voiceLang")
        p.Set_VoiceAnnunciations_LanguageIdx(n);
    else if (field == "language")
        p.Set_DeviceLanguageIdx(n);
    else if (field == "camInt")
        p.Set_InternalCameraName(value);
    else if (field == "camExt")
        p.Set_ExternalCameraName(value);
    else if (field == "mqttOn")
        p.Set_MqttSettings__ClientIsEnabled(n != 0);
    else if (field == "mqttIp")
        p.Set_MqttSettings__BrokerIp(value);
    else if (field == "mqttPort")
        p.Set_MqttSettings__BrokerListenPort(value);
    else if (field == "mqttTopic")
        p.Set_MqttSettings__Topic(value);
    else
        QFAIL("unknown field");
}

inline void addInterfaceReadRows()
{
    addReadColumns();
    const auto hex = [](const char* h) { return QByteArray::fromHex(h); };
    QTest::newRow("calling LE") << "calling" << 1112 << hex("2c01") << "300";
    QTest::newRow("ringing LE") << "ringing" << 1120 << hex("0100") << "1";
    QTest::newRow("video to monitor") << "vqMonitor" << 1140 << hex("03") << "3";
    QTest::newRow("video to lan") << "vqLan" << 1141 << hex("01") << "1";
    QTest::newRow("video to wan") << "vqWan" << 1142 << hex("00") << "0";
    QTest::newRow("ringtone") << "ringtone" << 5744 << hex("02") << "2";
    QTest::newRow("microphone") << "mic" << 5760 << hex("01") << "1";
    QTest::newRow("loudspeaker") << "speaker" << 5776 << hex("03") << "3";
    QTest::newRow("external camera 1") << "extCam" << 6042 << hex("01") << "1";
    QTest::newRow("external camera 2 is no") << "extCam" << 6042 << hex("02") << "0";
    QTest::newRow("default camera") << "defCam" << 6043 << hex("01") << "1";
    QTest::newRow("voice 1") << "voice" << 6045 << hex("01") << "1";
    QTest::newRow("voice 2 is off") << "voice" << 6045 << hex("02") << "0";
    QTest::newRow("voice relay 1") << "voice1" << 6046 << hex("07") << "7";
    QTest::newRow("voice relay 2") << "voice2" << 6047 << hex("08") << "8";
    QTest::newRow("voice language") << "voiceLang" << 6048 << hex("02") << "2";
    QTest::newRow("noise 1") << "noise" << 6022 << hex("01") << "1";
    QTest::newRow("noise 2 is off") << "noise" << 6022 << hex("02") << "0";
    QTest::newRow("mqtt 2 is on") << "mqttOn" << 9392 << hex("02") << "1";
    QTest::newRow("mqtt 0") << "mqttOn" << 9392 << hex("00") << "0";
    QTest::newRow("mqtt broker") << "mqttIp" << 9393 << hex("0a000001") << "10.0.0.1";
    QTest::newRow("mqtt port BE") << "mqttPort" << 9408 << hex("075b") << "1883";
    QTest::newRow("mqtt topic") << "mqttTopic" << 9424 << text("a/b") << "a/b";
}

inline QString readThroughInterface(const Eeprom_OutdoorPanel& p, const QString& field)
{
    if (field == "calling")
        return QString::number(p.Get_CallingMaxTime());
    if (field == "ringing")
        return QString::number(p.Get_RingingMaxTime());
    if (field == "vqMonitor")
        return QString::number(p.Get_VideoQuality__ToTzMonitor());
    if (field == "vqLan")
        return QString::number(p.Get_VideoQuality__ToLanVoipClient());
    if (field == "vqWan")
        return QString::number(p.Get_VideoQuality__ToWanVoipClient());
    if (field == "ringtone")
        return QString::number(p.Get_RingtoneVolume());
    if (field == "mic")
        return QString::number(p.Get_MicrophoneGain());
    if (field == "speaker")
        return QString::number(p.Get_LoudspeakerGain());
    if (field == "extCam")
        return QString::number(p.Get_ExternalCameraIsConnected());
    if (field == "defCam")
        return QString::number(p.Get_DefaultCameraId());
    if (field == "voice")
        return QString::number(p.Get_VoiceAnnunciations());
    if (field == "voice1")
        return QString::number(p.Get_VoiceAnnunciations_Relay1_MessageIdx());
    if (field == "voice2")
        return QString::number(p.Get_VoiceAnnunciations_Relay2_MessageIdx());
    if (field == "voiceLang")
        return QString::number(p.Get_VoiceAnnunciations_LanguageIdx());
    if (field == "noise")
        return QString::number(p.Get_NoiseAttenuation());
    if (field == "language")
        return QString::number(p.Get_DeviceLanguageIdx());
    if (field == "mqttOn")
        return QString::number(p.Get_MqttSettings__ClientIsEnabled());
    if (field == "mqttIp")
        return p.Get_MqttSettings__BrokerIp();
    if (field == "mqttPort")
        return QString::number(p.Get_MqttSettings__BrokerListenPort());
    if (field == "mqttTopic")
        return p.Get_MqttSettings__Topic();
    return QStringLiteral("<unknown field>");
}

template <class Model> void checkInterfaceWrite()
{
    checkWriteRow<Model>(
        [](Model& m, const QString& field, const QString& value) { writeThroughInterface(m, field, value); });
}

template <class Model> void checkInterfaceRead()
{
    checkReadRow<Model>([](const Model& m, const QString& field) { return readThroughInterface(m, field); });
}

// Camera names: a name of 32 characters or more is damaged.
inline void addCameraNameRows()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");
    QTest::newRow("internal") << 5920 << text("Front") << "Front";
    QTest::newRow("external 31 whole") << 5952 << text(QByteArray(31, 'e')) << QString(31, 'e');
    QTest::newRow("external 32 damaged") << 5952 << text(QByteArray(32, 'e')) << "ERROR_CAM_INT_NAME";
    QTest::newRow("internal no NUL") << 5920 << QByteArray(200, 'i') << "ERROR_OBTAINING_PARAM";
}

template <class Model> void checkCameraName()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);
    const QString actual = readModel<Model>(offset, raw, [offset](const Model& m) {
        return offset == 5920 ? m.Get_InternalCameraName() : m.Get_ExternalCameraName();
    });
    QCOMPARE(actual, expected);
}

// ---- Call times and MQTT client of the 128 KB panels (8101, 8106, 8109) --------------------
// The MQTT block lies at 9392 on the 8101 and 8109, at 7680 on the 8106.

inline void addPanel128kWriteRows(int mqttBlock)
{
    addWriteColumns();
    const auto hex = [](const char* h) { return QByteArray::fromHex(h); };
    QTest::newRow("ringing LE") << "ringing"
                                << "300" << 1120 << hex("2c01");
    QTest::newRow("ringing LE 90") << "ringing"
                                   << "90" << 1120 << hex("5a00");
    QTest::newRow("mqtt on") << "mqttOn"
                             << "1" << mqttBlock << hex("01");
    QTest::newRow("mqtt broker") << "mqttIp"
                                 << "10.1.1.1" << mqttBlock + 1 << hex("0a010101");
    QTest::newRow("mqtt broker 10.0.0.9") << "mqttIp"
                                          << "10.0.0.9" << mqttBlock + 1 << hex("0a000009");
    QTest::newRow("mqtt port") << "mqttPort"
                               << "8883" << mqttBlock + 16 << hex("22b3");
    QTest::newRow("mqtt port 1883") << "mqttPort"
                                    << "1883" << mqttBlock + 16 << hex("075b");
    QTest::newRow("mqtt topic") << "mqttTopic"
                                << "x/y" << mqttBlock + 32 << text("x/y");
    QTest::newRow("mqtt topic t/1") << "mqttTopic"
                                    << "t/1" << mqttBlock + 32 << text("t/1");
}

inline void addPanel128kReadRows(int mqttBlock)
{
    addReadColumns();
    const auto hex = [](const char* h) { return QByteArray::fromHex(h); };
    QTest::newRow("calling LE") << "calling" << 1112 << hex("1001") << "272";
    QTest::newRow("ringing LE") << "ringing" << 1120 << hex("5a00") << "90";
    QTest::newRow("ringing LE 300") << "ringing" << 1120 << hex("2c01") << "300";
    QTest::newRow("mqtt 1 is on") << "mqttOn" << mqttBlock << hex("01") << "1";
    QTest::newRow("mqtt 3 is on") << "mqttOn" << mqttBlock << hex("03") << "1";
    QTest::newRow("mqtt broker") << "mqttIp" << mqttBlock + 1 << hex("0a000009") << "10.0.0.9";
    QTest::newRow("mqtt broker 10.1.1.1") << "mqttIp" << mqttBlock + 1 << hex("0a010101") << "10.1.1.1";
    QTest::newRow("mqtt port") << "mqttPort" << mqttBlock + 16 << hex("22b3") << "8883";
    QTest::newRow("mqtt topic") << "mqttTopic" << mqttBlock + 32 << text("a") << "a";
    QTest::newRow("mqtt topic x/y") << "mqttTopic" << mqttBlock + 32 << text("x/y") << "x/y";
}

template <class Model> void checkPanel128kWrite()
{
    checkWriteRow<Model>([](Model& m, const QString& field, const QString& value) {
        if (field == "ringing")
            m.Set_RingingMaxTime(uint16_t(value.toUInt()));
        else if (field == "mqttOn")
            m.Set_MqttSettings__ClientIsEnabled(value.toUInt() != 0);
        else if (field == "mqttIp")
            m.Set_MqttSettings__BrokerIp(value);
        else if (field == "mqttPort")
            m.Set_MqttSettings__BrokerListenPort(value);
        else if (field == "mqttTopic")
            m.Set_MqttSettings__Topic(value);
        else
            QFAIL("unknown field");
    });
}

template <class Model> void checkPanel128kRead()
{
    checkReadRow<Model>([](const Model& m, const QString& field) -> QString {
        if (field == "calling")
            return QString::number(m.Get_CallingMaxTime());
        if (field == "ringing")
            return QString::number(m.Get_RingingMaxTime());
        if (field == "mqttOn")
            return QString::number(m.Get_MqttSettings__ClientIsEnabled());
        if (field == "mqttIp")
            return m.Get_MqttSettings__BrokerIp();
        if (field == "mqttPort")
            return QString::number(m.Get_MqttSettings__BrokerListenPort());
        if (field == "mqttTopic")
            return m.Get_MqttSettings__Topic();
        return QStringLiteral("<unknown field>");
    });
}

// ---- Bell and enter buttons, home screen (8102, 8106) ---------------------------------------

struct ApartmentCallLayout
{
    int bell;
    int enter;
    int aptIdSlot; // the stored text is cut to one less, for its NUL
    int rowText[3];
    int rowTextSlot;
    int rowTextSize[3];
};

inline void addApartmentCallWriteRows(const ApartmentCallLayout& at)
{
    addWriteColumns();
    // The text a setter stores for `value`: cut to the slot, with its NUL.
    const auto stored = [](const QString& value, int slot) { return text(value.left(slot - 1).toLatin1()); };
    const auto addText = [&](const char* tag, const char* field, const QString& value, int offset, int slot) {
        QTest::newRow(tag) << field << value << offset << stored(value, slot);
    };
    addText("bell empty", "bell", "", at.bell, at.aptIdSlot);
    addText("bell 3", "bell", "A12", at.bell, at.aptIdSlot);
    addText("bell 6", "bell", "A-0012", at.bell, at.aptIdSlot);
    addText("bell 7", "bell", "1234567", at.bell, at.aptIdSlot);
    addText("bell 8", "bell", "12345678", at.bell, at.aptIdSlot);
    addText("bell filling the slot", "bell", QString(at.aptIdSlot - 1, '5'), at.bell, at.aptIdSlot);
    addText("bell as long as the slot", "bell", QString(at.aptIdSlot, '5'), at.bell, at.aptIdSlot);
    addText("enter", "enter", "101", at.enter, at.aptIdSlot);
    addText("enter 2", "enter", "B7", at.enter, at.aptIdSlot);
    addText("enter 20", "enter", QString(20, '9'), at.enter, at.aptIdSlot);
    addText("enter 70", "enter", QString(70, 'e'), at.enter, at.aptIdSlot);
    addText("row 0", "row0", "WELCOME", at.rowText[0], at.rowTextSlot);
    addText("row 0 hello", "row0", "HELLO", at.rowText[0], at.rowTextSlot);
    addText("row 1", "row1", "PLEASE", at.rowText[1], at.rowTextSlot);
    addText("row 1 63", "row1", QString(63, 'r'), at.rowText[1], at.rowTextSlot);
    addText("row 2 100 cut", "row2", QString(100, 'r'), at.rowText[2], at.rowTextSlot);
    for (int row = 0; row < 3; ++row) {
        QTest::addRow("row %d size", row) << QStringLiteral("size%1").arg(row) << QString::number(row + 1)
                                          << at.rowTextSize[row] << QByteArray(1, char(row + 1));
    }
}

inline void addApartmentCallReadRows(const ApartmentCallLayout& at)
{
    addReadColumns();
    QTest::newRow("bell empty") << "bell" << at.bell << text("") << "";
    QTest::newRow("bell") << "bell" << at.bell << text("12") << "12";
    QTest::newRow("bell 7") << "bell" << at.bell << text("7") << "7";
    QTest::newRow("enter") << "enter" << at.enter << text("34") << "34";
    QTest::newRow("enter 8") << "enter" << at.enter << text("8") << "8";
    QTest::newRow("row 0") << "row0" << at.rowText[0] << text("HELLO") << "HELLO";
    QTest::newRow("row 0 R0") << "row0" << at.rowText[0] << text("R0") << "R0";
    QTest::newRow("row 1") << "row1" << at.rowText[1] << text("R1") << "R1";
    QTest::newRow("row 2") << "row2" << at.rowText[2] << text("R2") << "R2";
    QTest::newRow("row 2 damaged") << "row2" << at.rowText[2] << QByteArray(130, 'x')
                                   << "ERROR_OBTAINING_PARAM";
    for (int row = 0; row < 3; ++row) {
        for (int size : {0, 1, 2}) {
            QTest::addRow("row %d size %d", row, size)
                << QStringLiteral("size%1").arg(row) << at.rowTextSize[row] << QByteArray(1, char(size))
                << QString::number(size);
        }
    }
}

template <class Model> void checkApartmentCallWrite()
{
    checkWriteRow<Model>([](Model& m, const QString& field, const QString& value) {
        const uchar n = uchar(value.toUInt());
        if (field == "bell")
            m.Set_BellButtonSettings__AptIdToCall(value);
        else if (field == "enter")
            m.Set_EnterButtonSettings__AptIdToCall(value);
        else if (field == "row0")
            m.Set_HomeScreenSettings__Row0_Text(value);
        else if (field == "row1")
            m.Set_HomeScreenSettings__Row1_Text(value);
        else if (field == "row2")
            m.Set_HomeScreenSettings__Row2_Text(value);
        else if (field == "size0")
            m.Set_HomeScreenSettings__Row0_TextSize(n);
        else if (field == "size1")
            m.Set_HomeScreenSettings__Row1_TextSize(n);
        else if (field == "size2")
            m.Set_HomeScreenSettings__Row2_TextSize(n);
        else
            QFAIL("unknown field");
    });
}

template <class Model> void checkApartmentCallRead()
{
    checkReadRow<Model>([](const Model& m, const QString& field) -> QString {
        if (field == "bell")
            return m.Get_BellButtonSettings__AptIdToCall();
        if (field == "enter")
            return m.Get_EnterButtonSettings__AptIdToCall();
        if (field == "row0")
            return m.Get_HomeScreenSettings__Row0_Text();
        if (field == "row1")
            return m.Get_HomeScreenSettings__Row1_Text();
        if (field == "row2")
            return m.Get_HomeScreenSettings__Row2_Text();
        if (field == "size0")
            return QString::number(m.Get_HomeScreenSettings__Row0_TextSize());
        if (field == "size1")
            return QString::number(m.Get_HomeScreenSettings__Row1_TextSize());
        if (field == "size2")
            return QString::number(m.Get_HomeScreenSettings__Row2_TextSize());
        return QStringLiteral("<unknown field>");
    });
}

// ---- The 128 KB call-button panels (8101, 8109), which share their common sections' places --

inline void addCallButton128kSectionRows()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("door-panel common: microphone +100")
        << "common" << 18688 + 100 << QByteArray::fromHex("02");
    QTest::newRow("cloud sip: local port +258") << "cloudSip" << 6064 + 258 << QByteArray::fromHex("13c6");
    QTest::newRow("dtmf: relay 2 +16") << "dtmf" << 9808 + 16 << QByteArray(";9\0", 3);
    QTest::newRow("cloud: site id +0") << "cloud" << 9984 << QByteArray::fromHex("00010000");
    QTest::newRow("network: esd +16") << "network" << 10496 + 16 << QByteArray::fromHex("01");
    QTest::newRow("outputs: relay 1 closing +81") << "outputs" << 17408 + 81 << QByteArray::fromHex("012c");
    QTest::newRow("sip: expiry +424") << "sip" << 14080 + 424 << QByteArray::fromHex("1e");
    QTest::newRow("rfid: enabled +0") << "rfid" << 15872 << QByteArray::fromHex("01");
    QTest::newRow("http: refresh +146") << "http" << 16000 + 146 << QByteArray::fromHex("09");
    QTest::newRow("wiegand: distance +8") << "wiegand" << 19712 + 8 << QByteArray::fromHex("000007d0");
    QTest::newRow("input 1: name +2") << "in1" << 16640 + 2 << text("Gate");
    QTest::newRow("input 2: name +2") << "in2" << 16768 + 2 << text("Door");
}

// Writes the row's section through the model; false for a section these rows do not name.
template <class Model> bool writeCallButton128kSection(Model& m, const QString& section)
{
    if (section == "common")
        m.Set_DoorPanelCommonSettings__MicrophoneGain(2);
    else if (section == "cloudSip")
        m.Set_NorvaCloudSipSettings__LocalSipPort(5062);
    else if (section == "dtmf")
        m.Set_SipSettingsDtmf__Dtmf_Relay_2("#9");
    else if (section == "cloud")
        m.Set_NorvaCloudSettings__SiteId_Str("65536");
    else if (section == "network")
        m.Set_NetworkAdvancedSettings__EsdProtectionForPhyEnabled(1);
    else if (section == "outputs")
        m.Set_OutputsSettings__Relay1_ClosingTime(300);
    else if (section == "sip")
        m.Set_SipSettings__RegisterExpireTimeInMinutes(30);
    else if (section == "rfid")
        m.Set_RfidReaderSettings__Enabled(true);
    else if (section == "http")
        m.Set_HttpServerSettings__AutoRefreshTimeoutInSeconds(9);
    else if (section == "wiegand")
        m.Set_WiegandSettings__DistanceBetweenPulses(2000);
    else if (section == "in1")
        m.IN1->Set_InputSettings__Name("Gate");
    else if (section == "in2")
        m.IN2->Set_InputSettings__Name("Door");
    else
        return false;
    return true;
}

template <class Model> void callButton128kConstruction()
{
    auto m = std::make_unique<Model>();
    QCOMPARE(m->Get_EepromMapSize(), uint32_t(131072));
    QCOMPARE(m->Get_FactoryAreaPointer(), m->Get_EepromMapPointer() + 130944);
    const QByteArray source = ImageFixture::patterned(131072, 21);
    m->Set_EepromMapData(reinterpret_cast<const uchar*>(source.constData()));
    QCOMPARE(imageOf(*m), source);
    QCOMPARE(m->IN2->Get_EepromMapPointer(), m->Get_EepromMapPointer());
}

// No button-count field and no display language; the RFID reader follows the submodel.
template <class Model> void numberOfButtonsIsAlways44()
{
    for (uchar seed : {1, 2, 3}) {
        auto m = filledModel<Model>(seed);
        QCOMPARE(int(m->Get_NumberOfButtons()), 44);
    }
    auto m = filledModel<Model>();
    memcpy(at(*m, 1112), QByteArray::fromHex("1e00").constData(), 2);
    QCOMPARE(int(m->Get_CallingMaxTime()), 30);
    QCOMPARE(int(m->Get_DeviceLanguageIdx()), 0);
    m->Set_ByteOnEEPROM(131072 - 119, 200);
    QVERIFY(m->Has_RfidReader());
    m->Set_ByteOnEEPROM(131072 - 119, 1);
    QVERIFY(!m->Has_RfidReader());
}

template <class Model> void cloudCallFlag()
{
    expectModelWrite<Model>(9332 + 12, QByteArray::fromHex("01"),
                            [](Model& m) { m.Set_NorvaCloud_ButtonCallEnabled(12, true); });
}

} // namespace OutdoorPanelCases
